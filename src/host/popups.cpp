// popups.cpp — the client's toolbar popups: an icon pressed, the popup's keys posted, the
// cursor parked away from it meanwhile; and the four fixed choices of the third icon's.
#include "host/popups.h"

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

bool ChooseToolbarPopup(int icon, const std::vector<WORD>& keys, double boundSeconds) {
    // A toolbar still being built gets the popup's bound to bring its icon.
    HWND button = nullptr;
    if (!WaitUntilWithin([&] { return (button = ToolbarIcon(icon)) != nullptr; }, boundSeconds)) {
        return false;
    }
    ParkedCursor cursor;
    PostClick(button);
    // The popup may never show (the client not running, or busy): the wait yields and ends
    // after a bound, so a popup that never shows cannot freeze the program.
    HWND popup = nullptr;
    if (!WaitUntilWithin([&] { return (popup = VisiblePopup()) != nullptr; }, boundSeconds)) {
        return false;
    }
    for (WORD key : keys) PostKey(popup, key);
    // The cursor goes back only once the popup has closed, so it cannot land on it.
    WaitUntilWithin([&] { return !::IsWindow(popup) || !::IsWindowVisible(popup); }, boundSeconds);
    return true;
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
void ToolbarPopupDown5() { ChooseToolbarPopup(kPopupIcon, kDown5); }
void ToolbarPopupDown4() { ChooseToolbarPopup(kPopupIcon, kDown4); }
void ToolbarPopupUpRight() { ChooseToolbarPopup(kPopupIcon, kUpRight); }
void ToolbarPopupDown2() { ChooseToolbarPopup(kPopupIcon, kDown2); }

}  // namespace quenwick
