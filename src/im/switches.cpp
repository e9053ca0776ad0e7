// switches.cpp — the instant-message switches and the online check.
#include "im/im.h"

namespace quenwick {

namespace {

const wchar_t* const kSwitchMessage = L"=)";
const wchar_t* const kOnlinePhrase = L"is online and able to receive";
constexpr int kAskIcon = 10;
// The answer is read once it has this many characters; the client fills it in parts.
constexpr std::size_t kAnswerLength = 16;

}  // namespace

void InstantMessagesOn() { SendInstantMessage(L"$IM_ON", kSwitchMessage); }
void InstantMessagesOff() { SendInstantMessage(L"$IM_OFF", kSwitchMessage); }

void InstantMessagesOnNamed(const std::wstring& screenName) {
    SendInstantMessage(L"$IM_ON, " + screenName, kSwitchMessage);
}

void InstantMessagesOffNamed(const std::wstring& screenName) {
    SendInstantMessage(L"$IM_OFF, " + screenName, kSwitchMessage);
}

bool IsOnline(const std::wstring& screenName) {
    if (!TypeKeyword(kSendInstantMessageLink + screenName)) return false;  // nothing opened to read

    // The tenth icon, counted without wrapping: a window still being built has no tenth
    // icon yet, and the chain's wrap would press one of the icons already there.
    HWND window = nullptr, icon = nullptr;
    if (!WaitUntil([&] {
            window = MdiChildCaptioned(ClientMdi(), L"Send Instant Message", CaptionCase::Blind);
            icon = NthChildOrNone(window, "_AOL_Icon", kAskIcon);
            return window && FindChild(window, "RICHCNTL") && icon;
        })) {
        return false;
    }
    YieldToMessageLoop();
    // No press taken, no box read: false, the answer for none, and the window closed.
    if (!ClickControl(icon)) {
        quenwick::CloseWindow(window);
        return false;
    }

    BoxButton found;
    if (!WaitUntil([&] { return (found = FindBoxButton(L"OK")).button != nullptr; })) {
        quenwick::CloseWindow(window);
        return false;
    }
    // A box closed before its answer came ends the wait; there is no answer to read.
    std::wstring answer;
    bool boxGone = false;
    if (!WaitUntil([&] {
            if (!WindowExists(found.box)) return boxGone = true;
            HWND second = FindChild(found.box, "Static", FindChild(found.box, "Static"));
            bool read = false;
            answer = ReadControlText(second, &read);
            return second && read && answer.size() >= kAnswerLength;
        }) || boxGone) {
        PressBoxButton(found);  // a box still there is dismissed (nothing when it has gone)
        quenwick::CloseWindow(window);
        return false;
    }
    const bool online = answer.find(kOnlinePhrase) != std::wstring::npos;
    PressBoxButton(found);
    quenwick::CloseWindow(window);
    return online;
}

}  // namespace quenwick
