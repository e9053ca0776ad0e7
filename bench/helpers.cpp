// helpers.cpp — clocks, processor times and statistics for the measurements.
#include "bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

// A FILETIME counts units of 100 ns, so 15,000,000 of them give 1.5 s. Its two halves are joined
// through ULARGE_INTEGER because a FILETIME need not be aligned for a 64-bit read.
double Seconds(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return static_cast<double>(v.QuadPart) / 1e7;
}

}  // namespace

namespace {

DWORD WINAPI TickingWindowThread(LPVOID stop) {
    HWND window = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleA(nullptr), nullptr);
    ::SetTimer(window, 1, 100, nullptr);
    MSG message;
    while (!*static_cast<volatile bool*>(stop) && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageA(&message);
    }
    ::DestroyWindow(window);
    return 0;
}

}  // namespace

TickingWindow::TickingWindow()
    : thread_(::CreateThread(nullptr, 0, TickingWindowThread, const_cast<bool*>(&stop_), 0, &threadId_)) {
    ::Sleep(200);  // its window made and its timer going
}

TickingWindow::~TickingWindow() {
    stop_ = true;
    ::PostThreadMessageA(threadId_, WM_NULL, 0, 0);
    ::WaitForSingleObject(thread_.get(), 5000);
}

double TickingWindow::CpuSeconds() const { return ThreadCpuSeconds(thread_.get()); }

// The counter's starting point means nothing by itself; callers use the difference between two
// calls.
double WallSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ThreadCpuSeconds(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    return Seconds(kernel) + Seconds(user);
}

double ProcessCpuSeconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return Seconds(kernel) + Seconds(user);
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The nearest rank.
    std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // A fraction of 0 gives rank 0, which is raised to 1 and so yields the minimum. For 0.95 of 50
    // values, 47.5 rounds up to rank 48, which is index 47.
    if (rank < 1) rank = 1;
    return values[std::min(rank, values.size()) - 1];
}

// With an even count this is the lower of the two middle values, not their mean: of 50 values, the
// 25th.
double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

}  // namespace bench
