// client_bench.cpp — the simulated client with a thousand windows open: how long it
// takes to handle one send, against the same with none open.
#include "bench/bench.h"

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
    OpenKeyword(L"aol://9293:Bench");
    HWND window = FindChild(ClientMdi(), "AOL Child", nullptr, L"Send Instant Message");
    ClickControl(NthChild(window, "_AOL_Icon", 9));
    while (window && ::IsWindow(window)) ::Sleep(0);
    return (bench::WallSeconds() - t0) * 1000;
}

double MeanSendMs() {
    OneSendMs();  // the first send pays for what is loaded once
    double total = 0;
    for (int i = 0; i < 5; ++i) total += OneSendMs();
    return total / 5;
}

QUENWICK_BENCH(40, "client", [](bench::Table& table) {
    hostsim::Start();
    const double none = MeanSendMs();
    // Windows with a caption and conversation but no icons: what a send has to step
    // over is their number, and they open faster.
    for (int i = 0; i < 1000; ++i) hostsim::OpenChildWindow(L"Other window " + std::to_wstring(i), L"", 0);
    const double thousand = MeanSendMs();
    hostsim::Stop();
    table.Add("hostsim: one send handled, 1,000 windows open", thousand, "ms",
              "the same with no other window open", none);
});

}  // namespace
