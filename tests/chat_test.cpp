// Chat rooms against the simulated client on its own thread: finding the room, paced
// sending, entering and waiting for rooms, the member list read out of the client's
// memory, ignoring members, and the chat-line splitters.
#include "account/account.h"
#include "chat/chat.h"
#include "sim/chat.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace quenwick;

namespace {

using testclient::CountEvents;
using testclient::Eventually;
using testclient::GaveUp;
using testclient::HasEvent;
using testclient::OwnList;

class ChatTest : public testclient::SimulatedClientTest {
protected:
    void TearDown() override {
        SimulatedClientTest::TearDown();
        hostsim::SetChatClock(nullptr);
    }
    // Lets a wait run `passes` yields while the clock moves a tenth of a second at each,
    // then gives up on it.
    static void GiveUpAfter(int passes) { testclient::GiveUpAfter(passes, true); }
};

using Names = std::vector<std::wstring>;

// The text of one of the program's own controls.
std::wstring OwnText(HWND control) {
    wchar_t text[256] = {};
    ::GetWindowTextW(control, text, 256);
    return text;
}

}  // namespace

// ---- Chat lines -------------------------------------------------------------------------------

TEST(ChatLines, SenderBeforeFirstColonTextAfterFirstTab) {
    struct Case { const wchar_t* line; const wchar_t* sender; const wchar_t* text; };
    const Case cases[] = {
        {L"Bob:\thello", L"Bob", L"hello"},
        {L":\thi", L"", L"hi"},                     // starts with a colon
        {L"Bob:x: y\tz", L"Bob", L"z"},             // two colons: before the first
        {L"Bob:\ta\tb", L"Bob", L"a\tb"},           // two tabs: after the first, second kept
        {L"Bob:\t", L"Bob", L""},                   // the only tab is last
        {L"no colon or tab", L"", L""},
        {L"Bob: hi", L"Bob", L""},
        {L"tab\tonly", L"", L"only"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatLineSender(c.line), c.sender) << quenwick::ToUtf8(c.line);
        EXPECT_EQ(ChatLineText(c.line), c.text) << quenwick::ToUtf8(c.line);
    }
}

// ---- The room and sending ---------------------------------------------------------------------

TEST_F(ChatTest, FindsTheFirstRoomWithItsFourControlsAsDirectChildren) {
    EXPECT_EQ(FindChatRoom().value, nullptr);
    EXPECT_EQ(ChatMemberCount().value, 0);
    // A window with the four classes only among its children's children does not pass.
    HWND nested = hostsim::OpenChildWindow(L"Nested", L"", 2);
    hostsim::RunOnClientThread([&] {
        HWND box = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 50, 50, nested, nullptr, nullptr, nullptr);
        ::CreateWindowExA(0, "_AOL_Listbox", "", WS_CHILD, 0, 0, 50, 50, box, nullptr, nullptr, nullptr);
        ::CreateWindowExA(0, "_AOL_Static", "", WS_CHILD, 0, 0, 50, 50, box, nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(FindChatRoom().value, nullptr);
    Run("chat-members Ann Bob Cy");
    Run("chat-room Lobby");
    Run("chat-room Second");
    // Of two rooms, the first the platform lists.
    HWND first = nullptr;
    for (HWND c = FindChild(ClientMdi(), "AOL Child"); c && !first; c = FindChild(ClientMdi(), "AOL Child", c)) {
        if (c != nested) first = c;
    }
    EXPECT_NE(FindChatRoom().value, nullptr);
    EXPECT_EQ(FindChatRoom().value, first);
    EXPECT_EQ(ChatMemberCount().value, 3);
    SendChatLine(L"hello room");
    const auto lines = hostsim::ChatLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, L"hello room");
}

TEST_F(ChatTest, ChatTextIsPacedByTheClock) {
    const std::wstring ninetyTwo(92, L'x'), ninetyThree = std::wstring(92, L'y') + L"Z";
    const std::wstring lfOnly = L"first\n" + std::wstring(100, L'f');
    struct Sent { std::wstring text; double at; };
    struct Case {
        std::wstring text;
        long startTenths;
        std::vector<Sent> sent;
        double endsAt;
    };
    const Case cases[] = {
        // Three short lines skipped but counted; line 4 sent, a second's pause, then the
        // fourth line's pause (at a whole second: none); line 5 and its second.
        {L"ab\r\nab\r\nab\r\n0123456789\r\n0123456789", 1007,
         {{L"0123456789", 100.7}, {L"0123456789", 102.0}}, 103.0},
        // Four skipped lines: only the fourth line's pause, to the next whole second.
        {L"ab\r\ncd\r\nef\r\ngh", 1007, {}, 101.0},
        {L"ab\r\ncd\r\nef", 1007, {}, 100.7},
        {L"abc\r\nabcd", 1000, {{L"abcd", 100.0}}, 101.0},
        {ninetyTwo + L"\r\n" + ninetyThree, 1000,
         {{ninetyTwo, 100.0}, {ninetyThree.substr(0, 92), 101.0}}, 102.0},
        {L"hello\r\n", 1000, {{L"hello", 100.0}}, 101.0},  // the empty last line is skipped
        {lfOnly, 1000, {{lfOnly.substr(0, 92), 100.0}}, 101.0},  // LFs alone: one line
        {L"", 1007, {}, 100.7},
    };
    Run("chat-room Lobby");
    for (const Case& c : cases) {
        hostsim::Reset();
        Run("chat-room Lobby");
        auto tenths = std::make_shared<std::atomic<long>>(c.startTenths);
        SetClock([tenths] { return static_cast<double>(tenths->load()) / 10.0; });
        hostsim::SetChatClock([tenths] { return static_cast<double>(tenths->load()) / 10.0; });
        SetYield([tenths] { ++*tenths; });
        SendChatText(c.text);
        SetYield(nullptr);
        const auto lines = hostsim::ChatLines();
        const std::string label = quenwick::ToUtf8(c.text.substr(0, 20));
        ASSERT_EQ(lines.size(), c.sent.size()) << label;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.sent[i].text) << label;
            EXPECT_NEAR(lines[i].time, c.sent[i].at, 1e-9) << label;
        }
        EXPECT_NEAR(static_cast<double>(tenths->load()) / 10.0, c.endsAt, 1e-9) << label;
    }
}

TEST_F(ChatTest, ChatTextWithNoRoomSendsNothingAndDoesNotPause) {
    int yields = 0;
    SetYield([&] { ++yields; });
    SendChatText(L"hello there\r\nsecond line");
    EXPECT_EQ(yields, 0);
    EXPECT_TRUE(hostsim::ChatLines().empty());
}

// ---- Room entry ---------------------------------------------------------------------------------

TEST_F(ChatTest, EachEntryTypesItsLinkWithTheNameDirectlyAfter) {
    EnterRoom21(L"Town Square");
    EnterRoom2(L"Lobby");
    EnterRoom61(L"x");
    EXPECT_EQ(hostsim::Keywords(),
              (Names{L"aol://2719:21-2-Town Square", L"aol://2719:2-2-Lobby", L"aol://2719:61-2-x"}));
}

TEST_F(ChatTest, WaitForRoomEndsOnTheCaptionOrTheBox) {
    struct Case {
        const char* setup;      // a channel command, or ""
        const wchar_t* link;    // the name typed
        const wchar_t* wanted;  // the name waited for
        bool ends;
        bool boxLeft;           // an "America Online" box is still open afterwards
    };
    const Case cases[] = {
        {"", L"Town Square", L"townsquare", true, false},
        {"room-caption TS TOWN square", L"TS", L"Town Square", true, false},
        {"room-caption TS Town Square\t", L"TS", L"Town Square", false, false},
        {"room-caption TS Town Square2", L"TS", L"Town Square", false, false},
        {"room-unknown Nowhere", L"Nowhere", L"Nowhere", true, false},          // the box first
        {"room-with-box Busy", L"Busy", L"Busy", true, false},                 // box with the room
        {"room-with-box Busy no-ok", L"Busy", L"Busy", true, true},             // nothing to press
        {"room-unknown Nowhere no-ok", L"Nowhere", L"Nowhere", false, true},   // no OK: no end
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        if (*c.setup) Run(c.setup);
        EnterRoom2(c.link);
        const std::string label = quenwick::ToUtf8(c.wanted) + " / " + c.setup;
        // The presses' sends are passes of the wait too: a box going away under the
        // virtual screen (about two seconds) takes a few hundred of them.
        GiveUpAfter(400);
        bool ended = true;
        try {
            WaitForRoom(c.wanted);
        } catch (const GaveUp&) {
            ended = false;
        }
        SetYield(nullptr);
        SetClock(nullptr);
        EXPECT_EQ(ended, c.ends) << label;
        // A dismissed box goes in the client's own time.
        if (c.boxLeft) EXPECT_NE(ClientBox(), nullptr) << label;
        else EXPECT_TRUE(Eventually([] { return ClientBox() == nullptr; })) << label;
    }
}

TEST_F(ChatTest, AnEmptyNameEndsTheWaitWithNoRoomOpen) {
    for (const wchar_t* wanted : {L"", L"   "}) {
        int yields = 0;
        SetYield([&] { ++yields; });
        WaitForRoom(wanted);
        SetYield(nullptr);
        EXPECT_LE(yields, 2);  // the yields after the wait, none in it
    }
}

// ---- The member list ------------------------------------------------------------------------------

TEST_F(ChatTest, MembersAreCopiedWithTheOwnNameRules) {
    Run("welcome SimUser");
    Run("chat-members Bob SimUser Carol simuser");
    Run("chat-room Lobby");
    OwnList without, with;
    AddRoomMembersToList(without.window, false);
    AddRoomMembersToList(with.window, true);
    EXPECT_EQ(without.Items(), (Names{L"Bob", L"Carol", L"simuser"}));
    EXPECT_EQ(with.Items(), (Names{L"Bob", L"SimUser", L"Carol", L"simuser"}));
    AddRoomMembersToList(with.window, true);  // added after what it holds
    EXPECT_EQ(with.Items().size(), 8u);
}

TEST_F(ChatTest, NamesAreReadSixteenBytesAtMostAndUnreadableEntriesComeOutEmpty) {
    Run("chat-members Sixteen_Chars_Ok TwentyCharacterName1 \"A b\u00e9\"");
    Run("chat-garbage Junk");
    Run("chat-room Lobby");
    OwnList list;
    AddRoomMembersToList(list.window, true);
    EXPECT_EQ(list.Items(), (Names{L"Sixteen_Chars_Ok", L"TwentyCharacterN", L"A b\u00e9", L""}));
}

TEST_F(ChatTest, AMemberWhoLeavesMidWalkComesOutEmpty) {
    Run("chat-members Ann Bob Cy Dee");
    Run("chat-room Lobby");
    Run("chat-leave-after 2");
    OwnList list;
    AddRoomMembersToList(list.window, true);
    EXPECT_EQ(list.Items(), (Names{L"Ann", L"Bob", L"Cy", L""}));
}

TEST_F(ChatTest, NoRoomTouchesNoControl) {
    HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWN, 0, 0, 100, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"kept"));
    ::SetWindowTextW(combo, L"typed");
    OwnList list;
    AddRoomMembersToList(list.window, true);
    AddRoomMembersToCombo(combo, true);
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(OwnText(combo), L"typed");
    // With a room and no members, the combo shows its existing first item.
    Run("chat-room Lobby");
    AddRoomMembersToCombo(combo, true);
    EXPECT_EQ(OwnText(combo), L"kept");
    Run("chat-members Zed");
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    AddRoomMembersToCombo(combo, true);
    EXPECT_EQ(OwnText(combo), L"Zed");
    ::DestroyWindow(combo);
}

TEST_F(ChatTest, NoHandleToTheClientStaysOpen) {
    Run("welcome SimUser");
    Run("chat-members Bob SimUser Carol");
    Run("chat-room Lobby");
    OwnList list;
    DWORD before = 0, after = 0;
    ASSERT_TRUE(::GetProcessHandleCount(::GetCurrentProcess(), &before));
    for (int i = 0; i < 1000; ++i) {
        AddRoomMembersToList(list.window, i % 2 == 0);
        if (i % 100 == 0) ::SendMessageW(list.window, LB_RESETCONTENT, 0, 0);
    }
    IgnoreMemberByName(L"nobody");
    IgnoreMemberByName(L"SimUser");
    ASSERT_TRUE(::GetProcessHandleCount(::GetCurrentProcess(), &after));
    EXPECT_EQ(after, before);
}

// ---- Ignoring members ---------------------------------------------------------------------------------

TEST_F(ChatTest, IgnoreByIndexOpensOnlyPositionsInTheList) {
    struct Case { int position; const wchar_t* opened; };  // nullptr: nothing
    const Case cases[] = {{-1, nullptr}, {4, L"Eve"}, {5, nullptr}, {0, L"Ann"}};
    for (const Case& c : cases) {
        hostsim::Reset();
        Run("chat-members Ann Bob Cy Dee Eve");
        Run("chat-room Lobby");
        IgnoreMemberByIndex(c.position);
        if (!c.opened) {
            EXPECT_EQ(FindMemberWindow().value, nullptr) << c.position;
            EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 0) << c.position;
            continue;
        }
        const std::wstring closed = std::wstring(L"closed member window ") + c.opened + L", ignore box ticked";
        EXPECT_TRUE(Eventually([&] { return HasEvent(closed); })) << c.position;
        EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 1) << c.position;
    }
}

TEST_F(ChatTest, IgnoreBoxIsClickedOnceEvenWhenTheClientIsSlowToHandleIt) {
    Run("chat-members Ann Bob");
    Run("chat-room Lobby");
    Run("member-click-delay 150");
    IgnoreMemberByIndex(1);
    EXPECT_TRUE(Eventually([] { return HasEvent(L"closed member window Bob, ignore box ticked"); }));
    EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 1);
    EXPECT_EQ(CountEvents(L"ignore box clicked, now not ticked"), 0);
}

TEST_F(ChatTest, ABoxAlreadyTickedIsNotClicked) {
    Run("chat-members Ann");
    Run("chat-room Lobby");
    Run("member-ticked 1");
    IgnoreMemberByIndex(0);
    EXPECT_TRUE(Eventually([] { return HasEvent(L"closed member window Ann, ignore box ticked"); }));
    EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 0);
}

TEST_F(ChatTest, IgnoreByNameIgnoresCaseButNeverTheOwnNameOrAnUnreadEntry) {
    struct Case { const wchar_t* name; const wchar_t* ignored; };  // nullptr: no one
    const Case cases[] = {
        {L"bob", L"Bob"},         // the first of Bob and BOB
        {L"SimUser", nullptr},    // the own name
        {L"simuser", nullptr},    // the own name is the entry's exact name
        {L"", nullptr},           // the unreadable entry reads empty: never matched
        {L"bo b", nullptr},       // spaces count
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        Run("welcome SimUser");
        Run("chat-garbage Junk");
        Run("chat-members SimUser Bob BOB");
        Run("chat-garbage Junk");
        Run("chat-room Lobby");
        IgnoreMemberByName(c.name);
        if (!c.ignored) {
            EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 0) << quenwick::ToUtf8(c.name);
            continue;
        }
        EXPECT_TRUE(Eventually([&] {
            return HasEvent(std::wstring(L"closed member window ") + c.ignored + L", ignore box ticked");
        })) << quenwick::ToUtf8(c.name);
        EXPECT_EQ(CountEvents(L"ignore box clicked, now ticked"), 1);
    }
}
