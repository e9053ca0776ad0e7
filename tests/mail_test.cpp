// The mailbox windows, their mail lists and the clean-up walks, against the simulated
// client on its own thread.
#include "mail/mail.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

using namespace quenwick;

namespace {

// One channel command that must succeed; its reply lines before the "ok".
std::vector<std::string> Cmd(const std::string& line) {
    std::vector<std::string> reply = hostsim::Command(line);
    EXPECT_FALSE(reply.empty()) << line;
    if (reply.empty()) return reply;
    EXPECT_EQ(reply.back(), "ok") << line;
    reply.pop_back();
    return reply;
}

std::vector<std::string> Mails(const std::string& list) { return Cmd("mail-list " + list); }

std::vector<std::wstring> Deleted() {
    std::vector<std::wstring> out;
    const std::wstring prefix = L"deleted mail ";
    for (const auto& e : hostsim::Events()) {
        if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e.substr(prefix.size()));
    }
    return out;
}

int EventCount(const std::wstring& start) {
    int n = 0;
    for (const auto& e : hostsim::Events()) n += e.compare(0, start.size(), start) == 0;
    return n;
}

// The client handles what was posted to it (the Enter key) before this returns.
void Settle() {
    hostsim::RunOnClientThread([] {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
    });
}

// The program's own window for the tests: a form whose caption changes are recorded,
// holding a list box. A caption in `quitAt` posts the program's quit.
std::vector<std::wstring> g_captions;
std::wstring g_quitAt;
LRESULT CALLBACK FormProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_SETTEXT && lp) {
        const char* text = reinterpret_cast<const char*>(lp);
        g_captions.push_back(FromAnsi(text, std::strlen(text)));
        if (!g_quitAt.empty() && g_captions.back() == g_quitAt) ::PostQuitMessage(0);
    }
    return ::DefWindowProcA(w, m, wp, lp);
}

struct OwnForm {
    HWND form = nullptr;
    HWND list = nullptr;
    OwnForm() {
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = FormProc;
            wc.lpszClassName = "MailTestForm";
            ::RegisterClassA(&wc);
            registered = true;
        }
        form = ::CreateWindowExA(0, "MailTestForm", "Form1", WS_OVERLAPPED, 0, 0, 200, 200,
                                 nullptr, nullptr, nullptr, nullptr);
        list = ::CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 100, 100, form, nullptr,
                                 nullptr, nullptr);
        g_captions.clear();
    }
    ~OwnForm() { ::DestroyWindow(form); }
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> out;
        for (int i = 0, n = ListCount(list).value; i < n; ++i) out.push_back(ListItemText(list, i).value);
        return out;
    }
};

class MailTest : public testclient::SimulatedClientTest {
protected:
    void TearDown() override {
        SimulatedClientTest::TearDown();
        g_quitAt.clear();
    }
};

// The members of each family: which list, and the operations that list has.
struct Member {
    const char* list;     // the list's name on the channel
    const char* opener;   // the command that opens its window
    Result<int> (*count)();
    Outcome (*open)(std::int32_t);
    Outcome (*remove)(std::int32_t);                   // none for pages 2 and 3
    Result<std::wstring> (*sender)(std::int32_t);      // none for pages 2 and 3
    Result<std::wstring> (*subject)(std::int32_t);
    Outcome (*copy)(HWND);
};
const Member kMembers[] = {
    {"page1", "mailbox", MailCount, OpenMail, DeleteMail, MailSender, MailSubject, ListMail},
    {"page2", "mailbox", MailCountPage2, OpenMailPage2, nullptr, nullptr, nullptr, ListMailPage2},
    {"page3", "mailbox", MailCountPage3, OpenMailPage3, nullptr, nullptr, nullptr, ListMailPage3},
    {"saved", "saved-mail", SavedMailCount, OpenSavedMail, DeleteSavedMail, SavedMailSender,
     SavedMailSubject, ListSavedMail},
};

// Three mails in a list, told apart from every other list's by its name.
void FillThree(const std::string& list) {
    for (int i = 0; i < 3; ++i) {
        Cmd("mail-add " + list + " 1/" + std::to_string(i) + "/99 " + list + "-sender" +
            std::to_string(i) + " " + list + " subject " + std::to_string(i));
    }
}

std::wstring W(const std::string& s) { return quenwick::FromUtf8(s); }

}  // namespace

// ---- Finding the windows -----------------------------------------------------------------

TEST_F(MailTest, FindMailboxPassesOverWindowsWithoutTabControlOrPage) {
    EXPECT_EQ(FindMailbox().value, nullptr);
    Cmd("mailbox");
    FillThree("page1");
    // Opened later, these come first in the client's child order.
    hostsim::OpenChildWindow(L"Welcome, SimUser!", L"");
    Cmd("mailbox 0");  // a tab control with no page
    HWND mailbox = FindMailbox().value;
    ASSERT_NE(mailbox, nullptr);
    EXPECT_NE(FindChild(FindChild(mailbox, "_AOL_TabControl"), "_AOL_TabPage"), nullptr);
    EXPECT_EQ(MailCount().value, 3);
}

TEST_F(MailTest, MissingWindowCountsEmptyAndSendsNothing) {
    for (const Member& m : kMembers) {
        hostsim::Reset();
        // Only the other window is open, with mails of its own.
        const bool saved = std::string(m.list) == "saved";
        Cmd(saved ? "mailbox" : "saved-mail");
        FillThree(saved ? "page1" : "saved");
        Cmd("mail-messages");
        OwnForm own;
        EXPECT_EQ(m.count().value, 0) << m.list;
        if (m.sender) { EXPECT_EQ(m.sender(0).value, L"") << m.list; }
        if (m.subject) { EXPECT_EQ(m.subject(0).value, L"") << m.list; }
        m.open(0);
        if (m.remove) m.remove(0);
        m.copy(own.list);
        Settle();
        EXPECT_TRUE(own.Items().empty()) << m.list;
        EXPECT_EQ(Cmd("mail-messages"), std::vector<std::string>{"0"}) << m.list;
        EXPECT_EQ(Mails(saved ? "page1" : "saved").size(), 3u);
    }
}

TEST_F(MailTest, PositionsOutsideTheListReadEmptyAndDoNothing) {
    for (const Member& m : kMembers) {
        hostsim::Reset();
        Cmd(m.opener);
        for (const char* list : {"page1", "page2", "page3", "saved"}) {
            if (std::string(m.opener) == "mailbox" ? list[0] == 'p' : list[0] == 's') FillThree(list);
        }
        const std::string list = m.list;
        EXPECT_EQ(m.count().value, 3) << list;
        for (std::int32_t position : {-1, 3}) {
            if (m.sender) { EXPECT_EQ(m.sender(position).value, L"") << list << position; }
            if (m.subject) { EXPECT_EQ(m.subject(position).value, L"") << list << position; }
            m.open(position);
            if (m.remove) m.remove(position);
        }
        Settle();
        EXPECT_EQ(EventCount(L"opened mail "), 0) << list;
        EXPECT_EQ(Mails(list).size(), 3u) << list;
        if (m.sender) {
            EXPECT_EQ(m.sender(0).value, W(list + "-sender0"));
            EXPECT_EQ(m.subject(2).value, W(list + " subject 2"));  // the last position
        }
        m.open(2);
        Settle();
        EXPECT_EQ(EventCount(L"opened mail " + W(list + " subject 2")), 1) << list;
        if (m.remove) {
            m.remove(2);
            EXPECT_EQ(Mails(list).size(), 2u) << list;
            EXPECT_EQ(Deleted(), std::vector<std::wstring>{W("1/2/99\t" + list + "-sender2\t" + list +
                                                             " subject 2")});
            m.remove(0);
            EXPECT_EQ(m.count().value, 1) << list;
        }
    }
}

TEST_F(MailTest, MailboxWithFewerPagesOrIconsHasNoSuchListOrIcon) {
    for (int pages : {1, 2}) {
        hostsim::Reset();
        Cmd("mailbox " + std::to_string(pages));
        FillThree("page1");
        OwnForm own;
        EXPECT_EQ(MailCountPage3().value, 0);
        ListMailPage3(own.list);
        if (pages == 1) {
            // The page after the last is none: page 1 is not read as a later page.
            EXPECT_EQ(MailCountPage2().value, 0);
            ListMailPage2(own.list);
        }
        EXPECT_TRUE(own.Items().empty()) << pages;
    }
    // With six icons there is no 7th to click, and no other icon is pressed for it.
    hostsim::Reset();
    Cmd("mailbox 3 6");
    FillThree("page1");
    DeleteMail(0);
    DeleteMailFrom(L"page1-sender0");
    DeleteDuplicateMail(nullptr, false);
    Settle();
    EXPECT_EQ(Mails("page1").size(), 3u);
    EXPECT_EQ(EventCount(L"pressed icon"), 0);
}

// ---- Reading items -----------------------------------------------------------------------

TEST_F(MailTest, SenderAndSubjectAreCutAtTheFirstTwoTabs) {
    struct Case { const char* item; const wchar_t* sender; const wchar_t* subject; };
    const Case cases[] = {
        {"", L"", L""},
        {"no columns", L"", L"no columns"},                    // no tab
        {"1/1/99\\tBob", L"", L"1/1/99\tBob"},                  // one tab: the whole text
        {"1/1/99\\tBob\\tHello", L"Bob", L"Hello"},             // two
        {"1/1/99\\tBob\\tHello\\tthere", L"Bob", L"Hello\tthere"},  // three: the tab stays
        {"1/1/99\\t\\tHello", L"", L"Hello"},                   // an empty sender column
        {"\\tBob\\t", L"Bob", L""},
        {"1/1/99\\tJos\xC3\xA9\\tR\xC3\xA9sum\xC3\xA9", L"Jos\u00e9", L"R\u00e9sum\u00e9"},
    };
    Cmd("mailbox");
    Cmd("saved-mail");
    for (const Case& c : cases) {
        Cmd(std::string("mail-item page1 \"") + c.item + "\"");
        Cmd(std::string("mail-item saved \"") + c.item + "\"");
    }
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(MailSender(i).value, c.sender) << c.item;
        EXPECT_EQ(MailSubject(i).value, c.subject) << c.item;
        EXPECT_EQ(SavedMailSender(i).value, c.sender) << c.item;
        EXPECT_EQ(SavedMailSubject(i).value, c.subject) << c.item;
    }
}

TEST_F(MailTest, ItemThatGrowsBetweenLengthAndTextReadsWithinItsBuffer) {
    Cmd("mailbox");
    Cmd("mail-item page1 1/1/99\\tBob\\tHi");
    HWND list = FindChild(FindChild(FindChild(FindMailbox().value, "_AOL_TabControl"), "_AOL_TabPage"),
                          "_AOL_Tree");
    for (int grow : {1, 1000, 60000}) {
        const std::wstring before = ListItemText(list, 0).value;
        Cmd("mail-grow page1 0 " + std::to_string(grow));
        // The characters first reported, however many the list wrote.
        EXPECT_EQ(ListItemText(list, 0).value, before) << grow;
        EXPECT_EQ(ListItemText(list, 0).value, before + std::wstring(static_cast<std::size_t>(grow), L'+'));
    }
    Cmd("mail-grow page1 0 1000");
    EXPECT_EQ(MailSender(0).value, L"Bob");
    EXPECT_EQ(ListItemText(list, 1).value, L"");   // LB_ERR for the length
    EXPECT_EQ(ListItemText(list, -1).value, L"");
}

TEST_F(MailTest, CopiesAppendNumberedSubjectsAfterTheItemsThere) {
    for (const Member& m : kMembers) {
        hostsim::Reset();
        Cmd(m.opener);
        Cmd(std::string("mail-item ") + m.list + " \"only\\tone tab\"");
        FillThree(m.list);
        OwnForm own;
        ::SendMessageA(own.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
        int yields = 0;
        SetYield([&yields] { ++yields; });
        m.copy(own.list);
        SetYield(nullptr);
        const std::string s = std::string(m.list) + " subject ";
        const std::vector<std::wstring> expected = {
            L"kept", L"1)   only\tone tab", W("2)   " + s + "0"), W("3)   " + s + "1"), W("4)   " + s + "2")};
        EXPECT_EQ(own.Items(), expected) << m.list;
        EXPECT_EQ(yields, 4) << m.list;  // once before each item
    }
}

// ---- Deleting by sender ------------------------------------------------------------------

TEST_F(MailTest, DeleteMailFromTakesEveryMatchInAnyCaseAdjacentOnesToo) {
    Cmd("mailbox");
    for (const char* sender : {"Bob", "alice", "ALICE", "Carol", "Alice", "Alicia"}) {
        Cmd(std::string("mail-add page1 1/1/99 ") + sender + " from " + sender);
    }
    DeleteMailFrom(L"aLiCe");
    EXPECT_EQ(Mails("page1"), (std::vector<std::string>{"1/1/99\\tBob\\tfrom Bob",
                                                        "1/1/99\\tCarol\\tfrom Carol",
                                                        "1/1/99\\tAlicia\\tfrom Alicia"}));
    EXPECT_EQ(Deleted().size(), 3u);
}

TEST_F(MailTest, DeleteMailFromAnEmptyNameTakesEmptySendersAndEnds) {
    Cmd("mailbox");
    Cmd("mail-add page1 1/1/99 Bob one");
    Cmd("mail-item page1 \"no columns\"");
    Cmd("mail-item page1 1/2/99\\t\\tno sender");
    Cmd("mail-add page1 1/3/99 Carol two");
    Cmd("mail-item page1 \"no columns either\"");
    DeleteMailFrom(L"");
    EXPECT_EQ(Mails("page1"),
              (std::vector<std::string>{"1/1/99\\tBob\\tone", "1/3/99\\tCarol\\ttwo"}));
}

TEST_F(MailTest, DeleteMailNotFromStopsAtTheFirstEmptySender) {
    Cmd("mailbox");
    for (const char* item : {"d\\tBob\\t1", "d\\talice\\t2", "d\\tbob\\t3", "d\\t\\t4", "d\\tCarol\\t5"}) {
        Cmd(std::string("mail-item page1 ") + item);
    }
    DeleteMailNotFrom(L"BOB");
    EXPECT_EQ(Mails("page1"), (std::vector<std::string>{"d\\tBob\\t1", "d\\tbob\\t3", "d\\t\\t4",
                                                        "d\\tCarol\\t5"}));
    // With no empty sender, the first position past the list's end stops it.
    hostsim::Reset();
    Cmd("mailbox");
    Cmd("mail-fill page1 5");
    DeleteMailNotFrom(L"nobody");
    EXPECT_TRUE(Mails("page1").empty());
}

// ---- Repeated mails ----------------------------------------------------------------------

namespace {

// Mails 1, 6 and 7 repeat earlier ones; the others share only a sender or a subject, or
// differ from an earlier one in case only.
const char* const kRepeatsList[] = {
    "1/1\\tBob\\tHi", "1/2\\tBob\\tHi", "1/3\\tBob\\tHello", "1/4\\tAmy\\tHi",
    "1/5\\tbob\\tHi", "1/6\\tBob\\thi", "1/7\\tBob\\tHi",    "1/8\\tAmy\\tHi",
};
const std::vector<std::string> kRepeatsKept = {"1/1\\tBob\\tHi", "1/3\\tBob\\tHello", "1/4\\tAmy\\tHi",
                                               "1/5\\tbob\\tHi", "1/6\\tBob\\thi"};

struct Sweep {
    const char* list;
    const char* opener;
    Outcome (*run)(HWND, bool);
    const wchar_t* firstProgress;
};
const Sweep kSweeps[] = {
    {"page1", "mailbox", DeleteDuplicateMail, L"Now checking #0 for match with #1"},
    {"saved", "saved-mail", DeleteDuplicateSavedMail, L"Checking #0 with #1"},
};

void OpenRepeats(const Sweep& s) {
    hostsim::Reset();
    Cmd(s.opener);
    for (const char* item : kRepeatsList) Cmd(std::string("mail-item ") + s.list + " " + item);
}

}  // namespace

TEST_F(MailTest, DuplicateSweepsDeleteExactlyTheRepeatsAndPutTheCaptionBack) {
    for (const Sweep& s : kSweeps) {
        for (bool progress : {true, false}) {
            OpenRepeats(s);
            OwnForm own;
            s.run(own.form, progress);
            EXPECT_EQ(Mails(s.list), kRepeatsKept) << s.list;
            EXPECT_EQ(Deleted().size(), 3u) << s.list;
            ASSERT_FALSE(g_captions.empty()) << s.list;
            EXPECT_EQ(g_captions.back(), L"Form1");
            EXPECT_EQ(WindowCaption(own.form).value, L"Form1");
            if (progress) {
                EXPECT_EQ(g_captions.front(), s.firstProgress) << s.list;
            } else {
                EXPECT_EQ(g_captions.size(), 1u) << s.list;  // only the caption put back
            }
        }
    }
}

TEST_F(MailTest, DuplicateSweepsWithNothingToCompareLeaveTheCaption) {
    OwnForm own;
    DeleteDuplicateMail(own.form, true);  // no mailbox
    DeleteDuplicateSavedMail(own.form, true);  // no saved window
    Cmd("saved-mail");
    Cmd("mail-fill saved 1");
    DeleteDuplicateSavedMail(own.form, true);  // one mail: the caption is not touched
    EXPECT_EQ(std::count(g_captions.begin(), g_captions.end(), L"Form1"),
              static_cast<long>(g_captions.size()));
    EXPECT_EQ(WindowCaption(own.form).value, L"Form1");
    Cmd("mailbox");
    DeleteDuplicateMail(own.form, true);  // an empty list
    EXPECT_EQ(WindowCaption(own.form).value, L"Form1");
}

TEST_F(MailTest, SlowClientNeverLosesAMailThatDidNotMatch) {
    // The client takes a deleted mail out only after answering some more messages: the
    // walk sees it again, or it goes between the walk's read and its click.
    for (int late : {1, 2, 3, 4, 5, 7, 8, 20}) {
        hostsim::Reset();
        Cmd("mail-delete-late " + std::to_string(late));
        Cmd("mailbox");
        for (const char* item : {"1\\tBob\\ta", "2\\tbob\\tb", "3\\tAmy\\tc", "4\\tBob\\td",
                                 "5\\tCal\\te", "6\\tBOB\\tf", "7\\tDee\\tg"}) {
            Cmd(std::string("mail-item page1 ") + item);
        }
        DeleteMailFrom(L"Bob");
        MailCount();  // a message more, for a delete still on its way
        EXPECT_EQ(Mails("page1"), (std::vector<std::string>{"3\\tAmy\\tc", "5\\tCal\\te", "7\\tDee\\tg"}))
            << "late " << late;
        for (const std::wstring& gone : Deleted()) {
            EXPECT_NE(MailItemSender(gone), L"Amy") << late;
        }
        for (const Sweep& s : kSweeps) {
            OpenRepeats(s);
            Cmd("mail-delete-late " + std::to_string(late));
            OwnForm own;
            s.run(own.form, true);
            MailCount();
            SavedMailCount();
            EXPECT_EQ(Mails(s.list), kRepeatsKept) << s.list << " late " << late;
            EXPECT_EQ(WindowCaption(own.form).value, L"Form1");
        }
    }
}

// ---- The program closing -----------------------------------------------------------------

TEST_F(MailTest, WalkStopsWithNoFurtherClickOnceTheProgramIsClosing) {
    Cmd("mailbox");
    Cmd("mail-fill page1 4 2");  // mails 2 and 3 repeat 0 and 1
    ::PostQuitMessage(0);
    DeleteMailFrom(L"Member0");
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(Mails("page1").size(), 4u);
    EXPECT_EQ(EventCount(L"pressed icon"), 0);

    // A quit during the search: the repeat of mail 0 went, that of mail 1 stays.
    ClearQuitRequest();
    MSG m;
    while (::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    OwnForm own;
    g_quitAt = L"Now checking #1 for match with #2";
    DeleteDuplicateMail(own.form, true);
    EXPECT_TRUE(QuitRequested());
    EXPECT_EQ(Mails("page1").size(), 3u);
    EXPECT_EQ(Deleted().size(), 1u);
    EXPECT_EQ(WindowCaption(own.form).value, L"Form1");
    ClearQuitRequest();
    while (::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
}
