// End to end, across processes: the real quenwick.exe against hostsim.exe, the
// simulated client as a program of its own, driven through its command channel.
#include "account/account.h"
#include "base/handles.h"
#include "host/host.h"
#include "responder/form1_ids.h"

#include "cursor.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testprogram::Program;

namespace {

const char* kAwayEscaped =
    "Sorry, i am currently away \\r\\nfrom my computer. i will get \\r\\nback to you A.S.A.P. "
    "This will \\r\\nautomatically record your \\r\\nmessage so please leave a message.\\r\\n";

class EndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartClient();
        StartResponder();
    }
    static void TearDownTestSuite() {
        const bool ended = CloseResponder();
        StopClient();
        EXPECT_TRUE(ended) << "quenwick.exe did not end when its window was closed";
    }
    void SetUp() override { ASSERT_TRUE(client->Ok("reset")); }

    static void StartClient() {
        client = new Program();
        ASSERT_TRUE(client->StartClient());
    }
    static void StopClient() {
        client->Command("unhang");
        client->Quit();
        delete client;
        client = nullptr;
    }
    static void StartResponder() {
        responder = new Program();
        ASSERT_TRUE(responder->Start("quenwick.exe"));
        ASSERT_TRUE(client->Ok("wait-responder 30000"));
    }
    // Closes the responder's window; true when the program then ended.
    static bool CloseResponder() {
        client->Command("desk close");
        const bool ended = responder->WaitForExit(20000);
        responder->Kill();
        delete responder;
        responder = nullptr;
        return ended;
    }

    static Program* client;
    static Program* responder;
};

Program* EndToEnd::client = nullptr;
Program* EndToEnd::responder = nullptr;

}  // namespace

TEST_F(EndToEnd, WindowIsTopmostAtTheCornerWithItsCaption) {
    const auto window = client->Command("desk window");
    ASSERT_EQ(window.size(), 4u);
    EXPECT_EQ(window[0], "caption Quenwick - By: Velloran");
    EXPECT_EQ(window[1].rfind("rect 0 0 ", 0), 0u) << window[1];
    EXPECT_EQ(window[3], "topmost yes");
}

TEST_F(EndToEnd, ArrivingMessageIsAnsweredLoggedAndClosed) {
    ASSERT_TRUE(client->Ok("im Bob hello"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(client->Command("sent"), std::vector<std::string>{std::string("Bob\t") + kAwayEscaped});
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(client->Command("desk log"), std::vector<std::string>{"Bob: hello"});
}

TEST_F(EndToEnd, AMessageHoldingTabsIsLoggedWholeAndReadWholeInItsWindow) {
    std::string longText;
    while (longText.size() < 3000) longText += "and more ";
    ASSERT_TRUE(client->Ok("im Tess \"see\\tthis\\tnow " + longText + "\""));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    const auto log = client->Command("desk log");  // the lines of the tests before too
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("Tess: see\\tthis\\tnow and more", 0), 0u) << log.back();
    EXPECT_EQ(log.back().size(), 1000u + 6u + 2u);  // cut and marked; each tab escaped in two
    const auto read = client->Command("desk read " + std::to_string(log.size()));
    ASSERT_EQ(read.size(), 2u) << (read.empty() ? "" : read[0]);
    EXPECT_EQ(read[0], "caption Message from Tess");
    const std::string tail = "\\r\\n\\r\\nsee\\tthis\\tnow " + longText;
    ASSERT_GE(read[1].size(), tail.size());
    EXPECT_EQ(read[1].substr(read[1].size() - tail.size()), tail);
    EXPECT_EQ(read[1].rfind("text From: Tess\\r\\nReceived: ", 0), 0u);
}

TEST_F(EndToEnd, IgnoredNameGetsTheIgnoreMessageAndNoLogLine) {
    const std::size_t logged = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("desk ignore Carol"));
    ASSERT_TRUE(client->Ok("desk ignore-message \"not now, Carol\""));
    ASSERT_TRUE(client->Ok("im Carol hi"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(client->Command("sent"), std::vector<std::string>{"Carol\tnot now, Carol"});
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(client->Command("desk log").size(), logged);
    ASSERT_TRUE(client->Ok("desk ignore \"Person you want to ignore.\""));
}

TEST_F(EndToEnd, AfterStopNothingIsAnsweredAfterStartItIs) {
    ASSERT_TRUE(client->Ok("desk press Stop"));
    ASSERT_TRUE(client->Ok("im Dave \"are you there?\""));
    // Stopped: a second and a half (fifteen ticks) passes with nothing sent.
    EXPECT_FALSE(client->Ok("wait-sent 1 1500"));
    EXPECT_EQ(client->Command("ims"), std::vector<std::string>{"1"});
    ASSERT_TRUE(client->Ok("desk press Start"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    const auto sent = client->Command("sent");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("Dave\t", 0), 0u);
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    const auto log = client->Command("desk log");
    EXPECT_EQ(log.back(), "Dave: are you there?");
}

// ---- The toolbar's popups across processes: the keys posted to hostsim.exe's popup
// menu reach its entries, as on Windows. (Its menu bar cannot be driven from here under
// Wine, which does not share menus between processes; the menu tests run in-process.)

namespace {

// Each yield lets hostsim.exe run and moves the injected clock 10 ms.
class InjectedTime {
public:
    InjectedTime() {
        quenwick::SetClock([this] { return static_cast<double>(ticks_) / 100.0; });
        quenwick::SetYield([this] { ::Sleep(1); ++ticks_; });
    }
    ~InjectedTime() {
        quenwick::SetYield(nullptr);
        quenwick::SetClock(nullptr);
    }
private:
    long ticks_ = 100000;
};

// Whether the client logs the event within a few seconds (its choice is run after the
// popup has closed, on its own time).
bool ClientLogs(Program* client, const std::string& event) {
    for (int i = 0; i < 250; ++i) {
        for (const std::string& e : client->Command("events")) {
            if (e == event) return true;
        }
        ::Sleep(20);
    }
    return false;
}

// The names the client sent to, in order (hostile client tests below).
std::vector<std::string> SentNames(const std::vector<std::string>& sent) {
    std::vector<std::string> names;
    for (const std::string& line : sent) names.push_back(line.substr(0, line.find('\t')));
    return names;
}

}  // namespace

TEST_F(EndToEnd, PopupKeysReachTheClientsEntriesAcrossProcesses) {
    struct Case { quenwick::Outcome (*pick)(); const char* entry; };
    const Case cases[] = {
        {quenwick::ToolbarPopupDown5, "Log Manager"},
        {quenwick::ToolbarPopupDown4, "Offline Mail"},
        {quenwick::ToolbarPopupUpRight, "Open File"},
        {quenwick::ToolbarPopupDown2, "Favorite Places"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(client->Ok("reset"));
        ASSERT_TRUE(testing_cursor::PlaceCursor(222, 111));
        {
            InjectedTime time;
            c.pick();
        }
        EXPECT_TRUE(testing_cursor::CursorAt(222, 111)) << c.entry;
        EXPECT_TRUE(ClientLogs(client, std::string("popup chose ") + c.entry)) << c.entry;
    }
}

TEST_F(EndToEnd, MailPreferencesAreSetAcrossProcesses) {
    ASSERT_TRUE(client->Ok("mail-prefs-boxes 101010"));
    {
        InjectedTime time;
        quenwick::SetMailPreferences();
    }
    EXPECT_TRUE(ClientLogs(client, "mail preferences saved 011010"));
    EXPECT_TRUE(ClientLogs(client, "closed Preferences"));
}

// ---- A client that hangs, vanishes, races or refuses -------------------------------------

TEST_F(EndToEnd, HungClientLeavesTheWindowWorkingAndClosable) {
    // The client's thread stops handling messages in the middle of a cycle, for far
    // longer than the wait below: the responder still answers its own messages, and
    // closing its window ends it while the client is still hung.
    ASSERT_TRUE(client->Ok("hang conversation-read 60000"));
    ASSERT_TRUE(client->Ok("im Hal hello"));
    ASSERT_TRUE(client->Ok("wait-hung 30000"));
    HWND form = ::FindWindowA(quenwick::kForm1Class, nullptr);
    ASSERT_NE(form, nullptr);
    DWORD_PTR result = 0;
    EXPECT_NE(::SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result), 0)
        << "the responder's window stopped handling messages";
    EXPECT_TRUE(CloseResponder()) << "the responder did not close while the client hung";
    ASSERT_TRUE(client->Ok("unhang"));
    StartResponder();
    // Hal's message, never answered, is answered by the new responder.
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Hal"});
}

TEST_F(EndToEnd, HangsAtEachPointCostOneMessageNothing) {
    // After a hang at any point of a cycle, each message still gets one reply and one
    // log line, to its sender.
    const char* points[] = {"conversation-read", "keyword-box", "send-click"};
    for (const char* point : points) {
        ASSERT_TRUE(client->Ok("reset"));
        const auto before = client->Command("desk log").size();
        ASSERT_TRUE(client->Ok(std::string("hang ") + point + " 3000"));
        ASSERT_TRUE(client->Ok("im Hank hello"));
        ASSERT_TRUE(client->Ok("wait-event hang over 30000")) << point;
        ASSERT_TRUE(client->Ok("wait-sent 1 30000")) << point;
        ASSERT_TRUE(client->Ok("wait-ims 0 30000")) << point;
        EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Hank"}) << point;
        const auto log = client->Command("desk log");
        ASSERT_EQ(log.size(), before + 1) << point;
        EXPECT_EQ(log.back(), "Hank: hello") << point;
    }
}

TEST_F(EndToEnd, ClientThatVanishesAndComesBackIsAnsweredAgain) {
    // The client goes away while a cycle waits for a Send Instant Message window that
    // never opens; the client that comes back has its messages answered.
    ASSERT_TRUE(client->Ok("send-window-delay -1"));
    ASSERT_TRUE(client->Ok("im Vic hello"));
    ASSERT_TRUE(client->Ok("wait-event keyword aol://9293:Vic 30000"));
    ASSERT_TRUE(client->Ok("vanish 500"));
    ASSERT_TRUE(client->Ok("wait-event came back 30000"));
    ASSERT_TRUE(client->Ok("send-window-delay 0"));
    ASSERT_TRUE(client->Ok("im Val hi"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Val"});
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
}

TEST_F(EndToEnd, ClientProgramRestartedIsAnsweredAgain) {
    ASSERT_TRUE(client->Ok("send-window-delay -1"));
    ASSERT_TRUE(client->Ok("im Rob hello"));
    ASSERT_TRUE(client->Ok("wait-event keyword aol://9293:Rob 30000"));
    StopClient();
    StartClient();
    ASSERT_TRUE(client->Ok("im Rae hi"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Rae"});
    EXPECT_EQ(client->Command("desk log").back(), "Rae: hi");
}

TEST_F(EndToEnd, LostKeywordThenStopAndStartAnswersOnce) {
    // The link is typed but the window never opens (a keyword lost); Stop ends the
    // cycle that waits, and after Start the message is answered once, logged once.
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("send-window-delay -1"));
    ASSERT_TRUE(client->Ok("im Lou hello"));
    ASSERT_TRUE(client->Ok("wait-event keyword aol://9293:Lou 30000"));
    ASSERT_TRUE(client->Ok("send-window-delay 0"));
    ASSERT_TRUE(client->Ok("desk press Stop"));
    ASSERT_TRUE(client->Ok("desk press Start"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Lou"});
    const auto log = client->Command("desk log");
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back(), "Lou: hello");
}

TEST_F(EndToEnd, MessageArrivingDuringAReadDoesNotMixUpSenders) {
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("race-im Mel second"));
    ASSERT_TRUE(client->Ok("im Mia first"));
    ASSERT_TRUE(client->Ok("wait-sent 2 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    ASSERT_TRUE(client->Ok("wait-event race 1000"));  // the race did happen
    EXPECT_EQ(SentNames(client->Command("sent")), (std::vector<std::string>{"Mia", "Mel"}));
    auto log = client->Command("desk log");
    log.erase(log.begin(), log.begin() + static_cast<long>(before));
    EXPECT_EQ(log, (std::vector<std::string>{"Mia: first", "Mel: second"}));
}

TEST_F(EndToEnd, HugeAndShiftingTextsAreLoggedCutAndStillAnswered) {
    const auto before = client->Command("desk log").size();
    // Huge messages; then texts that grow or shrink between their length and their copy.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(client->Ok("huge-im Bob" + std::to_string(i) + " 1500000"));
    ASSERT_TRUE(client->Ok("wait-sent 3 60000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 60000"));
    ASSERT_TRUE(client->Ok("text-shifts 5000"));
    ASSERT_TRUE(client->Ok("im Ann \"grows under the read\""));
    ASSERT_TRUE(client->Ok("wait-sent 4 30000"));
    ASSERT_TRUE(client->Ok("text-shifts -1"));
    ASSERT_TRUE(client->Ok("im Cid \"shrinks under the read\""));
    ASSERT_TRUE(client->Ok("wait-sent 5 30000"));
    ASSERT_TRUE(client->Ok("im Dee hello"));
    ASSERT_TRUE(client->Ok("wait-sent 6 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")),
              (std::vector<std::string>{"Bob0", "Bob1", "Bob2", "Ann", "Cid", "Dee"}));
    const auto log = client->Command("desk log");
    ASSERT_EQ(log.size(), before + 6);
    for (int i = 0; i < 3; ++i) {
        const std::string& line = log[before + static_cast<std::size_t>(i)];
        EXPECT_EQ(line.size(), 1000u + 6u) << "a huge message is cut, and the cut marked";
        EXPECT_EQ(line.rfind("Bob" + std::to_string(i) + ": huge huge", 0), 0u);
        EXPECT_EQ(line.substr(line.size() - 6), " [...]");
    }
    EXPECT_EQ(log[before + 3].rfind("Ann: ", 0), 0u);
    EXPECT_EQ(log[before + 4].rfind("Cid: ", 0), 0u);
    EXPECT_EQ(log.back(), "Dee: hello") << "reads still work after the huge texts";
}

TEST_F(EndToEnd, WindowThatRefusesToCloseIsAnsweredOnce) {
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("stubborn-im Ray hi"));
    ASSERT_TRUE(client->Ok("wait-event refused to close 30000"));
    ASSERT_TRUE(client->Ok("im Amy hey"));
    ASSERT_TRUE(client->Ok("wait-sent 2 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 1 30000"));
    ASSERT_TRUE(client->Ok("im Cy yo"));
    ASSERT_TRUE(client->Ok("wait-sent 3 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 1 30000"));  // Ray's, which stays
    EXPECT_EQ(SentNames(client->Command("sent")), (std::vector<std::string>{"Ray", "Amy", "Cy"}));
    auto log = client->Command("desk log");
    log.erase(log.begin(), log.begin() + static_cast<long>(before));
    EXPECT_EQ(log, (std::vector<std::string>{"Ray: hi", "Amy: hey", "Cy: yo"}));
}

TEST_F(EndToEnd, BacklogIsAnsweredOldestFirst) {
    ASSERT_TRUE(client->Ok("desk press Stop"));
    const std::vector<std::string> names = {"Ann", "Bob", "Cid", "Dee", "Eve"};
    for (const std::string& name : names) ASSERT_TRUE(client->Ok("im " + name + " waiting"));
    ASSERT_TRUE(client->Ok("desk press Start"));
    // While they are answered more arrive; they come after the ones already waiting.
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    ASSERT_TRUE(client->Ok("im Fay later"));
    ASSERT_TRUE(client->Ok("im Gus later"));
    ASSERT_TRUE(client->Ok("wait-sent 7 60000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")),
              (std::vector<std::string>{"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus"}));
}

TEST_F(EndToEnd, NameOutsideTheCodePageIsLoggedNotAnswered) {
    // "\u015Cam" through the code page with best fit is "Sam", another member.
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("im \xC5\x9C" "am hello"));
    ASSERT_TRUE(client->Ok("wait-log " + std::to_string(before + 1) + " 30000"));
    ASSERT_TRUE(client->Ok("im Sam hi"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 1 30000"));  // the window left for the user
    EXPECT_EQ(SentNames(client->Command("sent")), std::vector<std::string>{"Sam"});
    EXPECT_EQ(client->Command("keywords"), std::vector<std::string>{"aol://9293:Sam"});
    const auto log = client->Command("desk log");
    ASSERT_EQ(log.size(), before + 2);
    EXPECT_EQ(log[before], "?am: hello  [not answered: the name does not fit the code page]");
    EXPECT_EQ(log[before + 1], "Sam: hi");
}

// ---- Windows the client builds over many messages ------------------------------------
// The client shows a window with its caption first and makes its controls one by one
// (build-step), as a real client busy with the network does: nothing is pressed or typed
// into until the control the operation touches is there, at its place.

namespace {

// The client's events that start with the text, in order.
std::vector<std::string> EventsStartingWith(Program* client, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& e : client->Command("events")) {
        if (e.rfind(prefix, 0) == 0) found.push_back(e);
    }
    return found;
}

int ToolbarIcons() {
    HWND toolbar = quenwick::FindChild(quenwick::FindChild(quenwick::ClientFrame(), "AOL Toolbar"),
                                       "_AOL_Toolbar");
    int n = 0;
    for (HWND icon = quenwick::FindChild(toolbar, "_AOL_Icon"); icon;
         icon = quenwick::FindChild(toolbar, "_AOL_Icon", icon)) {
        ++n;
    }
    return n;
}

}  // namespace

TEST_F(EndToEnd, LateSendWindowBuiltControlByControlGetsOneReplyOnItsNinthIcon) {
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("send-window-delay 1500"));
    ASSERT_TRUE(client->Ok("build-step 150"));
    ASSERT_TRUE(client->Ok("im Lee hello"));
    ASSERT_TRUE(client->Ok("wait-sent 1 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(client->Command("sent"), std::vector<std::string>{std::string("Lee\t") + kAwayEscaped});
    EXPECT_EQ(EventsStartingWith(client, "pressed icon "),
              std::vector<std::string>{"pressed icon 9 of Send Instant Message"});
    const auto log = client->Command("desk log");
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back(), "Lee: hello");
}

TEST_F(EndToEnd, ToolbarBuiltIconByIconHasItsTenthIconPressed) {
    ASSERT_TRUE(client->Ok("profile Bob \"likes tea\""));
    ASSERT_TRUE(client->Ok("build-step 200"));
    ASSERT_TRUE(client->Ok("vanish 0"));
    ASSERT_TRUE(client->Ok("wait-event came back 30000"));
    // Caught with five to eight of its twelve icons, where ten look-ups in a row that
    // wrap would give the fourth to the first.
    for (int i = 0; i < 2000 && ToolbarIcons() < 5; ++i) ::Sleep(1);
    ASSERT_GE(ToolbarIcons(), 5);
    ASSERT_LE(ToolbarIcons(), 8);
    EXPECT_EQ(quenwick::MemberProfile(L"Bob").value, L"likes tea");
    EXPECT_EQ(EventsStartingWith(client, "pressed toolbar icon"),
              std::vector<std::string>{"pressed toolbar icon 10"});
}

TEST_F(EndToEnd, MailPreferencesBuiltControlByControlAreSet) {
    ASSERT_TRUE(client->Ok("mail-prefs-boxes 101010"));
    ASSERT_TRUE(client->Ok("build-step 150"));
    {
        InjectedTime time;
        quenwick::SetMailPreferences();
    }
    EXPECT_TRUE(ClientLogs(client, "mail preferences saved 011010"));
    EXPECT_TRUE(ClientLogs(client, "closed Preferences"));
    const auto presses = EventsStartingWith(client, "pressed icon ");
    ASSERT_FALSE(presses.empty());
    for (const std::string& press : presses) {
        EXPECT_TRUE(press == "pressed icon 3 of Preferences" ||
                    press == "pressed icon 1 of Mail Preferences") << press;
    }
}

// ---- Every message recorded, and another answering machine --------------------------------

TEST_F(EndToEnd, LinesArrivingBeforeTheReadAndBeforeTheCloseAreEachRecordedOnce) {
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("desk press Stop"));
    ASSERT_TRUE(client->Ok("im Ann one"));
    ASSERT_TRUE(client->Ok("im Ann two"));
    ASSERT_TRUE(client->Ok("im Bob one"));
    ASSERT_TRUE(client->Ok("im Bob two"));
    ASSERT_TRUE(client->Ok("im Bob three"));
    // Cid writes again as the reply to his first message goes.
    ASSERT_TRUE(client->Ok("auto-answer Cid 0 \"one more\""));
    ASSERT_TRUE(client->Ok("im Cid first"));
    ASSERT_TRUE(client->Ok("desk press Start"));
    ASSERT_TRUE(client->Ok("wait-sent 3 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_EQ(SentNames(client->Command("sent")), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    auto log = client->Command("desk log");
    log.erase(log.begin(), log.begin() + static_cast<long>(before));
    EXPECT_EQ(log, (std::vector<std::string>{"Ann: one", "Ann: two", "Bob: one", "Bob: two",
                                             "Bob: three", "Cid: first", "Cid: one more"}));
}

TEST_F(EndToEnd, AnotherAnsweringMachineIsAnsweredFiveTimesAndNoMore) {
    const auto before = client->Command("desk log").size();
    ASSERT_TRUE(client->Ok("auto-answer Bot 200 \"I am away too\""));
    ASSERT_TRUE(client->Ok("im Bot hello"));
    ASSERT_TRUE(client->Ok("wait-sent 5 60000"));
    ASSERT_TRUE(client->Ok("wait-log " + std::to_string(before + 6) + " 30000"));
    ASSERT_TRUE(client->Ok("wait-ims 0 30000"));
    EXPECT_FALSE(client->Ok("wait-sent 6 2000")) << "the loop went on";
    auto log = client->Command("desk log");
    log.erase(log.begin(), log.begin() + static_cast<long>(before));
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "Bot: hello");
    EXPECT_EQ(log[4], "Bot: I am away too");
    EXPECT_EQ(log[5], "Bot: I am away too (not answered: answered 5 times in a minute)");
}
