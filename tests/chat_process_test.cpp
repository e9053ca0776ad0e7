// The member list read for real out of another process: this test's build of the
// reader against hostsim.exe, the simulated client as a program of its own, built for
// this architecture and (from the 64-bit build) for the 32-bit one, as the client is.
#include "chat/chat.h"
#include "client_fixtures.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quenwick;
using testprogram::Program;
using testprogram::ProgramDirectory;
using testclient::CountEvents;
using testclient::Eventually;
using testclient::OwnList;

namespace {

using Names = std::vector<std::wstring>;

// The clients to read: this build's, and from the 64-bit build the 32-bit one beside it.
std::vector<std::string> ClientBuilds() {
    // "own" stands for the hostsim.exe beside this program. A 32-bit build tests that one alone.
    std::vector<std::string> builds{"own"};
    if (sizeof(void*) == 8) builds.push_back("i686");
    return builds;
}

// Each test runs once per client build, with a freshly started client process each time.
class MemberReader : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string exe = "hostsim.exe";
        if (GetParam() == "i686") {
            exe = "..\\..\\i686\\bin\\hostsim.exe";
            // A missing 32-bit build skips the test instead of failing it. The skip leaves SetUp
            // at once, and TearDown still runs, so Quit is then called on a client that was never
            // started.
            if (::GetFileAttributesA((ProgramDirectory() + exe).c_str()) == INVALID_FILE_ATTRIBUTES) {
                GTEST_SKIP() << "the 32-bit hostsim.exe is not built (" << ProgramDirectory() + exe
                             << "): make build32";
            }
        }
        ASSERT_TRUE(client.StartClient(exe)) << exe;
        ASSERT_TRUE(client.Ok("welcome SimUser"));
    }
    void TearDown() override { client.Quit(); }
    Program client;
};

}  // namespace

TEST_P(MemberReader, ReadsTheNamesWithTheOwnNameRules) {
    // SimUser is the own name and is dropped only when the flag is false; simuser stays both
    // times, since the own name is matched by exact case. Names are cut at 16 characters: the
    // first long one just fits, the 20-character one ends at its N.
    ASSERT_TRUE(client.Ok("chat-members Bob SimUser Carol simuser Sixteen_Chars_Ok TwentyCharacterName1"));
    // Adds an entry that cannot be read as a name; it comes out as the empty last item rather than
    // being left out.
    ASSERT_TRUE(client.Ok("chat-garbage Junk"));
    ASSERT_TRUE(client.Ok("chat-room Lobby"));
    OwnList without, with;
    AddRoomMembersToList(without.window, false);
    AddRoomMembersToList(with.window, true);
    EXPECT_EQ(without.Items(),
              (Names{L"Bob", L"Carol", L"simuser", L"Sixteen_Chars_Ok", L"TwentyCharacterN", L""}));
    EXPECT_EQ(with.Items(), (Names{L"Bob", L"SimUser", L"Carol", L"simuser", L"Sixteen_Chars_Ok",
                                   L"TwentyCharacterN", L""}));

    HWND combo = ::CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWN, 0, 0, 100, 100,
                                   nullptr, nullptr, nullptr, nullptr);
    AddRoomMembersToCombo(combo, false);
    wchar_t text[64] = {};
    ::GetWindowTextW(combo, text, 64);
    // Nothing is selected here, so the filling itself must have put the first name into the edit
    // field.
    EXPECT_EQ(std::wstring(text), L"Bob");
    // The same six entries as the list without the own name, the empty one included.
    EXPECT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
    ::DestroyWindow(combo);
}

TEST_P(MemberReader, AMemberWhoLeavesMidWalkComesOutEmpty) {
    ASSERT_TRUE(client.Ok("chat-members Ann Bob Cy Dee"));
    ASSERT_TRUE(client.Ok("chat-room Lobby"));
    ASSERT_TRUE(client.Ok("chat-leave-after 2"));
    OwnList list;
    AddRoomMembersToList(list.window, true);
    // The entry that can no longer be read keeps its place as an empty item, so the list still has
    // four.
    EXPECT_EQ(list.Items(), (Names{L"Ann", L"Bob", L"Cy", L""}));
}

TEST_P(MemberReader, IgnoresByNameButNeverTheOwnName) {
    // Put in ahead of the members so that an entry reading as empty text comes first: the call
    // with an empty name below must not match it.
    ASSERT_TRUE(client.Ok("chat-garbage Junk"));
    ASSERT_TRUE(client.Ok("chat-members SimUser Carol Bob"));
    ASSERT_TRUE(client.Ok("chat-room Lobby"));
    IgnoreMemberByName(L"SimUser");
    IgnoreMemberByName(L"");
    EXPECT_EQ(CountEvents(client, "ignore box clicked, now ticked"), 0);
    IgnoreMemberByName(L"bob");
    // The client is another process and closes the member window in its own time, so the event is
    // waited for.
    EXPECT_TRUE(Eventually([&] {
        return CountEvents(client, "closed member window Bob, ignore box ticked") == 1;
    }));
    // Counted over the whole test, so this also shows that the two earlier calls clicked nothing,
    // even late.
    EXPECT_EQ(CountEvents(client, "ignore box clicked, now ticked"), 1);
}

TEST_P(MemberReader, NoHandleToTheClientStaysOpen) {
    ASSERT_TRUE(client.Ok("chat-members Bob SimUser Carol"));
    ASSERT_TRUE(client.Ok("chat-garbage Junk"));
    ASSERT_TRUE(client.Ok("chat-room Lobby"));
    // Created before the first count, so that its own handles do not show up as a difference.
    OwnList list;
    DWORD before = 0, after = 0;
    ASSERT_TRUE(::GetProcessHandleCount(::GetCurrentProcess(), &before));
    for (int i = 0; i < 200; ++i) {
        // Alternates the flag so that both ways of treating the own name are covered; one handle
        // left open per call would add 200 to the count.
        AddRoomMembersToList(list.window, i % 2 == 0);
        ::SendMessageW(list.window, LB_RESETCONTENT, 0, 0);
    }
    ASSERT_TRUE(::GetProcessHandleCount(::GetCurrentProcess(), &after));
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Clients, MemberReader, ::testing::ValuesIn(ClientBuilds()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             // Test names must be unique within the suite. "own" becomes the
                             // architecture of this build, which cannot clash with "i686", as that
                             // entry is added only in a 64-bit build.
                             return param.param == "own" ? std::string(sizeof(void*) == 8 ? "x86_64" : "i686")
                                                        : param.param;
                         });
