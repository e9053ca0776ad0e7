// Only the windows an operation opened: for each operation that opens a window of the
// client's (by a link, an icon, a popup, a double-click), the user has a window of that
// caption open before the call, with a half-written text in it. The operation's answer
// comes from the window it opened; the user's stays open, untouched, its text whole.
#include "account/account.h"
#include "chat/chat.h"
#include "im/im.h"
#include "mail/mail.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace quenwick;

namespace {

using testclient::CountEvents;
using testclient::HasEvent;

class OwnWindowsTest : public testclient::SimulatedClientTest {};

// The user's window, and a control of it with the text the user left there.
struct UsersWindow {
    HWND window = nullptr;
    HWND control = nullptr;
    std::wstring text;
    bool reusedByTheClient = false;  // the client shows its own later answer in it
};

// The user opens a window of the client's the way the operation would, and waits for it.
HWND Opened(const std::function<void()>& open, const std::function<HWND()>& find) {
    open();
    HWND window = nullptr;
    testclient::Eventually([&] {
        testclient::Pump();
        return (window = find()) != nullptr;
    });
    return window;
}

// ... and types into one of its controls.
UsersWindow Typed(HWND window, HWND control, const std::wstring& text) {
    if (control) SetControlText(control, text);
    return {window, control, text};
}

TEST_F(OwnWindowsTest, TheUsersOwnWindowIsNeverTypedIntoPressedReadOrClosed) {
    struct Case {
        const char* name;
        std::function<UsersWindow()> userOpens;
        std::function<void()> call;  // checks its answer
    };
    const Case cases[] = {
        {"SendInstantMessage",
         [] {
             HWND w = Opened([] { OpenKeyword(L"aol://9293:Carol"); },
                             [] { return NthChildOrNone(Child(L"Send Instant Message"), "_AOL_Icon", 10)
                                             ? Child(L"Send Instant Message") : nullptr; });
             return Typed(w, FindChild(w, "RICHCNTL"), L"half a thought for Carol");
         },
         [] {
             EXPECT_TRUE(SendInstantMessage(L"Bob", L"back soon"));
             ASSERT_EQ(hostsim::SentMessages().size(), 1u);
             EXPECT_EQ(hostsim::SentMessages()[0].to, L"Bob");
             EXPECT_EQ(hostsim::SentMessages()[0].text, L"back soon");
         }},
        {"IsOnline",
         [] {
             HWND w = Opened([] { OpenKeyword(L"aol://9293:Carol"); },
                             [] { return NthChildOrNone(Child(L"Send Instant Message"), "_AOL_Icon", 10)
                                             ? Child(L"Send Instant Message") : nullptr; });
             return Typed(w, FindChild(w, "RICHCNTL"), L"half a thought for Carol");
         },
         [] {
             hostsim::SetUnreachable(L"Carol", true);  // the user's window would answer "no"
             const Result<bool> online = IsOnline(L"Bob");
             EXPECT_TRUE(online.Done());
             EXPECT_TRUE(online.value);
             EXPECT_TRUE(HasEvent(L"asked whether Bob is online"));
             EXPECT_FALSE(HasEvent(L"asked whether Carol is online"));
         }},
        {"MemberProfile",
         [] {
             Run("profile Ann Ann's own words");
             Run("profile Bob Bob likes chess");
             Opened([] { ChooseToolbarPopup(10, {VK_UP, VK_UP, VK_RETURN}); },
                    [] { return FindChild(Child(L"Get a Member's Profile"), "_AOL_Icon"); });
             HWND asking = Child(L"Get a Member's Profile");
             SetControlText(FindChild(asking, "_AOL_Edit"), L"Ann");
             // The user asked for Ann's: her Member Profile is open, and the window the
             // user asked in, with her name in it.
             HWND anns = Opened([asking] { ClickControl(FindChild(asking, "_AOL_Icon")); },
                                [] { return Child(L"Member Profile"); });
             testclient::Eventually([anns] { return !ControlText(FindChild(anns, "_AOL_View")).value.empty(); });
             HWND view = FindChild(anns, "_AOL_View");
             return UsersWindow{anns, view, ControlText(view).value};
         },
         [] {
             HWND asking = Child(L"Get a Member's Profile");
             const Result<std::wstring> profile = MemberProfile(L"Bob");
             EXPECT_TRUE(profile.Done());
             EXPECT_EQ(profile.value, L"Bob likes chess");
             // The window the user asked in is still open, Ann's name in it.
             EXPECT_TRUE(WindowExists(asking));
             EXPECT_EQ(ControlText(FindChild(asking, "_AOL_Edit")).value, L"Ann");
         }},
        {"IgnoreMemberByIndex",
         [] {
             Run("chat-room Lobby");
             Run("chat-members Ann Bob");
             HWND list = FindChild(FindChatRoom().value, "_AOL_Listbox");
             HWND w = Opened(
                 [list] {
                     SendToClient(list, LB_SETCURSEL, 0, 0);
                     PostDoubleClick(list);
                 },
                 [] { return FindMemberWindow().value; });
             return UsersWindow{w, FindChild(w, "_AOL_Checkbox"), L""};
         },
         [] {
             EXPECT_TRUE(IgnoreMemberByIndex(1));
             EXPECT_TRUE(testclient::Eventually([] {
                 return HasEvent(L"closed member window Bob, ignore box ticked");
             }));
             EXPECT_FALSE(HasEvent(L"closed member window Ann, ignore box ticked"));
             EXPECT_FALSE(HasEvent(L"closed member window Ann, ignore box not ticked"));
         }},
        {"SetMailPreferences",
         [] {
             HWND w = Opened([] { ChooseToolbarPopup(6, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); },
                             [] { return NthChildOrNone(Child(L"Preferences"), "_AOL_Icon", 3)
                                             ? Child(L"Preferences") : nullptr; });
             return UsersWindow{w, nullptr, L""};
         },
         [] {
             // The client keeps one Preferences: with the user's open, nothing is done.
             const Outcome set = SetMailPreferences();
             ASSERT_FALSE(set);
             EXPECT_EQ(set.Reason(), NotDone::Step);
             EXPECT_NE(set.Sentence().find(L"open already"), std::wstring::npos);
             EXPECT_EQ(CountEvents(L"pressed icon 3 of Preferences"), 0);
             EXPECT_EQ(CountEvents(L"closed Preferences"), 0);
         }},
        {"CanSetParentalControls",
         [] {
             Opened([] { OpenKeyword(L"aol://4344:1580.prntcon.12263709.564517913"); },
                    [] { return FindChild(Child(L"Parental Controls"), "_AOL_Icon"); });
             return UsersWindow{Child(L"Parental Controls"), nullptr, L""};
         },
         [] {
             const Result<bool> canSet = CanSetParentalControls();
             EXPECT_TRUE(canSet.Done());
             EXPECT_TRUE(canSet.value);
             EXPECT_TRUE(testclient::Eventually([] { return CountEvents(L"closed Parental Controls") == 1; }));
         }},
        {"SendMail",
         [] {
             HWND w = Opened([] { Click(ToolbarIcon(2), Delivery::Posted); },
                             [] { return NthChildOrNone(Child(L"Write Mail"), "_AOL_Icon", 14)
                                             ? Child(L"Write Mail") : nullptr; });
             return Typed(w, FindChild(w, "RICHCNTL"), L"Dear Dana, half a letter");
         },
         [] {
             EXPECT_TRUE(SendMail(L"Bob", L"Hello", L"a whole mail"));
             EXPECT_TRUE(testclient::Eventually([] { return !hostsim::SentMails().empty(); }));
             ASSERT_EQ(hostsim::SentMails().size(), 1u);
             EXPECT_EQ(hostsim::SentMails()[0].to, L"Bob");
         }},
        {"ForwardMail",
         [] {
             HWND w = Opened([] { Click(ToolbarIcon(2), Delivery::Posted); },
                             [] { return NthChildOrNone(Child(L"Write Mail"), "_AOL_Icon", 14)
                                             ? Child(L"Write Mail") : nullptr; });
             hostsim::OpenMailToRead(L"Ann", L"Lunch", L"see you at noon");
             return Typed(w, FindChild(w, "RICHCNTL"), L"Dear Dana, half a letter");
         },
         [] {
             EXPECT_TRUE(ForwardMail(L"Bob", L"fyi", false));
             const auto mails = hostsim::SentMails();
             ASSERT_EQ(mails.size(), 1u);
             EXPECT_TRUE(mails[0].forwarded);
             EXPECT_EQ(mails[0].to, L"Bob");
         }},
        {"ScreenNameExists",
         [] {
             // An earlier mail's error window, which lists the very name checked.
             // (The simulated client shows a later error in the window it has open.)
             HWND w = hostsim::OpenMailErrorWindow(L"Mail could not be sent\r\nto:\r\nBob - not a member");
             return UsersWindow{w, FindChild(w, "_AOL_View"), L"", true};
         },
         [] {
             const Result<bool> exists = ScreenNameExists(L"Bob");
             EXPECT_TRUE(exists.Done());
             EXPECT_TRUE(exists.value);  // the check's own error window lists "*" alone
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostsim::Reset();
        const UsersWindow users = c.userOpens();
        ASSERT_NE(users.window, nullptr);
        c.call();
        hostsim::Settle();
        testclient::Pump();
        if (users.reusedByTheClient) continue;
        EXPECT_TRUE(WindowExists(users.window));
        if (users.control && !users.text.empty()) {
            EXPECT_EQ(ControlText(users.control).value, users.text);
        }
        if (users.control && users.text.empty()) {  // the member window's ignore box
            EXPECT_EQ(SendToClient(users.control, BM_GETCHECK, 0, 0).value, 0);
        }
    }
}

}  // namespace
