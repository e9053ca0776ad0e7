// menus.cpp — the client's menu bar commands, by position or by an item's text.
#include "host/menus.h"

#include "host/ansi.h"
#include "host/client.h"
#include "host/tree.h"

#include <string>
#include <vector>

namespace quenwick {

namespace {

constexpr int kItemTextBuffer = 100;  // characters, the terminating NUL among them

void RunCommand(HWND frame, UINT identifier) {
    SendToClient(frame, WM_COMMAND, static_cast<WPARAM>(identifier), 0);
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
    const std::wstring wanted = LowerCase(text);
    const int menus = ::GetMenuItemCount(bar);  // -1 when there is no bar
    for (int m = 0; m < menus; ++m) {
        HMENU menu = ::GetSubMenu(bar, m);
        const int items = ::GetMenuItemCount(menu);
        for (int i = 0; i < items; ++i) {
            const UINT identifier = ::GetMenuItemID(menu, i);
            if (LowerCase(ItemBuffer(menu, identifier)).find(wanted) != std::wstring::npos) {
                RunCommand(frame, identifier);
                return;
            }
        }
    }
}

}  // namespace quenwick
