// errors.cpp — the mail error window (how many names it lists, the n-th of them) and
// the screen-name check built on it.
#include "mail/mail.h"
#include "detail.h"
#include "text/text.h"

namespace quenwick {

namespace {

constexpr std::int32_t kHeadingLines = 2;
// How long the check's windows are given to go once closed.
constexpr double kGoneBoundSeconds = mail_internal::kGoneBoundSeconds;

// The text of the error window's first "_AOL_View".
Result<std::wstring> ErrorText(HWND errorWindow) {
    HWND view = FindChild(errorWindow, "_AOL_View");
    if (!view) return Outcome::StoppedAt(L"the mail error window's text", L"it has none");
    return ControlText(view);
}

// The open mail error window's text; not done without the client, the window or an answer.
Result<std::wstring> OpenErrorText() {
    if (Outcome client = ClientPresent(); !client) return client;
    HWND window = mail_internal::MailErrorWindow();
    if (!window) return Outcome::StoppedAt(L"the mail error window", L"none is open");
    return ErrorText(window);
}

}  // namespace

Result<std::int32_t> MailErrorNameCount() {
    const Result<std::wstring> text = OpenErrorText();
    if (!text.Done()) return text.outcome;
    return Given(LineCount(text.value) - kHeadingLines);
}

Result<std::wstring> MailErrorName(std::int32_t n) {
    const Result<std::wstring> read = OpenErrorText();
    if (!read.Done()) return read;
    const std::wstring& text = read.value;
    const std::int32_t names = LineCount(text) - kHeadingLines;
    // A number below 1 names no line: it would reach into the heading (or before it).
    if (n < 1 || names < n) {
        return Outcome::StoppedAt(
            L"name " + std::to_wstring(n), L"the mail error window lists " + std::to_wstring(names < 0 ? 0 : names));
    }
    const std::wstring line = LineAt(text, n + kHeadingLines);
    // The name is what stands before the character in front of the first dash; with no
    // dash, or one in the first two places, there is no name: an empty text, never a
    // negative length.
    const std::size_t dash = line.find(L'-');
    if (dash == std::wstring::npos || dash < 1) return Given(std::wstring());
    return Given(line.substr(0, dash - 1));
}

Result<bool> ScreenNameExists(const std::wstring& screenName) {
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND mdi = ClientMdi();
    // Only the error window that came for the check's own mail is its answer (a new one,
    // or one whose text the client changed for it): one left as it was (an earlier
    // mail's) would answer for another name.
    const std::vector<mail_internal::ErrorWindow> errorsBefore = mail_internal::MailErrorWindowsIn(mdi);
    HWND writeMail = nullptr;
    Outcome checked = mail_internal::WriteAndSend(L"*, " + screenName, L"You alive?", L"=)", &writeMail);

    HWND errorWindow = nullptr;
    std::wstring errorText;
    if (checked) {
        checked = WaitUntil([&] {
            errorWindow = mail_internal::MailErrorWindowSince(mdi, errorsBefore);
            HWND view = FindChild(errorWindow, "_AOL_View");
            if (!view) return false;
            const Result<std::wstring> read = ControlText(view);
            errorText = read.value;
            return read.Done() && !errorText.empty();
        }).At(L"the mail error window");
    }

    // Spaces and case ignored on both sides; a plain search over the whole text,
    // headings too; an empty name is always found.
    const std::wstring name = NameKey(screenName, NameRule::SpacesAndCaseIgnored);
    const bool listed = NameKey(errorText, NameRule::SpacesAndCaseIgnored).find(name) != std::wstring::npos;

    // The windows the check opened are closed whether or not it could be made, and the
    // check ends once they have gone (within a bound, for a client that refuses): an
    // error window still closing would otherwise be read by the next check as its own.
    // Clean-up, made after a cancel or a time limit too.
    if (errorWindow) {
        CloseOwnWindow(errorWindow);
        YieldToMessageLoop();
    }
    mail_internal::DiscardWriteMail(writeMail);
    WaitToCleanUp([&] { return !WindowExists(errorWindow) && !WindowExists(writeMail); }, kGoneBoundSeconds);
    // No check made (the caller stopping, the client gone or not answering): no answer
    // read, and not done, never a silent "does not exist".
    if (!checked) return checked;
    return Given(!listed);
}

}  // namespace quenwick
