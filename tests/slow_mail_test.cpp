// Mail against a slow client: the client's thread busy inside each acting step of
// SendMail, ForwardMail and ScreenNameExists in turn. Slow, the operation waits and ends
// whole; past the system's hung test, nothing acts after the step the client did not
// take, and no answer comes from a check that was not made.
#include "mail/mail.h"
#include "slow_client.h"

#include <gtest/gtest.h>

using namespace quenwick;
using slowclient::kHungMs;
using slowclient::kSlowMs;
using slowclient::Step;
using testclient::CountEvents;

namespace {

class SlowMailTest : public slowclient::SlowClientTest {
protected:
    static HWND MdiChild(const wchar_t* caption) {
        for (HWND c = FindChild(ClientMdi(), "AOL Child"); c; c = FindChild(ClientMdi(), "AOL Child", c)) {
            if (WindowCaption(c).value == caption) return c;
        }
        return nullptr;
    }
    // No press of a window's icons among the events after the spell began.
    static bool NoPressAfterTheSpell(const wchar_t* window) {
        for (const auto& e : EventsAfterTheSpell()) {
            if (e.find(L"pressed icon") == 0 && e.find(window) != std::wstring::npos) return false;
        }
        return true;
    }
};

// The client sent exactly one mail, whole: recipients, subject, message and kind.
void ExpectOneMail(const hostsim::SentMail& expected, const std::string& label) {
    const auto mails = hostsim::SentMails();
    ASSERT_EQ(mails.size(), 1u) << label;
    EXPECT_EQ(mails[0].to, expected.to) << label;
    EXPECT_EQ(mails[0].subject, expected.subject) << label;
    EXPECT_EQ(mails[0].message, expected.message) << label;
    EXPECT_EQ(mails[0].forwarded, expected.forwarded) << label;
}

// The Write Mail steps, in the order SendMail takes them: the three fields, the press.
const Step kWriteSteps[] = {{"settext", 1}, {"settext", 2}, {"settext", 3},
                            {"lbuttondown", 1}, {"lbuttonup", 1}};

}  // namespace

TEST_F(SlowMailTest, SendMailWaitsForASlowClientAndSendsTheWholeMail) {
    for (const Step& step : kWriteSteps) {
        BusyAt(step, kSlowMs);
        EXPECT_TRUE(SendMail(L"Bob, Ann", L"Hello there", L"the text")) << slowclient::Describe(step, kSlowMs);
        ASSERT_TRUE(SpellCameAndWent()) << slowclient::Describe(step, kSlowMs);
        ExpectOneMail({L"Bob, Ann", L"", L"Hello there", L"the text", false}, slowclient::Describe(step, kSlowMs));
        hostsim::Reset();
    }
}

TEST_F(SlowMailTest, SendMailToAHungClientPressesNothingAfterTheStepNotTaken) {
    BusyAt({"settext", 2}, kHungMs);
    EXPECT_FALSE(SendMail(L"Bob", L"Hello there", L"the text"));
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_TRUE(hostsim::SentMails().empty());
    EXPECT_TRUE(NoPressAfterTheSpell(L"Write Mail"));
    // The late subject landed; the message never went in.
    HWND window = MdiChild(L"Write Mail");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ControlText(FindChild(window, "RICHCNTL")).value, L"");
}

TEST_F(SlowMailTest, SendMailNeverWritesIntoAWriteMailAlreadyOpen) {
    // The user's own half-written mail stays as it was; the mail goes in a window of its own.
    Click(ToolbarIcon(2), Delivery::Posted);
    hostsim::Settle();
    HWND users = MdiChild(L"Write Mail");
    ASSERT_NE(users, nullptr);
    EXPECT_TRUE(SendMail(L"Bob", L"mine", L"text"));
    hostsim::Settle();
    ASSERT_EQ(hostsim::SentMails().size(), 1u);
    EXPECT_TRUE(::IsWindow(users));
    EXPECT_EQ(ControlText(NthChildOrNone(users, "_AOL_Edit", 1)).value, L"");
}

TEST_F(SlowMailTest, ForwardMailWaitsForASlowClientAndForwardsTheWholeMail) {
    // The forward icon, the subject's read and mark, the recipients, the message, the
    // first press of send.
    const Step steps[] = {{"lbuttondown", 1}, {"gettextlength", 1}, {"gettext", 1}, {"settext", 1},
                          {"settext", 2},     {"settext", 3},       {"lbuttondown", 2}};
    for (const Step& step : steps) {
        hostsim::SetForwardPresses(2);
        HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
        BusyAt(step, kSlowMs);
        EXPECT_TRUE(ForwardMail(L"Bob", L"fyi", true)) << slowclient::Describe(step, kSlowMs);
        ASSERT_TRUE(SpellCameAndWent()) << slowclient::Describe(step, kSlowMs);
        ExpectOneMail({L"Bob", L"", L"Nuxley - Lunch", L"fyi", true}, slowclient::Describe(step, kSlowMs));
        EXPECT_FALSE(::IsWindow(mail));
        hostsim::Reset();
    }
}

TEST_F(SlowMailTest, ForwardMailToAHungClientPressesNothingAfterTheStepNotTaken) {
    hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    BusyAt({"gettext", 1}, kHungMs);  // the subject's read
    EXPECT_FALSE(ForwardMail(L"Bob", L"fyi", true));
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_TRUE(hostsim::SentMails().empty());
    EXPECT_TRUE(NoPressAfterTheSpell(L"forward"));
    HWND forward = FindComposeWindow().value;
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(ControlText(NthChildOrNone(forward, "_AOL_Edit", 1)).value, L"");  // no recipients went in
}

TEST_F(SlowMailTest, ForwardMailThatNeverGoesEndsAfterItsPresses) {
    // A client that takes every press and neither sends nor complains.
    hostsim::SetForwardPresses(1000);
    hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    EXPECT_FALSE(ForwardMail(L"Bob", L"fyi", false));
    hostsim::Settle();
    EXPECT_EQ(CountEvents(L"pressed icon 12 of forward"), 30);
}

TEST_F(SlowMailTest, ScreenNameExistsAnswersRightThroughASlowClientAndClosesEverything) {
    // The check mail's three fields and its press, the error window's read, the "No".
    const Step steps[] = {{"settext", 1}, {"settext", 2}, {"settext", 3}, {"lbuttondown", 1},
                          {"gettextlength", 1}, {"gettext", 1}, {"keydown", 1}};
    bool exists = true;
    for (const Step& step : steps) {
        exists = !exists;  // a known name and an unknown one in turn
        hostsim::SetMailUnknown(L"Ghost Rider", true);
        BusyAt(step, kSlowMs);
        EXPECT_EQ(ScreenNameExists(exists ? L"Bob" : L"Ghost Rider").value, exists)
            << slowclient::Describe(step, kSlowMs);
        SpellCameAndWent();  // the name the client knows may end before the k-th read
        EXPECT_EQ(MdiChild(L"Write Mail"), nullptr) << slowclient::Describe(step, kSlowMs);
        EXPECT_EQ(MdiChild(L"Error"), nullptr) << slowclient::Describe(step, kSlowMs);
        EXPECT_EQ(CountEvents(L"closing question answered No"), 1) << slowclient::Describe(step, kSlowMs);
        hostsim::Reset();
    }
}

TEST_F(SlowMailTest, ScreenNameExistsGivesNoAnswerFromACheckNotMade) {
    // Past the hung test on the check mail's subject: nothing is pressed and the answer
    // is "does not exist", the answer for none, for a name the client knows.
    BusyAt({"settext", 2}, kHungMs);
    EXPECT_FALSE(ScreenNameExists(L"Bob").value);
    ASSERT_TRUE(SpellCameAndWent());
    EXPECT_TRUE(NoPressAfterTheSpell(L"Write Mail"));
    EXPECT_EQ(MdiChild(L"Error"), nullptr);
}
