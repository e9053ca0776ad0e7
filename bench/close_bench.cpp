// close_bench.cpp — CloseMailWindows against an open mail that refuses to close, in this
// process with the client on its own thread: the processor it takes while it keeps
// asking, beside a wait's (WaitUntilWithin on something that never comes) over the same
// time.
#include "bench.h"

#include "host/host.h"
#include "mail/mail.h"
#include "sim/sim.h"

#include <thread>

namespace {

constexpr double kSeconds = 3.0;

// The share of a core this thread took while `work` ran.
double CpuShare(const std::function<void()>& work) {
    HANDLE self = ::GetCurrentThread();
    const double cpu0 = bench::ThreadCpuSeconds(self), wall0 = bench::WallSeconds();
    work();
    return (bench::ThreadCpuSeconds(self) - cpu0) / (bench::WallSeconds() - wall0) * 100;
}

QUENWICK_BENCH(61, "close", [](bench::Table& table) {
    hostsim::Start();
    const double wait = CpuShare([] { quenwick::WaitUntilWithin([] { return false; }, kSeconds, L"the bench's time").Ignore(); });
    hostsim::MakeStubborn(hostsim::OpenMailToRead(L"Ann", L"Stuck", L"this mail will not close"));
    // CloseMailWindows asks until the window goes, the client goes or the program
    // quits: the client is stopped from another thread once the time is up.
    std::thread stopper([] {
        ::Sleep(static_cast<DWORD>(kSeconds * 1000));
        hostsim::Stop();
    });
    const double closing = CpuShare([] { quenwick::CloseMailWindows().Ignore(); });
    stopper.join();
    table.Add("CloseMailWindows while an open mail refuses to close, 3 s", closing, "% of a core",
              "a wait over the same time (WaitUntilWithin, never ready)", wait);
});

}  // namespace
