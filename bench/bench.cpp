// quenwick_bench.exe — measures what the tests never time: the processor a wait uses
// while nothing happens, and how long the look-ups of an answer cycle take against the
// simulated client. Prints one line a measurement.
#include "host/host.h"
#include "im/im.h"
#include "sim/sim.h"
#include "bench/mail_bench.h"

#include <cstdio>

using namespace quenwick;

namespace {

double ProcessCpuSeconds() {
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        ULARGE_INTEGER v;
        v.LowPart = t.dwLowDateTime;
        v.HighPart = t.dwHighDateTime;
        return static_cast<double>(v.QuadPart) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

double WallSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
    // 1. A three-second wait with nothing to do: how much processor it takes.
    const double cpu0 = ProcessCpuSeconds();
    const double wall0 = WallSeconds();
    int passes = 0;
    while (WallSeconds() - wall0 < 3.0) {
        ++passes;
        WaitPass();
    }
    std::printf("idle wait: %.2f s of processor over %.2f s (%d passes)\n",
                ProcessCpuSeconds() - cpu0, WallSeconds() - wall0, passes);

    // 2. The look-ups of one answer cycle with ten other child windows open.
    hostsim::Start();
    for (int i = 0; i < 10; ++i) hostsim::OpenChildWindow(L"Other window " + std::to_wstring(i), L"");
    hostsim::DeliverInstantMessage(L"Bob", L"hello");
    const int rounds = 200;
    const double t0 = WallSeconds();
    std::size_t total = 0;
    for (int i = 0; i < rounds; ++i) {
        FindInstantMessage();
        total += InstantMessageSender().size() + InstantMessageLastLine().size();
    }
    std::printf("find, sender and last line: %.2f ms a cycle (%zu characters read)\n",
                (WallSeconds() - t0) * 1000.0 / rounds, total);
    hostsim::Stop();

    // 3. The mail lists against hostsim.exe in another process.
    for (const MailBenchRow& row : MeasureMail()) {
        std::printf("%s: %.2f s, %.1f messages to the client a mail\n", row.what.c_str(),
                    row.seconds, row.messagesPerMail);
    }
    return 0;
}
