// compose.cpp — the client's mail writing windows: Write Mail (the toolbar's second
// icon), the open mail and its forward window, the "Error" window for names the client
// rejects, and the question the client asks when Write Mail is closed unsent.
#include "mail.h"

#include <memory>

namespace hostsim {

namespace {

constexpr int kWriteMailToolbarIcon = 2;
constexpr int kComposeIcons = 14;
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

std::string MailLine(const SentMail& m) {
    return Escape(m.to) + "\t" + Escape(m.copies) + "\t" + Escape(m.subject) + "\t" +
           Escape(m.message) + (m.forwarded ? "\tforwarded" : "");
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

void Settle() {
    RunOnClientThread([] {
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageA(&m);
        }
    });
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply MailsCommand(const Args&) {
    Reply out;
    for (const SentMail& m : SentMails()) out.push_back(MailLine(m));
    out.push_back("ok");
    return out;
}

Reply MailUnknownCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-unknown NAME"};
    SetMailUnknown(Rest(args, 1), true);
    return Reply{"ok"};
}

Reply MailKnownCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-known NAME"};
    SetMailUnknown(Rest(args, 1), false);
    return Reply{"ok"};
}

Reply ComposeBuildCommand(const Args& args) {
    SetComposeBuildStep(Number(args, 1, 0));
    return Reply{"ok"};
}

Reply ComposeIconsCommand(const Args& args) {
    SetComposeIcons(Number(args, 1, kComposeIcons));
    return Reply{"ok"};
}

Reply ForwardPressesCommand(const Args& args) {
    SetForwardPresses(Number(args, 1, 1));
    return Reply{"ok"};
}

Reply ForwardPrefixCommand(const Args& args) {
    SetForwardPrefix(Rest(args, 1));
    return Reply{"ok"};
}

Reply MailErrorCommand(const Args& args) {
    OpenMailErrorWindow(Rest(args, 1));
    return Reply{"ok"};
}

Reply ReadMailCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error read-mail SENDER SUBJECT BODY..."};
    OpenMailToRead(FromUtf8(args[1]), FromUtf8(args[2]), Rest(args, 3));
    return Reply{"ok"};
}

Reply MailDecoyCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error mail-decoy KIND"};
    OpenMailDecoy(Rest(args, 1));
    return Reply{"ok"};
}

Reply MailWindowsCommand(const Args&) {
    std::vector<std::wstring> lines;
    RunOnClientThread([&] { lines = MailWindows(); });
    return Lines(lines);
}

Reply WaitMailWindowsCommand(const Args& args) {
    const std::size_t n = static_cast<std::size_t>(Number(args, 1, 0));
    const bool ok = WaitFor(Number(args, 2, 10000), [n] {
        std::size_t open = 0;
        RunOnClientThread([&] { open = MailWindows().size(); });
        return open == n;
    });
    return Reply{ok ? "ok" : "error timed out"};
}

Reply WaitMailsCommand(const Args& args) {
    const std::size_t n = static_cast<std::size_t>(Number(args, 1, 1));
    const bool ok = WaitFor(Number(args, 2, 10000), [n] { return SentMails().size() >= n; });
    return Reply{ok ? "ok" : "error timed out"};
}

}  // namespace

void RegisterComposeFamily() {
    Family() = ComposeFamily();
    RegisterToolbarIcon(kWriteMailToolbarIcon, [] { OpenCompose(false, L"Write Mail", L""); });
    RegisterReset([] {
        for (auto& question : Family().questions) ::DestroyWindow(question.first);
        Family() = ComposeFamily();
    });
    RegisterCommands({
        {"mails", "mails                    the mails sent: TO\\tCOPIES\\tSUBJECT\\tMESSAGE[\\tforwarded]",
         MailsCommand},
        {"mail-unknown", "mail-unknown NAME        mail to NAME is refused with the Error window",
         MailUnknownCommand},
        {"mail-known", "mail-known NAME          undoes mail-unknown", MailKnownCommand},
        {"compose-build", "compose-build MS         compose windows get a control every MS ms, the font box last",
         ComposeBuildCommand},
        {"compose-icons", "compose-icons N          compose windows have N icons (14)",
         ComposeIconsCommand},
        {"forward-presses", "forward-presses N        the forward window sends on the N-th press of its 12th icon",
         ForwardPressesCommand},
        {"forward-prefix", "forward-prefix [TEXT]    what the forward window puts before the subject (\"Fwd: \")",
         ForwardPrefixCommand},
        {"mail-error", "mail-error TEXT          opens an Error window whose view holds TEXT",
         MailErrorCommand},
        {"read-mail", "read-mail SENDER SUBJECT BODY...   opens a received mail for reading",
         ReadMailCommand},
        {"mail-decoy", "mail-decoy KIND          \"two texts\", \"text and combo\", \"text and font box\", statics",
         MailDecoyCommand},
        {"mail-windows", "mail-windows             the open mail windows (KIND: CAPTION) and closing questions",
         MailWindowsCommand},
        {"wait-mail-windows", "wait-mail-windows N MS   waits until N mail windows and questions are open",
         WaitMailWindowsCommand},
        {"wait-mails", "wait-mails N MS          waits until N mails were sent", WaitMailsCommand},
    });
}

}  // namespace hostsim
