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

Outcome RunCommand(HWND frame, UINT identifier) {
    return SendToClient(frame, WM_COMMAND, static_cast<WPARAM>(identifier), 0).outcome.At(L"the menu command");
}

// The item's text as the search sees it: a buffer of 100 spaces into which the system
// writes the item's text (found by its identifier) and a NUL, the rest left spaces.
std::wstring ItemBuffer(HMENU menu, UINT identifier) {
    std::string buffer(kItemTextBuffer, ' ');
    ::GetMenuStringA(menu, identifier, &buffer[0], kItemTextBuffer, MF_BYCOMMAND);
    return FromAnsi(buffer.data(), buffer.size());
}

}  // namespace

Outcome RunMenuItem(std::int32_t menuPosition, std::int32_t itemPosition) {
    if (Outcome client = ClientPresent(); !client) return client;
    HWND frame = ClientFrame();
    HMENU menu = ::GetSubMenu(::GetMenu(frame), menuPosition);
    return RunCommand(frame, ::GetMenuItemID(menu, itemPosition));
}

Outcome RunMenuItemByText(const std::wstring& text) {
    if (Outcome client = ClientPresent(); !client) return client;
    HWND frame = ClientFrame();
    HMENU bar = ::GetMenu(frame);
    const std::wstring wanted = LowerCase(text);
    const int menus = ::GetMenuItemCount(bar);  // -1 when there is no bar, or none that can be read
    if (menus < 0) return Outcome::StoppedAt(L"the client's menu bar", L"it could not be read");
    for (int m = 0; m < menus; ++m) {
        HMENU menu = ::GetSubMenu(bar, m);
        const int items = ::GetMenuItemCount(menu);
        for (int i = 0; i < items; ++i) {
            const UINT identifier = ::GetMenuItemID(menu, i);
            if (LowerCase(ItemBuffer(menu, identifier)).find(wanted) != std::wstring::npos) {
                return RunCommand(frame, identifier);
            }
        }
    }
    return {};
}

}  // namespace quenwick
