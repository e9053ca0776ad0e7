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

// The name of the member list's entry at the position; "" when it cannot be read from
// the records (an entry gone since the count, garbage item data, records out of reach).
// Not done when the list itself did not answer.
Result<std::wstring> MemberName(const ClientMemory& memory, HWND list, int position) {
    const Result<LRESULT> data = ListItemData(list, position);
    if (!data.Done()) return data.outcome;
    if (data.value == LB_ERR) return Given(std::wstring());
    // The client is a 32-bit program: its addresses are 32-bit words.
    const std::uint64_t item = static_cast<std::uint32_t>(data.value);
    unsigned char word[4];
    memory.Read(item + kNameRecordAt, word, sizeof word);
    const std::uint64_t record = static_cast<std::uint64_t>(word[0]) |
                                 static_cast<std::uint64_t>(word[1]) << 8 |
                                 static_cast<std::uint64_t>(word[2]) << 16 |
                                 static_cast<std::uint64_t>(word[3]) << 24;
    if (record == 0) return Given(std::wstring());
    unsigned char name[kNameBytes];
    memory.Read(record + kNameAt, name, sizeof name);
    std::size_t length = 0;
    while (length < kNameBytes && name[length] != 0) ++length;
    return Given(FromAnsi(reinterpret_cast<const char*>(name), length));
}

// Each name of the room's member list in list order, read with the client's process
// open; `each` returns false to stop. Not done without a room, its list or the process,
// or once the list did not answer for an entry.
template <typename Each>
Outcome ForEachMemberName(Each each) {
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;
    HWND list = MemberList(room.value);
    if (!list) return Outcome::StoppedAt(L"the member list", L"the room has none");
    const ClientMemory memory(list);
    if (!memory) return Outcome::StoppedAt(L"the client's memory", L"it could not be opened for reading");
    const Result<int> count = ListCount(list);
    if (!count.Done()) return count.outcome;
    for (int i = 0; i < count.value; ++i) {
        Progress(i, count.value, L"member names read");
        const Result<std::wstring> name = MemberName(memory, list, i);
        if (!name.Done()) return name.outcome.At(L"the member at position " + std::to_wstring(i));
        if (!each(i, name.value)) break;
    }
    return {};
}

// Adds the room's names to one of the program's controls with its own add message.
Outcome AddRoomMembers(HWND control, UINT addMessage, bool includeOwnName) {
    if (Outcome there = WindowPresent(control); !there) return there.At(L"the list to add to");
    Outcome added;
    // The own name is compared exactly, as the client shows it. With no Welcome window
    // it is not known (a member may close the window and stay signed on): its value is
    // the empty name then, which no member's name is, and every name is added.
    const std::wstring own = includeOwnName ? std::wstring() : OwnScreenName().value;
    Outcome walked = ForEachMemberName([&](int, const std::wstring& name) {
        if (includeOwnName || !SameName(name, own, NameRule::Exact)) {
            added = SendTextToClientW(control, addMessage, 0, name).outcome.At(L"adding a name to the list");
        }
        return added.Done();
    });
    return walked ? added : walked;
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
    const Sent check = SendToClient(box, BM_GETCHECK, 0, 0);
    return check.Done() ? (check.value != 0 ? 1 : 0) : -1;
}

}  // namespace

Outcome AddRoomMembersToList(HWND listBox, bool includeOwnName) {
    return AddRoomMembers(listBox, LB_ADDSTRING, includeOwnName);
}

Result<std::vector<std::wstring>> RoomMembers() {
    std::vector<std::wstring> names;
    if (Outcome walked = ForEachMemberName([&names](int, const std::wstring& name) {
            names.push_back(name);
            return true;
        });
        !walked) {
        return walked;
    }
    return Given(std::move(names));
}

Outcome AddRoomMembersToCombo(HWND comboBox, bool includeOwnName) {
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;  // no room: the combo box is left as it is
    const Outcome added = AddRoomMembers(comboBox, CB_ADDSTRING, includeOwnName);
    // The text shows the first item, also when nothing could be read.
    const Sent count = SendToClientW(comboBox, CB_GETCOUNT, 0, 0);
    if (count.Done() && count.value != CB_ERR && count.value > 0) SendToClientW(comboBox, CB_SETCURSEL, 0, 0).Ignore();
    return added;
}

Outcome IgnoreMemberByName(const std::wstring& screenName) {
    int found = -1;
    // The own name is skipped when it is known; with no Welcome window it is the empty
    // name, which no member's is (AddRoomMembers says why that is no failure).
    const std::wstring own = OwnScreenName().value;
    // Case ignored and nothing else; never the own name (compared exactly). An entry
    // whose name could not be read comes out empty; the empty name matches no one, or a
    // failed read would have the wrong member ignored.
    Outcome walked = ForEachMemberName([&](int i, const std::wstring& name) {
        if (screenName.empty() || name.empty() || !SameName(name, screenName, NameRule::CaseIgnored) ||
            SameName(name, own, NameRule::Exact)) {
            return true;
        }
        found = i;
        return false;
    });
    if (!walked) return walked;
    if (found < 0) return Outcome::StoppedAt(L"the member " + screenName, L"the room has no such member");
    const Outcome ignored = IgnoreMemberByIndex(found);
    YieldToMessageLoop();
    return ignored;
}

Result<HWND> FindMemberWindow() {
    if (Outcome client = ClientPresent(); !client) return client;
    return Given(FirstMdiChild(ClientMdi(), IsMemberWindow));
}

Outcome IgnoreMemberByIndex(std::int32_t position) {
    const Result<std::int32_t> members = ChatMemberCount();
    if (!members.Done()) return members.outcome;
    if (position < 0 || position > members.value - 1) {
        return Outcome::StoppedAt(L"the member at position " + std::to_wstring(position),
                                  L"the member list holds " + std::to_wstring(members.value));
    }
    const Result<HWND> room = OpenRoom();
    if (!room.Done()) return room.outcome;
    const HWND list = MemberList(room.value);
    // Only the member window that opens for this double-click is ticked and closed: one
    // open before (the user's own, another member's) is never touched. Ours is closed on
    // every way out.
    OpenedWindow memberWindow(ClientMdi(), IsMemberWindow);
    // The double-click opens the entry selected: none unless the client took the choice.
    const Sent selected = SendToClient(list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    if (!selected.Done()) return selected.outcome.At(L"the member's selection");
    if (selected.value == LB_ERR) return Outcome::StoppedAt(L"the member's selection");
    if (Outcome opened = PostDoubleClick(list); !opened) return opened;

    HWND window = nullptr;
    if (Outcome shown = WaitUntil([&] { return (window = memberWindow.Find()) != nullptr; });
        !shown) {
        return shown.At(L"the member window");
    }
    YieldToMessageLoop();
    HWND box = FindChild(window, "_AOL_Checkbox");
    YieldToMessageLoop();

    // A click is posted and handled by the client in its own time: the box is asked
    // again only once that click has shown (or its bound has passed), so one click
    // that has not yet been handled is never followed by a second that unticks it.
    // A box that takes clicks and never ticks gets kMostClicks of them, then is left.
    for (int clicks = 0;; ++clicks) {
        int state = -1;
        if (Outcome asked = WaitUntil([&] { return !WindowExists(box) || (state = TickState(box)) >= 0; });
            !asked) {
            return asked.At(L"the ignore box");
        }
        if (!WindowExists(box)) return Outcome::Not(NotDone::ClientGone).At(L"the ignore box");
        if (state != 0) break;  // ticked
        if (clicks >= kMostClicks) {
            return Outcome::Not(NotDone::Bound, std::to_wstring(kMostClicks) +
                                                    L" clicks on the ignore box went by and it never ticked");
        }
        // The click as this operation makes it: the button posted down, a yield, posted up, a yield.
        Outcome clicked = PostInput(box, WM_LBUTTONDOWN);
        YieldToMessageLoop();
        if (clicked) clicked = PostInput(box, WM_LBUTTONUP);
        if (!clicked) return clicked.At(L"the ignore box's click");
        YieldToMessageLoop();
        WaitUntilWithin([&] { return !WindowExists(box) || TickState(box) == 1; }, kClickBoundSeconds,
                        L"the click on the ignore box did not show").Ignore();
    }
    YieldToMessageLoop();
    memberWindow.Keep();
    return quenwick::CloseWindow(window);
}

}  // namespace quenwick
