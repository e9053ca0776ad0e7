// start_bench.cpp — quenwick.exe's start beside a bare window's (bare-window.exe, a
// window of the same kind with a 100 ms timer and nothing else): the time from the
// process's start to its window shown, and its resident memory once started.
#include "bench.h"

#include "support/program.h"

#include <psapi.h>

#include <string>

namespace {

// Each figure the median of 21 starts, the two programs taken in turn: a start under Wine
// varies by a third from one to the next, and five gave ratios from 1.2 to 1.8.
constexpr int kRounds = 21;
constexpr double kSettleSeconds = 1.0;

struct Start {
    double ms = 0;          // to a visible top-level window of the process
    double paintedMs = 0;   // to the process waiting for input, its window painted
    double residentKb = 0;  // its working set, once settled
};

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindShown(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !::IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// One start; false when the program did not start or showed no window in 30 s.
bool MeasureStart(const std::string& exe, Start* start) {
    testprogram::Program program;
    const double t0 = bench::WallSeconds();
    if (!program.Start(exe)) return false;
    Search search{::GetProcessId(program.Process()), nullptr};
    while (!search.found && bench::WallSeconds() - t0 < 30) {
        ::EnumWindows(FindShown, reinterpret_cast<LPARAM>(&search));
        if (!search.found) ::Sleep(1);
    }
    if (!search.found) return false;
    start->ms = (bench::WallSeconds() - t0) * 1000;
    // What the user sees: the window painted, the program idle in its loop.
    ::WaitForInputIdle(program.Process(), 30000);
    start->paintedMs = (bench::WallSeconds() - t0) * 1000;
    ::Sleep(static_cast<DWORD>(kSettleSeconds * 1000));
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::GetProcessMemoryInfo(program.Process(), &counters, sizeof counters)) return false;
    start->residentKb = static_cast<double>(counters.WorkingSetSize) / 1024;
    ::PostMessageA(search.found, WM_CLOSE, 0, 0);
    if (!program.WaitForExit(10000)) program.Kill();
    return true;
}

QUENWICK_BENCH(55, "start", [](bench::Table& table) {
    std::vector<double> ms[2], painted[2], kb[2];
    const std::string programs[2] = {"quenwick.exe", "bare-window.exe"};
    for (int round = 0; round < kRounds; ++round) {
        for (int p = 0; p < 2; ++p) {  // taken in turn, so both meet the same machine
            Start start;
            if (!MeasureStart(programs[p], &start)) return;
            ms[p].push_back(start.ms);
            painted[p].push_back(start.paintedMs);
            kb[p].push_back(start.residentKb);
        }
    }
    const std::string baseline = "a bare window with a 100 ms timer (bare-window.exe)";
    table.Add("quenwick.exe: start to its window shown, median of 21", bench::Median(ms[0]), "ms", baseline,
              bench::Median(ms[1]));
    table.Add("quenwick.exe: start to its window painted and idle, median of 21", bench::Median(painted[0]),
              "ms", baseline, bench::Median(painted[1]));
    table.Add("quenwick.exe: resident memory 1 s after the start, median of 21", bench::Median(kb[0]) / 1024,
              "MB", baseline, bench::Median(kb[1]) / 1024);
});

}  // namespace
