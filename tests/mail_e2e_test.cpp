// The mail lists and clean-up walks across processes: this program drives the lists of
// hostsim.exe, so every list read, selection, key and click crosses to another process.
#include "mail/mail.h"
#include "support/program.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

using namespace quenwick;

namespace {

class MailAcrossProcesses : public testclient::ClientProgramTest {
protected:
    void SetUp() override {
        ClientProgramTest::SetUp();
        list_ = ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        form_ = ::CreateWindowExA(0, "STATIC", "Form1", WS_POPUP, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        ClientProgramTest::TearDown();
        ::DestroyWindow(list_);
        ::DestroyWindow(form_);
    }
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> out;
        for (int i = 0, n = ListCount(list_).value; i < n; ++i) out.push_back(ListItemText(list_, i).value);
        return out;
    }

    HWND list_ = nullptr;
    HWND form_ = nullptr;
};

}  // namespace

TEST_F(MailAcrossProcesses, ListsAreReadWholeFromTheOtherProcess) {
    ASSERT_TRUE(client->Ok("mailbox"));
    ASSERT_TRUE(client->Ok("saved-mail"));
    ASSERT_TRUE(client->Ok("mail-fill page1 300"));
    ASSERT_TRUE(client->Ok("mail-item page2 1/1/99\\tJos\xC3\xA9\\tR\xC3\xA9sum\xC3\xA9\\tand more"));
    ASSERT_TRUE(client->Ok("mail-add saved 1/2/99 Bob \"a long subject\""));
    EXPECT_EQ(MailCount().value, 300);
    EXPECT_EQ(MailSender(299).value, L"Member299");
    EXPECT_EQ(MailSubject(299).value, L"Subject 299");
    EXPECT_EQ(MailCountPage2().value, 1);
    EXPECT_EQ(SavedMailSender(0).value, L"Bob");
    EXPECT_EQ(SavedMailSubject(0).value, L"a long subject");
    ListMail(list_);
    ListMailPage2(list_);
    const auto items = Items();
    ASSERT_EQ(items.size(), 301u);
    EXPECT_EQ(items[0], L"1)   Subject 0");
    EXPECT_EQ(items[299], L"300)   Subject 299");
    EXPECT_EQ(items[300], L"1)   R\u00e9sum\u00e9\tand more");
}

TEST_F(MailAcrossProcesses, EnterOpensTheSelectedMail) {
    ASSERT_TRUE(client->Ok("mailbox"));
    ASSERT_TRUE(client->Ok("mail-fill page3 3"));
    OpenMailPage3(1);
    // The keys were posted: the other process opens the mail in its own time.
    bool opened = false;
    // Up to 500 tries with 10 ms sleeps, so at least five seconds before the test fails.
    for (int i = 0; i < 500 && !opened; ++i) {
        for (const std::string& e : client->Command("events")) opened |= e == "opened mail Subject 1";
        if (!opened) ::Sleep(10);
    }
    EXPECT_TRUE(opened);
}

TEST_F(MailAcrossProcesses, CleanUpWithALateClientDeletesOnlyWhatMatched) {
    ASSERT_TRUE(client->Ok("mailbox"));
    ASSERT_TRUE(client->Ok("mail-fill page1 30 25"));  // mails 25 to 29 repeat 0 to 4
    ASSERT_TRUE(client->Ok("mail-delete-late 3"));
    DeleteDuplicateMail(form_, true);
    EXPECT_EQ(WindowCaption(form_).value, L"Form1");
    MailCount();
    EXPECT_EQ(client->Command("mail-list page1").size(), 25u);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(MailSender(i).value, L"Member" + std::to_wstring(i));

    DeleteMailFrom(L"member3");
    MailCount();
    EXPECT_EQ(MailCount().value, 24);
    EXPECT_EQ(MailSender(3).value, L"Member4");
}
