// errors.cpp — the mail error window (how many names it lists, the n-th of them) and
// the screen-name check built on it.
#include "mail/mail.h"
#include "detail.h"
#include "text/text.h"

namespace quenwick {

namespace {

constexpr std::int32_t kHeadingLines = 2;
// How long the check's windows are given to go once closed.
constexpr double kGoneBoundSeconds = 5.0;

// The text of the error window's first "_AOL_View"; "" when either is missing.
std::wstring ErrorText(HWND errorWindow) { return ControlText(FindChild(errorWindow, "_AOL_View")); }

// Closes a Write Mail window and answers the client's question about it with "No", so
// the mail is thrown away. The question comes for the window; one that closed without
// asking leaves nothing to answer, so the wait ends then too instead of lasting for ever.
void DiscardWriteMail(HWND writeMail) {
    if (!writeMail) return;
    quenwick::CloseWindow(writeMail);
    YieldToMessageLoop();
    // The client's closing question is its box with a "&No" button.
    BoxButton question;
    if (WaitUntil([&] {
            question = FindBoxButton(L"&No");
            return question.button != nullptr || !WindowExists(writeMail);
        })) {
        PressBoxButton(question);
    }
}

}  // namespace

std::int32_t MailErrorNameCount() {
    HWND window = mail_internal::MailErrorWindow();
    if (!window) return 0;
    return LineCount(ErrorText(window)) - kHeadingLines;
}

std::wstring MailErrorName(std::int32_t n) {
    HWND window = mail_internal::MailErrorWindow();
    if (!window) return {};
    const std::wstring text = ErrorText(window);
    // A number below 1 names no line: it would reach into the heading (or before it).
    if (n < 1 || LineCount(text) - kHeadingLines < n) return {};
    const std::wstring line = LineAt(text, n + kHeadingLines);
    // The name is what stands before the character in front of the first dash; with no
    // dash, or one in the first two places, there is no name: an empty text, never a
    // negative length.
    const std::size_t dash = line.find(L'-');
    if (dash == std::wstring::npos || dash < 1) return {};
    return line.substr(0, dash - 1);
}

bool ScreenNameExists(const std::wstring& screenName) {
    const HWND mdi = ClientMdi();
    HWND writeMail = nullptr;
    const bool sent = mail_internal::WriteAndSend(L"*, " + screenName, L"You alive?", L"=)", &writeMail);

    HWND errorWindow = nullptr;
    std::wstring errorText;
    const bool checked = sent && WaitUntil([&] {
        errorWindow = mail_internal::MailErrorWindowIn(mdi);
        bool read = false;
        errorText = ReadControlText(FindChild(errorWindow, "_AOL_View"), &read);
        return errorWindow && read && !errorText.empty();
    });

    std::wstring name = screenName;
    ReplaceText(errorText, L" ", L"");
    ReplaceText(name, L" ", L"");
    // A plain search over the whole text, headings too; an empty name is always found.
    const bool listed = LowerCase(errorText).find(LowerCase(name)) != std::wstring::npos;

    // The windows the check opened are closed whether or not it could be made, and the
    // check ends once they have gone (within a bound, for a client that refuses): an
    // error window still closing would otherwise be read by the next check as its own.
    if (errorWindow) {
        quenwick::CloseWindow(errorWindow);
        YieldToMessageLoop();
    }
    DiscardWriteMail(writeMail);
    WaitUntilWithin([&] { return !WindowExists(errorWindow) && !WindowExists(writeMail); },
                    kGoneBoundSeconds);
    // No check made (the program ending, the client gone or not answering): no answer
    // read, and "does not exist" is the answer for none.
    return checked && !listed;
}

}  // namespace quenwick
