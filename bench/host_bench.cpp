// host_bench.cpp — the yield and the wait: what one yield costs with nothing to do, and
// how much of a core a wait takes while nothing happens.
#include "bench.h"

#include "host/host.h"

namespace {

void BarePass() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
}

QUENWICK_BENCH(10, "yield", [](bench::Table& table) {
    constexpr int kRounds = 100000;
    double t0 = bench::WallSeconds();
    for (int i = 0; i < kRounds; ++i) quenwick::YieldToMessageLoop();
    const double yield = (bench::WallSeconds() - t0) / kRounds * 1e6;
    t0 = bench::WallSeconds();
    for (int i = 0; i < kRounds; ++i) BarePass();
    const double bare = (bench::WallSeconds() - t0) / kRounds * 1e6;
    table.Add("one yield with an empty queue, mean", yield, "µs",
              "a bare PeekMessage/DispatchMessage pass", bare);
});

QUENWICK_BENCH(11, "wait", [](bench::Table& table) {
    // A 3 s wait made of wait passes, as every wait of the program is, against a wait
    // that spins on the queue without sleeping; the thread's own processor time.
    HANDLE self = ::GetCurrentThread();
    auto share = [self](auto pass) {
        const double cpu0 = bench::ThreadCpuSeconds(self);
        const double t0 = bench::WallSeconds();
        while (bench::WallSeconds() - t0 < 3.0) pass();
        return (bench::ThreadCpuSeconds(self) - cpu0) / (bench::WallSeconds() - t0) * 100.0;
    };
    const double waiting = share([] { quenwick::WaitPass(); });
    const double spinning = share([] { BarePass(); });
    table.Add("CPU of a 3 s wait", waiting, "% of a core", "a spinning wait", spinning);
});

}  // namespace
