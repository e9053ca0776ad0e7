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
// Ends without a window (nullptr controls) when the caller stops or the client goes.
Result<ComposeControls> WaitForCompose(const std::function<HWND()>& find) {
    ComposeControls found;
    if (Outcome ready = WaitUntil([&] {
            found = ComposeControls(find());
            return found.Ready();
        });
        !ready) {
        return NotGiven<ComposeControls>(ready);
    }
    return Given(found);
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

bool IsWriteMail(HWND window) { return HasCaption(window, L"Write Mail", CaptionCase::Exact); }

bool IsMailError(HWND window) { return HasCaption(window, L"Error", CaptionCase::Exact); }


}  // namespace

namespace mail_internal {

HWND MailErrorWindow() { return MailErrorWindowIn(ClientMdi()); }

HWND MailErrorWindowIn(HWND mdi) { return MdiChildCaptioned(mdi, L"Error", CaptionCase::Exact); }

namespace {

std::wstring ErrorTextOf(HWND window) { return ControlText(FindChild(window, "_AOL_View")).value; }

}  // namespace

std::vector<ErrorWindow> MailErrorWindowsIn(HWND mdi) {
    std::vector<ErrorWindow> windows;
    for (HWND window : MdiChildrenWhere(mdi, IsMailError)) windows.push_back({window, ErrorTextOf(window)});
    return windows;
}

HWND MailErrorWindowSince(HWND mdi, const std::vector<ErrorWindow>& before) {
    return FirstMdiChild(mdi, [&](HWND window) {
        if (!IsMailError(window)) return false;
        for (const ErrorWindow& old : before) {
            if (old.window == window) return ErrorTextOf(window) != old.text;
        }
        return true;
    });
}

}  // namespace mail_internal

Result<HWND> FindComposeWindow() {
    if (Outcome client = ClientPresent(); !client) return NotGiven<HWND>(client);
    return Given(FirstMdiChild(ClientMdi(), IsComposeWindow));
}

Result<HWND> FindOpenMail() {
    if (Outcome client = ClientPresent(); !client) return NotGiven<HWND>(client);
    return Given(FirstMdiChild(ClientMdi(), IsOpenMail));
}

namespace mail_internal {

std::vector<HWND> WriteMailWindowsIn(HWND mdi) { return MdiChildrenWhere(mdi, IsWriteMail); }

Outcome WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                     const std::wstring& message, HWND* opened) {
    if (opened) *opened = nullptr;
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND mdi = ClientMdi();  // looked up once: the wait is for this client's window
    const std::vector<HWND> before = WriteMailWindowsIn(mdi);
    HWND icon = ToolbarIcon(kWriteMailIcon);
    if (!icon) return Outcome::StoppedAt(L"the toolbar's Write Mail icon", L"the toolbar has no second icon");
    if (Outcome pressed = Click(icon, Delivery::Posted).At(L"the toolbar's Write Mail icon"); !pressed) {
        return pressed;
    }
    YieldToMessageLoop();

    const Result<ComposeControls> mail =
        WaitForCompose([&] { return NewMdiChild(mdi, IsWriteMail, before); });
    if (!mail.Done()) return mail.outcome.At(L"the Write Mail window");
    if (opened) *opened = mail.value.window;
    // Each field only once the one before it was taken, and the send pressed only on a
    // mail the client holds whole: a half-filled mail is never sent.
    if (Outcome step = SetControlText(mail.value.recipients, recipients).At(L"the recipients"); !step) return step;
    YieldToMessageLoop();
    if (Outcome step = SetControlText(mail.value.subject, subject).At(L"the subject"); !step) return step;
    YieldToMessageLoop();
    if (Outcome step = SetControlText(mail.value.message, message).At(L"the message"); !step) return step;
    YieldToMessageLoop();
    if (Outcome paused = Pause(0); !paused) return paused;
    return ClickControl(mail.value.lastIcon).At(L"the send press");
}

}  // namespace mail_internal

Outcome SendMail(const std::wstring& recipients, const std::wstring& subject,
                 const std::wstring& message) {
    return mail_internal::WriteAndSend(recipients, subject, message, nullptr);
}

Outcome ForwardMail(const std::wstring& recipients, const std::wstring& message, bool markSubject) {
    const Result<HWND> found = FindOpenMail();
    if (!found.Done()) return found.outcome;
    const HWND openMail = found.value;
    if (!openMail) return Outcome::StoppedAt(L"the open mail", L"no mail is open for reading");
    const HWND mdi = ClientMdi();
    // Counted without wrapping too: a mail window with fewer icons has no forward icon,
    // and the wrapping chain would press one of its others instead.
    const HWND forwardIcon = NthChildOrNone(openMail, "_AOL_Icon", kForwardIcon);
    if (!forwardIcon) return Outcome::StoppedAt(L"the open mail's forward icon", L"the window has fewer icons");
    const std::vector<HWND> composing = MdiChildrenWhere(mdi, IsComposeWindow);
    // An error window open before the forward is not its answer.
    const std::vector<mail_internal::ErrorWindow> errorsBefore = mail_internal::MailErrorWindowsIn(mdi);
    if (Outcome pressed = ClickControl(forwardIcon).At(L"the forward icon's press"); !pressed) return pressed;

    const Result<ComposeControls> opened =
        WaitForCompose([&] { return NewMdiChild(mdi, IsComposeWindow, composing); });
    if (!opened.Done()) return opened.outcome.At(L"the forward window");
    const ComposeControls& forward = opened.value;
    // Each step only once the one before it was taken: a subject the client did not let
    // us read is not marked (it would be written over with the mark alone), and send is
    // never pressed on a forward without its recipients or message.
    if (markSubject) {
        const Result<std::wstring> subject = ControlText(forward.subject);
        if (!subject.Done()) return subject.outcome.At(L"the forward's subject");
        if (Outcome step = SetControlText(forward.subject, MarkedSubject(subject.value)).At(L"the marked subject");
            !step) {
            return step;
        }
        YieldToMessageLoop();
    }
    if (Outcome step = SetControlText(forward.recipients, recipients).At(L"the recipients"); !step) return step;
    YieldToMessageLoop();
    if (Outcome step = SetControlText(forward.message, message).At(L"the message"); !step) return step;
    for (int i = 0; i < 3; ++i) YieldToMessageLoop();

    // Press send once a second until the forward window goes or an error window comes
    // for it; the pass that first sees either still presses (when the window is there)
    // and pauses. A client that takes the presses and neither sends nor complains is
    // left after the most presses. A press that falls while the forward window is going
    // (its send icon gone already) was not refused: the next pass sees the window gone.
    bool open = true;
    bool refused = false;
    const auto pressSend = [&]() -> Outcome {
        if (!open) return {};
        const HWND send = NthChildOrNone(forward.window, "_AOL_Icon", kForwardSendIcon);
        if (!WindowExists(send)) return {};
        const Outcome pressed = ClickControl(send);
        if (!pressed && !WindowExists(send)) return {};  // gone meanwhile: the next look sees it
        return pressed.At(L"the forward's send press");
    };
    const auto sentOrRefused = [&] {
        refused = mail_internal::MailErrorWindowSince(mdi, errorsBefore) != nullptr;
        open = WindowExists(forward.window);
        return refused || !open;
    };
    PressPlan plan;
    plan.order = PressOrder::LookThenPress;
    plan.what = L"presses of the forward's send icon";
    if (Outcome sent = PressUntil(pressSend, sentOrRefused, plan); !sent) return sent;
    if (!open) return quenwick::CloseWindow(openMail);
    // Otherwise the error window showed while the forward window is still there: the
    // forward, the error and the open mail stay for the caller or the user.
    return Outcome::StoppedAt(L"the forward's send", L"the client answered with its mail error window");
}

Outcome CloseMailWindows() {
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND frame = ClientFrame();
    for (;;) {
        YieldToMessageLoop();
        const HWND compose = FindComposeWindow().value;
        const HWND openMail = FindOpenMail().value;
        if (compose) quenwick::CloseWindow(compose);
        YieldToMessageLoop();
        if (openMail) quenwick::CloseWindow(openMail);
        YieldToMessageLoop();
        if (!compose && !openMail) return {};
        // A window that will not close keeps the passes going, but never past the one
        // test of every wait (the caller stopping, the client gone or hung); between
        // passes the host's wait sleeps until a message comes or 10 ms pass, so a refusal
        // never spins a core.
        if (Outcome stop = ClientStop(frame); !stop) return stop;
        WaitPass();
    }
}

}  // namespace quenwick
