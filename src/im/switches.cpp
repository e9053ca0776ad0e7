// switches.cpp — the instant-message switches and the online check.
#include "im/im.h"
#include "detail.h"

namespace quenwick {

namespace {

const wchar_t* const kSwitchMessage = L"=)";
const wchar_t* const kOnlinePhrase = L"is online and able to receive";
constexpr int kAskIcon = 10;
// The answer is read once it has this many characters; the client fills it in parts.
constexpr std::size_t kAnswerLength = 16;
// How long the answer is given to reach that length once its box is up. Chosen here: the
// client fills it within a moment; ten seconds is far past a working client and ends a
// check whose answer will never be long enough.
constexpr double kAnswerBoundSeconds = 10.0;

}  // namespace

Outcome InstantMessagesOn() { return SendInstantMessage(L"$IM_ON", kSwitchMessage).outcome; }
Outcome InstantMessagesOff() { return SendInstantMessage(L"$IM_OFF", kSwitchMessage).outcome; }

Outcome InstantMessagesOnNamed(const std::wstring& screenName) {
    return SendInstantMessage(L"$IM_ON, " + screenName, kSwitchMessage).outcome;
}

Outcome InstantMessagesOffNamed(const std::wstring& screenName) {
    return SendInstantMessage(L"$IM_OFF, " + screenName, kSwitchMessage).outcome;
}

Result<bool> IsOnline(const std::wstring& screenName) {
    if (Outcome client = ClientPresent(); !client) return client;
    // Only a window that opens for this link is asked and closed: one open before (the
    // user's own, a message half written to someone else) is never pressed or closed.
    // Ours is closed on every way out, done or not.
    OpenedWindow opened(ClientMdi(), im_internal::IsSendWindow);
    // The tenth icon, counted without wrapping: a window still being built has no tenth
    // icon yet, and the chain's wrap would press one of the icons already there.
    im_internal::SendWindow send;
    if (Outcome shown = im_internal::OpenSendWindow(opened, screenName, kAskIcon, send); !shown) {
        return shown;
    }
    const HWND icon = send.icon;
    YieldToMessageLoop();
    // A box open before the press is not the answer to it.
    const std::vector<HWND> boxesBefore = ClientBoxes();
    // No press taken, no box read: not done, and the window closed.
    if (Outcome asked = ClickControl(icon).At(L"the online question's press"); !asked) {
        // A press given up on while the client still handles it may yet bring its box.
        if (asked.Reason() != NotDone::ClientHung) DismissBoxThatCame(L"OK", boxesBefore);
        return asked;
    }

    BoxButton found;
    if (Outcome boxed = WaitUntil([&] { return (found = FindBoxButton(L"OK", boxesBefore)).button != nullptr; }); !boxed) {
        DismissBoxThatCame(L"OK", boxesBefore);  // one that came meanwhile, or is coming
        return boxed.At(L"the client's answer box");
    }
    // The client fills its answer in parts: it is read once it holds kAnswerLength
    // characters, within kAnswerBoundSeconds of the box (an answer that never grows so
    // long, "Bob is away", ends the check not done). A box closed before its answer
    // came ends the wait; there is no answer to read.
    std::wstring answer;
    bool boxGone = false;
    Outcome read = WaitUntilWithin([&] {
        if (!WindowExists(found.box)) return boxGone = true;
        HWND second = FindChild(found.box, "Static", FindChild(found.box, "Static"));
        if (!second) return false;
        const Result<std::wstring> text = ControlText(second);
        answer = text.value;
        return text.Done() && answer.size() >= kAnswerLength;
    }, kAnswerBoundSeconds, L"the client's answer did not reach " + std::to_wstring(kAnswerLength) +
                               L" characters within " + std::to_wstring(static_cast<int>(kAnswerBoundSeconds)) + L" s");
    if (!read && read.Reason() == NotDone::Bound) {
        read = Outcome::Not(NotDone::Bound, read.Detail() + L" (it read \"" + answer + L"\")");
    }
    if (read && boxGone) read = Outcome::StoppedAt(L"the client's answer", L"its box closed before the answer came");
    if (!read) {
        DismissOwnBox(found);  // a box still there is dismissed (nothing when it has gone)
        return read.At(L"the client's answer");
    }
    const bool online = answer.find(kOnlinePhrase) != std::wstring::npos;
    PressBoxButton(found).Ignore();
    opened.Close();
    return Given(online);
}

}  // namespace quenwick
