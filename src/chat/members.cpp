// members.cpp — the room's member list read out of the client's process, and the
// member window through which a member is ignored.
#include "account/account.h"
#include "chat/chat.h"
#include "detail.h"

#include <vector>

namespace quenwick {

using namespace chat_internal;

namespace {

// Where the client keeps a member's name: the entry's item data is the address of its
// item record; the record's 32-bit word at +24 is the address of the name record, whose
// 16 bytes at +6 hold the name in the ANSI code page (ended by a zero when shorter).
constexpr std::uint64_t kNameRecordAt = 24;
constexpr std::uint64_t kNameAt = 6;
constexpr std::size_t kNameBytes = 16;

// How long one click on the ignore box is given to take before it is tried again.
constexpr double kClickBoundSeconds = 2.0;
// How many clicks the ignore box is given to tick before it is left as it is.
constexpr int kMostClicks = 10;

// The name of the member list's entry at the position; "" when it cannot be read
// (an entry gone since the count, garbage item data, records out of reach).
std::wstring MemberName(const ClientMemory& memory, HWND list, int position) {
    const LRESULT data = ListItemData(list, position);
    if (data == LB_ERR) return {};
    // The client is a 32-bit program: its addresses are 32-bit words.
    const std::uint64_t item = static_cast<std::uint32_t>(data);
    unsigned char word[4];
    memory.Read(item + kNameRecordAt, word, sizeof word);
    const std::uint64_t record = static_cast<std::uint64_t>(word[0]) |
                                 static_cast<std::uint64_t>(word[1]) << 8 |
                                 static_cast<std::uint64_t>(word[2]) << 16 |
                                 static_cast<std::uint64_t>(word[3]) << 24;
    if (record == 0) return {};
    unsigned char name[kNameBytes];
    memory.Read(record + kNameAt, name, sizeof name);
    std::size_t length = 0;
    while (length < kNameBytes && name[length] != 0) ++length;
    return FromAnsi(reinterpret_cast<const char*>(name), length);
}

// Each name of the room's member list in list order, read with the client's process
// open; `each` returns false to stop. False when no room, list or process was found.
template <typename Each>
bool ForEachMemberName(Each each) {
    HWND list = MemberList(FindChatRoom());
    if (!list) return false;
    const ClientMemory memory(list);
    if (!memory) return false;
    const int count = ListCount(list);
    for (int i = 0; i < count; ++i) {
        if (!each(i, MemberName(memory, list, i))) break;
    }
    return true;
}

// Adds the room's names to one of the program's controls with its own add message.
void AddRoomMembers(HWND control, UINT addMessage, bool includeOwnName) {
    if (!control) return;
    ForEachMemberName([&](int, const std::wstring& name) {
        if (includeOwnName || name != OwnScreenName()) {
            SendTextToClientW(control, addMessage, 0, name);
        }
        return true;
    });
}

bool IsMemberWindow(HWND child) {
    HWND icon = FindChild(child, "_AOL_Icon");
    return FindChild(child, "_AOL_Checkbox") && FindChild(child, "_AOL_Static") &&
           FindChild(child, "_AOL_Glyph") && icon && FindChild(child, "_AOL_Icon", icon);
}

// The ignore box's state: 1 ticked, 0 not ticked, -1 no answer (a busy client or a box
// gone). No answer is never taken for "not ticked", or a busy client's box would be
// clicked again and unticked.
int TickState(HWND box) {
    bool answered = false;
    const LRESULT check = SendToClient(box, BM_GETCHECK, 0, 0, &answered);
    return answered ? (check != 0 ? 1 : 0) : -1;
}

}  // namespace

void AddRoomMembersToList(HWND listBox, bool includeOwnName) {
    if (!FindChatRoom()) return;
    AddRoomMembers(listBox, LB_ADDSTRING, includeOwnName);
}

void AddRoomMembersToCombo(HWND comboBox, bool includeOwnName) {
    if (!FindChatRoom() || !comboBox) return;
    AddRoomMembers(comboBox, CB_ADDSTRING, includeOwnName);
    // The text shows the first item, also when nothing could be read.
    const LRESULT count = SendToClientW(comboBox, CB_GETCOUNT, 0, 0);
    if (count != CB_ERR && count > 0) SendToClientW(comboBox, CB_SETCURSEL, 0, 0);
}

void IgnoreMemberByName(const std::wstring& screenName) {
    // An entry whose name could not be read comes out empty; the empty name matches no
    // one, or a failed read would have the wrong member ignored.
    if (screenName.empty()) return;
    const std::wstring wanted = LowerCase(screenName);
    int found = -1;
    ForEachMemberName([&](int i, const std::wstring& name) {
        if (name.empty() || LowerCase(name) != wanted || name == OwnScreenName()) return true;
        found = i;
        return false;
    });
    if (found < 0) return;
    IgnoreMemberByIndex(found);
    YieldToMessageLoop();
}

HWND FindMemberWindow() { return FirstMdiChild(ClientMdi(), IsMemberWindow); }

void IgnoreMemberByIndex(std::int32_t position) {
    if (position < 0 || position > ChatMemberCount() - 1) return;
    HWND list = MemberList(FindChatRoom());
    // The double-click opens the entry selected: none unless the client took the choice.
    bool selected = false;
    SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0, &selected);
    if (!selected) return;
    PostDoubleClick(list);

    HWND window = nullptr;
    if (!WaitUntil([&] { return (window = FindMemberWindow()) != nullptr; })) return;
    YieldToMessageLoop();
    HWND box = FindChild(window, "_AOL_Checkbox");
    YieldToMessageLoop();

    // A click is posted and handled by the client in its own time: the box is asked
    // again only once that click has shown (or its bound has passed), so one click
    // that has not yet been handled is never followed by a second that unticks it.
    // A box that takes clicks and never ticks gets kMostClicks of them, then is left.
    for (int clicks = 0;; ++clicks) {
        int state = -1;
        if (!WaitUntil([&] { return !WindowExists(box) || (state = TickState(box)) >= 0; })) return;
        if (state != 0 || clicks >= kMostClicks) break;  // ticked, the box gone, or never ticking
        PostClick(box);
        YieldToMessageLoop();
        WaitUntilWithin([&] { return !WindowExists(box) || TickState(box) == 1; }, kClickBoundSeconds);
    }
    YieldToMessageLoop();
    quenwick::CloseWindow(window);
}

}  // namespace quenwick
