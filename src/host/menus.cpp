// menus.cpp — the client's menu bar commands, by position or by an item's text, and the
// four fixed choices from the popup of the toolbar's third icon.
#include "host/host.h"

#include <string>
#include <vector>

namespace quenwick {

namespace {

constexpr int kItemTextBuffer = 100;  // characters, the terminating NUL among them
constexpr int kPopupIcon = 3;

void RunCommand(HWND frame, UINT identifier) {
    SendToClient(frame, WM_COMMAND, static_cast<WPARAM>(identifier), 0);
}

std::wstring Lowered(std::wstring text) {
    if (!text.empty()) ::CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// The item's text as the search sees it: a buffer of 100 spaces into which the system
// writes the item's text (found by its identifier) and a NUL, the rest left spaces.
std::wstring ItemBuffer(HMENU menu, UINT identifier) {
    std::string buffer(kItemTextBuffer, ' ');
    ::GetMenuStringA(menu, identifier, &buffer[0], kItemTextBuffer, MF_BYCOMMAND);
    return FromAnsi(buffer.data(), buffer.size());
}

}  // namespace

void RunMenuItem(std::int32_t menuPosition, std::int32_t itemPosition) {
    HWND frame = ClientFrame();
    if (!frame) return;
    HMENU menu = ::GetSubMenu(::GetMenu(frame), menuPosition);
    RunCommand(frame, ::GetMenuItemID(menu, itemPosition));
}

void RunMenuItemByText(const std::wstring& text) {
    HWND frame = ClientFrame();
    if (!frame) return;
    HMENU bar = ::GetMenu(frame);
    const std::wstring wanted = Lowered(text);
    const int menus = ::GetMenuItemCount(bar);  // -1 when there is no bar
    for (int m = 0; m < menus; ++m) {
        HMENU menu = ::GetSubMenu(bar, m);
        const int items = ::GetMenuItemCount(menu);
        for (int i = 0; i < items; ++i) {
            const UINT identifier = ::GetMenuItemID(menu, i);
            if (Lowered(ItemBuffer(menu, identifier)).find(wanted) != std::wstring::npos) {
                RunCommand(frame, identifier);
                return;
            }
        }
    }
}

namespace {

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
