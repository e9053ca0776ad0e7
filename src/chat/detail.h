// detail.h — what the chat files share and nobody else needs.
#pragma once
#include "host/host.h"

#include <functional>
#include <string>

namespace quenwick {
namespace chat_internal {

// The room's member list: its first "_AOL_Listbox"; nullptr with no room.
HWND MemberList(HWND room);
// The open chat room; not done without the client or without a room.
Result<HWND> OpenRoom();

}  // namespace chat_internal
}  // namespace quenwick
