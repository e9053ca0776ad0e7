// client_fixtures.h — what the tests that drive a simulated client share: the suite that
// runs the client on a thread of this process (SimulatedClientTest), the suite that runs
// it as hostsim.exe beside the test (ClientProgramTest), a list box of the test's own,
// giving up on a wait from its yield, and waiting for what the client does in its own
// time.
#pragma once
#include "host/host.h"
#include "sim/sim.h"
#include "support/program.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testclient {

// Waits (a bounded while, in real time) for what the client does in its own time after a
// call has returned: a posted close, a posted key.
inline bool Eventually(const std::function<bool()>& ready) {
    for (int i = 0; i < 300; ++i) {
        if (ready()) return true;
        ::Sleep(10);
    }
    return ready();
}

// Handles what is waiting for this thread.
inline void Pump() {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&m);
}

// Thrown out of the yield to give up on a wait that would go on for ever.
struct GaveUp {};

// Lets a wait run `passes` yields, then gives up on it by throwing out of the yield. Each
// pass handles this thread's messages and lets the client run a moment; with
// `moveClock` the clock also moves a tenth of a second a pass, from 1000.
inline void GiveUpAfter(int passes, bool moveClock = false) {
    auto count = std::make_shared<int>(0);
    if (moveClock) quenwick::SetClock([count] { return 1000.0 + *count / 10.0; });
    quenwick::SetYield([count, passes] {
        Pump();
        ::Sleep(1);
        if (++*count == passes) throw GaveUp{};  // once: the reads after it go on
    });
}

// How often an event is in the log of the client on this process's thread.
inline int CountEvents(const std::wstring& event) {
    int n = 0;
    for (const auto& e : hostsim::Events()) n += e == event;
    return n;
}
inline bool HasEvent(const std::wstring& event) { return CountEvents(event) > 0; }

// How often an event is in the log of hostsim.exe, run as `client`.
inline int CountEvents(testprogram::Program& client, const std::string& event) {
    int n = 0;
    for (const std::string& e : client.Command("events")) n += e == event;
    return n;
}

// A list box of the test's own, which the operations fill, and its items.
struct OwnList {
    HWND window = ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    OwnList() = default;
    OwnList(const OwnList&) = delete;
    OwnList& operator=(const OwnList&) = delete;
    ~OwnList() { ::DestroyWindow(window); }
    std::vector<std::wstring> Items() const {
        std::vector<std::wstring> items;
        for (int i = 0, n = quenwick::ListCount(window).value; i < n; ++i) {
            items.push_back(quenwick::ListItemText(window, i).value);
        }
        return items;
    }
};

// The client on a thread of this process: started once for the suite, reset before each
// test, and the program's clock and yield put back after it.
class SimulatedClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { hostsim::Start(); }
    static void TearDownTestSuite() { hostsim::Stop(); }
    void SetUp() override { hostsim::Reset(); }
    void TearDown() override {
        quenwick::SetYield(nullptr);
        quenwick::SetClock(nullptr);
    }

    // A channel command that must succeed.
    static void Run(const std::string& command) {
        const auto reply = hostsim::Command(command);
        ASSERT_FALSE(reply.empty()) << command;
        ASSERT_EQ(reply.back(), "ok") << command;
    }
    // A window of the client's MDI area by its caption.
    static HWND Child(const wchar_t* caption) {
        return quenwick::FindChild(quenwick::ClientMdi(), "AOL Child", nullptr, caption);
    }
    // The client's message box.
    static HWND ClientBox() { return quenwick::FindTopWindow("#32770", L"America Online"); }
};

// The client as hostsim.exe beside the test, so every text, press and list read crosses to
// another process: started once for the suite and reset before each test.
class ClientProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        client = new testprogram::Program();
        ASSERT_TRUE(client->StartClient());
    }
    static void TearDownTestSuite() {
        client->Quit();
        delete client;
        client = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(client->Ok("reset")); }
    void TearDown() override {
        quenwick::SetYield(nullptr);
        quenwick::SetClock(nullptr);
    }

    inline static testprogram::Program* client = nullptr;
};

}  // namespace testclient
