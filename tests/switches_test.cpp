// The instant-message switches and the online check, against the simulated client on
// its own thread.
#include "im/im.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace quenwick;

namespace {

using testclient::CountEvents;
using testclient::GaveUp;

class SwitchesTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        // Each yield lets the client's thread run; a test may give up on a wait after a
        // number of passes (by throwing out of the yield) or act at one.
        SetYield([this] {
            ::Sleep(1);
            ++yields_;
            if (onYield_) onYield_(yields_);
            if (giveUpAfter_ > 0 && yields_ >= giveUpAfter_) throw GaveUp{};
        });
    }
    int yields_ = 0;
    int giveUpAfter_ = 0;
    std::function<void(int)> onYield_;
};

// The box's button handles the space key at once and closes the box soon after.
bool BoxDismissed() {
    for (int i = 0; i < 2000; ++i) {
        if (CountEvents(L"box dismissed") == 1) return true;
        ::Sleep(1);
    }
    return false;
}

HWND SendWindow() { return FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message"); }

// The Send Instant Message window's close is posted; the client handles it soon.
bool SendWindowCloses() {
    for (int i = 0; i < 2000; ++i) {
        if (!SendWindow()) return true;
        ::Sleep(1);
    }
    return false;
}

}  // namespace

TEST_F(SwitchesTest, EachSwitchSendsASmileToItsRecipient) {
    struct Case { std::function<void()> run; const wchar_t* recipient; };
    const Case cases[] = {
        {InstantMessagesOn, L"$IM_ON"},
        {InstantMessagesOff, L"$IM_OFF"},
        {[] { InstantMessagesOnNamed(L"Bob"); }, L"$IM_ON, Bob"},
        {[] { InstantMessagesOffNamed(L"Bob"); }, L"$IM_OFF, Bob"},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        c.run();
        ASSERT_EQ(hostsim::Keywords(), std::vector<std::wstring>{std::wstring(L"aol://9293:") + c.recipient});
        const auto sent = hostsim::SentMessages();
        ASSERT_EQ(sent.size(), 1u) << quenwick::ToUtf8(c.recipient);
        EXPECT_EQ(sent[0].to, c.recipient);
        EXPECT_EQ(sent[0].text, L"=)");
    }
}

TEST_F(SwitchesTest, IsOnlineLooksForThePhraseInTheAnswerWithItsCase) {
    struct Case { const char* setup; bool online; };
    const Case cases[] = {
        {"", true},                                           // "Bob is online and able to receive ..."
        {"unreachable Bob", false},                           // "Bob is not currently signed on."
        {"online-answer Yes, Bob is online and able to receive them", true},
        {"online-answer Bob Is online and able to receive Instant Messages.", false},
        {"online-answer Bob is not here.", false},            // 16 characters: read at once
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        if (*c.setup) hostsim::Command(c.setup);
        EXPECT_EQ(IsOnline(L"Bob").value, c.online) << c.setup;
        EXPECT_EQ(hostsim::Keywords(), std::vector<std::wstring>{L"aol://9293:Bob"});
        EXPECT_EQ(CountEvents(L"asked whether Bob is online"), 1) << c.setup;
        EXPECT_TRUE(BoxDismissed()) << c.setup;
        EXPECT_TRUE(SendWindowCloses()) << c.setup;
        EXPECT_TRUE(hostsim::SentMessages().empty());
    }
}

TEST_F(SwitchesTest, AFifteenCharacterAnswerIsNotReadUntilItGrows) {
    hostsim::Command("online-answer Bob is not here");  // 15 characters
    hostsim::Command("online-answer-later 200 Bob is online and able to receive IMs.");
    EXPECT_TRUE(IsOnline(L"Bob").value);
    EXPECT_EQ(CountEvents(L"online answer now Bob is online and able to receive IMs."), 1);
}

TEST_F(SwitchesTest, AnAnswerShownLateIsWaitedFor) {
    hostsim::Command("online-box-delay 150");
    hostsim::Command("box-button-delay 100");
    EXPECT_TRUE(IsOnline(L"Bob").value);
    EXPECT_GT(yields_, 1);
    EXPECT_TRUE(BoxDismissed());
}

// The tenth icon is counted without wrapping: a window with fewer than ten (one still
// being built) is waited on and none of its icons pressed; five no longer give the fourth.
TEST_F(SwitchesTest, FewerThanTenIconsWaitOnAndNothingIsPressed) {
    struct Case { int icons; int pressed; };  // 0: none pressed
    const Case cases[] = {{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 10}};
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::SetSendWindowIcons(c.icons);
        hostsim::Command("online-box-delay 100000");  // no answer: the test gives up
        yields_ = 0;
        giveUpAfter_ = 60;
        EXPECT_THROW(IsOnline(L"Bob").value, GaveUp);
        giveUpAfter_ = 0;
        for (int i = 0; i < 200 && c.pressed && !CountEvents(L"pressed icon " + std::to_wstring(c.pressed) +
                                                              L" of Send Instant Message"); ++i) {
            ::Sleep(1);
        }
        for (int icon = 1; icon <= c.icons; ++icon) {
            EXPECT_EQ(CountEvents(L"pressed icon " + std::to_wstring(icon) + L" of Send Instant Message"),
                      icon == c.pressed ? 1 : 0)
                << c.icons << " icons, icon " << icon;
        }
    }
}

TEST_F(SwitchesTest, ABoxClosedBeforeItsAnswerEndsTheCheckFalse) {
    hostsim::Command("online-answer short");
    onYield_ = [](int) {
        if (HWND box = FindTopWindow("#32770", L"America Online")) ::PostMessageA(box, WM_CLOSE, 0, 0);
    };
    EXPECT_FALSE(IsOnline(L"Bob").value);
    EXPECT_TRUE(SendWindowCloses());
}

TEST_F(SwitchesTest, TheOnlineCheckEndsWhenTheProgramIsQuitting) {
    hostsim::Command("online-box-delay 100000");  // no answer comes
    SetYield(nullptr);                            // the real yield takes the quit message
    ::PostQuitMessage(0);
    EXPECT_FALSE(IsOnline(L"Bob").value);
    EXPECT_TRUE(QuitRequested());
    MSG m;
    EXPECT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    ClearQuitRequest();
}

// An answer that never grows long enough ends the check with its own bound, by the
// clock, and the box and the window the check opened are closed.
TEST_F(SwitchesTest, AShortAnswerEndsTheCheckWithItsBoundAndClosesWhatItOpened) {
    hostsim::Command("online-answer Bob is away");
    double now = 1000.0;
    SetClock([&now] { return now; });
    onYield_ = [&now](int) { now += 0.25; };
    const Result<bool> online = IsOnline(L"Bob");
    SetClock(nullptr);
    EXPECT_FALSE(online.value);
    ASSERT_FALSE(online.Done());
    EXPECT_EQ(online.outcome.Reason(), NotDone::Bound);
    EXPECT_NE(online.outcome.Detail().find(L"within 10 s"), std::wstring::npos) << ToUtf8(online.outcome.Detail());
    EXPECT_NE(online.outcome.Detail().find(L"Bob is away"), std::wstring::npos) << ToUtf8(online.outcome.Detail());
    EXPECT_TRUE(BoxDismissed());
    EXPECT_TRUE(SendWindowCloses());
}

// The caller's time limit, or a cancel, ends the check at its next wait: what it opened
// is closed all the same (clean-up is no forward step).
TEST_F(SwitchesTest, TheTimeLimitClosesWhatTheCheckOpened) {
    // The clock moves on at every pass, or (with the box up) only once the answer box is
    // up, so the limit passes while the answer is read however slow the client is first.
    struct Case { const char* setup; bool boxUp; };
    const Case cases[] = {{"online-box-delay 100000", false}, {"online-answer Bob is away", true}};
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::Command(c.setup);
        double now = 1000.0;
        SetClock([&now] { return now; });
        const bool boxUp = c.boxUp;
        onYield_ = [&now, boxUp](int) {
            if (!boxUp || FindTopWindow("#32770", L"America Online")) now += 0.25;
        };
        SetTimeLimit(2000);
        Result<bool> online;
        {
            OperationTurn turn;
            online = IsOnline(L"Bob");
        }
        SetTimeLimit(0);
        SetClock(nullptr);
        onYield_ = nullptr;
        ASSERT_FALSE(online.Done()) << c.setup;
        EXPECT_EQ(online.outcome.Reason(), NotDone::TimeLimit) << c.setup;
        EXPECT_TRUE(SendWindowCloses()) << c.setup;
        if (c.boxUp) {
            EXPECT_TRUE(BoxDismissed()) << c.setup;
        }
        EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr) << c.setup;
    }
}
