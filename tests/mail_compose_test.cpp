// Writing, sending and forwarding mail, and the mail error window, against the simulated
// client on its own thread. Every wait runs on the test's yield and clock.
#include "mail/mail.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quenwick;

namespace {

class MailComposeTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        SetYield(SettlingYield);
    }

    // A yield that lets our thread and the client handle everything waiting for them,
    // so what a press or a close sets off has happened by the next pass.
    static void SettlingYield() {
        testclient::Pump();
        hostsim::Settle();
    }
};

HWND MdiChild(const wchar_t* caption) {
    for (HWND c = FindChild(ClientMdi(), "AOL Child"); c; c = FindChild(ClientMdi(), "AOL Child", c)) {
        if (WindowCaption(c).value == caption) return c;
    }
    return nullptr;
}

HWND ClosingQuestion() {
    for (HWND box = ::FindWindowExA(nullptr, nullptr, "#32770", "America Online"); box;
         box = ::FindWindowExA(nullptr, box, "#32770", "America Online")) {
        if (FindChild(box, "Button", nullptr, L"&No")) return box;
    }
    return nullptr;
}

using testclient::CountEvents;
using testclient::GaveUp;

// Lets a wait run `passes` yields, each settling the client, then gives up on it by
// throwing out of the yield.
void GiveUpAfter(int passes) {
    auto count = std::make_shared<int>(0);
    SetYield([count, passes] {
        testclient::Pump();
        hostsim::Settle();
        if (++*count == passes) throw GaveUp{};  // once: the reads after it go on
    });
}

// A clock that each yield moves on by a tenth of a second.
struct FakeTime {
    std::shared_ptr<double> now = std::make_shared<double>(1000.0);
    void Install(std::function<void()> alsoOnYield = nullptr) {
        auto t = now;
        SetClock([t] { return *t; });
        SetYield([t, alsoOnYield] {
            testclient::Pump();
            hostsim::Settle();
            *t += 0.1;
            if (alsoOnYield) alsoOnYield();
        });
    }
};

}  // namespace

// ---- Sending ------------------------------------------------------------------------------

TEST_F(MailComposeTest, SendMailFillsWriteMailAndLeavesTheSecondFieldAsTheClientFilledIt) {
    SendMail(L"Bob, Ann", L"Hello there", L"first line\r\nsecond \u00e9");
    hostsim::Settle();
    const auto mails = hostsim::SentMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, L"Bob, Ann");
    EXPECT_EQ(mails[0].copies, L"cc: none");
    EXPECT_EQ(mails[0].subject, L"Hello there");
    EXPECT_EQ(mails[0].message, L"first line\r\nsecond \u00e9");
    EXPECT_FALSE(mails[0].forwarded);
    EXPECT_EQ(CountEvents(L"pressed toolbar icon 2"), 1);
    EXPECT_EQ(MdiChild(L"Write Mail"), nullptr);
}

TEST_F(MailComposeTest, SendMailWaitsForTheLateFontBox) {
    // Steps far apart, so a busy machine's timers cannot bring all the controls at once.
    hostsim::SetComposeBuildStep(80);
    int passesWithoutFontBox = 0;
    bool writtenTooEarly = false;
    SetYield([&] {
        testclient::Pump();
        hostsim::Settle();
        ::Sleep(1);  // the client adds its controls on its own timers
        HWND window = MdiChild(L"Write Mail");
        if (window && !FindChild(window, "_AOL_Fontcombo")) {
            ++passesWithoutFontBox;
            if (!ControlText(FindChild(window, "_AOL_Edit")).value.empty()) writtenTooEarly = true;
        }
    });
    SendMail(L"Bob", L"late", L"font box");
    hostsim::Settle();
    EXPECT_GT(passesWithoutFontBox, 0);
    EXPECT_FALSE(writtenTooEarly);
    ASSERT_EQ(hostsim::SentMails().size(), 1u);
    EXPECT_EQ(hostsim::SentMails()[0].message, L"font box");
}

// The wrapping look-up chain lands its 14th step on the 4th, 5th or 3rd icon of windows
// with 4, 8 or 10 icons; none of them may pass for a ready window.
TEST_F(MailComposeTest, WithoutAFourteenthIconTheWaitGoesOnAndNothingIsWritten) {
    for (int icons : {4, 8, 10, 13}) {
        hostsim::SetComposeIcons(icons);
        GiveUpAfter(30);
        EXPECT_THROW(SendMail(L"Bob", L"never", L"sent"), GaveUp) << icons;
        HWND window = MdiChild(L"Write Mail");
        ASSERT_NE(window, nullptr) << icons;
        EXPECT_EQ(ControlText(FindChild(window, "_AOL_Edit")).value, L"") << icons;
        for (const auto& e : hostsim::Events()) {
            EXPECT_EQ(e.find(L"of Write Mail"), std::wstring::npos) << icons << " " << quenwick::ToUtf8(e);
        }
        EXPECT_TRUE(hostsim::SentMails().empty()) << icons;
        hostsim::Reset();
    }
}

TEST_F(MailComposeTest, RejectedRecipientsAreTheClientsRefusalAndItsWindowsAreClosed) {
    hostsim::SetMailUnknown(L"Ghost Rider", true);
    const Outcome sent = SendMail(L"Bob, ghostrider", L"s", L"m");
    hostsim::Settle();
    EXPECT_TRUE(hostsim::SentMails().empty());
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.Reason(), NotDone::Refused);
    EXPECT_NE(sent.Sentence().find(L"Ghost Rider - is not a known member"), std::wstring::npos)
        << ToUtf8(sent.Sentence());
    // The mail thrown away (the client's question answered "No") and its error closed.
    EXPECT_TRUE(testclient::Eventually([] { return !MdiChild(L"Write Mail") && !MdiChild(L"Error"); }));
    EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr);
}

TEST_F(MailComposeTest, ASentMailIsDoneOnceTheClientTookIt) {
    EXPECT_TRUE(SendMail(L"Bob", L"s", L"m"));
    ASSERT_EQ(hostsim::SentMails().size(), 1u);
    EXPECT_EQ(MdiChild(L"Write Mail"), nullptr);
}

// ---- Forwarding ---------------------------------------------------------------------------

TEST_F(MailComposeTest, ForwardMarksTheSubjectAsAskedAndPressesSendOnceASecondUntilItGoes) {
    struct Case { const wchar_t* prefix; const wchar_t* subject; bool mark; const wchar_t* sent; };
    const Case cases[] = {
        {L"Fwd: ", L"Lunch", true, L"Nuxley - Lunch"},
        {L"Fwd: ", L"Lunch", false, L"Fwd: Lunch"},
        {L"", L"Hi", true, L"Nuxley - Hi"},     // under five characters: kept whole
        {L"Fwd: ", L"", true, L"Nuxley - "},
    };
    for (const Case& c : cases) {
        hostsim::SetForwardPrefix(c.prefix);
        hostsim::SetForwardPresses(3);
        HWND mail = hostsim::OpenMailToRead(L"Ann", c.subject, L"the body");
        FakeTime time;
        std::vector<double> pressedAt;
        int presses = 0;
        time.Install([&] {
            const int now = CountEvents(L"pressed icon 12 of forward");
            if (now > presses) pressedAt.push_back(*time.now);
            presses = now;
        });
        ForwardMail(L"Bob", L"see below", c.mark);
        hostsim::Settle();

        const auto mails = hostsim::SentMails();
        ASSERT_EQ(mails.size(), 1u) << c.sent;
        EXPECT_EQ(mails[0].subject, c.sent);
        EXPECT_EQ(mails[0].to, L"Bob");
        EXPECT_EQ(mails[0].message, L"see below");
        EXPECT_TRUE(mails[0].forwarded);
        ASSERT_EQ(pressedAt.size(), 3u) << c.sent;
        for (std::size_t i = 1; i < pressedAt.size(); ++i) {
            EXPECT_NEAR(pressedAt[i] - pressedAt[i - 1], 1.0, 0.501) << c.sent;
        }
        EXPECT_FALSE(::IsWindow(mail)) << c.sent;  // the open mail was closed
        EXPECT_EQ(FindOpenMail().value, nullptr);
        hostsim::Reset();
        SetClock(nullptr);
    }
}

TEST_F(MailComposeTest, ForwardRefusedByTheErrorWindowThrowsTheForwardAwayAndKeepsTheMail) {
    hostsim::SetMailUnknown(L"Ghost", true);
    HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    FakeTime time;
    time.Install();
    const Outcome forwarded = ForwardMail(L"Ghost", L"hello", false);
    hostsim::Settle();
    EXPECT_TRUE(hostsim::SentMails().empty());
    ASSERT_FALSE(forwarded);
    EXPECT_EQ(forwarded.Reason(), NotDone::Refused);
    EXPECT_NE(forwarded.Sentence().find(L"Ghost - is not a known member"), std::wstring::npos)
        << ToUtf8(forwarded.Sentence());
    EXPECT_TRUE(::IsWindow(mail));  // the user's
    EXPECT_TRUE(testclient::Eventually([] { return !FindComposeWindow().value && !MdiChild(L"Error"); }));
    EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr);
}

TEST_F(MailComposeTest, ForwardWithNoOpenMailOrNoForwardIconDoesNothing) {
    ForwardMail(L"Bob", L"x", true);
    HWND decoy = hostsim::OpenMailDecoy(L"six icons");  // an open mail without a 7th icon
    ASSERT_EQ(FindOpenMail().value, decoy);
    ForwardMail(L"Bob", L"x", true);
    hostsim::Settle();
    EXPECT_EQ(FindComposeWindow().value, nullptr);
    for (const auto& e : hostsim::Events()) EXPECT_EQ(e.find(L"pressed"), std::wstring::npos);
}

TEST_F(MailComposeTest, SendLoopEndsWhenTheProgramQuits) {
    hostsim::SetForwardPresses(1000000);  // the client never takes it
    HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    // The real yield, which sees the quit message; a clock that moves on as it is read,
    // and posts the quit once the send loop has run a few seconds.
    SetYield(nullptr);
    auto reads = std::make_shared<int>(0);
    SetClock([reads] {
        if (++*reads == 200) ::PostQuitMessage(0);
        return 1000.0 + *reads * 0.05;
    });
    ForwardMail(L"Bob", L"x", false);
    EXPECT_TRUE(QuitRequested());
    MSG m;
    while (::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    ClearQuitRequest();
    hostsim::Settle();
    EXPECT_GT(CountEvents(L"pressed icon 12 of forward"), 0);
    EXPECT_TRUE(::IsWindow(mail));
    EXPECT_NE(FindComposeWindow().value, nullptr);
}

TEST_F(MailComposeTest, SendLoopEndsWhenTheClientGoes) {
    hostsim::SetForwardPresses(1000000);
    hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    FakeTime time;
    bool stopped = false;
    time.Install([&] {
        if (!stopped && CountEvents(L"pressed icon 12 of forward") >= 2) {
            stopped = true;
            hostsim::Stop();
        }
    });
    ForwardMail(L"Bob", L"x", false);  // returns: the frame it started with is gone
    EXPECT_TRUE(stopped);
    SetYield(nullptr);
    hostsim::Start();
}

// ---- Finding and closing -------------------------------------------------------------------

TEST_F(MailComposeTest, CountedIconsDoNotWrap) {
    HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");  // ten icons
    EXPECT_EQ(NthChildOrNone(mail, "_AOL_Icon", 10), NthChild(mail, "_AOL_Icon", 10));
    for (int n : {0, -1, 11, 14}) EXPECT_EQ(NthChildOrNone(mail, "_AOL_Icon", n), nullptr) << n;
    EXPECT_EQ(NthChild(mail, "_AOL_Icon", 14), NthChild(mail, "_AOL_Icon", 3));  // the chain wraps
}

TEST_F(MailComposeTest, FindersPassOverTheDecoys) {
    HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    ClickControl(NthChild(mail, "_AOL_Icon", 7));
    hostsim::Settle();
    HWND forward = MdiChild(L"Fwd: Lunch");
    ASSERT_NE(forward, nullptr);
    for (const wchar_t* kind : {L"two texts", L"text and combo", L"text and font box", L"statics"}) {
        hostsim::OpenMailDecoy(kind);
    }
    // The real windows go last in the client's child order, so the decoys come first.
    for (HWND w : {forward, mail}) {
        ::SetWindowPos(w, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    const HWND first = FindChild(ClientMdi(), "AOL Child");
    ASSERT_TRUE(first != mail && first != forward);
    EXPECT_EQ(FindOpenMail().value, mail);
    EXPECT_EQ(FindComposeWindow().value, forward);
    hostsim::Reset();
    for (const wchar_t* kind : {L"two texts", L"text and combo", L"text and font box", L"statics"}) {
        hostsim::OpenMailDecoy(kind);
    }
    EXPECT_EQ(FindOpenMail().value, nullptr);
    EXPECT_EQ(FindComposeWindow().value, nullptr);
}

TEST_F(MailComposeTest, CloseMailWindowsWithNoneOpenMakesOnePass) {
    hostsim::OpenMailDecoy(L"two texts");
    int yields = 0;
    SetYield([&] { ++yields; testclient::Pump(); hostsim::Settle(); });
    CloseMailWindows();
    EXPECT_EQ(yields, 3);  // one pass: before the look-ups and after each close
    EXPECT_EQ(CountEvents(L"closed Decoy: two texts"), 0);
}

TEST_F(MailComposeTest, CloseMailWindowsClosesTheForwardAndTheOpenMail) {
    HWND mail = hostsim::OpenMailToRead(L"Ann", L"Lunch", L"the body");
    ClickControl(NthChild(mail, "_AOL_Icon", 7));
    hostsim::Settle();
    ASSERT_NE(FindComposeWindow().value, nullptr);
    CloseMailWindows();
    EXPECT_EQ(FindComposeWindow().value, nullptr);
    EXPECT_EQ(FindOpenMail().value, nullptr);
    EXPECT_EQ(CountEvents(L"closed Fwd: Lunch"), 1);
    EXPECT_EQ(CountEvents(L"closed Lunch"), 1);
}

// ---- The mail error window -----------------------------------------------------------------

TEST_F(MailComposeTest, ErrorWindowCountsAndNames) {
    EXPECT_EQ(MailErrorNameCount().value, 0);  // no window
    EXPECT_EQ(MailErrorName(1).value, L"");
    struct Case { const wchar_t* text; int count; int n; const wchar_t* name; };
    const wchar_t* five = L"Not sent.\r\nNames:\r\nBob -not known\r\nMary-Jo - x\r\nAnn Lee - y";
    const Case cases[] = {
        {five, 3, 1, L"Bob"},
        {five, 3, 2, L"Mar"},        // cut at the name's own first dash
        {five, 3, 3, L"Ann Lee"},
        {five, 3, 4, L""},           // above the count
        {five, 3, 0, L""},           // below 1: would reach into the heading
        {five, 3, -1, L""},
        {L"h\r\nh\r\nno dash here", 1, 1, L""},
        {L"h\r\nh\r\n-dash first", 1, 1, L""},
        {L"h\r\nh\r\nx-dash second", 1, 1, L""},
        {L"", -2, 1, L""},
        {L"one line", -1, 1, L""},
        {L"h\r\nh", 0, 1, L""},
    };
    for (const Case& c : cases) {
        hostsim::OpenMailErrorWindow(c.text);
        EXPECT_EQ(MailErrorNameCount().value, c.count) << quenwick::ToUtf8(c.text);
        EXPECT_EQ(MailErrorName(c.n).value, c.name) << quenwick::ToUtf8(c.text) << " n=" << c.n;
        hostsim::Reset();
    }
}

TEST_F(MailComposeTest, ScreenNameExistsIgnoresSpacesAndCaseAndClosesEverything) {
    hostsim::SetMailUnknown(L"Ghost Rider", true);
    struct Case { const wchar_t* name; bool exists; };
    const Case cases[] = {
        {L"Bob", true},
        {L"Ghost Rider", false},
        {L"GHOSTrider", false},    // the error window lists it as "Ghost Rider"
        {L"g host R ider", false},
        {L"mail", false},          // inside a heading word: counts as listed
        {L"", false},              // an empty name is always found
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScreenNameExists(c.name).value, c.exists) << quenwick::ToUtf8(c.name);
        hostsim::Settle();
        EXPECT_EQ(MdiChild(L"Write Mail"), nullptr) << quenwick::ToUtf8(c.name);
        EXPECT_EQ(MdiChild(L"Error"), nullptr) << quenwick::ToUtf8(c.name);
        EXPECT_EQ(ClosingQuestion(), nullptr) << quenwick::ToUtf8(c.name);
        EXPECT_EQ(CountEvents(L"closing question answered No"), 1) << quenwick::ToUtf8(c.name);
        EXPECT_TRUE(hostsim::SentMails().empty());
        hostsim::Reset();
        hostsim::SetMailUnknown(L"Ghost Rider", true);
    }
}

TEST_F(MailComposeTest, MailOpenedFromTheMailboxIsForwarded) {
    ASSERT_EQ(hostsim::Command("mailbox").back(), "ok");
    ASSERT_EQ(hostsim::Command("mail-add page1 12/20/26 Ann Lunch plans").back(), "ok");
    ASSERT_EQ(MailCount().value, 1);
    OpenMail(0);
    hostsim::Settle();
    ASSERT_NE(FindOpenMail().value, nullptr);
    FakeTime time;
    time.Install();
    ForwardMail(L"Bob", L"fyi", true);
    hostsim::Settle();
    const auto mails = hostsim::SentMails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].subject, L"Nuxley - Lunch plans");
    EXPECT_EQ(FindOpenMail().value, nullptr);
    EXPECT_NE(FindMailbox().value, nullptr);  // the mailbox is no mail window: it stays
}
