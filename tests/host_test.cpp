// The window primitives, the look-ups and the waits: against windows of the test's own
// thread where a message must be seen arriving, and against the simulated client.
#include "forms/forms.h"
#include "host/host.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include "cursor.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quenwick;

namespace {

// ---- A window of the test's own that records what it is sent -------------------------

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received> g_received;
LRESULT g_reportedLength = 0;     // what WM_GETTEXTLENGTH answers
std::string g_text;               // what WM_GETTEXT copies (at most wParam bytes)

LRESULT CALLBACK RecorderProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_KEYDOWN: case WM_KEYUP: case WM_CLOSE:
        g_received.push_back({m, wp, lp});
        if (m == WM_CLOSE) ::DestroyWindow(w);
        return 0;
    case WM_GETTEXTLENGTH:
        return g_reportedLength;
    case WM_GETTEXT: {
        const std::size_t room = static_cast<std::size_t>(wp);
        if (room == 0) return 0;
        const std::size_t n = std::min(room - 1, g_text.size());
        memcpy(reinterpret_cast<char*>(lp), g_text.data(), n);
        reinterpret_cast<char*>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    default:
        return ::DefWindowProcA(w, m, wp, lp);
    }
}

HWND MakeRecorder() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "TestRecorder";
        ::RegisterClassA(&wc);
        registered = true;
    }
    g_received.clear();
    return ::CreateWindowExA(0, "TestRecorder", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

void Pump() {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessageA(&m);
    }
}

}  // namespace

// ---- Texts -------------------------------------------------------------------------------

TEST(Texts, AnsiRoundTripKeepsAccentsAndNuls) {
    const std::wstring text(L"caf\u00e9 \u00bb\0x", 8);
    const std::string ansi = ToAnsi(text);
    ASSERT_EQ(ansi.size(), 8u);
    EXPECT_EQ(static_cast<unsigned char>(ansi[3]), 0xE9);
    EXPECT_EQ(FromAnsi(ansi), text);
}

// ---- Reading texts -------------------------------------------------------------------------

TEST(ControlText, NoWindowOrNoTextGivesEmpty) {
    EXPECT_EQ(ControlText(nullptr).value, L"");
    EXPECT_EQ(WindowCaption(nullptr).value, L"");
    HWND w = MakeRecorder();
    g_reportedLength = 0;
    g_text = "ignored";
    EXPECT_EQ(ControlText(w).value, L"");
    EXPECT_EQ(WindowCaption(w).value, L"");
    ::DestroyWindow(w);
}

TEST(ControlText, GivesExactlyTheReportedLength) {
    HWND w = MakeRecorder();
    struct Case { LRESULT reported; std::string text; std::wstring expected; };
    const Case cases[] = {
        {5, "hello", L"hello"},
        {6, "abc", std::wstring(L"abc\0\0\0", 6)},  // unfilled characters stay NUL
        {3, "abcdefgh", L"abc"},                     // a text that grew is cut
        {LB_ERR, "abc", L""},                        // a nonsense length reads nothing
    };
    for (const Case& c : cases) {
        g_reportedLength = c.reported;
        g_text = c.text;
        EXPECT_EQ(ControlText(w).value, c.expected) << c.text;
    }
    ::DestroyWindow(w);
}

TEST(WindowCaption, LongCaptionReadsWhole) {
    HWND w = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    const std::string big(64 * 1024, 'x');
    ::SetWindowTextA(w, big.c_str());
    EXPECT_EQ(WindowCaption(w).value.size(), big.size());
    ::SetWindowTextA(w, "Instant Message From: \xE9ric");
    EXPECT_EQ(WindowCaption(w).value, L"Instant Message From: \u00e9ric");
    ::DestroyWindow(w);
}

// A list box whose item grows between the length query and the copy.
WNDPROC g_listBase = nullptr;
LRESULT CALLBACK LyingListProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == LB_GETTEXTLEN && wp == 0) return 4;  // the item is really 300 long
    return ::CallWindowProcW(g_listBase, w, m, wp, lp);
}

TEST(FirstListItemText, EmptyListNormalItemAndGrownItem) {
    HWND parent = MakeRecorder();
    HWND list = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD, 0, 0, 100, 100, parent,
                                  nullptr, nullptr, nullptr);
    EXPECT_EQ(FirstListItemText(list).value, L"");  // LB_ERR for the length: empty
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("\xE9t\xE9"));
    EXPECT_EQ(FirstListItemText(list).value, L"\u00e9t\u00e9");
    EXPECT_EQ(FirstListItemText(nullptr).value, L"");

    const std::wstring longText(300, L'y');
    ::SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    g_listBase = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LyingListProc)));
    EXPECT_EQ(FirstListItemText(list).value, L"yyyy");  // the four characters first reported
    ::DestroyWindow(parent);
}

// ---- Writing, clicks, keys, closing, topmost ---------------------------------------------

TEST(Primitives, ClickAndSpaceAreDownThenUpWithNoData) {
    HWND w = MakeRecorder();
    ClickControl(w);
    PressSpace(w);
    ASSERT_EQ(g_received.size(), 4u);
    EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(g_received[1].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(g_received[2].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(g_received[3].message, static_cast<UINT>(WM_KEYUP));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g_received[i].lParam, 0);
        EXPECT_EQ(g_received[i].wParam, i < 2 ? 0u : static_cast<WPARAM>(VK_SPACE));
    }
    ClickControl(nullptr);  // no window: nothing, no crash
    PressSpace(nullptr);
    ::DestroyWindow(w);
}

TEST(Primitives, CloseWindowReturnsBeforeTheWindowCloses) {
    HWND w = MakeRecorder();
    quenwick::CloseWindow(w);
    EXPECT_TRUE(::IsWindow(w));
    EXPECT_TRUE(g_received.empty());
    Pump();
    EXPECT_FALSE(::IsWindow(w));
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_CLOSE));
}

TEST(Primitives, SetControlTextConvertsToAnsi) {
    HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                  nullptr, nullptr);
    SetControlText(edit, L"\u00bfQu\u00e9?");
    char raw[16] = {};
    ::GetWindowTextA(edit, raw, sizeof raw);
    EXPECT_STREQ(raw, "\xBFQu\xE9?");
    EXPECT_EQ(ControlText(edit).value, L"\u00bfQu\u00e9?");
    ::DestroyWindow(edit);
}

TEST(Primitives, StayOnTopAndNotOnTopKeepPlaceAndSize) {
    HWND w = ::CreateWindowExA(0, "STATIC", "form", WS_POPUP | WS_VISIBLE, 30, 40, 120, 80,
                               nullptr, nullptr, nullptr, nullptr);
    StayOnTop(w);
    EXPECT_TRUE(::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    ::GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_EQ(r.right - r.left, 120);
    NotOnTop(w);
    EXPECT_FALSE(::GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
    HideWindow(w);
    EXPECT_FALSE(::IsWindowVisible(w));
    UnhideWindow(w);
    EXPECT_TRUE(::IsWindowVisible(w));
    ::DestroyWindow(w);
}

// ---- Pause, by an injected clock ------------------------------------------------------------

struct PauseRun {
    int yields;
    double endedAt;
};

// The clock moves a tenth of a second at each yield, counted in whole tenths so that
// every reading is exact.
PauseRun RunPause(long startTenths, int seconds) {
    long tenths = startTenths;
    int yields = 0;
    SetClock([&] { return static_cast<double>(tenths) / 10.0; });
    SetYield([&] {
        ++yields;
        tenths = (tenths + 1) % 864000;
    });
    Pause(seconds);
    SetClock(nullptr);
    SetYield(nullptr);
    return {yields, static_cast<double>(tenths) / 10.0};
}

TEST(Pause, WaitsByTheRoundedStart) {
    struct Case { long startTenths; int seconds; int yields; double endsAt; };
    const Case cases[] = {
        {1003, 0, 0, 100.3},     // start 100: already there, no yield
        {1005, 0, 0, 100.5},     // a half goes to the even 100
        {1007, 0, 3, 101.0},     // start 101: yields until the clock reads 101
        {1015, 0, 5, 102.0},     // a half goes to the even 102
        {1003, 1, 7, 101.0},
        {1007, 1, 13, 102.0},
        {863992, 2, 18, 1.0},    // across midnight: ends two seconds after 86399
    };
    for (const Case& c : cases) {
        const PauseRun run = RunPause(c.startTenths, c.seconds);
        EXPECT_EQ(run.yields, c.yields) << c.startTenths << " " << c.seconds;
        EXPECT_NEAR(run.endedAt, c.endsAt, 1e-9) << c.startTenths << " " << c.seconds;
    }
}

TEST(Pause, NegativeSecondsReturnAtOnce) {
    EXPECT_EQ(RunPause(1007, -5).yields, 0);
}

// ---- The yield and the waits -------------------------------------------------------------

TEST(Waits, WithNoClientAWaitEndsAtOnce) {
    int asked = 0, yields = 0;
    SetYield([&] { ++yields; });
    EXPECT_FALSE(WaitUntil([&] { return ++asked, false; }));
    EXPECT_TRUE(WaitUntil([&] { return true; }));
    SetYield(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(yields, 0);
}

TEST(Waits, AYieldWithNothingPendingReturnsAtOnce) {
    // A thousand yields on an empty queue: none of them is a wait's pass, the one way a
    // yield could sleep (the time it takes is the bench's figure), and a message posted
    // among them is still handled by the next that looks.
    HWND w = MakeRecorder();
    const std::uint64_t passes = WaitPassCount();
    for (int i = 0; i < 1000; ++i) YieldToMessageLoop();
    EXPECT_EQ(WaitPassCount(), passes);
    ::PostMessageA(w, WM_KEYDOWN, 1, 0);
    YieldNow();
    EXPECT_EQ(g_received.size(), 1u);
    EXPECT_EQ(WaitPassCount(), passes);
    ::DestroyWindow(w);
}

TEST(Waits, AWaitPassHandlesEveryMessageAlreadyPosted) {
    // Yields right before it may have looked at the queue a moment ago; a wait's pass
    // always looks, so what was posted is handled by the one pass.
    HWND w = MakeRecorder();
    YieldToMessageLoop();
    ::PostMessageA(w, WM_KEYDOWN, 1, 0);
    ::PostMessageA(w, WM_KEYUP, 2, 0);
    WaitPass();
    EXPECT_EQ(g_received.size(), 2u);
    ::DestroyWindow(w);
}

// ---- The window tree and the keyword box, against the simulated client -------------------

class ClientTest : public testclient::SimulatedClientTest {};

TEST_F(ClientTest, TimersFireDuringAWait) {
    HWND w = MakeRecorder();
    int ticks = 0;
    const UINT_PTR id = ::SetTimer(nullptr, 0, 20, nullptr);
    SetMessageFilter([&](MSG& m) {
        if (m.message == WM_TIMER && m.wParam == id) ++ticks;
        return false;
    });
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3; }));
    SetMessageFilter(nullptr);
    ::KillTimer(nullptr, id);
    ::DestroyWindow(w);
}

TEST_F(ClientTest, QuitEndsTheWaitAndStaysForTheProgramLoop) {
    ::PostQuitMessage(7);
    EXPECT_FALSE(WaitUntil([] { return false; }));
    EXPECT_TRUE(QuitRequested());
    MSG m;
    ASSERT_TRUE(::PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(m.wParam, 7u);
    ClearQuitRequest();
}

TEST_F(ClientTest, AWaitChecksBeforeItYields) {
    int yields = 0;
    SetYield([&] { ++yields; });
    EXPECT_TRUE(WaitUntil([] { return true; }));
    SetYield(nullptr);
    EXPECT_EQ(yields, 0);
}

TEST_F(ClientTest, ABoundedWaitEndsByTheClock) {
    long tenths = 1000;
    int yields = 0;
    SetClock([&] { return static_cast<double>(tenths) / 10.0; });
    SetYield([&] { ++yields; ++tenths; });
    EXPECT_FALSE(WaitUntilWithin([] { return false; }, 2.0, L"the test's bound"));
    SetYield(nullptr);
    SetClock(nullptr);
    EXPECT_EQ(yields, 20);
}

TEST_F(ClientTest, ABoundedWaitOutlastsAClockThatStepsBackAMoment) {
    // The system's clock may read a millisecond earlier than before; that is not a
    // midnight passed, so the wait goes on to its bound (and across a real midnight).
    struct Case { double start; double step; int yields; };
    const Case cases[] = {{100.0, 0.1, 20}, {86399.0, 0.1, 20}};
    for (const Case& c : cases) {
        double now = c.start;
        int yields = 0, reads = 0;
        SetClock([&] { return ++reads == 2 ? now - 0.001 : now; });  // the second reading steps back
        SetYield([&] { ++yields; now += c.step; if (now >= 86400.0) now -= 86400.0; });
        EXPECT_FALSE(WaitUntilWithin([] { return false; }, 2.0, L"the test's bound"));
        SetYield(nullptr);
        SetClock(nullptr);
        EXPECT_NEAR(yields, c.yields, 1) << c.start;
    }
}

TEST_F(ClientTest, APopupThatNeverShowsEndsWithinItsBoundAndTheCursorIsBack) {
    hostsim::Command("popup-never 1");
    ASSERT_TRUE(testing_cursor::PlaceCursor(123, 234));
    long tenths = 1000;
    SetClock([&] { return static_cast<double>(tenths) / 10.0; });
    SetYield([&] { ++tenths; ::Sleep(1); });
    EXPECT_FALSE(ChooseToolbarPopup(3, {VK_DOWN, VK_RETURN}));
    SetYield(nullptr);
    SetClock(nullptr);
    EXPECT_TRUE(testing_cursor::CursorAt(123, 234));
    EXPECT_LE(tenths - 1000, 31);
    hostsim::Command("popup-never 0");
}

TEST_F(ClientTest, AWaitEndsWhenTheClientFrameGoes) {
    // The frame the wait began with is gone: the wait gives up rather than wait on.
    int passes = 0;
    SetYield([&] {
        if (++passes == 3) hostsim::Stop();
    });
    EXPECT_FALSE(WaitUntil([] { return false; }));
    SetYield(nullptr);
    EXPECT_EQ(passes, 3);
    hostsim::Start();
}

TEST_F(ClientTest, TheClientsWindowsAreFound) {
    EXPECT_EQ(ClientFrame(), hostsim::Frame());
    EXPECT_EQ(ClientMdi(), hostsim::MdiClient());
    EXPECT_EQ(KeywordBox(), hostsim::KeywordEdit());
    // A look-up under no window finds nothing, never a window of the desktop.
    EXPECT_EQ(FindChild(nullptr, "AOL Frame25"), nullptr);
    // Class names match whatever their case.
    EXPECT_EQ(FindChild(ClientFrame(), "MDICLIENT"), hostsim::MdiClient());
}

TEST_F(ClientTest, TheFrameTakesThePlaceItIsGivenAndKeepsItThroughAVanish) {
    EXPECT_EQ(hostsim::Command("frame-place 20 30 0 400").at(0).rfind("error", 0), 0u);
    ASSERT_EQ(hostsim::Command("frame-place 20 30 640 400").at(0), "ok");
    for (int round = 0; round < 2; ++round) {
        RECT r{};
        ::GetWindowRect(hostsim::Frame(), &r);
        EXPECT_EQ(r.left, 20);
        EXPECT_EQ(r.top, 30);
        EXPECT_EQ(r.right - r.left, 640);
        EXPECT_EQ(r.bottom - r.top, 400);
        // The frame goes and comes back in its place.
        ASSERT_EQ(hostsim::Command("vanish 0").at(0), "ok");
        for (int k = 0; k < 200 && hostsim::Frame() == nullptr; ++k) ::Sleep(10);
        ASSERT_NE(hostsim::Frame(), nullptr);
    }
    ASSERT_EQ(hostsim::Command("frame-place 300 40 900 640").at(0), "ok");
}

TEST_F(ClientTest, NthIconRunsOutAndStartsAgain) {
    struct Case { int icons; int n; int expected; };  // 0: none
    const Case cases[] = {{10, 9, 9}, {9, 9, 9}, {4, 9, 4}, {8, 9, 0}, {4, 5, 0}, {4, 6, 1}};
    for (const Case& c : cases) {
        HWND child = hostsim::OpenChildWindow(L"Icons", L"", c.icons);
        HWND found = NthChild(child, "_AOL_Icon", c.n);
        EXPECT_EQ(found ? ::GetDlgCtrlID(found) : 0, c.expected) << c.icons << " icons, n=" << c.n;
    }
}

TEST_F(ClientTest, OpenKeywordSubmitsTheTypedLink) {
    OpenKeyword(L"aol://9293:B\u00f6b");
    const auto keywords = hostsim::Keywords();
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_EQ(keywords[0], L"aol://9293:B\u00f6b");
    EXPECT_EQ(ControlText(KeywordBox()).value, L"");
}

TEST_F(ClientTest, ACaptionIsFoundCaseBlindOrExactAsAsked) {
    const HWND icons = hostsim::OpenChildWindow(L"Icons", L"", 1);
    struct Case { const wchar_t* caption; CaptionCase match; HWND expected; };
    const Case cases[] = {{L"Icons", CaptionCase::Exact, icons},
                          {L"icons", CaptionCase::Exact, nullptr},
                          {L"ICONS", CaptionCase::Blind, icons},
                          {L"Icon", CaptionCase::Blind, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(MdiChildCaptioned(ClientMdi(), c.caption, c.match), c.expected) << c.caption;
        EXPECT_EQ(HasCaption(icons, c.caption, c.match), c.expected != nullptr) << c.caption;
    }
    EXPECT_EQ(MdiChildCaptioned(nullptr, L"Icons", CaptionCase::Blind), nullptr);
}

TEST_F(ClientTest, ANewWindowIsOneNotOpenBefore) {
    const auto isNote = [](HWND w) { return HasCaption(w, L"Note", CaptionCase::Exact); };
    const HWND old = hostsim::OpenChildWindow(L"Note", L"", 0);
    const std::vector<HWND> before = MdiChildrenWhere(ClientMdi(), isNote);
    EXPECT_EQ(before, std::vector<HWND>{old});
    EXPECT_EQ(NewMdiChild(ClientMdi(), isNote, before), nullptr);
    hostsim::OpenChildWindow(L"Other", L"", 0);
    const HWND fresh = hostsim::OpenChildWindow(L"Note", L"", 0);
    EXPECT_EQ(NewMdiChild(ClientMdi(), isNote, before), fresh);
}

// The client's box: found with its button, given the bound for a button still to come,
// and left (no button, nothing pressed) when none comes within it.
TEST_F(ClientTest, TheBoxButtonIsWaitedForWithinItsBound) {
    struct Case { const char* setup; const char* box; bool button; double atMost; };
    const Case cases[] = {
        {"box-button-delay 0", "box Hello", true, 0.0},
        {"box-button-delay 300", "box Hello", true, kBoxButtonBoundSeconds},
        {"box-button-delay 0", "box no-ok Hello", false, kBoxButtonBoundSeconds + 0.2},
    };
    for (const Case& c : cases) {
        Run(c.setup);
        Run(c.box);
        ASSERT_NE(FindBoxButton(L"OK").box, nullptr) << c.box;
        long tenths = 1000;
        SetClock([&] { return static_cast<double>(tenths) / 10.0; });
        SetYield([&] { ++tenths; testclient::Pump(); ::Sleep(50); });  // 0.5 s a second
        const BoxButton found = WaitForBoxButton(L"OK");
        SetYield(nullptr);
        SetClock(nullptr);
        EXPECT_NE(found.box, nullptr) << c.box;
        EXPECT_EQ(found.button != nullptr, c.button) << c.box;
        EXPECT_LE((tenths - 1000) / 10.0, c.atMost + 0.05) << c.box;
        EXPECT_EQ(PressBoxButton(found).Done(), c.button) << c.box;
        if (c.button) {
            EXPECT_TRUE(testclient::Eventually([] { return !FindBoxButton(nullptr).box; })) << c.box;
        }
        hostsim::Reset();
    }
    // No box: nothing found, nothing waited for, nothing pressed.
    EXPECT_EQ(WaitForBoxButton(L"OK").box, nullptr);
    EXPECT_FALSE(PressBoxButton(BoxButton{}));
}

// Pressing until something shows: the presses counted, each followed by its pause on the
// clock, and each way the presses end.
TEST_F(ClientTest, PressingEndsWhenItShowsWhenRefusedOrAtTheBound) {
    constexpr PressOrder kPressFirst = PressOrder::PressThenLook;
    constexpr PressOrder kLookFirst = PressOrder::LookThenPress;
    // How the presses end: done once it shows, the press's own outcome when one was not
    // taken, Bound after the most presses.
    enum class End { Shown, NotTaken, Bound };
    struct Case { int showsAfter; int refusedAt; PressOrder order; End end; int presses; };
    const Case cases[] = {
        {3, 0, kPressFirst, End::Shown, 3},
        {0, 0, kPressFirst, End::Shown, 1},   // already there: taken after one press
        {3, 0, kLookFirst, End::Shown, 4},    // the seeing pass presses too
        {-1, 0, kPressFirst, End::Bound, kMostPresses},
        {-1, 0, kLookFirst, End::Bound, kMostPresses},
        {-1, 2, kPressFirst, End::NotTaken, 2},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.showsAfter) + "/" + std::to_string(c.refusedAt) +
                                 (c.order == kLookFirst ? " looking first" : "");
        double now = 1000.0;
        SetClock([&] { return now; });
        SetYield([&] { now += 0.25; });
        int presses = 0;
        PressPlan plan;
        plan.order = c.order;
        const Outcome end = PressUntil(
            [&] { ++presses; return presses != c.refusedAt ? Outcome() : Outcome::StoppedAt(L"the press"); },
            [&] { return c.showsAfter >= 0 && presses >= c.showsAfter; }, plan);
        SetYield(nullptr);
        SetClock(nullptr);
        EXPECT_EQ(end.Done(), c.end == End::Shown) << name;
        if (c.end == End::Bound) {
            EXPECT_EQ(end.Reason(), NotDone::Bound) << name;
        }
        if (c.end == End::NotTaken) {
            EXPECT_EQ(end.Step(), L"the press") << name;
        }
        EXPECT_EQ(presses, c.presses) << name;
        // Each press taken is followed by its second's pause.
        const int taken = c.end == End::NotTaken ? presses - 1 : presses;
        EXPECT_GE(now - 1000.0, taken * 1.0) << name;
    }
}

TEST_F(ClientTest, PressingEndsWhenTheClientGoes) {
    int presses = 0;
    SetYield([&] {});
    PressPlan plan;
    plan.interval = 0;
    const Outcome end = PressUntil(
        [&] {
            if (++presses == 2) hostsim::Stop();
            return Outcome();
        },
        [] { return false; }, plan);
    SetYield(nullptr);
    ASSERT_FALSE(end);
    EXPECT_EQ(end.Reason(), NotDone::ClientGone);
    EXPECT_EQ(presses, 2);
    hostsim::Start();
}

TEST(NoClient, OperationsOnAMissingClientAreNotDone) {
    ASSERT_EQ(ClientFrame(), nullptr);
    const Outcome opened = OpenKeyword(L"aol://9293:Bob");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.Reason(), NotDone::NoClient);
}
