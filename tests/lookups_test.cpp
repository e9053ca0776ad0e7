// A script's toolkit against the simulated client on a thread of this process: the
// look-ups over the client's windows, the lists as lists beside the list-filling
// operations on the same mailbox and room, and a trace of one operation of each family
// through the DLL's exports, held to what the client logged.
#define CloseWindow User32CloseWindow
#include <windows.h>
#undef CloseWindow
#define QUENWICK_CLOSEWINDOW
#include "quenwick.h"

#include "chat/chat.h"
#include "host/host.h"
#include "mail/mail.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quenwick::ChildWindow;
using quenwick::ClientFrame;
using quenwick::ClientMdi;
using quenwick::NotDone;
using quenwick::Outcome;
using quenwick::Result;

class LookupsTest : public testclient::SimulatedClientTest {};

TEST_F(LookupsTest, WindowsAreFoundByClassCaptionAndPlace) {
    Run("chat-room Lobby");
    Run("chat-room Lobby Two");
    const HWND frame = ClientFrame(), mdi = ClientMdi();
    const HWND second = Child(L"Lobby Two"), first = Child(L"Lobby");
    ASSERT_TRUE(frame && mdi && first && second);
    struct Case {
        HWND parent;
        const wchar_t* className;
        const wchar_t* caption;
        HWND after;
        HWND expected;
    } cases[] = {
        {nullptr, L"AOL Frame25", L"", nullptr, frame},      // parent 0: the client's top-level windows
        {nullptr, L"aol frame25", L"", nullptr, frame},      // a class as the system matches it
        {nullptr, L"AOL Child", L"", nullptr, nullptr},      // no top-level window of that class
        {frame, L"MDIClient", L"", nullptr, mdi},
        {mdi, L"AOL Child", L"Lobby", nullptr, first},       // the caption exactly
        {mdi, L"AOL Child", L"lobby", nullptr, nullptr},     // ... case and all
        {mdi, L"AOL Child", L"*Two", nullptr, second},       // a caption that holds the rest
        {mdi, L"", L"*Lobby", nullptr, second},              // any class; the newest child is first
        {mdi, L"", L"*Lobby", second, first},                // after a given child
        {mdi, L"", L"*Lobby", first, nullptr},
    };
    for (const Case& c : cases) {
        const Result<HWND> found = quenwick::FindClientWindow(c.parent, c.className, c.caption, c.after);
        ASSERT_TRUE(found.Done()) << found.outcome.Sentence();
        EXPECT_EQ(found.value, c.expected) << c.className << " " << c.caption;
    }
    const Result<HWND> gone = quenwick::FindClientWindow(reinterpret_cast<HWND>(0x4321), L"", L"", nullptr);
    EXPECT_EQ(gone.outcome.Reason(), NotDone::ClientGone);
}

TEST_F(LookupsTest, AWindowsChildrenAreListedInChildOrder) {
    Run("chat-room Lobby");
    const Result<std::vector<ChildWindow>> children = quenwick::ClientWindowChildren(Child(L"Lobby"));
    ASSERT_TRUE(children.Done());
    std::vector<std::wstring> classes;
    for (const ChildWindow& child : children.value) {
        classes.push_back(child.className);
        EXPECT_EQ(::GetParent(child.window), Child(L"Lobby"));
        EXPECT_TRUE(child.visible);
    }
    EXPECT_EQ(classes, (std::vector<std::wstring>{L"RICHCNTL", L"RICHCNTL", L"_AOL_Listbox", L"_AOL_Static", L"_AOL_Icon"}));
    EXPECT_EQ(children.value[3].caption, L"People Here");
    // The DLL gives one child a line, its texts escaped.
    wchar_t text[2048] = {};
    ASSERT_GT(::ClientWindowChildren(Child(L"Lobby"), text, 2048), 0);
    EXPECT_NE(std::wstring(text).find(L"\t_AOL_Static\tPeople Here\t1\n"), std::wstring::npos) << text;
}

// A wait that a later window ends, and one that ends by its bound (on the test's clock,
// which each pass moves on a tenth of a second).
TEST_F(LookupsTest, AWaitForAWindowEndsWhenItComesOrByItsBound) {
    Run("room-delay 300");
    quenwick::OpenKeyword(L"aol://2719:21-2-Late Room").Ignore();
    const Result<HWND> came = quenwick::WaitForClientWindow(L"AOL Child", L"Late Room", 10);
    ASSERT_TRUE(came.Done()) << came.outcome.Sentence();
    EXPECT_EQ(came.value, Child(L"Late Room"));

    auto now = std::make_shared<double>(1000.0);
    quenwick::SetClock([now] { return *now; });
    quenwick::SetYield([now] {
        testclient::Pump();
        *now += 0.1;
    });
    const Result<HWND> none = quenwick::WaitForClientWindow(L"AOL Child", L"*Never", 2);
    EXPECT_EQ(none.outcome.Reason(), NotDone::Bound);
    EXPECT_EQ(none.value, nullptr);
    EXPECT_NE(none.outcome.Sentence().find(L"no such window came within 2 s"), std::wstring::npos);
}

TEST_F(LookupsTest, EachListGivesWhatItsListFillingOperationAdds) {
    Run("mailbox");
    Run("mail-add page1 01/02 Ann Lunch");
    Run("mail-add page1 01/03 Bob Re: lunch, \\tand more");
    Run("saved-mail");
    Run("mail-add saved 01/01 Cy Kept");
    Run("chat-room Lobby");
    Run("chat-members Ann Bob \"Cy Z\"");
    struct Case {
        const char* name;
        std::function<Result<std::vector<std::wstring>>()> list;
        std::function<Outcome(HWND)> fill;
    } cases[] = {
        {"MailList", [] { return quenwick::MailList(); }, [](HWND box) { return quenwick::ListMail(box); }},
        {"SavedMailList", [] { return quenwick::SavedMailList(); }, [](HWND box) { return quenwick::ListSavedMail(box); }},
        {"RoomMembers", [] { return quenwick::RoomMembers(); },
         [](HWND box) { return quenwick::AddRoomMembersToList(box, true); }},
    };
    for (const Case& c : cases) {
        testclient::OwnList box;
        ASSERT_TRUE(c.fill(box.window).Done()) << c.name;
        const Result<std::vector<std::wstring>> listed = c.list();
        ASSERT_TRUE(listed.Done()) << c.name;
        EXPECT_FALSE(listed.value.empty()) << c.name;
        EXPECT_EQ(listed.value, box.Items()) << c.name;
    }
    // Page 2 is empty: an empty list, done.
    const Result<std::vector<std::wstring>> empty = quenwick::MailListPage2();
    ASSERT_TRUE(empty.Done());
    EXPECT_TRUE(empty.value.empty());
    // The DLL's text: an entry a line, a tab inside one escaped.
    wchar_t text[512] = {};
    ASSERT_GT(::MailList(text, 512), 0);
    EXPECT_EQ(std::wstring(text), L"1)   Lunch\n2)   Re: lunch, \\tand more\n");
}

std::wstring TraceFile() {
    wchar_t directory[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, directory);
    return std::wstring(directory) + L"quenwick-trace-test.txt";
}

std::string FileText(const std::wstring& path) {
    std::ifstream in(quenwick::ToAnsi(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One operation of each family through the DLL's exports with the trace on: each call
// and its arguments, the sends the client answered (as its log has them) and the outcome.
TEST_F(LookupsTest, ATraceShowsEachCallItsSendsItsWaitsAndItsOutcome) {
    ::DeleteFileW(TraceFile().c_str());
    ASSERT_TRUE(quenwick::TraceTo(TraceFile()));
    Run("chat-room Lobby");
    Run("mailbox");
    Run("im Bob hello");
    ::SendChatLine(L"hi all");                                   // chat
    ::InstantMessageText(nullptr, 0);                            // im
    const int32_t count = ::MailCount();                          // mail
    ::OwnScreenName(nullptr, 0);                                 // account (no send: captions)
    ::ControlText(reinterpret_cast<HWND>(0x4321), nullptr, 0);   // the host, not done
    ::WaitForClientWindow(L"AOL Child", L"Lobby", 1);            // a wait
    quenwick::TraceTo(L"");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(testclient::HasEvent(L"chat said hi all"));
    const std::string trace = FileText(TraceFile());
    for (const char* line : {"call SendChatLine(text=\"hi all\")", "SendChatLine done", "WM_SETTEXT",
                             "RICHCNTL", "call InstantMessageText()", "WM_GETTEXT", "call MailCount()",
                             "LB_GETCOUNT", "MailCount done", "call OwnScreenName()",
                             "ControlText not done: window 0x4321 is not there", "call WaitForClientWindow(className=\"AOL Child\", caption=\"Lobby\", seconds=1)", "wait within a bound: 0 passes"}) {
        EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
    }
    // Off, nothing more is written.
    ::MailCount();
    EXPECT_EQ(FileText(TraceFile()), trace);
    ::DeleteFileW(TraceFile().c_str());
}

}  // namespace
