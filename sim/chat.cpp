// chat.cpp — the client's chat room window (a conversation, a send box, the member list,
// an icon and a label, captioned with the room's name), the member window the member
// list opens on a double-click, and the room links "aol://2719:21-2-", "2-2-" and
// "61-2-" followed by a room's name.
// The member list's item data points at the members' records (member_records.h).
#include "internal.h"
#include "member_records.h"
#include "sim/chat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace hostsim {

namespace {

// ---- The family's state ---------------------------------------------------------------------

enum class RoomAnswer { Room, Box, RoomAndBox };

struct RoomSetup {
    std::wstring caption;  // "" for the name as typed
    RoomAnswer answer = RoomAnswer::Room;
    bool boxHasOk = true;
};

struct ChatState {
    std::vector<Member> members;            // the list every room shows, in order
    std::map<std::wstring, RoomSetup> rooms;  // by the name as typed in a link
    int roomDelay = 0;
    int leaveAfterReads = -1;  // after this many item-data reads the last member leaves
    int itemDataReads = 0;
    bool memberBoxTicked = false;  // the member window's ignore box starts ticked
    int clickDelay = 0;            // ms the client takes to handle a click on that box
    std::vector<ChatLine> lines;
    std::function<double()> clock;
};

ChatState& Chat() {
    static ChatState state;
    return state;
}

double ChatClock() {
    if (Chat().clock) return Chat().clock();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

// ---- Making windows -----------------------------------------------------------------------------

// This family's behaviour is put on each window it makes,
// the window's own procedure kept in a property and called for everything else.
void Subclass(HWND window, WNDPROC proc) {
    const LONG_PTR old = ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    ::SetPropA(window, "base proc", reinterpret_cast<HANDLE>(old));
}

LRESULT CallBase(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto base = reinterpret_cast<WNDPROC>(::GetPropA(window, "base proc"));
    if (message == WM_NCDESTROY) ::RemovePropA(window, "base proc");
    return base ? ::CallWindowProcA(base, window, message, wParam, lParam)
                : ::DefWindowProcA(window, message, wParam, lParam);
}

HWND Make(const char* className, const char* text, DWORD style, HWND parent, int x, int y,
          int w, int h) {
    return ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                             parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// ---- The member window ----------------------------------------------------------------------

// The ignore box: a press (a button-down then up over it) toggles it, once the client
// has got round to it (the click delay).
void ToggleBox(HWND box) {
    if (!::IsWindow(box)) return;
    const bool ticked = !IsTicked(box);
    SetTicked(box, ticked);
    Log(std::wstring(L"ignore box clicked, now ") + (ticked ? L"ticked" : L"not ticked"));
}

LRESULT CALLBACK MemberWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kCheckboxPressed) {
        HWND box = reinterpret_cast<HWND>(lParam);
        const int delay = Chat().clickDelay;
        if (delay <= 0) ToggleBox(box);
        else Later(delay, [box] { ToggleBox(box); });
        return 0;
    }
    if (message == WM_CLOSE) {
        HWND box = ::FindWindowExA(window, nullptr, "_AOL_Checkbox", nullptr);
        Log(L"closed member window " + ReadText(window) +
            (IsTicked(box) ? L", ignore box ticked" : L", ignore box not ticked"));
    }
    return CallBase(window, message, wParam, lParam);
}

void OpenMemberWindow(const std::wstring& name) {
    HWND window = CreateChild(ChildInfo{L"member", name, nullptr}, 320, 180);
    if (!window) return;
    Subclass(window, MemberWindowProc);
    const bool ticked = Chat().memberBoxTicked;
    std::vector<std::function<void()>> steps{
        [window, name] {
            HWND label = Make("_AOL_Static", "", SS_LEFT, window, 60, 10, 240, 18);
            ::SetWindowTextW(label, name.c_str());
        },
        [window] { Make("_AOL_Glyph", "", 0, window, 10, 10, 40, 40); },
        [window, ticked] {
            HWND box = Make("_AOL_Checkbox", "Ignore Member", 0, window, 60, 40, 200, 18);
            if (ticked) SetTicked(box, true);
        },
    };
    AddIconSteps(steps, window, 2, 60, 80);
    BuildChild(window, name, std::move(steps));
    Log(L"opened member window " + name);
}

// ---- The room --------------------------------------------------------------------------------

// The member list: the double-click posted to it opens the selected entry's member
// window (never the entry under the pointer); item-data reads are counted, and the
// last member can be made to leave part way through a reader's walk.
LRESULT CALLBACK MemberListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDBLCLK) {
        const LRESULT at = CallBase(list, LB_GETCURSEL, 0, 0);
        if (at == LB_ERR || at < 0 || static_cast<std::size_t>(at) >= Chat().members.size()) return 0;
        OpenMemberWindow(Chat().members[static_cast<std::size_t>(at)].name);
        return 0;
    }
    if (message == LB_GETITEMDATA) {
        const LRESULT data = CallBase(list, message, wParam, lParam);
        ChatState& c = Chat();
        if (++c.itemDataReads == c.leaveAfterReads && !c.members.empty()) {
            Log(L"member left: " + c.members.back().name);
            Forget(c.members.back());
            c.members.pop_back();
            CallBase(list, LB_DELETESTRING, c.members.size(), 0);
        }
        return data;
    }
    return CallBase(list, message, wParam, lParam);
}

void FillMemberList(HWND list) {
    CallBase(list, LB_RESETCONTENT, 0, 0);
    for (const Member& m : Chat().members) {
        const LRESULT at = ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m.name.c_str()));
        ::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(m.item));
    }
}

}  // namespace

std::vector<HWND> OpenRooms() {
    std::vector<HWND> rooms;
    for (auto& child : State().children) {
        if (child.second.kind == L"chat room") rooms.push_back(child.first);
    }
    return rooms;
}

namespace {

void RefreshRooms() {
    for (HWND room : OpenRooms()) FillMemberList(::FindWindowExA(room, nullptr, "_AOL_Listbox", nullptr));
}

// The send box sends what it holds when Enter arrives, and the line is stamped.
LRESULT CALLBACK SendBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 13) {
        const std::wstring text = ReadText(box);
        Chat().lines.push_back({ChatClock(), text});
        Log(L"chat said " + text);
        AppendToConversation(::GetParent(box), State().ownScreenName, text);
        ::SetWindowTextW(box, L"");
        return 0;
    }
    return CallBase(box, message, wParam, lParam);
}

HWND OpenRoom(const std::wstring& caption) {
    HWND room = CreateChild(ChildInfo{L"chat room", caption, nullptr}, 560, 380);
    if (!room) return nullptr;
    CreateRichText(room, 8, 8, 380, 260, true);
    HWND sendBox = CreateRichText(room, 8, 276, 380, 50, false);
    Subclass(sendBox, SendBoxProc);
    HWND list = Make("_AOL_Listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, room, 396, 30, 140, 240);
    Subclass(list, MemberListProc);
    FillMemberList(list);
    // Its texts and member list come with the room (its records are kept from the
    // start); the heading and the icon follow, a build step each when one is set.
    std::vector<std::function<void()>> steps{
        [room] { Make("_AOL_Static", "People Here", SS_LEFT, room, 396, 8, 140, 18); }};
    AddIconSteps(steps, room, 1, 396, 290);
    BuildChild(room, caption, std::move(steps));
    Log(L"opened room " + caption);
    return room;
}

void AnswerRoomLink(const std::wstring& name) {
    RoomSetup setup;
    auto it = Chat().rooms.find(name);
    if (it != Chat().rooms.end()) setup = it->second;
    const std::wstring caption = setup.caption.empty() ? name : setup.caption;
    // With both, the box comes first, so whoever sees the room sees the box too.
    if (setup.answer != RoomAnswer::Room) {
        ShowClientBox(L"The room " + name + L" is not available.", setup.boxHasOk);
    }
    if (setup.answer != RoomAnswer::Box) OpenRoom(caption);
}

Reply SetRoom(const Args& args, RoomAnswer answer) {
    if (args.size() < 2) return Reply{"error " + args[0] + " NAME [no-ok]"};
    const std::wstring name = FromUtf8(args[1]);
    const bool ok = !(args.size() > 2 && args[2] == "no-ok");
    RunOnClientThread([&] {
        RoomSetup& setup = Chat().rooms[name];
        setup.answer = answer;
        setup.boxHasOk = ok;
    });
    return Reply{"ok"};
}

}  // namespace

std::vector<ChatLine> ChatLines() {
    std::vector<ChatLine> out;
    RunOnClientThread([&] { out = Chat().lines; });
    return out;
}

void SetChatClock(std::function<double()> clock) {
    RunOnClientThread([&] { Chat().clock = std::move(clock); });
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply ChatRoomCommand(const Args& args) {
    const std::wstring caption = Rest(args, 1);
    RunOnClientThread([&] { OpenRoom(caption); });
    return Reply{"ok"};
}

Reply ChatMembersCommand(const Args& args) {
    RunOnClientThread([&] {
        for (Member& m : Chat().members) Forget(m);
        Chat().members.clear();
        for (std::size_t i = 1; i < args.size(); ++i) Chat().members.push_back(MakeMember(FromUtf8(args[i])));
        RefreshRooms();
    });
    return Reply{"ok"};
}

Reply ChatGarbageCommand(const Args& args) {
    const std::wstring name = Rest(args, 1);
    RunOnClientThread([&] {
        Member m;
        m.name = name;
        m.item = MemberPool::Get().Garbage();
        Chat().members.push_back(m);
        RefreshRooms();
    });
    return Reply{"ok"};
}

Reply ChatLeaveAfterCommand(const Args& args) {
    const int n = Number(args, 1, -1);
    RunOnClientThread([n] {
        Chat().leaveAfterReads = n;
        Chat().itemDataReads = 0;
    });
    return Reply{"ok"};
}

Reply ChatLinesCommand(const Args&) {
    Reply out;
    for (const ChatLine& line : ChatLines()) {
        out.push_back(std::to_string(line.time) + "\t" + Escape(line.text));
    }
    out.push_back("ok");
    return out;
}

Reply RoomCaptionCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error room-caption NAME CAPTION"};
    const std::wstring name = FromUtf8(args[1]), caption = Rest(args, 2);
    RunOnClientThread([&] { Chat().rooms[name].caption = caption; });
    return Reply{"ok"};
}

Reply RoomUnknownCommand(const Args& args) {
    return SetRoom(args, RoomAnswer::Box);
}

Reply RoomWithBoxCommand(const Args& args) {
    return SetRoom(args, RoomAnswer::RoomAndBox);
}

Reply RoomDelayCommand(const Args& args) {
    const int ms = Number(args, 1, 0);
    RunOnClientThread([ms] { Chat().roomDelay = ms; });
    return Reply{"ok"};
}

Reply MemberTickedCommand(const Args& args) {
    const bool ticked = Number(args, 1, 1) != 0;
    RunOnClientThread([ticked] { Chat().memberBoxTicked = ticked; });
    return Reply{"ok"};
}

Reply MemberClickDelayCommand(const Args& args) {
    const int ms = Number(args, 1, 0);
    RunOnClientThread([ms] { Chat().clickDelay = ms; });
    return Reply{"ok"};
}

}  // namespace

void RegisterChatFamily() {
    MemberPool::Get();

    for (const wchar_t* prefix : {L"aol://2719:21-2-", L"aol://2719:2-2-", L"aol://2719:61-2-"}) {
        RegisterKeyword(prefix, [](const std::wstring& name) {
            const int delay = Chat().roomDelay;
            if (delay <= 0) AnswerRoomLink(name);
            else Later(delay, [name] { AnswerRoomLink(name); });
        });
    }
    RegisterReset([] {
        ChatState& c = Chat();
        auto clock = std::move(c.clock);
        c = ChatState{};
        c.clock = std::move(clock);
        MemberPool::Get().Clear();
    });

    RegisterCommands({
        {"chat-room", "chat-room NAME...        opens a chat room captioned NAME", ChatRoomCommand},
        {"chat-members", "chat-members NAME...     the room's members, one word each (quote names with spaces)",
         ChatMembersCommand},
        {"chat-garbage", "chat-garbage NAME        adds an entry NAME whose item data leads nowhere",
         ChatGarbageCommand},
        {"chat-leave-after", "chat-leave-after N       after N item-data reads the last member leaves",
         ChatLeaveAfterCommand},
        {"chat-lines", "chat-lines               the lines sent to the room: TIME\\tTEXT a line",
         ChatLinesCommand},
        {"room-caption", "room-caption NAME CAPTION...   a link to NAME opens a room captioned CAPTION",
         RoomCaptionCommand},
        {"room-unknown", "room-unknown NAME [no-ok]   a link to NAME raises the box (without OK) and no room",
         RoomUnknownCommand},
        {"room-with-box", "room-with-box NAME [no-ok]  a link to NAME opens the room and raises the box too",
         RoomWithBoxCommand},
        {"room-delay", "room-delay MS            rooms open MS ms after their link",
         RoomDelayCommand},
        {"member-ticked", "member-ticked 1|0        the member window's ignore box starts ticked",
         MemberTickedCommand},
        {"member-click-delay", "member-click-delay MS    the client takes MS ms to handle a click on the ignore box",
         MemberClickDelayCommand},
    });
}

}  // namespace hostsim
