// The responder's window and its answer cycle, in this process, against the simulated
// client on its own thread.
#include "responder/responder.h"
#include "responder/form1_ids.h"
#include "im/im.h"
#include "sim/sim.h"
#include "client_fixtures.h"
#include "responder_fixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace quenwick;


// The fixture has already made the form, so this test reads it as it stands before any message or
// click. Tests further down lean on the starting state checked here, above all that the timer is
// already on.
TEST_F(ResponderTest, WindowOpensAsDrawn) {
    EXPECT_EQ(WindowCaption(form->window).value, L"Quenwick - By: Velloran");
    RECT r, c;
    ::GetWindowRect(form->window, &r);
    ::GetClientRect(form->window, &c);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // Sizes are in twips, 1440 to the inch, scaled by the form's own dpi. At 96 dpi, 5310 becomes
    // 354 pixels and 2655 becomes 177. The client area is measured, so the thickness of the frame
    // does not enter into it.
    EXPECT_EQ(c.right, ::MulDiv(5310, form->dpiX, 1440));
    EXPECT_EQ(c.bottom, ::MulDiv(2655, form->dpiY, 1440));
    EXPECT_TRUE(::GetWindowLongA(form->window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    const LONG style = ::GetWindowLongA(form->window, GWL_STYLE);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_TRUE(form->timerEnabled);

    EXPECT_EQ(Text(form->text1), kAwayMessage);
    EXPECT_EQ(Text(form->text2), L"Person you want to ignore.");
    EXPECT_EQ(Text(form->text2).size(), 26u);
    EXPECT_EQ(Text(form->text3), L"");
    EXPECT_EQ(Text(form->command1), L"Start");
    EXPECT_EQ(Text(form->command2), L"Stop");
    EXPECT_EQ(Text(form->label5), L"im answer message");
    EXPECT_EQ(Text(form->label4), L"ignore message");
    // An edit control's limit binds what a user types, not text the program sets. That is why the
    // 26 characters of the prompt can stand in a box limited to 16.
    EXPECT_EQ(::SendMessageA(form->text2, EM_GETLIMITTEXT, 0, 0), 16);

    // Shown, it is the active window, and the focus is in Text1; then the tab order.
    EXPECT_EQ(::GetActiveWindow(), form->window);
    EXPECT_EQ(::GetFocus(), form->text1);
    // Text1 stands at both ends, so the six steps checked below include the wrap from Command2
    // back to the first control.
    const HWND order[] = {form->text1, form->text2, form->text3, form->list1, form->command1,
                          form->command2, form->text1};
    for (int i = 0; i + 1 < 7; ++i) {
        EXPECT_EQ(::GetNextDlgTabItem(form->window, order[i], FALSE), order[i + 1]) << i;
    }
    LOGFONTA font{};
    ::GetObjectA(form->font.get(), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "Arial");
    // 825 is 8.25 points in hundredths, and 7200 is 72 points to the inct in the same unit. At 96
    // dpi this gives 11, negative because lfHeight then means character height rather than cell
    // height.
    EXPECT_EQ(font.lfHeight, -::MulDiv(825, form->dpiY, 7200));
}

TEST_F(ResponderTest, PaintsBlackPanesWithCyanLines) {
    ::RedrawWindow(form->window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The forced repaint above has finished by now, because RDW_UPDATENOW paints before it
    // returns. Without it the pixels could be read before the window had drawn itself.
    HDC dc = ::GetDC(form->window);
    // At 96 dpi the line is looked for at y = 104 and x = 67. The pixel two rows above it must
    // already be the black of the pane, which catches a line drawn too thick.
    const int y = ::MulDiv(1560, form->dpiY, 1440);  // Line5
    const int x = ::MulDiv(1000, form->dpiX, 1440);
    EXPECT_EQ(::GetPixel(dc, x, y), RGB(0, 255, 255));
    EXPECT_EQ(::GetPixel(dc, x, y - 2), RGB(0, 0, 0));
    ::ReleaseDC(form->window, dc);
}

// Start is not pressed here: answering has to be running from the moment the form is made.
TEST_F(ResponderTest, AnswersLogsAndClosesFromStartUp) {
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    // The reply goes out before the message's window is closed, so both are waited for. Most tests
    // here use this same pair of conditions as the sign that a message has been dealt with.
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].to, L"Bob");
    EXPECT_EQ(sent[0].text, kAwayMessage);
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: hello"});
}

TEST_F(ResponderTest, OnlyTheExactIgnoredNameGetsTheIgnoreMessage) {
    ::SetWindowTextW(form->text2, L"Carol");
    ::SetWindowTextW(form->text3, L"go away");
    struct Case { const wchar_t* sender; bool ignored; };
    // The name must match exactly: a difference in case or one trailing space makes it another
    // sender, who gets the ordinary away message and a log line.
    const Case cases[] = {{L"Carol", true}, {L"carol", false}, {L"Carol ", false}, {L"Dave", false}};
    for (const Case& c : cases) {
        // The simulated client and the list are both emptied for each case, so the counts of one
        // reply and of zero or one log lines belong to this sender alone.
        hostsim::Reset();
        ::SendMessageA(form->list1, LB_RESETCONTENT, 0, 0);
        hostsim::DeliverInstantMessage(c.sender, L"hi there");
        ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
        const auto sent = hostsim::SentMessages();
        ASSERT_EQ(sent.size(), 1u);
        // (the client trims the link it is typed, so "Carol " is sent to as "Carol")
        EXPECT_EQ(sent[0].text, c.ignored ? L"go away" : kAwayMessage) << c.sender;
        // A message from the ignored name leaves no line in the log, although it is replied to.
        EXPECT_EQ(Log().size(), c.ignored ? 0u : 1u) << c.sender;
        if (!c.ignored) {
            EXPECT_EQ(Log()[0], std::wstring(c.sender) + L": hi there");
        }
    }
}

// Text3 is not set here, so the reply is whatever that box holds after creation. The ignored
// sender must still get a reply, not be skipped for want of a text.
TEST_F(ResponderTest, EmptyIgnoreMessageIsSentEmpty) {
    ::SetWindowTextW(form->text2, L"Carol");
    hostsim::DeliverInstantMessage(L"Carol", L"hi");
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty(); }));
    EXPECT_EQ(hostsim::SentMessages()[0].text, L"");
    EXPECT_TRUE(Log().empty());
}

TEST_F(ResponderTest, StopAndStartSwitchAnsweringOffAndOn) {
    ::SendMessageA(form->command2, BM_CLICK, 0, 0);
    EXPECT_FALSE(form->timerEnabled);
    hostsim::DeliverInstantMessage(L"Bob", L"anyone?");
    // With the timer off nothing should happen, so there is no condition to wait for. The passes
    // only give a wrong reply time to show itself.
    RunFor(60);  // many timer intervals
    EXPECT_TRUE(hostsim::SentMessages().empty());
    // The message stays open in the client while answering is stopped. That is what lets Start
    // pick it up below without a new delivery.
    EXPECT_NE(FindInstantMessage().value, nullptr);

    ::SendMessageA(form->command1, BM_CLICK, 0, 0);
    EXPECT_TRUE(form->timerEnabled);
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: anyone?"});
}

TEST_F(ResponderTest, SlowClientGetsExactlyOneReplyPerMessage) {
    hostsim::SetSendWindowDelay(700);
    hostsim::SetSendDelay(300);
    hostsim::DeliverInstantMessage(L"Bob", L"one");
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    // This shows that the overlap really took place. If no tick had come due during the cycle, the
    // single reply per message would prove nothing about a second cycle starting.
    EXPECT_GT(form->cyclesSkipped, 0);  // ticks fell due while the cycle waited
    hostsim::DeliverInstantMessage(L"Ann", L"two");
    ASSERT_TRUE(RunUntil([] { return hostsim::SentMessages().size() >= 2 && !FindInstantMessage().value; }));
    // More passes after the last expected reply, so that a duplicate would have time to arrive
    // before the count is taken.
    RunFor(40);
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].to, L"Bob");
    EXPECT_EQ(sent[1].to, L"Ann");
    EXPECT_EQ(Log(), (std::vector<std::wstring>{L"Bob: one", L"Ann: two"}));
}

TEST_F(ResponderTest, UnreachableSenderIsStillClosedAndLogged) {
    hostsim::SetUnreachable(L"Ghost", true);
    hostsim::DeliverInstantMessage(L"Ghost", L"boo");
    ASSERT_TRUE(RunUntil([] { return !FindInstantMessage().value; }));
    // The result is not checked here because the next line looks for the box itself. The message's
    // window can be gone while the client's box about the unreachable name is still up, hence the
    // second wait.
    RunUntil([] { return !FindTopWindow("#32770", L"America Online"); });
    EXPECT_EQ(FindTopWindow("#32770", L"America Online"), nullptr);
    EXPECT_TRUE(hostsim::SentMessages().empty());
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Ghost: boo"});
}

TEST_F(ResponderTest, MessageArrivingDuringACycleIsAnsweredInItsOwnTurn) {
    hostsim::SetSendDelay(600);
    hostsim::DeliverInstantMessage(L"Bob", L"first");
    // Carol's message arrives while Bob's reply is being sent.
    std::thread carol([] {
        ::Sleep(300);
        hostsim::DeliverInstantMessage(L"Carol", L"second");
    });
    // The result is kept and asserted after the join. A failing ASSERT returns from the test at
    // once, and destroying a thread that has not been joined would end the whole process.
    const bool done = RunUntil([] { return hostsim::SentMessages().size() >= 2 && !FindInstantMessage().value; });
    carol.join();
    ASSERT_TRUE(done);
    RunFor(30);
    const auto sent = hostsim::SentMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].to, L"Bob");
    EXPECT_EQ(sent[1].to, L"Carol");
    EXPECT_EQ(Log(), (std::vector<std::wstring>{L"Bob: first", L"Carol: second"}));
}

// ---- A client that never opens its window, a backlog, long lines -----------------------

namespace {

// Thrown from a yield hook to break out of a wait that would otherwise go on for ever. Nothing
// here catches it, so GoogleTest reports the test as failed, and RunCycle's guard clears
// cycleRunning as the stack unwinds.
struct GaveUpWaiting {};

}  // namespace

TEST_F(ResponderTest, CycleEndsAfterItsBoundAndTheMessageIsAnsweredLaterOnce) {
    // The Send Instant Message window never opens (a keyword lost): the cycle gives up
    // once its bound has passed by the clock, and a later cycle answers the message,
    // which is logged once.
    hostsim::SetSendWindowDelay(-1);
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    double clock = 1000.0;
    int passes = 0;
    // Time is the test's own: it starts at 1000 and moves one second with each yield. The number
    // of passes is therefore the number of seconds the cycle waited, however fast the machine is.
    SetClock([&] { return clock; });
    SetYield([&] {
        clock += 1.0;
        if (++passes > 1000) throw GaveUpWaiting{};
    });
    // The cycle is run directly, not left to the timer, so the passes counted belong to one cycle.
    // The guard in RunCycle keeps a due tick from starting another meanwhile.
    RunCycle();
    // Both hooks refer to locals of this test, so they are taken off as soon as the cycle has
    // ended.
    SetYield(nullptr);
    SetClock(nullptr);
    // One pass either way is allowed, since the cycle may look at the clock before or after it
    // yields.
    EXPECT_GE(passes, static_cast<int>(kCycleBoundSeconds) - 1);
    EXPECT_LE(passes, static_cast<int>(kCycleBoundSeconds) + 1);
    EXPECT_TRUE(hostsim::SentMessages().empty());
    // Giving up must leave the message's window open, because that window is what a later cycle
    // finds and answers.
    EXPECT_NE(FindInstantMessage().value, nullptr);

    hostsim::SetSendWindowDelay(0);
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    RunFor(20);
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].to, L"Bob");
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: hello"});
}

TEST_F(ResponderTest, AReplyWhosePressTheClientTookIsNotSentAgainAfterTheBound) {
    // The client takes the send press but sends only after the cycle's bound has passed
    // by the clock: the reply is on its way, so no later cycle answers the message again.
    hostsim::SetSendDelay(1500);
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    // The clock stands still until the client has taken the press (a loaded machine may
    // take many passes to open the window), then runs past the bound at once.
    double clock = 1000.0;
    int passes = 0;
    SetClock([&] { return clock; });
    SetYield([&] {
        if (++passes > 20000) throw GaveUpWaiting{};
        // Until the press is recorded the clock stands still and each pass sleeps a little, so the
        // bound cannot run out early. From then on each pass is worth one second and the bound is
        // soon reached.
        if (testclient::HasEvent(L"pressed icon 9 of Send Instant Message")) clock += 1.0;
        else ::Sleep(1);
    });
    RunCycle();
    SetYield(nullptr);
    SetClock(nullptr);
    // The cycle has ended with the press taken but nothing sent yet. This is the gap in which a
    // careless later cycle would answer a second time.
    EXPECT_TRUE(hostsim::SentMessages().empty());

    // The send window must be gone as well, so that the late reply is wholly finished before the
    // extra passes look for a second one.
    ASSERT_TRUE(RunUntil([] {
        return !hostsim::SentMessages().empty() && !FindInstantMessage().value &&
               !FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
    }));
    RunFor(20);
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].text, Text(form->text1));
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: hello"});
}

// The send press's own handling sends the reply and closes its window, then goes on
// working before the press returns: the press was taken (the window going is its doing),
// so the message is answered once and never again.
TEST_F(ResponderTest, APressWhoseHandlingClosesItsWindowIsTakenAndAnsweredOnce) {
    Run("send-in-press 400");
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    RunFor(60);
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].to, L"Bob");
    // Presses are counted apart from messages, so a repeated press that happened to send nothing
    // would be noticed too.
    EXPECT_EQ(testclient::CountEvents(L"pressed icon 9 of Send Instant Message"), 1);
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: hello"});
    // And through the operation itself, and the press alone: done.
    EXPECT_TRUE(SendInstantMessage(L"Ann", L"hi"));
    EXPECT_EQ(hostsim::SentMessages().size(), 2u);
    ASSERT_TRUE(OpenKeyword(L"aol://9293:Cy"));
    HWND window = nullptr;
    // The window can be found before its controls exist, so the wait is for its ninth icon as
    // well. The lambda also stores the handle, which the lines below use.
    ASSERT_TRUE(RunUntil([&] {
        return (window = FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message")) != nullptr &&
               NthChildOrNone(window, "_AOL_Icon", 9) != nullptr;
    }));
    // By the time the press returns, its control and window are gone. That has to count as success
    // and not as a press on a missing window, and the third sent message confirms it took effect.
    const Outcome pressed = ClickControl(NthChildOrNone(window, "_AOL_Icon", 9));
    EXPECT_TRUE(pressed) << ToUtf8(pressed.Sentence());
    EXPECT_FALSE(WindowExists(window));
    EXPECT_EQ(hostsim::SentMessages().size(), 3u);
}

TEST_F(ResponderTest, StopEndsAWaitingCycleSoStartBeginsAfresh) {
    hostsim::SetSendWindowDelay(-1);
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    int passes = 0;
    SetYield([&] {
        // Stop and Start both happen inside one yield of the waiting cycle. When the wait resumes,
        // answering is on again, so looking at timerEnabled alone could not tell the cycle that it
        // had been stopped.
        if (++passes == 5) {
            StopAnswering(*form);
            StartAnswering(*form);
        }
        if (passes > 1000) throw GaveUpWaiting{};
    });
    RunCycle();  // the clock does not move: only Stop ends it
    SetYield(nullptr);
    // No sixth pass: the cycle ended at the first chance after the Stop and did not wait on under
    // the new Start.
    EXPECT_EQ(passes, 5);
    EXPECT_TRUE(form->timerEnabled);

    hostsim::SetSendWindowDelay(0);
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    RunFor(20);
    EXPECT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(Log(), std::vector<std::wstring>{L"Bob: hello"});
}

TEST_F(ResponderTest, MessagesArrivingFasterThanAnsweredAreAnsweredInArrivalOrder) {
    hostsim::SetSendDelay(300);
    // The arrival thread reads this list by reference, so it must outlive the join below.
    const std::vector<std::wstring> names = {L"Ann", L"Bob", L"Cid", L"Dee", L"Eve", L"Fay"};
    std::thread arrivals([&] {
        for (const std::wstring& name : names) {
            hostsim::DeliverInstantMessage(name, L"hi from " + name);
            ::Sleep(120);
        }
    });
    // Six replies in a row need more time than one, so the bound is twice the default 1500 passes.
    const bool done = RunUntil([&] {
        return hostsim::SentMessages().size() >= names.size() && !FindInstantMessage().value;
    }, 3000);
    arrivals.join();
    ASSERT_TRUE(done);
    std::vector<std::wstring> order;
    for (const auto& sent : hostsim::SentMessages()) order.push_back(sent.to);
    // Comparing the whole list checks the order and also that nobody was answered twice or left
    // out.
    EXPECT_EQ(order, names);
}

TEST_F(ResponderTest, LongLogLinesAreCutAndMarked) {
    struct Case { std::size_t length; bool cut; };
    // The limit itself still fits: a line of exactly kMaxLogLine is kept whole, and one character
    // more is cut.
    const Case cases[] = {{10, false}, {kMaxLogLine, false}, {kMaxLogLine + 1, true}, {200000, true}};
    for (const Case& c : cases) {
        ::SendMessageA(form->list1, LB_RESETCONTENT, 0, 0);
        // The name, colon and space take 3 characters, so a line of 10 needs a message of 7. The
        // lengths in the table must not be below 3, as the unsigned subtraction would wrap round.
        AddLogLine(*form, L"x", std::wstring(c.length - 3, L'x'));  // "x: " and the message
        ASSERT_EQ(Log().size(), 1u);
        const LRESULT n = ::SendMessageW(form->list1, LB_GETTEXTLEN, 0, 0);
        const std::size_t mark = std::wstring(kLogCutMark).size();
        // The mark is added after the cut and does not count towards the limit, so a line of
        // 200000 ends up as long as one of kMaxLogLine + 1.
        EXPECT_EQ(static_cast<std::size_t>(n), c.cut ? kMaxLogLine + mark : c.length) << c.length;
    }
}

// ---- Every message recorded ----------------------------------------------------------

TEST_F(ResponderTest, EveryLineTheSenderWroteIsRecordedOnceInOrder) {
    struct Case { std::vector<std::wstring> before; };  // messages in the window before the read
    const Case cases[] = {{{L"one"}}, {{L"one", L"two"}}, {{L"one", L"two", L"three"}}};
    for (const Case& c : cases) {
        hostsim::Reset();
        ::SendMessageA(form->list1, LB_RESETCONTENT, 0, 0);
        // Answering is held off while the messages are delivered, so that they are all waiting
        // when the first cycle reads. Otherwise an early tick could answer the first before the
        // others had come.
        StopAnswering(*form);
        for (const std::wstring& m : c.before) hostsim::DeliverInstantMessage(L"Bob", m);
        StartAnswering(*form);
        ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
        RunFor(20);
        std::vector<std::wstring> expected;
        for (const std::wstring& m : c.before) expected.push_back(L"Bob: " + m);
        EXPECT_EQ(Log(), expected);
        // A reply answers the window, not each line in it: three waiting messages give three log
        // lines and one reply.
        EXPECT_EQ(hostsim::SentMessages().size(), 1u);
    }
}

TEST_F(ResponderTest, ALineArrivingBetweenTheReplyAndTheCloseIsRecordedNotAnswered) {
    hostsim::SetAutoAnswer(L"Bob", 0, L"and another thing");  // in Bob's window as the reply goes
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    RunFor(20);
    EXPECT_EQ(Log(), (std::vector<std::wstring>{L"Bob: hello", L"Bob: and another thing"}));
    EXPECT_EQ(hostsim::SentMessages().size(), 1u);
    // The late line goes into the form's records as well as the list, so a save would include it.
    EXPECT_EQ(form->records.size(), 2u);
}

TEST_F(ResponderTest, OwnRepliesInTheConversationAreNotRecorded) {
    // The text holds three entries, each ended by a bare carriage return. The one under SimUser is
    // the client's own and is left out, while the line break inside Ann's second message is part
    // of it and does not start a new entry.
    hostsim::OpenChildWindow(L">Instant Message From: Ann",
                             L"Ann:\t hi\rSimUser:\t hello Ann\rAnn:\t how are you\r\n?\r");
    ASSERT_TRUE(RunUntil([] { return !hostsim::SentMessages().empty() && !FindInstantMessage().value; }));
    EXPECT_EQ(Log(), (std::vector<std::wstring>{L"Ann: hi", L"Ann: how are you\r\n?"}));
}

// ---- The reply-loop guard -------------------------------------------------------------

TEST_F(ResponderTest, AnotherAnsweringMachineIsAnsweredFiveTimesThenAfterThePause) {
    // The clock stands still through the whole exchange, so by its reckoning the replies all fall
    // at the same moment, however long the passes take.
    double clock = 1000.0;
    SetClock([&] { return clock; });
    hostsim::SetAutoAnswer(L"Bob", 30, L"I am away too");
    hostsim::DeliverInstantMessage(L"Bob", L"hi");
    ASSERT_TRUE(RunUntil([] { return hostsim::SentMessages().size() >= 5; }, 4000));
    // Bob's sixth message is recorded, marked, and its window closed without a reply.
    ASSERT_TRUE(RunUntil([&] { return Log().size() >= 6 && !FindInstantMessage().value; }, 4000));
    RunFor(100);
    EXPECT_EQ(hostsim::SentMessages().size(), 5u);
    ASSERT_EQ(Log().size(), 6u);
    EXPECT_EQ(Log()[0], L"Bob: hi");
    EXPECT_EQ(Log()[4], L"Bob: I am away too");
    // The first five lines were answered and carry no mark. The sixth has the same words as the
    // fifth, so the mark alone tells that it went without a reply.
    EXPECT_EQ(Log()[5], std::wstring(L"Bob: I am away too") + kLoopMark);

    // Within the pause Bob is still not answered; once it is over, he is again.
    hostsim::SetAutoAnswer(L"Bob", -1, L"");
    // One second short of the end of the pause: the message is logged and its window closed, but
    // the count of replies stays at five.
    clock += kLoopPauseSeconds - 1;
    hostsim::DeliverInstantMessage(L"Bob", L"still there?");
    ASSERT_TRUE(RunUntil([&] { return Log().size() >= 7 && !FindInstantMessage().value; }));
    EXPECT_EQ(hostsim::SentMessages().size(), 5u);
    // Now one second past the end. The message refused just before must not have begun the pause
    // again, or this one would go unanswered too.
    clock += 2;
    hostsim::DeliverInstantMessage(L"Bob", L"back now");
    ASSERT_TRUE(RunUntil([] { return hostsim::SentMessages().size() >= 6 && !FindInstantMessage().value; }));
    EXPECT_EQ(Log().back(), L"Bob: back now");
}

TEST_F(ResponderTest, APersonWritingEveryTwentySecondsIsAnsweredEveryTime) {
    double clock = 1000.0;
    SetClock([&] { return clock; });
    // Thirty replies at 20 seconds apart are far more than the five that set off the guard above,
    // so it must weigh how close together they come and not just their number.
    for (std::size_t i = 1; i <= 30; ++i) {  // ten minutes
        hostsim::DeliverInstantMessage(L"Ann", L"message " + std::to_wstring(i));
        // Each message is finished with before the clock moves on, which keeps the steps at
        // exactly 20 seconds of the test's time.
        ASSERT_TRUE(RunUntil([i] { return hostsim::SentMessages().size() >= i && !FindInstantMessage().value; }));
        clock += 20;
    }
    EXPECT_EQ(hostsim::SentMessages().size(), 30u);
    EXPECT_EQ(Log().size(), 30u);
    for (const std::wstring& line : Log()) EXPECT_EQ(line.find(kLoopMark), std::wstring::npos) << line;
}

// Woken by the client's window events or by the tick alone, the answering machine logs
// every message once, whole, and answers each window once: the same log and answers.
TEST_F(ResponderTest, WithTheWakeOrByTheTickAloneTheLogAndTheAnswersAreTheSame) {
    std::vector<std::vector<std::wstring>> logs, answers;
    for (const bool wake : {true, false}) {
        SetClientWakes(wake);
        // Answering is restarted after the switch so that the form takes up the new setting. The
        // check below confirms that a wake is present in the first round and absent in the second.
        StopAnswering(*form);
        StartAnswering(*form);
        EXPECT_EQ(static_cast<bool>(form->wake && *form->wake), wake);
        hostsim::Reset();
        ::SendMessageW(form->list1, LB_RESETCONTENT, 0, 0);
        // Two messages from Bob and one from Ann make two windows, hence three log lines but two
        // answers. The tab in the second message shows that it is logged whole either way.
        hostsim::DeliverInstantMessage(L"Bob", L"one");
        hostsim::DeliverInstantMessage(L"Bob", L"one and\ta half");
        hostsim::DeliverInstantMessage(L"Ann", L"two");
        ASSERT_TRUE(RunUntil([] { return hostsim::SentMessages().size() >= 2 && !FindInstantMessage().value; }));
        RunFor(30);
        logs.push_back(Log());
        std::vector<std::wstring> sent;
        for (const auto& message : hostsim::SentMessages()) sent.push_back(message.to + L": " + message.text);
        answers.push_back(sent);
    }
    // The wake is turned back on before the results are compared, so the setting does not stay off
    // for tests that run later.
    SetClientWakes(true);
    EXPECT_EQ(logs[0], (std::vector<std::wstring>{L"Bob: one", L"Bob: one and\ta half", L"Ann: two"}));
    // The first round is checked against written-out lines and the second against the first, so
    // the two ways of waking cannot drift apart unnoticed.
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(answers[0].size(), 2u);
    EXPECT_EQ(answers[1], answers[0]);
}
