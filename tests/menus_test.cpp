// The client's menu bar and the third toolbar icon's popup choices, against the
// simulated client on a thread of this process (menus are not shared between processes
// under Wine; the popup keys across processes are in the end-to-end tests).
#include "host/host.h"
#include "sim/sim.h"

#include "cursor.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quenwick;

namespace {

class MenusTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        // Each yield lets the client's thread run and moves the clock a millisecond.
        SetClock([this] { return clock_; });
        SetYield([this] {
            ++yields_;
            ::Sleep(1);
            clock_ += step_;
        });
    }
    double clock_ = 1000.0;
    double step_ = 0.001;  // seconds a yield takes by the clock
    int yields_ = 0;
};

// The commands the frame received, in order.
std::vector<std::wstring> Commands() {
    std::vector<std::wstring> out;
    for (const auto& e : hostsim::Events()) {
        if (e.rfind(L"command ", 0) == 0) out.push_back(e.substr(8));
    }
    return out;
}

std::vector<std::wstring> Chosen() {
    std::vector<std::wstring> out;
    for (const auto& e : hostsim::Events()) {
        if (e.rfind(L"popup chose ", 0) == 0) out.push_back(e.substr(12));
    }
    return out;
}

}  // namespace

// The bar (commands are 100 × (menu + 1) + item + 1):
//   &File:    &New\tCtrl+N  &Open...\tCtrl+O  &Save\tCtrl+S  Save &As...  -  E&xit
//   &Edit:    &Undo\tCtrl+Z  Cu&t\tCtrl+X  &Copy\tCtrl+C  &Paste\tCtrl+V
//   &Members: &Preferences  Member &Directory  Get a Member's &Profile\tCtrl+G
//   &Window:  &Cascade  &Tile  Preferences
TEST_F(MenusTest, RunMenuItemByTextRunsTheFirstItemThatHoldsTheText) {
    struct Case { const wchar_t* text; const wchar_t* command; };  // nullptr: none runs
    const Case cases[] = {
        {L"PREFERENCES", L"301"},  // &Preferences in Members, before Window's Preferences
        {L"&preferences", L"301"},
        {L"", L"101"},             // the empty text: the first item of the first menu
        {L"save", L"103"},         // the earlier of two in one menu
        {L"ctrl+c", L"203"},       // shortcut texts are part of the item's text
        {L"\tctrl+v", L"204"},
        {L"Exit", nullptr},        // E&xit: the mark splits the letters
        {L"e&xit", L"106"},
        {L"Nothing like it", nullptr},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        RunMenuItemByText(c.text);
        const auto commands = Commands();
        if (!c.command) {
            EXPECT_TRUE(commands.empty()) << "text " << quenwick::ToUtf8(c.text);
        } else {
            EXPECT_EQ(commands, std::vector<std::wstring>{c.command}) << "text " << quenwick::ToUtf8(c.text);
        }
    }
}

TEST_F(MenusTest, RunMenuItemByTextFindsAPlainItemAndSearchesOnlyTheBarsMenus) {
    hostsim::Command("menu-bar \"&File=&Open|Close\" \"&Members=Preferences|&Preferences\"");
    RunMenuItemByText(L"PREFERENCES");
    EXPECT_EQ(Commands(), std::vector<std::wstring>{L"201"});  // Preferences, without a mark
    hostsim::Reset();
    hostsim::Command("menu-bar");  // a bar without menus
    RunMenuItemByText(L"");
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenusTest, RunMenuItemSendsTheCommandAtThosePositions) {
    struct Case { int menu, item; const wchar_t* command; };
    const Case cases[] = {{0, 0, L"101"}, {1, 2, L"203"}, {3, 2, L"403"}, {0, 5, L"106"}};
    for (const Case& c : cases) {
        hostsim::Reset();
        RunMenuItem(c.menu, c.item);
        EXPECT_EQ(Commands(), std::vector<std::wstring>{c.command}) << c.menu << "," << c.item;
    }
    // A separator holds no command: the identifier the system gives for it is sent.
    hostsim::Reset();
    RunMenuItem(0, 4);
    EXPECT_EQ(Commands(), std::vector<std::wstring>{L"0"});
}

TEST(MenusNoClient, MenuCommandsWithoutAClientDoNothing) {
    ASSERT_EQ(ClientFrame(), nullptr);
    RunMenuItem(0, 0);
    RunMenuItemByText(L"");
}

// The third icon's popup: Download Manager, Favorite Places, Personal Filing Cabinet,
// Offline Mail, Log Manager, My Files (> Open File, Saved Files).
TEST_F(MenusTest, EachPickersKeysReachItsEntryAndTheCursorIsBack) {
    struct Case { Outcome (*pick)(); const wchar_t* entry; };
    const Case cases[] = {
        {ToolbarPopupDown5, L"Log Manager"},
        {ToolbarPopupDown4, L"Offline Mail"},
        {ToolbarPopupUpRight, L"Open File"},
        {ToolbarPopupDown2, L"Favorite Places"},
    };
    for (const Case& c : cases) {
        hostsim::Reset();
        ASSERT_TRUE(testing_cursor::PlaceCursor(321, 123));
        c.pick();
        EXPECT_TRUE(testing_cursor::CursorAt(321, 123)) << quenwick::ToUtf8(c.entry);
        // The choice is made on the client's thread once the popup has closed.
        for (int i = 0; i < 2000 && Chosen().empty(); ++i) ::Sleep(1);
        EXPECT_EQ(Chosen(), std::vector<std::wstring>{c.entry});
    }
}

TEST_F(MenusTest, APickerWhosePopupNeverShowsReturnsWithinItsBoundCursorBack) {
    hostsim::Command("popup-never 1");
    step_ = 0.1;
    for (Outcome (*pick)() : {ToolbarPopupDown5, ToolbarPopupDown4, ToolbarPopupUpRight,
                           ToolbarPopupDown2}) {
        ASSERT_TRUE(testing_cursor::PlaceCursor(50, 60));
        const double start = clock_;
        pick();
        EXPECT_LE(clock_ - start, kPopupBoundSeconds + 0.01);
        EXPECT_TRUE(testing_cursor::CursorAt(50, 60));
    }
    EXPECT_TRUE(Chosen().empty());
}
