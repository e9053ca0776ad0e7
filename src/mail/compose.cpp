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

// Waits for the window the operation opened to have every compose control. Ends without
// a window (nullptr controls) when the caller stops, the client goes, or the window came
// but is not whole within its bound.
Result<ComposeControls> WaitForCompose(OpenedWindow& opened, const std::wstring& what) {
    ComposeControls found;
    if (Outcome ready = opened.WaitWhole([&](HWND w) {
            found = ComposeControls(w);
            return found.Ready();
        }, what);
        !ready) {
        return ready;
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

// A view that did not answer gives "", which the refusal words as "its mail error window".
std::wstring ErrorTextOf(HWND window) { return ControlText(FindChild(window, "_AOL_View")).value; }

void DiscardWriteMail(HWND writeMail) {
    // A mail being written is left as it is when the program is ending or the client is
    // hung: throwing it away needs the client's question answered, which an ending
    // program cannot wait for, and a hung client would ask it after we had gone.
    if (!WindowExists(writeMail) || QuitRequested() || WindowHung(writeMail)) return;
    const std::vector<HWND> boxesBefore = ClientBoxes();
    CloseOwnWindow(writeMail);
    YieldToMessageLoop();
    // The client's closing question is its box with a "&No" button.
    BoxButton question;
    if (WaitToCleanUp([&] {
            question = FindBoxButton(L"&No", boxesBefore);
            return question.button != nullptr || !WindowExists(writeMail);
        }, kGoneBoundSeconds)) {
        DismissOwnBox(question);
    }
}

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
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), IsComposeWindow));
}

Result<HWND> FindOpenMail() {
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), IsOpenMail));
}

namespace mail_internal {

std::vector<HWND> WriteMailWindowsIn(HWND mdi) { return MdiChildrenWhere(mdi, IsWriteMail); }

Outcome WriteAndSend(const std::wstring& recipients, const std::wstring& subject,
                     const std::wstring& message, HWND* opened) {
    if (opened) *opened = nullptr;
    if (Outcome client = ClientPresent(); !client) return client;
    HWND icon = ToolbarIcon(kWriteMailIcon);
    if (!icon) return Outcome::StoppedAt(L"the toolbar's Write Mail icon", L"the toolbar has no second icon");
    // The window its click opens is the only one written into, and it is thrown away on
    // every way out that is not done before the send press.
    OpenedWindow writeMail(ClientMdi(), IsWriteMail, DiscardWriteMail);
    if (Outcome pressed = Click(icon, Delivery::Posted).At(L"the toolbar's Write Mail icon"); !pressed) {
        return pressed;
    }
    YieldToMessageLoop();

    const Result<ComposeControls> mail = WaitForCompose(writeMail, L"the Write Mail window");
    if (!mail.Done()) return mail.outcome.At(L"the Write Mail window");
    // Each field only once the one before it was taken, and the send pressed only on a
    // mail the client holds whole: a half-filled mail is never sent.
    if (Outcome step = SetControlText(mail.value.recipients, recipients).At(L"the recipients"); !step) return step;
    YieldToMessageLoop();
    if (Outcome step = SetControlText(mail.value.subject, subject).At(L"the subject"); !step) return step;
    YieldToMessageLoop();
    if (Outcome step = SetControlText(mail.value.message, message).At(L"the message"); !step) return step;
    YieldToMessageLoop();
    if (Outcome paused = Pause(0); !paused) return paused;
    if (Outcome sent = ClickControl(mail.value.lastIcon).At(L"the send press"); !sent) return sent;
    writeMail.Keep();
    if (opened) *opened = mail.value.window;
    return {};
}

}  // namespace mail_internal

namespace {

// How long the client is given to answer a mail's send: its window gone (sent) or a mail
// error window. Chosen here: a working client answers within seconds; a minute is far
// past that, and ends a send the client neither took nor refused.
constexpr double kSentBoundSeconds = 60.0;

}  // namespace

Outcome SendMail(const std::wstring& recipients, const std::wstring& subject,
                 const std::wstring& message) {
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND mdi = ClientMdi();
    // An error window open before the send is not its answer.
    const std::vector<mail_internal::ErrorWindow> errorsBefore = mail_internal::MailErrorWindowsIn(mdi);
    HWND writeMail = nullptr;
    if (Outcome sent = mail_internal::WriteAndSend(recipients, subject, message, &writeMail); !sent) return sent;
    // Done only once the client took the mail (its window goes); an error window for it
    // is the client's refusal, in its words, and both windows are closed again.
    HWND errorWindow = nullptr;
    const Outcome answered = WaitUntilWithin([&] {
        errorWindow = mail_internal::MailErrorWindowSince(mdi, errorsBefore);
        return errorWindow != nullptr || !WindowExists(writeMail);
    }, kSentBoundSeconds, L"the client neither sent the mail nor answered with its mail error window within " +
                              std::to_wstring(static_cast<int>(kSentBoundSeconds)) + L" s");
    if (answered && !errorWindow) return {};
    std::wstring words;
    if (errorWindow) {
        words = mail_internal::ErrorTextOf(errorWindow);
        CloseOwnWindow(errorWindow);
    }
    mail_internal::DiscardWriteMail(writeMail);
    if (!answered) return answered.At(L"the client's answer to the send");
    return Outcome::RefusedAt(L"the client's answer to the send",
                              words.empty() ? std::wstring(L"its mail error window") : words);
}

namespace {

// The forward's fields, each step only once the one before it was taken: a subject the
// client did not let us read is not marked (it would be written over with the mark
// alone), and send is never pressed on a forward without its recipients or message.
Outcome FillForward(const ComposeControls& forward, const std::wstring& recipients, const std::wstring& message,
                    bool markSubject) {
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
    return {};
}

// Presses send once a second until the forward window goes or an error window comes for
// it; the pass that first sees either still presses (when the window is there) and
// pauses. A client that takes the presses and neither sends nor complains is left after
// the most presses. A press that falls while the forward window is going (its send icon
// gone already) was not refused: the next pass sees the window gone. Gives the error
// window that came (nullptr when the forward window went).
Result<HWND> SendForward(HWND forwardWindow, HWND mdi, const std::vector<mail_internal::ErrorWindow>& errorsBefore) {
    bool open = true;
    HWND errorWindow = nullptr;
    const auto pressSend = [&]() -> Outcome {
        if (!open) return {};
        const HWND send = NthChildOrNone(forwardWindow, "_AOL_Icon", kForwardSendIcon);
        if (!WindowExists(send)) return {};
        const Outcome pressed = ClickControl(send);
        if (!pressed && !WindowExists(send)) return {};  // gone meanwhile: the next look sees it
        return pressed.At(L"the forward's send press");
    };
    const auto sentOrRefused = [&] {
        errorWindow = mail_internal::MailErrorWindowSince(mdi, errorsBefore);
        open = WindowExists(forwardWindow);
        return errorWindow != nullptr || !open;
    };
    PressPlan plan;
    plan.order = PressOrder::LookThenPress;
    plan.what = L"presses of the forward's send icon";
    if (Outcome sent = PressUntil(pressSend, sentOrRefused, plan); !sent) return sent;
    return open ? errorWindow : nullptr;
}

}  // namespace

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
    // The forward window its press opens is thrown away on every way out not done (the
    // open mail is the user's and stays).
    OpenedWindow opened(mdi, IsComposeWindow, mail_internal::DiscardWriteMail);
    // An error window open before the forward is not its answer.
    const std::vector<mail_internal::ErrorWindow> errorsBefore = mail_internal::MailErrorWindowsIn(mdi);
    if (Outcome pressed = ClickControl(forwardIcon).At(L"the forward icon's press"); !pressed) return pressed;

    const Result<ComposeControls> shown = WaitForCompose(opened, L"the forward window");
    if (!shown.Done()) return shown.outcome.At(L"the forward window");
    const ComposeControls& forward = shown.value;
    if (Outcome filled = FillForward(forward, recipients, message, markSubject); !filled) return filled;
    const Result<HWND> sent = SendForward(forward.window, mdi, errorsBefore);
    if (!sent.Done()) return sent.outcome;
    if (!sent.value) {
        opened.Keep();
        return quenwick::CloseWindow(openMail);
    }
    // Otherwise the error window showed while the forward window is still there: the
    // client refused the forward, in the error window's words. The error window and the
    // forward are closed (the forward thrown away); the open mail stays, the user's.
    const std::wstring words = mail_internal::ErrorTextOf(sent.value);
    CloseOwnWindow(sent.value);
    return Outcome::RefusedAt(L"the forward's send", words.empty() ? std::wstring(L"its mail error window") : words);
}

Outcome CloseMailWindows() {
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND frame = ClientFrame();
    for (;;) {
        YieldToMessageLoop();
        // Not done only with no client: no window is found then, and the frame's test
        // below ends the loop.
        const HWND compose = FindComposeWindow().value;
        const HWND openMail = FindOpenMail().value;
        if (compose) quenwick::CloseWindow(compose).Ignore();
        YieldToMessageLoop();
        if (openMail) quenwick::CloseWindow(openMail).Ignore();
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
