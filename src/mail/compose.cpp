// compose.cpp — writing, sending and forwarding mail: the Write Mail window opened from
// the toolbar, the forward window of an open mail, and closing every mail window.
#include "mail/mail.h"
#include "detail.h"

#include <vector>

namespace quenwick {

namespace {

constexpr int kWriteMailIcon = 2;   // the toolbar's icon that opens Write Mail
constexpr int kForwardIcon = 7;     // the open mail's icon that opens its forward window
constexpr int kSendIcon = 14;       // Write Mail's send icon
constexpr int kForwardSendIcon = 12;
constexpr int kMarkDropped = 5;     // the characters the client puts before a forwarded subject
const wchar_t kMark[] = L"Nuxley - ";

// A compose window's controls as one pass of the readiness wait found them.
struct ComposeControls {
    HWND window = nullptr;
    HWND recipients = nullptr;  // 1st "_AOL_Edit"
    HWND copies = nullptr;      // 2nd, never written
    HWND subject = nullptr;     // 3rd
    HWND message = nullptr;     // "RICHCNTL"
    HWND combo = nullptr;
    HWND font = nullptr;
    HWND firstIcon = nullptr;
    HWND secondIcon = nullptr;
    HWND lastIcon = nullptr;    // the 14th

    // Every control looked up afresh in the window.
    explicit ComposeControls(HWND w = nullptr) : window(w) {
        if (!w) return;
        recipients = NthChildOrNone(w, "_AOL_Edit", 1);
        copies = NthChildOrNone(w, "_AOL_Edit", 2);
        subject = NthChildOrNone(w, "_AOL_Edit", 3);
        message = FindChild(w, "RICHCNTL");
        combo = FindChild(w, "_AOL_Combobox");
        font = FindChild(w, "_AOL_Fontcombo");
        firstIcon = NthChildOrNone(w, "_AOL_Icon", 1);
        secondIcon = NthChildOrNone(w, "_AOL_Icon", 2);
        // Counted without wrapping: a window still being built with, say, 8 icons has no
        // 14th, where the wrapping chain would land on its 5th and pass it for the send.
        lastIcon = NthChildOrNone(w, "_AOL_Icon", 14);
    }

    bool Ready() const {
        return window && recipients && copies && subject && message && combo && font &&
               lastIcon && lastIcon != firstIcon && lastIcon != secondIcon;
    }
};

// Waits for the window that `find` gives on each pass to have every compose control.
// Ends without a window (nullptr controls) when the program quits or the client goes.
ComposeControls WaitForCompose(const std::function<HWND()>& find) {
    ComposeControls found;
    if (!WaitUntil([&] {
            found = ComposeControls(find());
            return found.Ready();
        })) {
        return ComposeControls();
    }
    return found;
}

// The program is ending, or the client frame there was has gone: a loop on the client
// stops.
bool ClientGoneOrQuitting(HWND frame) {
    return QuitRequested() || !frame || !WindowExists(frame);
}

// The subject marked: the client's five leading characters replaced by the mark. A
// subject of fewer than five characters is not the client's prefix and a subject, so
// it is kept whole after the mark rather than cut past its end.
std::wstring MarkedSubject(const std::wstring& subject) {
    if (subject.size() < static_cast<std::size_t>(kMarkDropped)) return kMark + subject;
    return kMark + subject.substr(kMarkDropped);
}

// A candidate's test for FindOpenMail: one text and no formatting controls.
bool IsOpenMail(HWND window) {
    HWND text = FindChild(window, "RICHCNTL");
    return text && !FindChild(window, "RICHCNTL", text) && !FindChild(window, "_AOL_Combobox") &&
           !FindChild(window, "_AOL_FontCombo");
}

// Told apart by the exact caption "Send Now": the system's own look-up ignores case.
bool IsComposeWindow(HWND window) {
    return ChildCaptioned(window, "_AOL_Static", L"Send Now", CaptionCase::Exact) != nullptr;
}

bool IsWriteMail(HWND window) { return WindowCaption(window) == L"Write Mail"; }


}  // namespace

namespace mail_internal {

HWND MailErrorWindow() { return MailErrorWindowIn(ClientMdi()); }


HWND MailErrorWindowIn(HWND mdi) { return MdiChildCaptioned(mdi, L"Error", CaptionCase::Exact); }


}  // namespace mail_internal

HWND FindComposeWindow() { return FirstMdiChild(ClientMdi(), IsComposeWindow); }

HWND FindOpenMail() { return FirstMdiChild(ClientMdi(), IsOpenMail); }


namespace mail_internal {

std::vector<HWND> WriteMailWindowsIn(HWND mdi) { return MdiChildrenWhere(mdi, IsWriteMail); }

bool WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                  const std::wstring& message, HWND* opened) {
    if (opened) *opened = nullptr;
    const HWND mdi = ClientMdi();  // looked up once: the wait is for this client's window
    const std::vector<HWND> before = WriteMailWindowsIn(mdi);
    if (HWND icon = ToolbarIcon(kWriteMailIcon)) {
        PostClick(icon);
    }
    YieldToMessageLoop();

    const ComposeControls mail =
        WaitForCompose([&] { return NewMdiChild(mdi, IsWriteMail, before); });
    if (!mail.Ready()) return false;
    if (opened) *opened = mail.window;
    // Each field only once the one before it was taken, and the send pressed only on a
    // mail the client holds whole: a half-filled mail is never sent.
    if (!SetControlText(mail.recipients, recipients)) return false;
    YieldToMessageLoop();
    if (!SetControlText(mail.subject, subject)) return false;
    YieldToMessageLoop();
    if (!SetControlText(mail.message, message)) return false;
    YieldToMessageLoop();
    Pause(0);
    return ClickControl(mail.lastIcon);
}

}  // namespace mail_internal

bool SendMail(const std::wstring& recipients, const std::wstring& subject,
              const std::wstring& message) {
    return mail_internal::WriteAndSend(recipients, subject, message, nullptr);
}

bool ForwardMail(const std::wstring& recipients, const std::wstring& message, bool markSubject) {
    const HWND openMail = FindOpenMail();
    if (!openMail) return false;
    const HWND mdi = ClientMdi();
    // Counted without wrapping too: a mail window with fewer icons has no forward icon,
    // and the wrapping chain would press one of its others instead.
    const HWND forwardIcon = NthChildOrNone(openMail, "_AOL_Icon", kForwardIcon);
    if (!forwardIcon) return false;
    const std::vector<HWND> composing = MdiChildrenWhere(mdi, IsComposeWindow);
    if (!ClickControl(forwardIcon)) return false;

    const ComposeControls forward =
        WaitForCompose([&] { return NewMdiChild(mdi, IsComposeWindow, composing); });
    if (!forward.Ready()) return false;
    // Each step only once the one before it was taken: a subject the client did not let
    // us read is not marked (it would be written over with the mark alone), and send is
    // never pressed on a forward without its recipients or message.
    if (markSubject) {
        bool read = false;
        const std::wstring subject = ReadControlText(forward.subject, &read);
        if (!read || !SetControlText(forward.subject, MarkedSubject(subject))) return false;
        YieldToMessageLoop();
    }
    if (!SetControlText(forward.recipients, recipients)) return false;
    YieldToMessageLoop();
    if (!SetControlText(forward.message, message)) return false;
    for (int i = 0; i < 3; ++i) YieldToMessageLoop();

    // Press send once a second until the forward window goes or the error window shows;
    // the pass that first sees either still presses (when the window is there) and
    // pauses. A client that takes the presses and neither sends nor complains is left
    // after the most presses. A press that falls while the forward window is going (its
    // send icon gone already) was not refused: the next pass sees the window gone.
    bool open = true;
    const auto pressSend = [&] {
        if (!open) return true;
        const HWND send = NthChildOrNone(forward.window, "_AOL_Icon", kForwardSendIcon);
        return ClickControl(send) || !WindowExists(send);
    };
    const auto sentOrRefused = [&] {
        const bool errorSeen = mail_internal::MailErrorWindowIn(mdi) != nullptr;
        open = WindowExists(forward.window);
        return errorSeen || !open;
    };
    PressPlan plan;
    plan.order = PressOrder::LookThenPress;
    if (PressUntil(pressSend, sentOrRefused, plan) != PressEnd::Shown) return false;
    if (!open) quenwick::CloseWindow(openMail);
    // Otherwise the error window showed while the forward window is still there: the
    // forward, the error and the open mail stay for the caller or the user.
    return true;
}

void CloseMailWindows() {
    const HWND frame = ClientFrame();
    for (;;) {
        YieldToMessageLoop();
        const HWND compose = FindComposeWindow();
        const HWND openMail = FindOpenMail();
        quenwick::CloseWindow(compose);
        YieldToMessageLoop();
        quenwick::CloseWindow(openMail);
        YieldToMessageLoop();
        if (!compose && !openMail) return;
        // A window that will not close keeps the passes going, but never past the
        // program's end or the client's; between passes the host's wait sleeps until a
        // message comes or 10 ms pass, so a refusal never spins a core.
        if (ClientGoneOrQuitting(frame)) return;
        WaitPass();
    }
}

}  // namespace quenwick
