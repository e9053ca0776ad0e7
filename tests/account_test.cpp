// The signed-on screen name and member profiles against the simulated client on its
// own thread.
#include "account/account.h"
#include "sim/chat.h"

#include "cursor.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

using namespace quenwick;

namespace {

class AccountTest : public testclient::SimulatedClientTest {
protected:
    // The popup setting is put back here because the last test turns it on, and a later test would
    // otherwise wait for a popup that never comes.
    void TearDown() override {
        SimulatedClientTest::TearDown();
        hostsim::Command("popup-never 0");
    }
    // A failed ASSERT returns from this helper only: the test is marked failed but its body runs
    // on.
    static void PlaceCursor(long x, long y) { ASSERT_TRUE(testing_cursor::PlaceCursor(x, y)); }
    static bool CursorAt(long x, long y) { return testing_cursor::CursorAt(x, y); }
};

using testclient::Eventually;

}  // namespace

TEST_F(AccountTest, OwnNameIsTheWelcomeCaptionUpToItsFirstBang) {
    struct Case { const wchar_t* caption; const wchar_t* name; };
    const Case cases[] = {
        {L"Welcome, Bob!", L"Bob"},
        {L"Welcome, Bob Smith!", L"Bob Smith"},
        {L"Welcome, !", L""},
        {L"Welcome, Bob!!x!", L"Bob"},
        {L"Welcome, Bob", L"Bob"},          // no "!": the rest of the caption
        {L"welcome, Bob!", L""},            // case counts
        {L"Hi, Welcome, Bob!", L""},        // only at the start
        {L"Welcome,Bob!", L""},
    };
    EXPECT_EQ(OwnScreenName().value, L"");
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::OpenChildWindow(L"Lobby", L"");  // passed over
        hostsim::OpenChildWindow(c.caption, L"");
        EXPECT_EQ(OwnScreenName().value, c.name) << quenwick::ToUtf8(c.caption);
    }
}

TEST_F(AccountTest, ProfileIsFetchedThroughTheToolbarPopup) {
    Run("profile Bob \"Hobbies: chess\\r\\nLocation: here\"");
    PlaceCursor(123, 234);
    EXPECT_EQ(MemberProfile(L"Bob").value, L"Hobbies: chess\r\nLocation: here");
    EXPECT_TRUE(CursorAt(123, 234));
    const auto events = hostsim::Events();
    EXPECT_NE(std::find(events.begin(), events.end(), L"popup chose Get a Member's Profile"), events.end());
    EXPECT_TRUE(Eventually([] { return !Child(L"Member Profile") && !Child(L"Get a Member's Profile"); }));
}

TEST_F(AccountTest, NoProfileBoxIsDismissedAndTheAskingWindowClosed) {
    PlaceCursor(50, 60);
    EXPECT_EQ(MemberProfile(L"Ghost").value, L"< No Profile >");
    EXPECT_TRUE(CursorAt(50, 60));
    EXPECT_TRUE(Eventually([] { return !ClientBox() && !Child(L"Get a Member's Profile"); }));
}

TEST_F(AccountTest, BoxAndProfileTogetherGiveNoProfileAndLeaveTheProfileOpen) {
    Run("profile Bob likes chess");
    Run("profile-box-too 1");
    EXPECT_EQ(MemberProfile(L"Bob").value, L"< No Profile >");
    EXPECT_TRUE(Eventually([] { return !ClientBox() && !Child(L"Get a Member's Profile"); }));
    EXPECT_NE(Child(L"Member Profile"), nullptr);
}

TEST_F(AccountTest, APopupThatNeverShowsEndsWithinItsBoundWithTheCursorBack) {
    Run("popup-never 1");
    PlaceCursor(321, 123);
    long tenths = 1000;
    SetClock([&] { return static_cast<double>(tenths) / 10.0; });
    SetYield([&] { ++tenths; ::Sleep(1); });
    EXPECT_EQ(MemberProfile(L"Bob").value, L"");
    SetYield(nullptr);
    SetClock(nullptr);
    EXPECT_LE(tenths - 1000, static_cast<long>(kPopupBoundSeconds * 10) + 1);
    EXPECT_TRUE(CursorAt(321, 123));
    EXPECT_EQ(Child(L"Get a Member's Profile"), nullptr);
}
