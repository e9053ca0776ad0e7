// client_bench.cpp — the simulated client with a thousand windows open: how long it
// takes to handle one send, against the same with none open.
#include "bench.h"

#include "host/host.h"
#include "sim/sim.h"

#include <string>

namespace {

// One send as the program makes it, timed on the client's side only: the link typed
// until the Send Instant Message window is there, then its send icon pressed until the
// window is gone (polled without sleeping, so the program's own waits do not count).
double OneSendMs() {
    using namespace quenwick;
    const double t0 = bench::WallSeconds();
    OpenKeyword(L"aol://9293:Bench").Ignore();
    HWND window = FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
    ClickControl(NthChildOrNone(window, "_AOL_Icon", 9)).Ignore();
    while (window && ::IsWindow(window)) ::Sleep(0);
    return (bench::WallSeconds() - t0) * 1000;
}

double MeanMs(double (*once)()) {
    once();  // the first pays for what is loaded once
    double total = 0;
    for (int i = 0; i < 5; ++i) total += once();
    return total / 5;
}

double MeanSendMs() { return MeanMs(OneSendMs); }

// What the system itself takes for a window like the Send Instant Message window, in
// the client's MDI area and on its thread: an MDI child with its static, edit, text box
// and ten icons made, shown and then destroyed with plain calls. Under Wine every window
// made or destroyed is a round trip to the Wine server, so this is the floor a send
// stands on.
double PlainWindowMs() {
    double ms = 0;
    hostsim::RunOnClientThread([&] {
        const double t0 = bench::WallSeconds();
        HINSTANCE instance = ::GetModuleHandleA(nullptr);
        MDICREATESTRUCTA create{};
        create.szClass = "AOL Child";
        create.szTitle = "Plain";
        create.hOwner = instance;
        create.x = CW_USEDEFAULT;
        create.y = CW_USEDEFAULT;
        create.cx = 420;
        create.cy = 260;
        create.style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        HWND mdi = quenwick::ClientMdi();
        HWND child = reinterpret_cast<HWND>(
            ::SendMessageA(mdi, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
        ::CreateWindowExA(0, "STATIC", "To:", WS_CHILD | WS_VISIBLE, 8, 10, 30, 18, child,
                          nullptr, instance, nullptr);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 8, 200, 22, child,
                          nullptr, instance, nullptr);
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 8, 40,
                          390, 120, child, nullptr, instance, nullptr);
        for (int i = 0; i < 10; ++i) {
            ::CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 8 + i * 30, 170, 26, 26,
                              child, nullptr, instance, nullptr);
        }
        ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::SendMessageA(mdi, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
        ms = (bench::WallSeconds() - t0) * 1000;
    });
    return ms;
}

QUENWICK_BENCH(40, "client", [](bench::Table& table) {
    hostsim::Start();
    const double plain = MeanMs(PlainWindowMs);
    const double none = MeanSendMs();
    // Windows with a caption and conversation but no icons: what a send has to step
    // over is their number, and they open faster.
    for (int i = 0; i < 1000; ++i) hostsim::OpenChildWindow(L"Other window " + std::to_wstring(i), L"", 0);
    const double thousand = MeanSendMs();
    hostsim::Stop();
    table.Add("hostsim: one send handled, no other window open", none, "ms",
              "the same window made and destroyed with plain calls", plain);
    table.Add("hostsim: one send handled, 1,000 windows open", thousand, "ms",
              "the same with no other window open", none);
});

}  // namespace
