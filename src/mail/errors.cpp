// errors.cpp — the mail error window (how many names it lists, the n-th of them) and
// the screen-name check built on it.
#include "mail/mail.h"
#include "detail.h"
#include "text/text.h"

namespace quenwick {

namespace {

constexpr std::int32_t kHeadingLines = 2;

// The text of the error window's first "_AOL_View"; "" when either is missing.
std::wstring ErrorText(HWND errorWindow) { return ControlText(FindChild(errorWindow, "_AOL_View")); }

// The "&No" button of the client's closing question: a top-level "#32770" captioned
// "America Online" (another box of that caption may stand before it).
HWND ClosingQuestionNo() {
    for (HWND box = ClientBox(); box; box = FindTopWindow("#32770", L"America Online", box)) {
        if (HWND no = FindChild(box, "Button", nullptr, L"&No")) return no;
    }
    return nullptr;
}

}  // namespace

std::int32_t MailErrorNameCount() {
    HWND window = detail::MailErrorWindow();
    if (!window) return 0;
    return LineCount(ErrorText(window)) - kHeadingLines;
}

std::wstring MailErrorName(std::int32_t n) {
    HWND window = detail::MailErrorWindow();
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
    SendMail(L"*, " + screenName, L"You alive?", L"=)");

    const HWND mdi = ClientMdi();
    HWND errorWindow = nullptr;
    std::wstring errorText;
    if (!WaitUntil([&] {
            errorWindow = detail::MailErrorWindowIn(mdi);
            errorText = ErrorText(errorWindow);
            return errorWindow && FindChild(errorWindow, "_AOL_View") && !errorText.empty();
        })) {
        return false;  // the program is ending or the client went: nothing was checked
    }

    std::wstring name = screenName;
    ReplaceText(errorText, L" ", L"");
    ReplaceText(name, L" ", L"");
    // A plain search over the whole text, headings too; an empty name is always found.
    const bool listed = LowerCase(errorText).find(LowerCase(name)) != std::wstring::npos;

    const HWND writeMail = detail::WriteMailWindowIn(mdi);
    quenwick::CloseWindow(errorWindow);
    YieldToMessageLoop();
    quenwick::CloseWindow(writeMail);
    YieldToMessageLoop();

    // The question comes for the Write Mail window; with none found there is nothing to
    // ask about, and one that closed without asking leaves nothing to answer, so the
    // wait ends then too instead of lasting for ever.
    HWND no = nullptr;
    if (writeMail && WaitUntil([&] {
            no = ClosingQuestionNo();
            return no != nullptr || !WindowExists(writeMail);
        }) && no) {
        PressSpace(no);
    }
    return !listed;
}

}  // namespace quenwick
