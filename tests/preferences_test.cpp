// Mail preferences and the parental controls check, against the simulated client on its
// own thread, with the clock moved by the injected yield.
#include "account/account.h"
#include "sim/sim.h"

#include "cursor.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace quenwick;

namespace {

class PreferencesTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        // Each yield lets the client's thread run and moves the clock 10 ms, so a pause
        // of a second is a hundred yields and the popup bound three hundred.
        SetClock([this] { return static_cast<double>(ticks_) / 100.0; });
        SetYield([this] {
            ::Sleep(1);
            ++ticks_;
            if (onYield_) onYield_();
        });
    }

    long ticks_ = 100000;  // clock 1000.00
    std::function<void()> onYield_;
};

using testclient::CountEvents;

bool AMenuIsShown() {
    for (HWND menu = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); menu;
         menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr)) {
        if (::IsWindowVisible(menu)) return true;
    }
    return false;
}

// The dialog's icon reports its press to the dialog a moment after the click.
std::wstring SavedTicks() {
    for (int i = 0; i < 2000; ++i) {
        for (const auto& e : hostsim::Events()) {
            if (e.rfind(L"mail preferences saved ", 0) == 0) return e.substr(23);
        }
        ::Sleep(1);
    }
    return L"none";
}

// A posted close is handled by the client soon after.
bool EventComes(const std::wstring& event) {
    for (int i = 0; i < 2000; ++i) {
        if (CountEvents(event)) return true;
        ::Sleep(1);
    }
    return false;
}

}  // namespace

TEST_F(PreferencesTest, MailPreferencesUntickOneAndSixTickTwoLeaveTheRest) {
    struct Case { const char* before; const wchar_t* after; };
    const Case cases[] = {
        {"000000", L"010000"}, {"111111", L"011110"}, {"101010", L"011010"}, {"010101", L"010100"},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::Command(std::string("mail-prefs-boxes ") + c.before);
        // The cursor is back before the first yield after the popup has gone. The client
        // may open Preferences while its popup is still closing, so the look comes one
        // yield after one that found Preferences open and no popup shown: by then the
        // popup's wait has seen it gone. The cursor is left where the screen's pointer
        // is: under Wine a cursor set where the system would not move the pointer can be
        // taken back to the pointer by the next window the client maps.
        POINT before{};
        ::GetCursorPos(&before);
        POINT p{-1, -1};
        bool popupGone = false;
        onYield_ = [&] {
            if (p.x != -1) return;
            if (popupGone) {
                ::GetCursorPos(&p);
                return;
            }
            popupGone = FindChild(ClientMdi(), "AOL Child", nullptr, L"Preferences") &&
                        !AMenuIsShown();
        };
        SetMailPreferences();
        onYield_ = nullptr;
        EXPECT_EQ(p.x, before.x) << c.before;
        EXPECT_EQ(p.y, before.y) << c.before;
        EXPECT_EQ(SavedTicks(), c.after) << c.before;
        EXPECT_EQ(CountEvents(L"popup chose Preferences"), 1);
        EXPECT_TRUE(EventComes(L"closed Preferences")) << c.before;
    }
}

TEST_F(PreferencesTest, TheThirdIconIsPressedAboutOnceASecondUntilTheDialogShows) {
    hostsim::Command("mail-prefs-presses 3");
    const long start = ticks_;
    SetMailPreferences();
    // The press that opens it is handled after that pass's look, so the next pass may
    // press once more before it finds the dialog.
    const int presses = CountEvents(L"pressed icon 3 of Preferences");
    EXPECT_GE(presses, 3);
    EXPECT_LE(presses, 4);
    EXPECT_EQ(SavedTicks(), L"011110");
    // Three passes, each ending in a pause of about a second.
    EXPECT_GE(ticks_ - start, 250);
}

TEST_F(PreferencesTest, APreferencesWindowMissingACaptionIsWaitedOn) {
    for (const char* missing : {"General", "Mail", "Font", "Marketing"}) {
        hostsim::Reset();
        hostsim::Command(std::string("prefs-missing ") + missing);
        int yieldsWithWindow = 0;
        bool pressedEarly = false;
        onYield_ = [&] {
            if (!FindChild(ClientMdi(), "AOL Child", nullptr, L"Preferences")) return;
            if (++yieldsWithWindow != 30) return;
            pressedEarly = CountEvents(L"pressed icon 3 of Preferences") > 0;
            hostsim::Command("prefs-complete");
        };
        SetMailPreferences();
        onYield_ = nullptr;
        EXPECT_GE(yieldsWithWindow, 30) << missing;
        EXPECT_FALSE(pressedEarly) << missing;
        EXPECT_EQ(SavedTicks(), L"011110") << missing;
    }
}

TEST_F(PreferencesTest, NoPopupEndsWithinTheBoundWithTheCursorBack) {
    hostsim::Command("popup-never 1");
    ASSERT_TRUE(testing_cursor::PlaceCursor(77, 88));
    const long start = ticks_;
    SetMailPreferences();
    EXPECT_LE(ticks_ - start, static_cast<long>(kPopupBoundSeconds * 100) + 1);
    EXPECT_TRUE(testing_cursor::CursorAt(77, 88));
    EXPECT_EQ(CountEvents(L"opened Preferences"), 0);
}

TEST_F(PreferencesTest, ParentalControlsAnswerIsJudgedWithoutLineBreaksAndWithCase) {
    struct Case { const char* answer; bool canSet; };
    const Case cases[] = {
        {"Set Parental Controls\\r\\n", true},
        {"\\nSet Parental Controls\\r", true},
        {"SET PARENTAL CONTROLS\\r\\n", false},
        {"set parental controls", false},
        {"Parental Controls are not available", false},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::Command(std::string("parental-answer ") + c.answer);
        EXPECT_EQ(CanSetParentalControls().value, c.canSet) << c.answer;
        EXPECT_EQ(hostsim::Keywords(),
                  std::vector<std::wstring>{L"aol://4344:1580.prntcon.12263709.564517913"});
        EXPECT_EQ(CountEvents(L"pressed icon 1 of Parental Controls"), 2) << c.answer;
        EXPECT_TRUE(EventComes(L"closed Parental Controls Setup")) << c.answer;
        EXPECT_TRUE(EventComes(L"closed Parental Controls")) << c.answer;
    }
}

TEST_F(PreferencesTest, AnEmptyAnswerKeepsThePressesGoing) {
    hostsim::Command("parental-presses 2 3");  // the answer shows at press 2, its text at 5
    EXPECT_TRUE(CanSetParentalControls().value);
    EXPECT_EQ(CountEvents(L"pressed icon 1 of Parental Controls"), 5);
}

// A modal window open before the check (the user's own) is neither read as its answer
// nor closed: the answer is the window the presses brought.
TEST_F(PreferencesTest, AModalOpenBeforeIsNeitherTheAnswerNorClosed) {
    struct Case { const char* reminder; const char* answer; bool canSet; };
    const Case cases[] = {
        {"Set Parental Controls\\r\\n", "Not for this account", false},
        {"Your mail is waiting", "Set Parental Controls", true},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        hostsim::Command(std::string("modal Reminder \"") + c.reminder + "\"");
        hostsim::Command(std::string("parental-answer ") + c.answer);
        const Result<bool> canSet = CanSetParentalControls();
        EXPECT_TRUE(canSet.Done()) << c.answer;
        EXPECT_EQ(canSet.value, c.canSet) << c.answer;
        EXPECT_EQ(CountEvents(L"pressed icon 1 of Parental Controls"), 2) << c.answer;
        EXPECT_TRUE(EventComes(L"closed Parental Controls Setup")) << c.answer;
        EXPECT_EQ(CountEvents(L"closed Reminder"), 0) << c.answer;
        const auto open = hostsim::Command("modals");
        EXPECT_NE(std::find(open.begin(), open.end(), "Reminder"), open.end()) << c.answer;
    }
}

TEST_F(PreferencesTest, ParentalControlsClosedMeanwhileEndsThePressesFalse) {
    hostsim::Command("parental-presses 1000000");  // nothing would ever answer
    int yields = 0;
    onYield_ = [&] {
        if (++yields == 250) {
            ::PostMessageA(FindChild(ClientMdi(), "AOL Child", nullptr, L"Parental Controls"),
                           WM_CLOSE, 0, 0);
        }
    };
    EXPECT_FALSE(CanSetParentalControls().value);
    EXPECT_GE(CountEvents(L"pressed icon 1 of Parental Controls"), 2);
}

TEST(PreferencesNoClient, WithoutAClientNothingWaits) {
    ASSERT_EQ(ClientFrame(), nullptr);
    int yields = 0;
    SetYield([&] { ++yields; });
    SetMailPreferences();
    EXPECT_FALSE(CanSetParentalControls().value);
    SetYield(nullptr);
    EXPECT_EQ(yields, 0);
}

TEST_F(PreferencesTest, ASlowClientGetsThePreferencesSetWholeAndAHungOneNoneHalfSet) {
    // The client's thread busy inside the press that opens the dialog, each tick and the
    // confirm in turn: slow (1.5 s), all saved; past the hung test (6 s) on the second
    // tick, nothing is confirmed.
    struct Case { const char* busy; const wchar_t* saved; };
    const Case cases[] = {
        {"busy lbuttondown 1 1500", L"011110"}, {"busy setcheck 1 1500", L"011110"},
        {"busy setcheck 2 1500", L"011110"},    {"busy setcheck 3 1500", L"011110"},
        {"busy lbuttondown 2 1500", L"011110"}, {"busy setcheck 2 6000", L"none"},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        ASSERT_EQ(hostsim::Command(c.busy).back(), "ok");
        SetMailPreferences();
        ASSERT_EQ(hostsim::Command("wait-event busy over 20000").back(), "ok") << c.busy;
        hostsim::Settle();
        EXPECT_EQ(SavedTicks(), c.saved) << c.busy;
    }
}
