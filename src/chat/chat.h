// chat.h — the client's chat room: finding it, sending lines and paced text, entering
// rooms, reading the member list out of the client's process, ignoring members, and
// splitting chat lines.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <string>

namespace quenwick {

// ---- The chat room window and sending ---------------------------------------------------
HWND FindChatRoom();                          // first "AOL Child" holding a room's four controls
bool SendChatLine(const std::wstring& text);  // one line into the room's send box, then Enter
// Every line of the text longer than three characters, cut to 92, one second apart,
// with a further pause at every fourth line of the text. A line the client does not take
// ends it there: no later line is sent (so the room never reads the text with a hole).
// Both give true when the client took every line.
bool SendChatText(const std::wstring& text);
std::int32_t ChatMemberCount();               // items in the room's member list; 0 with no room

// ---- Room entry -----------------------------------------------------------------------
void EnterRoom21(const std::wstring& roomName);  // types "aol://2719:21-2-" and the name
void EnterRoom2(const std::wstring& roomName);   // types "aol://2719:2-2-" and the name
void EnterRoom61(const std::wstring& roomName);  // types "aol://2719:61-2-" and the name
// Waits until the room is captioned with the name (spaces dropped, case ignored) or the
// client's box shows, and dismisses the box.
void WaitForRoom(const std::wstring& roomName);

// ---- The member list, read out of the client's process -------------------------------------
// The room's member names added after the list box's items, the own name left out
// unless includeOwnName.
void AddRoomMembersToList(HWND listBox, bool includeOwnName);
// The same into a combo box's list, whose text then shows its first item.
void AddRoomMembersToCombo(HWND comboBox, bool includeOwnName);
// Ignores the first member whose name equals the given one, case ignored; never the
// own name, and never an entry whose name could not be read.
void IgnoreMemberByName(const std::wstring& screenName);

// ---- Member actions and chat lines -----------------------------------------------------------
// Opens the member window for the entry at the position (from 0) and ticks its ignore box.
void IgnoreMemberByIndex(std::int32_t position);
HWND FindMemberWindow();                               // first open member window, or nullptr
std::wstring ChatLineSender(const std::wstring& line);  // before the first colon; "" without one
std::wstring ChatLineText(const std::wstring& line);    // after the first tab; "" without one

}  // namespace quenwick
