// Outcomes through the DLL's exports, as a C caller gets them (the last error and the
// reason in words), against the simulated client on a thread of this process: each
// reason an operation can end not done, text operations done, two threads taking
// turns, a call from inside a wait refused busy, and the DLL freed while a send it began
// is still under way.
#define CloseWindow User32CloseWindow
#include <windows.h>
#undef CloseWindow
#include "quenwick.h"

#include "chat/chat.h"
#include "host/host.h"
#include "sim/chat.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testclient::Eventually;

// Waits in real time for what only real time brings (the system's hung test, five
// seconds of a thread that takes no message).
bool WithinMs(int ms, const std::function<bool()>& ready) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (ready()) return true;
        ::Sleep(20);
    }
    return ready();
}
bool ClientTakenAsHung() {
    return WithinMs(8000, [] { return ::IsHungAppWindow(hostsim::Frame()) != FALSE; });
}

// The outcome of the last export called on this thread.
struct Told {
    DWORD code;
    std::wstring reason;
};
Told LastTold() {
    const DWORD code = ::GetLastError();
    wchar_t reason[512] = {};
    const int32_t length = QuenwickLastOutcome(reason, 512);
    EXPECT_EQ(::GetLastError(), code) << "QuenwickLastOutcome keeps the last error";
    EXPECT_LT(length, 512);
    return {code, reason};
}

// A clock that each yield moves on a tenth of a second, and a yield that lets the client
// run; `onPass` runs at each pass, counted from 1.
void InstallTime(std::function<void(int)> onPass = nullptr) {
    auto now = std::make_shared<double>(1000.0);
    auto passes = std::make_shared<int>(0);
    quenwick::SetClock([now] { return *now; });
    quenwick::SetYield([now, passes, onPass] {
        testclient::Pump();
        hostsim::SettleWithin(20);
        *now += 0.1;
        if (onPass) onPass(++*passes);
    });
}

class OutcomeTest : public testclient::SimulatedClientTest {
protected:
    void TearDown() override {
        QuenwickSetTimeLimit(0);
        SimulatedClientTest::TearDown();
    }
};

// A window of the caller's whose procedure calls an operation when it gets WM_APP, as a
// caller's window may while one of its operations waits.
struct CallingWindow {
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_APP) {
            auto* self = reinterpret_cast<CallingWindow*>(::GetWindowLongPtrW(w, GWLP_USERDATA));
            wcscpy(self->out, L"XY");
            self->length = ReverseText(L"ab", self->out, 8);
            self->told = LastTold();
            self->called = true;
            return 0;
        }
        return ::DefWindowProcW(w, m, wp, lp);
    }
    CallingWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = L"OutcomeTestCaller";
        ::RegisterClassW(&wc);
        window = ::CreateWindowExW(0, L"OutcomeTestCaller", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   nullptr, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CallingWindow() { ::DestroyWindow(window); }
    HWND window = nullptr;
    wchar_t out[8] = {};
    int32_t length = -1;
    Told told{};
    bool called = false;
};

// Each reason an operation can end not done, through the exports: the code, words of the
// reason, and the result the operation still gave (its empty one).
TEST_F(OutcomeTest, EachReasonReachesTheCallerAsTheLastErrorAndInWords) {
    CallingWindow caller;
    struct Case {
        const char* name;
        std::function<void()> setup;  // after the reset, before the call
        std::function<void()> call;
        DWORD code;
        const wchar_t* words;
        std::function<void()> after;
    };
    const Case cases[] = {
        {"no client", [] { hostsim::Stop(); }, [] { SendInstantMessage(L"Bob", L"hi"); },
         QW_NOT_DONE_NO_CLIENT, L"no client is running", [] { hostsim::Start(); }},
        {"the client hung before the step",
         [] {
             Run("chat-room Lobby");
             Run("freeze 9000");
             ASSERT_TRUE(ClientTakenAsHung());
         },
         [] { SendChatLine(L"hello"); }, QW_NOT_DONE_CLIENT_HUNG, L"not responding",
         [] { Run("unhang"); }},
        {"the client gone during the operation",
         [] { InstallTime([](int pass) { if (pass == 5) hostsim::Command("vanish -1"); }); },
         [] { WaitForRoom(L"Nowhere"); }, QW_NOT_DONE_CLIENT_GONE, L"went away", nullptr},
        {"the client hung inside a send (busy past the hung test)",
         [] {
             Run("chat-room Lobby");
             Run("busy settext 1 6000");
         },
         [] { SendChatLine(L"hello"); }, QW_NOT_DONE_CLIENT_HUNG, L"not responding (the system takes it as hung), so nothing more was given to it (at the chat line)",
         [] { hostsim::Command("wait-event busy over 10000"); }},
        {"a step not taken: what it needs is not there",
         nullptr, [] { SendChatLine(L"hello"); }, QW_NOT_DONE_STEP, L"stopped at", nullptr},
        {"refused: the client's box, in its words",
         [] { Run("unreachable Zed"); }, [] { SendInstantMessage(L"Zed", L"hi"); }, QW_NOT_DONE_REFUSED,
         L"the client answered: Zed is not currently signed on.", nullptr},
        {"a name the client's code page cannot carry, refused before anything is sent",
         nullptr, [] { SendInstantMessage(L"\u015Cam", L"hi"); }, ERROR_INVALID_PARAMETER,
         L"screenName holds U+015C at character 1", [] { EXPECT_TRUE(hostsim::Events().empty()); }},
        {"a bound passed",
         [] {
             Run("popup-never 1");
             InstallTime();
         },
         [] { ToolbarPopupDown2(); }, QW_NOT_DONE_BOUND, L"no popup menu showed within 3 seconds", nullptr},
        {"cancelled while waiting for a window",
         [] { InstallTime([](int pass) { if (pass == 5) QuenwickCancel(); }); },
         [] { WaitForRoom(L"Nowhere"); }, QW_NOT_DONE_CANCELLED, L"cancelled", nullptr},
        {"cancelled during a pause",
         [] { InstallTime([](int pass) { if (pass == 3) QuenwickCancel(); }); },
         [] { Pause(100); }, QW_NOT_DONE_CANCELLED, L"cancelled", nullptr},
        {"the time limit",
         [] {
             InstallTime();
             QuenwickSetTimeLimit(2000);
         },
         [] { WaitForRoom(L"Nowhere"); }, QW_NOT_DONE_TIME_LIMIT, L"the time limit of 2000 ms passed",
         [] { QuenwickSetTimeLimit(0); }},
        {"busy: an operation called from inside a wait",
         [&caller] {
             InstallTime([&caller](int pass) {
                 if (pass == 2) ::PostMessageW(caller.window, WM_APP, 0, 0);
                 if (pass == 6) QuenwickCancel();
             });
         },
         [] { WaitForRoom(L"Nowhere"); }, QW_NOT_DONE_CANCELLED, L"cancelled", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hostsim::Reset();
        if (c.setup) c.setup();
        ::SetLastError(0);
        c.call();
        const Told told = LastTold();
        quenwick::SetYield(nullptr);
        quenwick::SetClock(nullptr);
        EXPECT_EQ(told.code, c.code) << quenwick::ToUtf8(told.reason);
        EXPECT_NE(told.reason.find(c.words), std::wstring::npos) << quenwick::ToUtf8(told.reason);
        if (c.after) c.after();
    }
    // The call made from inside the wait was refused at once, busy, and did nothing.
    ASSERT_TRUE(caller.called);
    EXPECT_EQ(caller.told.code, QW_NOT_DONE_BUSY);
    EXPECT_NE(caller.told.reason.find(L"busy"), std::wstring::npos);
    EXPECT_EQ(caller.length, 0);
    EXPECT_STREQ(caller.out, L"XY");
    // A text operation, after all of them, is done.
    wchar_t out[8];
    EXPECT_EQ(ReverseText(L"ab", out, 8), 2);
    const Told done = LastTold();
    EXPECT_EQ(done.code, 0u);
    EXPECT_EQ(done.reason, L"");
}

// A text the client's code page cannot carry exactly, or an empty screen name, is
// refused before anything reaches the client: the last error ERROR_INVALID_PARAMETER,
// and the reason names the parameter, the character and its place. A text that fits is
// sent exactly as it stands.
TEST_F(OutcomeTest, TextsTheClientCannotCarryAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::function<void()> call;
        const wchar_t* words;
    };
    const Case cases[] = {
        {[] { SendInstantMessage(L"\u015Cam", L"hi"); }, L"screenName holds U+015C at character 1"},
        {[] { SendInstantMessage(L"\u015Dam", L"hi"); }, L"screenName holds U+015D at character 1"},  // best fit "s"
        {[] { SendInstantMessage(L"Bob", L"snow \u2603"); }, L"message holds U+2603 at character 6"},
        {[] { SendInstantMessage(L"Bob", L"\U0001F600 and \u00E9\U0001F600"); },
         L"message holds U+1F600 at character 1"},
        {[] { SendInstantMessage(L"", L"to nobody"); }, L"screenName is empty"},
        {[] { IsOnline(L""); }, L"screenName is empty"},
        {[] { EnterRoom2(L"Caf\u00E9 \u2603"); }, L"roomName holds U+2603 at character 6"},
        {[] { SendMail(L"Bob", L"\u0141unch", L"m"); }, L"subject holds U+0141 at character 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(quenwick::ToUtf8(c.words));
        hostsim::Reset();
        ::SetLastError(0);
        c.call();
        const Told told = LastTold();
        EXPECT_EQ(told.code, static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << quenwick::ToUtf8(told.reason);
        EXPECT_NE(told.reason.find(c.words), std::wstring::npos) << quenwick::ToUtf8(told.reason);
        EXPECT_TRUE(hostsim::Events().empty());  // not even the keyword box was typed into
    }
    hostsim::Reset();
    SendInstantMessage(L"Bob", L"na\u00EFve caf\u00E9");
    EXPECT_EQ(LastTold().code, 0u);
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].text, L"na\u00EFve caf\u00E9");
}

// A check that could not look gives its empty result and a code, never a silent "no".
TEST_F(OutcomeTest, ACheckThatCouldNotLookIsNotDone) {
    EXPECT_EQ(ChatMemberCount(), 0);
    EXPECT_EQ(LastTold().code, QW_NOT_DONE_STEP);  // no room open
    Run("chat-room Lobby");
    Run("chat-members Ann Bob");
    EXPECT_EQ(ChatMemberCount(), 2);
    EXPECT_EQ(LastTold().code, 0u);
    Run("freeze 9000");
    ASSERT_TRUE(ClientTakenAsHung());
    EXPECT_EQ(ChatMemberCount(), 0);
    EXPECT_EQ(LastTold().code, QW_NOT_DONE_CLIENT_HUNG);
    EXPECT_EQ(IsOnline(L"Bob"), 0);
    EXPECT_EQ(LastTold().code, QW_NOT_DONE_CLIENT_HUNG);
    Run("unhang");
}

std::vector<std::wstring> ChatTexts() {
    std::vector<std::wstring> texts;
    for (const auto& line : hostsim::ChatLines()) texts.push_back(line.text);
    return texts;
}

// Two threads sending chat text at once take turns: each text goes whole, its lines
// together, in the room.
TEST_F(OutcomeTest, TwoThreadsTakeTurnsAndTheirChatLinesNeverInterleave) {
    Run("chat-room Lobby");
    DWORD codes[2] = {99, 99};
    std::thread first([&] {
        SendChatText(L"first one\r\nfirst two");
        codes[0] = ::GetLastError();
    });
    std::thread second([&] {
        SendChatText(L"second one\r\nsecond two");
        codes[1] = ::GetLastError();
    });
    first.join();
    second.join();
    EXPECT_EQ(codes[0], 0u);
    EXPECT_EQ(codes[1], 0u);
    const std::vector<std::wstring> lines = ChatTexts();
    const std::vector<std::wstring> firstThenSecond = {L"first one", L"first two", L"second one", L"second two"};
    const std::vector<std::wstring> secondThenFirst = {L"second one", L"second two", L"first one", L"first two"};
    EXPECT_TRUE(lines == firstThenSecond || lines == secondThenFirst);
}

std::wstring ProgramDirectory() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// The DLL freed while a send it began is still under way (given up on at its time limit,
// the client still busy inside it): the DLL stays loaded, and its sender returns into
// code that is still there once the client is done.
TEST_F(OutcomeTest, FreeLibraryDuringASendUnderWayLeavesNoThreadInUnloadedCode) {
    Run("chat-room Lobby");
    Run("busy settext 1 2500");
    HMODULE dll = ::LoadLibraryW((ProgramDirectory() + L"quenwick.dll").c_str());
    ASSERT_NE(dll, nullptr);
    auto setLimit = reinterpret_cast<void(WINAPI*)(int32_t)>(
        reinterpret_cast<void*>(::GetProcAddress(dll, "QuenwickSetTimeLimit")));
    auto sendLine = reinterpret_cast<void(WINAPI*)(const wchar_t*)>(
        reinterpret_cast<void*>(::GetProcAddress(dll, "SendChatLine")));
    ASSERT_TRUE(setLimit && sendLine);
    // Called from a thread that then ends, so that nothing of that thread's (its
    // thread-local state) keeps the DLL: only the DLL's own pin can.
    DWORD code = 0;
    std::thread caller([&] {
        setLimit(300);
        sendLine(L"hello");
        code = ::GetLastError();
    });
    caller.join();
    EXPECT_EQ(code, QW_NOT_DONE_TIME_LIMIT);
    ASSERT_TRUE(::FreeLibrary(dll));
    EXPECT_NE(::GetModuleHandleW(L"quenwick.dll"), nullptr);  // pinned by its first send
    // The spell ends, the client takes the text the sender still held, and the sender
    // returns: this process is still here to read it from the room's send box.
    const auto over = hostsim::Command("wait-event busy over 10000");
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over.back(), "ok");
    const HWND room = quenwick::FindChatRoom().value;
    const HWND sendBox = quenwick::FindChild(room, "RICHCNTL", quenwick::FindChild(room, "RICHCNTL"));
    EXPECT_TRUE(WithinMs(5000, [&] { return quenwick::ControlText(sendBox).value == L"hello"; }));
    ::Sleep(300);  // the sender, back from its send, running on in the DLL's code
}

}  // namespace

namespace {

class WatchExportsTest : public testclient::SimulatedClientTest {
protected:
    void TearDown() override {
        QuenwickUnwatch();
        SimulatedClientTest::TearDown();
    }
};

// The DLL's watch: each event in order as one JSON object by the text-result rule (an
// event too long for the buffer stays the next), a wait with its own time limit, and
// the last error saying what happened.
TEST_F(WatchExportsTest, EventsAreTakenInOrderByTheTextResultRule) {
    wchar_t small[4] = {};
    ::SetLastError(0);
    EXPECT_EQ(QuenwickNextEvent(0, small, 4), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_STATE)) << "no watch";
    EXPECT_EQ(QuenwickWatch(L"im mail"), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

    ASSERT_EQ(QuenwickWatch(L"im, chat"), 1);
    Run("im Bob first");
    Run("im Bob second");
    const std::int32_t length = QuenwickNextEvent(10000, small, 4);
    ASSERT_GE(length, 4) << "too long for four characters: its length, nothing written";
    EXPECT_EQ(small[0], L'\0');
    std::vector<wchar_t> whole(static_cast<std::size_t>(length) + 1);
    ASSERT_EQ(QuenwickNextEvent(0, whole.data(), length + 1), length) << "the same event, still the next";
    const std::wstring first(whole.data());
    EXPECT_EQ(first.rfind(L"{\"kind\":\"im\",\"time\":\"", 0), 0u) << first;
    EXPECT_NE(first.find(L"\"sender\":\"Bob\",\"text\":\"first\"}"), std::wstring::npos) << first;
    wchar_t next[512] = {};
    ASSERT_GT(QuenwickNextEvent(10000, next, 512), 0);
    EXPECT_NE(std::wstring(next).find(L"\"text\":\"second\""), std::wstring::npos) << next;

    ::SetLastError(0);
    EXPECT_EQ(QuenwickNextEvent(300, next, 512), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(WAIT_TIMEOUT));
    QuenwickUnwatch();
    EXPECT_EQ(QuenwickNextEvent(0, next, 512), 0);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_INVALID_STATE));
}

}  // namespace
