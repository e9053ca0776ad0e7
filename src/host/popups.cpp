// popups.cpp — the client's toolbar popups: an icon pressed, the popup's keys posted, the
// cursor parked away from it meanwhile; and the four fixed choices of the third icon's.
#include "host/popups.h"

#include "host/client.h"
#include "host/controls.h"
#include "host/loop.h"
#include "host/tree.h"

namespace quenwick {

namespace {

// Holds the cursor in the screen's bottom-right corner for a scope, and puts it back
// where it was at the end of it, whatever path leaves it.
class ParkedCursor {
public:
    ParkedCursor() {
        hadPosition_ = ::GetCursorPos(&saved_) != FALSE;
        // At the screen's bottom-right corner: the system holds the cursor in its last
        // pixel.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
    ~ParkedCursor() {
        if (hadPosition_) ::SetCursorPos(saved_.x, saved_.y);
    }
    ParkedCursor(const ParkedCursor&) = delete;
    ParkedCursor& operator=(const ParkedCursor&) = delete;
private:
    POINT saved_{};
    bool hadPosition_ = false;
};

// The system may keep hidden menu windows about; the popup is the one shown.
// Only a popup of the client's own process counts: the keys are never posted to
// another program's menu.
HWND VisiblePopup() {
    DWORD client = 0;
    if (!::GetWindowThreadProcessId(ClientFrame(), &client) || !client) return nullptr;
    for (HWND popup = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); popup;
         popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(popup, &owner);
        if (owner == client && ::IsWindowVisible(popup)) return popup;
    }
    return nullptr;
}

}  // namespace

Outcome ChooseToolbarPopup(int icon, const std::vector<WORD>& keys, double boundSeconds) {
    if (Outcome client = ClientPresent(); !client) return client;
    const std::wstring within = std::to_wstring(static_cast<int>(boundSeconds)) + L" seconds";
    // A toolbar still being built gets the popup's bound to bring its icon.
    HWND button = nullptr;
    if (Outcome found = WaitUntilWithin([&] { return (button = ToolbarIcon(icon)) != nullptr; }, boundSeconds,
                                        L"the toolbar's icon " + std::to_wstring(icon) +
                                            L" did not show within " + within);
        !found) {
        return found;
    }
    ParkedCursor cursor;
    if (Outcome pressed = Click(button, Delivery::Posted); !pressed) return pressed.At(L"the toolbar's icon");
    // The popup may never show (the client not running, or busy): the wait yields and ends
    // after a bound, so a popup that never shows cannot freeze the program.
    HWND popup = nullptr;
    if (Outcome shown = WaitUntilWithin([&] { return (popup = VisiblePopup()) != nullptr; }, boundSeconds,
                                        L"no popup menu showed within " + within);
        !shown) {
        return shown;
    }
    for (WORD key : keys) {
        if (Outcome posted = Key(popup, key, Delivery::Posted); !posted) return posted.At(L"the popup's keys");
    }
    // The cursor goes back only once the popup has closed, so it cannot land on it. A
    // popup that stays open after its keys has had them; the choice is the client's.
    WaitUntilWithin([&] { return !WindowExists(popup) || !::IsWindowVisible(popup); }, boundSeconds,
                    L"the popup menu did not close").Ignore();
    return {};
}

namespace {

constexpr int kPopupIcon = 3;  // the toolbar icon whose popup the four choices are of

// The keys of each picker, posted to the popup.
const std::vector<WORD> kDown5{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<WORD> kDown4{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN};
const std::vector<WORD> kUpRight{VK_UP, VK_RIGHT, VK_RETURN};
const std::vector<WORD> kDown2{VK_DOWN, VK_DOWN, VK_RETURN};

}  // namespace

// A popup that never shows ends the choice after the popup bound; nothing else is done.
Outcome ToolbarPopupDown5() { return ChooseToolbarPopup(kPopupIcon, kDown5); }
Outcome ToolbarPopupDown4() { return ChooseToolbarPopup(kPopupIcon, kDown4); }
Outcome ToolbarPopupUpRight() { return ChooseToolbarPopup(kPopupIcon, kUpRight); }
Outcome ToolbarPopupDown2() { return ChooseToolbarPopup(kPopupIcon, kDown2); }

}  // namespace quenwick
