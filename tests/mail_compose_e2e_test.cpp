// Mail across processes: the operations in this process against hostsim.exe, the
// simulated client as a program of its own, so every text and press crosses over as it
// does to the real client. The waits run on the test's yield and clock.
#include "mail/mail.h"
#include "support/program.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quenwick;

namespace {

class MailWritingAcrossProcesses : public testclient::ClientProgramTest {
protected:
    void SetUp() override {
        ClientProgramTest::SetUp();
        // Each pass gives the other process a moment, and the clock a tenth of a second.
        auto now = std::make_shared<double>(2000.0);
        SetClock([now] { return *now; });
        SetYield([now] {
            testclient::Pump();
            ::Sleep(2);
            *now += 0.1;
        });
    }
};

}  // namespace

TEST_F(MailWritingAcrossProcesses, SendMailReachesTheClient) {
    ASSERT_TRUE(client->Ok("compose-build 5"));
    SendMail(L"Bob, Ann", L"Across \u00e9", L"two\r\nlines");
    ASSERT_TRUE(client->Ok("wait-mails 1 10000"));
    EXPECT_EQ(client->Command("mails"),
              std::vector<std::string>{"Bob, Ann\tcc: none\tAcross \xc3\xa9\ttwo\\r\\nlines"});
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
}

TEST_F(MailWritingAcrossProcesses, ScreenNameExistsReadsTheErrorWindowAndClosesEverything) {
    ASSERT_TRUE(client->Ok("mail-unknown \"Ghost Rider\""));
    EXPECT_FALSE(ScreenNameExists(L"ghostRider").value);
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
    EXPECT_TRUE(ScreenNameExists(L"Bob").value);
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
    EXPECT_TRUE(client->Command("mails").empty());
}

TEST_F(MailWritingAcrossProcesses, ForwardMarksSendsAndClosesTheOpenMail) {
    ASSERT_TRUE(client->Ok("forward-presses 2"));
    ASSERT_TRUE(client->Ok("read-mail Ann Lunch \"see you at noon\""));
    const Outcome forwarded = ForwardMail(L"Bob", L"fyi", true);
    EXPECT_TRUE(forwarded) << quenwick::ToUtf8(forwarded.Sentence());
    ASSERT_TRUE(client->Ok("wait-mails 1 10000"));
    EXPECT_EQ(client->Command("mails"),
              std::vector<std::string>{"Bob\tcc: none\tNuxley - Lunch\tfyi\tforwarded"});
    EXPECT_TRUE(client->Ok("wait-mail-windows 0 10000"));
}
