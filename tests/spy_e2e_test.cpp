// quenwick-spy.exe and hostsim.exe --replay across processes: a capture of a client
// with several families of windows open, replayed in a second client and captured
// again, is the same capture; the spy changes nothing in the client it reads; a
// window that is not there or a file that is no capture ends with status 2.
#include "host/host.h"
#include "support/program.h"
#include "capture/wintree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quenwick;
using testprogram::Program;
using testprogram::RunToEnd;

namespace {

// A window of the other program's, looked up until it is there (within a bound of
// passes, so a client that never shows it fails the test instead of hanging it).
HWND Await(const std::function<HWND()>& find) {
    for (int pass = 0; pass < 3000; ++pass) {
        if (HWND found = find()) return found;
        ::Sleep(5);
    }
    return nullptr;
}

HWND SendWindow() { return FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message"); }

WindowCapture Read(const std::string& path) {
    WindowCapture capture;
    std::string error;
    EXPECT_TRUE(ReadCaptureFile(path, &capture, &error)) << error;
    return capture;
}

}  // namespace

TEST(SpyEndToEnd, CaptureReplayedInASecondClientCapturesTheSame) {
    Program first;
    ASSERT_TRUE(first.StartClient());
    // Two incoming IM windows, a Send Instant Message window with its message, and the
    // "America Online" box its send raised.
    ASSERT_TRUE(first.Ok("im Bob hello"));
    ASSERT_TRUE(first.Ok("im Carol \"hi there\\r\\nsecond line\""));
    ASSERT_TRUE(first.Ok("unreachable Ghost"));
    OpenKeyword(L"aol://9293:Ghost");
    HWND send = Await(SendWindow);
    ASSERT_NE(send, nullptr);
    SetControlText(FindChild(send, "RICHCNTL"), L"anyone there?");
    ClickControl(NthChild(send, "_AOL_Icon", 9));
    ASSERT_NE(Await([] { return FindChild(FindTopWindow("#32770", L"America Online"), "Button"); }), nullptr);

    const auto events = first.Command("events");
    ASSERT_EQ(RunToEnd("quenwick-spy.exe", "--all --out spy_first.json"), 0);
    EXPECT_EQ(first.Command("events"), events) << "the capture changed the client";
    first.Command("quit");  // ends it: no reply
    ASSERT_TRUE(first.WaitForExit(20000));

    Program second;
    ASSERT_TRUE(second.StartClient("hostsim.exe", "--replay spy_first.json"));
    ASSERT_EQ(RunToEnd("quenwick-spy.exe", "--all --out spy_second.json"), 0);
    const WindowCapture a = Read("spy_first.json"), b = Read("spy_second.json");
    ASSERT_EQ(a.windows.size(), 2u);  // the frame and the box
    std::string difference;
    EXPECT_TRUE(SameWindows(a.windows, b.windows, &difference)) << difference;
    second.Command("quit");
    second.WaitForExit(20000);
    // QUENWICK_SPY_KEEP=FILE keeps the first capture there (how sim/captures is made).
    char keep[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("QUENWICK_SPY_KEEP", keep, MAX_PATH) > 0) {
        ::CopyFileA("spy_first.json", keep, FALSE);
    }
    std::remove("spy_first.json");
    std::remove("spy_second.json");
}

TEST(SpyEndToEnd, MissingWindowOrBadFileEndsWithStatusTwoAndOneLine) {
    std::FILE* bad = std::fopen("spy_bad.json", "wb");
    ASSERT_NE(bad, nullptr);
    std::fputs("{\"windows\": [", bad);
    std::fclose(bad);
    struct Case {
        const char* exe;
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"quenwick-spy.exe", "", "quenwick-spy: no top-level window of class \"AOL Frame25\" is open\n"},
        {"quenwick-spy.exe", "--class QwNoSuchClass --all", "quenwick-spy: no top-level window of class \"QwNoSuchClass\" is open\n"},
        {"quenwick-spy.exe", "--caption \"No such caption\"", "quenwick-spy: no top-level window of any class captioned \"No such caption\" is open\n"},
        {"hostsim.exe", "--replay spy_bad.json", "hostsim: replay: error not JSON"},
        {"hostsim.exe", "--replay spy_missing.json", "hostsim: replay: error cannot open spy_missing.json\n"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(RunToEnd(c.exe, c.arguments, &errors), 2) << c.exe << " " << c.arguments;
        std::string expected = c.message;
        for (std::size_t at; (at = errors.find('\r')) != std::string::npos;) errors.erase(at, 1);
        EXPECT_EQ(errors.substr(0, expected.size()), expected) << c.exe << " " << c.arguments;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    std::remove("spy_bad.json");
}
