// Instant-message access against the simulated client on its own thread.
#include "im/im.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quenwick;

namespace {

class ImTest : public testclient::SimulatedClientTest {};

using testclient::GaveUp;
using testclient::GiveUpAfter;
using testclient::HasEvent;

// Looks the window up afresh at each call, so a test can poll it and gets null once the window is
// gone.
HWND SendWindow() {
    return FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
}

}  // namespace

TEST_F(ImTest, FindsOnlyCaptionsWithInstantMessageAtCharacterOneToThree) {
    struct Case { const wchar_t* caption; bool found; };
    const Case cases[] = {
        {L"Instant Message From: Bob", true},
        {L">Instant Message From: Bob", true},
        {L"->Instant Message From: Bob", true},
        {L"-->Instant Message From: Bob", false},
        {L"Send Instant Message", false},
        {L"instant message From: Bob", false},  // captions compare with case
    };
    EXPECT_EQ(FindInstantMessage().value, nullptr);
    EXPECT_EQ(InstantMessageSender().value, L"");
    for (const Case& c : cases) {
        HWND child = hostsim::OpenChildWindow(c.caption, L"");
        EXPECT_EQ(FindInstantMessage().value == child, c.found) << c.caption;
        hostsim::Reset();
    }
}

TEST_F(ImTest, PassesOverOtherWindowsToTheIncomingOne) {
    HWND im = hostsim::OpenChildWindow(L">Instant Message From: Bob", L"");
    hostsim::OpenChildWindow(L"Send Instant Message", L"");
    hostsim::OpenChildWindow(L"Welcome, SimUser!", L"");
    EXPECT_EQ(FindInstantMessage().value, im);
}

TEST_F(ImTest, SenderIsTheCaptionAfterColonAndOneCharacter) {
    struct Case { const wchar_t* caption; const wchar_t* sender; };
    const Case cases[] = {
        {L">Instant Message From: Bob", L"Bob"},
        {L">Instant Message From: Mary Jo", L"Mary Jo"},
        {L">Instant Message From:xBob", L"Bob"},   // any one character is skipped
        {L">Instant Message From:x", L""},         // one character after the colon
        {L">Instant Message From:", L""},          // colon last: nothing, no crash
        {L">Instant Message", L""},                // no colon
        {L">Instant Message: a: b", L"a: b"},      // the first colon counts
    };
    for (const Case& c : cases) {
        hostsim::OpenChildWindow(c.caption, L"");
        EXPECT_EQ(InstantMessageSender().value, c.sender) << c.caption;
        hostsim::Reset();
    }
}

TEST_F(ImTest, LastLineFollowsTheLastTabAndOneCharacterLessTheLast) {
    struct Case { std::wstring conversation; std::wstring last; };
    const Case cases[] = {
        {L"Bob:\t hello\r", L"hello"},
        {L"Bob:\t hi\rBob:\t there\r", L"there"},
        {L"Bob:\t a\tb tab\r", L" tab"},   // a tab in the message: after it, skipping one
        {L"xhello!", L"hello"},            // no tab: less the first and last characters
        {L"Bob:\t h\r", L"h"},
        {L"Bob:\t \r", L""},
        {L"Bob:\t ", L""},                 // one character after the tab
        {L"Bob:\t", L""},                  // none after it: no negative count
        {L"x", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        hostsim::OpenChildWindow(L">Instant Message From: Bob", c.conversation);
        EXPECT_EQ(InstantMessageLastLine().value, c.last) << quenwick::ToUtf8(c.conversation);
        EXPECT_EQ(InstantMessageText().value, c.conversation);
        hostsim::Reset();
    }
}

TEST_F(ImTest, DeliveredMessageReadsAsTheClientShowsIt) {
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    EXPECT_EQ(InstantMessageSender().value, L"Bob");
    EXPECT_EQ(InstantMessageLastLine().value, L"hello");
    hostsim::DeliverInstantMessage(L"Bob", L"second \u00e9");
    EXPECT_EQ(InstantMessageLastLine().value, L"second \u00e9");
}

TEST_F(ImTest, SendOpensFillsAndSendsTheWindow) {
    SendInstantMessage(L"Bob", L"away\r\nfor now");
    // Read straight after the call with no polling, so the send must not return before the client
    // has taken the message and its window has gone.
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, L"Bob");
    EXPECT_EQ(sent[0].text, L"away\r\nfor now");
    EXPECT_EQ(hostsim::Keywords().at(0), L"aol://9293:Bob");
    EXPECT_EQ(SendWindow(), nullptr);
}

TEST_F(ImTest, SendWaitsForASlowWindowAndASlowClient) {
    hostsim::SetSendWindowDelay(300);
    hostsim::SetSendDelay(200);
    // Both delays have to be absorbed inside this call, since the checks below do not poll.
    SendInstantMessage(L"Bob", L"late");
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(SendWindow(), nullptr);
}

TEST_F(ImTest, UnreachableRecipientsBoxIsTheClientsRefusalDismissedAndTheWindowClosed) {
    hostsim::SetUnreachable(L"Ghost", true);
    const Outcome sent = SendInstantMessage(L"Ghost", L"hello?").outcome;
    EXPECT_TRUE(hostsim::SentMessages().empty());
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.Reason(), NotDone::Refused);
    EXPECT_EQ(sent.Sentence(), L"the client answered: Ghost is not currently signed on. "
                               L"(at the client's answer to the send)");
    // The key presses and the close were posted; let the client handle them.
    for (int i = 0; i < 200 && (SendWindow() || FindTopWindow("#32770", L"America Online")); ++i) {
        ::Sleep(10);
    }
    EXPECT_EQ(SendWindow(), nullptr);
    EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr);
    EXPECT_TRUE(HasEvent(L"box dismissed"));
    EXPECT_TRUE(HasEvent(L"closed Send Instant Message"));
    // The box is dismissed by posted keys (a post never waits on a client busy with its
    // own box), the window then closed by a posted WM_CLOSE.
    EXPECT_TRUE(HasEvent(L"space down posted to OK"));
    EXPECT_TRUE(HasEvent(L"space up posted to OK"));
    EXPECT_FALSE(HasEvent(L"space down sent to OK"));
}

// The client's other boxes are pressed by sent keys: the online check's
// answer, the member profile's, the room's.
TEST_F(ImTest, TheOnlineChecksBoxIsDismissedBySentKeys) {
    EXPECT_TRUE(IsOnline(L"Bob").value);
    for (int i = 0; i < 200 && FindTopWindow("#32770", L"America Online"); ++i) ::Sleep(10);
    EXPECT_TRUE(HasEvent(L"space down sent to OK"));
    EXPECT_TRUE(HasEvent(L"space up sent to OK"));
    EXPECT_FALSE(HasEvent(L"space down posted to OK"));
}

TEST_F(ImTest, BoxFoundBeforeItsButtonIsDismissedOnceTheButtonComes) {
    hostsim::SetUnreachable(L"Ghost", true);
    hostsim::SetBoxButtonDelay(300);
    SendInstantMessage(L"Ghost", L"hello?");
    for (int i = 0; i < 200 && FindTopWindow("#32770", L"America Online"); ++i) ::Sleep(10);
    EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr);
    EXPECT_TRUE(HasEvent(L"box dismissed"));
}

TEST_F(ImTest, BoxAndVanishedWindowInOnePassPressesTheButtonOnly) {
    hostsim::SetUnreachable(L"Ghost", true);
    hostsim::SetBoxClosesSendWindow(true);
    SendInstantMessage(L"Ghost", L"hello?");
    for (int i = 0; i < 200 && FindTopWindow("#32770", L"America Online"); ++i) ::Sleep(10);
    EXPECT_TRUE(HasEvent(L"box dismissed"));
    // The send window goes together with the box, so no close may be recorded for it.
    EXPECT_FALSE(HasEvent(L"closed Send Instant Message"));
    EXPECT_EQ(SendWindow(), nullptr);
}

// The ninth icon is counted without wrapping: with four icons (a window still being
// built) the chain would give the fourth; the wait goes on and nothing is written or pressed.
// Gives up on a wait after `passes` yields, noting first whether the Send Instant Message
// window was there and what its message box held (the window the operation opened is
// closed once it has given up).
struct SendWindowSeen {
    bool there = false;
    std::wstring text;
};
std::shared_ptr<SendWindowSeen> GiveUpSeeingTheSendWindow(int passes) {
    auto seen = std::make_shared<SendWindowSeen>();
    auto count = std::make_shared<int>(0);
    SetYield([seen, count, passes] {
        testclient::Pump();
        ::Sleep(1);
        if (++*count != passes) return;
        seen->there = SendWindow() != nullptr;
        seen->text = ControlText(FindChild(SendWindow(), "RICHCNTL")).value;
        throw GaveUp{};
    });
    return seen;
}

TEST_F(ImTest, WithFourIconsTheWaitGoesOnAndNothingIsPressed) {
    hostsim::SetSendWindowIcons(4);
    const auto seen = GiveUpSeeingTheSendWindow(100);
    EXPECT_THROW(SendInstantMessage(L"Bob", L"four"), GaveUp);
    ASSERT_TRUE(seen->there);
    EXPECT_EQ(seen->text, L"");
    for (int icon = 1; icon <= 4; ++icon) {
        EXPECT_FALSE(HasEvent(L"pressed icon " + std::to_wstring(icon) + L" of Send Instant Message"));
    }
    EXPECT_TRUE(hostsim::SentMessages().empty());
    EXPECT_TRUE(testclient::Eventually([] { return SendWindow() == nullptr; }));  // ours, closed
}

// A window that came but never becomes whole (four icons, never nine) ends the send with
// its bound, by the clock, and is closed: the client answers, but not as expected.
TEST_F(ImTest, AWindowThatNeverComesWholeEndsTheSendWithItsBoundAndIsClosed) {
    hostsim::SetSendWindowIcons(4);
    double now = 1000.0;
    SetClock([&now] { return now; });
    SetYield([&now] {
        testclient::Pump();
        ::Sleep(1);
        now += 0.5;
    });
    const Outcome sent = SendInstantMessage(L"Bob", L"four").outcome;
    SetYield(nullptr);
    SetClock(nullptr);
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.Reason(), NotDone::Bound);
    EXPECT_NE(sent.Sentence().find(L"came but was not whole within 10 s"), std::wstring::npos)
        << ToUtf8(sent.Sentence());
    EXPECT_TRUE(testclient::Eventually([] { return SendWindow() == nullptr; }));
    EXPECT_TRUE(hostsim::SentMessages().empty());
}

TEST_F(ImTest, WithEightIconsTheWaitForTheWindowGoesOn) {
    hostsim::SetSendWindowIcons(8);
    const auto seen = GiveUpSeeingTheSendWindow(50);
    EXPECT_THROW(SendInstantMessage(L"Bob", L"eight"), GaveUp);
    ASSERT_TRUE(seen->there);
    EXPECT_EQ(seen->text, L"");  // never written
}

TEST_F(ImTest, ReplyTypesIntoTheReplyBoxAndPressesTheNinthIcon) {
    // The single sent message expected at the end also proves that this call sent nothing.
    ReplyInstantMessage(L"nobody here");  // no window: nothing
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    ReplyInstantMessage(L"hi Bob");
    // Polled because the reply may return before the client has handled the press.
    for (int i = 0; i < 200 && hostsim::SentMessages().empty(); ++i) ::Sleep(10);
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    // The reply was given only a text, so the recipient comes from the window it was typed into.
    EXPECT_EQ(sent[0].to, L"Bob");
    EXPECT_EQ(sent[0].text, L"hi Bob");
}
