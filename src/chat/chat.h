// chat.h — the client's chat room: finding it, sending lines and paced text, entering
// rooms, reading the member list out of the client's process, ignoring members, and
// splitting chat lines.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <string>

namespace quenwick {

// ---- The chat room window and sending ---------------------------------------------------
// The first "AOL Child" holding a room's four controls, or none (not done only without
// the client).
Result<HWND> FindChatRoom();
// One line into the room's send box, then Enter; not done without a room.
Outcome SendChatLine(const std::wstring& text);
// Every line of the text longer than three characters, cut to 92, one second apart,
// with a further pause at every fourth line of the text. A line the client does not take
// ends it there: no later line is sent (so the room never reads the text with a hole).
// Not done without a room (an empty text is done at once, nothing to send).
Outcome SendChatText(const std::wstring& text);
// The items in the room's member list; 0, not done, with no room.
Result<std::int32_t> ChatMemberCount();

// ---- Room entry -----------------------------------------------------------------------
Outcome EnterRoom21(const std::wstring& roomName);  // types "aol://2719:21-2-" and the name
Outcome EnterRoom2(const std::wstring& roomName);   // types "aol://2719:2-2-" and the name
Outcome EnterRoom61(const std::wstring& roomName);  // types "aol://2719:61-2-" and the name
// Waits until the room is captioned with the name (spaces dropped, case ignored) or the
// client's box shows, and dismisses the box: a box without the room is the client
// refusing, in the box's words. No time-out of its own: a room that never opens is
// waited for until the caller's time limit or cancel.
Outcome WaitForRoom(const std::wstring& roomName);

// ---- The member list, read out of the client's process -------------------------------------
// The room's member names added after the list box's items, the own name left out
// unless includeOwnName. Not done without a room, its member list or the client's
// memory, or once the list did not answer (the names read before stay added).
Outcome AddRoomMembersToList(HWND listBox, bool includeOwnName);
// Every name of the room's member list, the own name too, in list order, as a list:
// whole, or not done with none.
Result<std::vector<std::wstring>> RoomMembers();
// The same into a combo box's list, whose text then shows its first item.
Outcome AddRoomMembersToCombo(HWND comboBox, bool includeOwnName);
// Ignores the first member whose name equals the given one, case ignored; never the
// own name, and never an entry whose name could not be read. Not done when the room has
// no such member.
Outcome IgnoreMemberByName(const std::wstring& screenName);

// ---- Member actions and chat lines -----------------------------------------------------------
// Opens the member window for the entry at the position (from 0) and ticks its ignore
// box: only the window that opened for its double-click, never one open before. Not done
// for a position the list does not hold.
Outcome IgnoreMemberByIndex(std::int32_t position);
Result<HWND> FindMemberWindow();                       // first open member window, or none
std::wstring ChatLineSender(const std::wstring& line);  // before the first colon; "" without one
std::wstring ChatLineText(const std::wstring& line);    // after the first tab; "" without one

}  // namespace quenwick
