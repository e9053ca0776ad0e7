// detail.h — what the chat files share and nobody else needs.
#pragma once
#include "host/host.h"

#include <functional>
#include <string>

namespace quenwick {
namespace chat_detail {

// The first "AOL Child" of the client's MDI client that passes the test, in the order
// the platform lists them; nullptr when none does or the client is not running.
HWND FirstChildWindow(const std::function<bool(HWND)>& passes);

// The text in small letters by the system's table, one character for each.
std::wstring LowerCase(std::wstring text);

// The room's member list: its first "_AOL_Listbox"; nullptr with no room.
HWND MemberList(HWND room);

}  // namespace chat_detail
}  // namespace quenwick
