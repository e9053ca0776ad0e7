// compose.cpp — the client's mail writing windows: Write Mail (the toolbar's second
// icon), the open mail and its forward window, the "Error" window for names the client
// rejects, and the question the client asks when Write Mail is closed unsent.
#include "mail.h"

#include <memory>

namespace hostsim {

namespace {

constexpr int kWriteMailToolbarIcon = 2;
constexpr int kWriteMailSendIcon = 14;
constexpr int kForwardSendIcon = 12;
constexpr int kOpenMailForwardIcon = 7;
constexpr int kOpenMailIcons = 10;
const wchar_t kForwardPrefix[] = L"Fwd: ";     // five characters before the subject
const wchar_t kCopiesFilled[] = L"cc: none";   // what the client puts in the second field

struct ComposeFamily {
    // Names the client rejects, by the name as compared (no spaces, lower case), each
    // with the name as the client shows it in the error window.
    std::map<std::wstring, std::wstring> unknown;
    std::wstring forwardPrefix = kForwardPrefix;
    int buildStepMs = 0;
    int icons = kComposeIcons;
    int forwardPresses = 1;
    std::vector<SentMail> mails;
    std::map<HWND, HWND> questions;     // closing question -> its Write Mail window
    std::map<HWND, int> presses;        // forward window -> presses of its send icon
};

ComposeFamily& Family() {
    static ComposeFamily family;
    return family;
}

std::wstring Compared(const std::wstring& name) {
    std::wstring out;
    for (wchar_t c : name) {
        if (c != L' ') out += c;
    }
    return quenwick::LowerCase(out);
}

std::wstring Trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return {};
    const std::size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}


HWND MakeControl(HWND parent, const char* className, const wchar_t* text, DWORD style, int x,
                 int y, int w, int h) {
    HWND control = ::CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                                     parent, nullptr, nullptr, nullptr);
    if (control && text) ::SetWindowTextW(control, text);
    return control;
}

// ---- The closing question -----------------------------------------------------------

void AnswerQuestion(HWND box, bool keep) {
    auto it = Family().questions.find(box);
    const HWND writeMail = it == Family().questions.end() ? nullptr : it->second;
    if (it != Family().questions.end()) Family().questions.erase(it);
    Log(keep ? L"closing question answered Yes" : L"closing question answered No");
    ::DestroyWindow(box);
    if (!keep && writeMail) {
        Log(L"closed Write Mail unsent");
        DestroyChild(writeMail);
    }
}

INT_PTR CALLBACK QuestionProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO)) {
        AnswerQuestion(box, LOWORD(wParam) == IDYES);
        return TRUE;
    }
    if (message == WM_CLOSE) {
        AnswerQuestion(box, true);
        return TRUE;
    }
    return FALSE;
}

// "Yes" keeps the mail open for more writing; "No" throws it away with the question.
void AskAboutClosing(HWND writeMail) {
    for (auto& question : Family().questions) {
        if (question.second == writeMail) return;  // already asked
    }
    // Captioned "America Online" but drawn without a title bar: under Wine a window with
    // one is handed to the screen's window manager, and closing it then waits up to two
    // seconds for a manager the virtual screen does not have.
    HWND box = ::CreateWindowExA(0, "#32770", "America Online", WS_POPUP | WS_BORDER, 360, 260,
                                 340, 130, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!box) return;
    ::SetWindowLongPtrA(box, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(QuestionProc));
    MakeControl(box, "Static", L"This mail has not been sent. Keep writing it?", 0, 12, 12, 300, 20);
    const struct { const char* label; int id; int x; } buttons[] = {{"&Yes", IDYES, 80},
                                                                    {"&No", IDNO, 180}};
    for (const auto& b : buttons) {
        HWND button = ::CreateWindowExA(0, "Button", b.label, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                        b.x, 50, 80, 26, box,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)),
                                        nullptr, nullptr);
        SubclassSpaceButton(button);
    }
    ::ShowWindow(box, SW_SHOWNOACTIVATE);
    Family().questions[box] = writeMail;
    Log(L"asked about closing Write Mail");
}

// Write Mail asks before it closes unsent (a sent one is gone already).
WNDPROC g_childProc = nullptr;
LRESULT CALLBACK WriteMailProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        AskAboutClosing(window);
        return 0;
    }
    return ::CallWindowProcA(g_childProc, window, message, wParam, lParam);
}

// ---- The mail error window ----------------------------------------------------------

HWND FindKind(const std::wstring& kind) {
    for (auto& child : State().children) {
        if (child.second.kind == kind) return child.first;
    }
    return nullptr;
}

// Two heading lines, then "NAME -REASON" a line.
void ShowMailError(const std::vector<std::wstring>& rejected) {
    std::wstring text = L"Your mail was not sent.\r\nThese names were not accepted:";
    std::wstring names;
    for (const std::wstring& name : rejected) {
        text += L"\r\n" + name + (name == L"*" ? L" - is not a valid screen name"
                                               : L" - is not a known member");
        names += (names.empty() ? L"" : L", ") + name;
    }
    HWND window = FindKind(L"mail error");
    if (!window) {
        window = CreateChild(ChildInfo{L"mail error", L"", nullptr}, 420, 220);
        if (!window) return;
        MakeControl(window, "_AOL_View", nullptr, WS_BORDER, 8, 8, 390, 140);
        CreateIconRow(window, 2, 8, 156);
        FinishChild(window, L"Error");
    }
    ::SetWindowTextW(::FindWindowExA(window, nullptr, "_AOL_View", nullptr), text.c_str());
    Log(L"mail error for " + names);
}

// ---- Write Mail and the forward window ----------------------------------------------

std::vector<std::wstring> Recipients(const std::wstring& field) {
    std::vector<std::wstring> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = field.find(L',', from);
        const std::wstring name = Trimmed(field.substr(from, comma == std::wstring::npos
                                                                 ? std::wstring::npos
                                                                 : comma - from));
        if (!name.empty()) out.push_back(name);
        if (comma == std::wstring::npos) return out;
        from = comma + 1;
    }
}

// The send icon: the mail goes to its recipients and the window closes, or the error
// window lists the names the client rejects and the window stays.
void SendFrom(HWND window, bool forwarded) {
    SentMail mail;
    mail.to = ReadText(quenwick::NthChildOrNone(window, "_AOL_Edit", 1));
    mail.copies = ReadText(quenwick::NthChildOrNone(window, "_AOL_Edit", 2));
    mail.subject = ReadText(quenwick::NthChildOrNone(window, "_AOL_Edit", 3));
    mail.message = ReadText(quenwick::NthChildOrNone(window, "RICHCNTL", 1));
    mail.forwarded = forwarded;
    std::vector<std::wstring> rejected;
    for (const std::wstring& name : Recipients(mail.to)) {
        auto unknown = Family().unknown.find(Compared(name));
        if (name == L"*") rejected.push_back(name);
        else if (unknown != Family().unknown.end()) rejected.push_back(unknown->second);
    }
    if (!rejected.empty()) {
        ShowMailError(rejected);
        return;
    }
    Family().mails.push_back(mail);
    Log(std::wstring(forwarded ? L"forwarded" : L"sent") + L" mail to " + mail.to + L"; subject " +
        mail.subject + L"; message " + mail.message);
    DestroyChild(window);
}

void OnWriteMailIcon(HWND window, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Write Mail");
    if (icon == kWriteMailSendIcon) SendFrom(window, false);
}

void OnForwardIcon(HWND window, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of forward");
    if (icon != kForwardSendIcon) return;
    // The client may be slow to take the mail: it sends on the n-th press.
    if (++Family().presses[window] >= Family().forwardPresses) {
        Family().presses.erase(window);
        SendFrom(window, true);
    }
}

// Builds a compose window's controls in order, the font box last: all at once, or one
// step every build-step ms while the window is already there under its caption.
void BuildCompose(HWND window, bool forward, const std::wstring& subject) {
    std::vector<std::function<void()>> steps;
    steps.push_back([=] {
        if (forward) {
            MakeControl(window, "_AOL_Static", L"Send Later", 0, 8, 8, 80, 18);
            MakeControl(window, "_AOL_Static", L"Send Now", 0, 96, 8, 80, 18);
        } else {
            MakeControl(window, "_AOL_Static", L"Send To", 0, 8, 8, 80, 18);
        }
    });
    steps.push_back([=] { CreateAolEdit(window, 8, 30, 300, 22); });
    steps.push_back([=] { ::SetWindowTextW(CreateAolEdit(window, 8, 56, 300, 22), kCopiesFilled); });
    steps.push_back([=] { ::SetWindowTextW(CreateAolEdit(window, 8, 82, 300, 22), subject.c_str()); });
    steps.push_back([=] { CreateRichText(window, 8, 110, 440, 160, false); });
    steps.push_back([=] {
        MakeControl(window, "_AOL_Combobox", nullptr, WS_BORDER, 8, 276, 120, 22);
    });
    steps.push_back([=] { CreateIconRow(window, Family().icons, 8, 304); });
    steps.push_back([=] {
        MakeControl(window, "_AOL_Fontcombo", nullptr, WS_BORDER, 136, 276, 120, 22);
        Log(std::wstring(forward ? L"forward" : L"Write Mail") + L" ready");
    });
    const int step = Family().buildStepMs;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (step <= 0) {
            steps[i]();
            continue;
        }
        auto work = steps[i];
        Later(static_cast<int>(i) * step, [window, work] {
            if (State().children.count(window)) work();  // unless closed meanwhile
        });
    }
}

HWND OpenCompose(bool forward, const std::wstring& caption, const std::wstring& subject) {
    ChildInfo info{forward ? L"forward" : L"write mail", L"",
                   forward ? IconHandler(OnForwardIcon) : IconHandler(OnWriteMailIcon)};
    HWND window = CreateChild(info, 470, 380);
    if (!window) return nullptr;
    if (!forward) {
        g_childProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WriteMailProc)));
    }
    // Captioned at once: the window can be found while its controls are still coming.
    FinishChild(window, caption);
    BuildCompose(window, forward, subject);
    Log(L"opened " + caption);
    return window;
}

void OnOpenMailIcon(const MailItem& mail, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of open mail");
    if (icon != kOpenMailForwardIcon) return;
    const std::wstring subject = Family().forwardPrefix + mail.subject;
    OpenCompose(true, L"Fwd: " + mail.subject, subject);
}

// ---- Decoys -------------------------------------------------------------------------

HWND OpenDecoy(const std::wstring& kind) {
    HWND window = CreateChild(ChildInfo{L"decoy", L"", nullptr}, 420, 260);
    if (!window) return nullptr;
    if (kind == L"statics") {
        MakeControl(window, "_AOL_Static", L"Send Later", 0, 8, 8, 90, 18);
        MakeControl(window, "_AOL_Static", L"send now", 0, 8, 30, 90, 18);
        MakeControl(window, "_AOL_Static", L"Send Now.", 0, 8, 52, 90, 18);
        MakeControl(window, "Static", L"Send Now", 0, 8, 74, 90, 18);  // not the client's class
    } else {
        CreateRichText(window, 8, 100, 390, 60, true);
        if (kind == L"two texts") CreateRichText(window, 8, 166, 390, 40, false);
        if (kind == L"text and combo") MakeControl(window, "_AOL_Combobox", nullptr, WS_BORDER, 8, 210, 120, 22);
        if (kind == L"text and font box") MakeControl(window, "_AOL_Fontcombo", nullptr, WS_BORDER, 8, 210, 120, 22);
    }
    CreateIconRow(window, kind == L"six icons" ? 6 : kComposeIcons, 8, 236);
    FinishChild(window, L"Decoy: " + kind);
    return window;
}

}  // namespace

HWND OpenReadMail(const MailItem& mail) {
    ChildInfo info{L"open mail", mail.sender,
                   [mail](HWND, int icon) { OnOpenMailIcon(mail, icon); }};
    HWND window = CreateChild(info, 460, 320);
    if (!window) return nullptr;
    const std::wstring body = mail.body;
    std::vector<std::function<void()>> steps{[window, body] {
        HWND text = CreateRichText(window, 8, 8, 430, 220, true);
        ::SetWindowTextW(text, body.c_str());
    }};
    AddIconSteps(steps, window, kOpenMailIcons, 8, 240);
    BuildChild(window, mail.subject, std::move(steps));
    Log(L"opened mail " + mail.subject);
    return window;
}

// ---- For tests and the channel --------------------------------------------------------

std::vector<std::wstring> MailWindows() {
    std::vector<std::wstring> out;
    for (auto& child : State().children) {
        const std::wstring& kind = child.second.kind;
        if (kind == L"write mail" || kind == L"forward" || kind == L"open mail" ||
            kind == L"mail error") {
            out.push_back(kind + L": " + ReadText(child.first));
        }
    }
    for (std::size_t i = 0; i < Family().questions.size(); ++i) out.push_back(L"closing question");
    return out;
}

std::vector<SentMail> SentMails() {
    std::vector<SentMail> out;
    RunOnClientThread([&] { out = Family().mails; });
    return out;
}

void SetMailUnknown(const std::wstring& screenName, bool unknown) {
    RunOnClientThread([&] {
        if (unknown) Family().unknown[Compared(screenName)] = screenName;
        else Family().unknown.erase(Compared(screenName));
    });
}

void SetComposeBuildStep(int milliseconds) {
    RunOnClientThread([&] { Family().buildStepMs = milliseconds; });
}

void SetComposeIcons(int count) {
    RunOnClientThread([&] { Family().icons = count < 0 ? 0 : count; });
}

void SetForwardPresses(int presses) {
    RunOnClientThread([&] { Family().forwardPresses = presses; });
}

void SetForwardPrefix(const std::wstring& prefix) {
    RunOnClientThread([&] { Family().forwardPrefix = prefix; });
}

HWND OpenMailErrorWindow(const std::wstring& text) {
    HWND window = nullptr;
    RunOnClientThread([&] {
        window = CreateChild(ChildInfo{L"mail error", L"", nullptr}, 420, 220);
        if (!window) return;
        MakeControl(window, "_AOL_View", text.c_str(), WS_BORDER, 8, 8, 390, 140);
        FinishChild(window, L"Error");
    });
    return window;
}

HWND OpenMailToRead(const std::wstring& sender, const std::wstring& subject,
                    const std::wstring& body) {
    HWND window = nullptr;
    RunOnClientThread([&] { window = OpenReadMail(MailItem{L"12/20/26", sender, subject, body}); });
    return window;
}

HWND OpenMailDecoy(const std::wstring& kind) {
    HWND window = nullptr;
    RunOnClientThread([&] { window = OpenDecoy(kind); });
    return window;
}

void RegisterComposeFamily() {
    Family() = ComposeFamily();
    RegisterToolbarIcon(kWriteMailToolbarIcon, [] { OpenCompose(false, L"Write Mail", L""); });
    RegisterReset([] {
        for (auto& question : Family().questions) ::DestroyWindow(question.first);
        Family() = ComposeFamily();
    });
    RegisterComposeCommands();
}

}  // namespace hostsim
