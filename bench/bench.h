// bench.h — the bench's table and its registry of measurements. A measurement is a
// function that adds rows to the table; each file registers its own with
// QUENWICK_BENCH, and the rows print in the order the measurements were registered
// (files in link order, measurements in file order).
#pragma once
#include "base/handles.h"

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One row: a figure, its baseline measured in the same run, and figure / baseline.
struct Row {
    std::string figure;
    std::string value;          // the figure as printed, with its unit
    std::string baseline;       // what it is compared with
    std::string baselineValue;  // as printed
    double ratio = -1;          // figure / baseline; below 0: none
};

class Table {
public:
    // A figure and its baseline in one unit; the ratio is value / baselineValue.
    void Add(const std::string& figure, double value, const std::string& unit,
             const std::string& baseline, double baselineValue);
    // A figure given as text (several numbers, or no baseline); ratio below 0: none.
    void AddText(const std::string& figure, const std::string& value,
                 const std::string& baseline, const std::string& baselineValue, double ratio);
    const std::vector<Row>& Rows() const { return rows_; }
private:
    std::vector<Row> rows_;
};

using Measurement = std::function<void(Table&)>;
struct Registration {
    Registration(int place, const char* name, Measurement measurement);
};
#define QUENWICK_BENCH_JOIN2(a, b) a##b
#define QUENWICK_BENCH_JOIN(a, b) QUENWICK_BENCH_JOIN2(a, b)
// QUENWICK_BENCH(place, "name", [](bench::Table& table) { ... });
#define QUENWICK_BENCH(place, name, ...) \
    static const ::bench::Registration QUENWICK_BENCH_JOIN(registration_, __LINE__)(place, name, __VA_ARGS__)

// ---- Helpers ----------------------------------------------------------------------
// A minimal window with a 100 ms timer on a thread of its own, for as long as it lives:
// the floor of a program that ticks ten times a second.
class TickingWindow {
public:
    TickingWindow();
    ~TickingWindow();
    TickingWindow(const TickingWindow&) = delete;
    TickingWindow& operator=(const TickingWindow&) = delete;
    double CpuSeconds() const;  // its thread's processor time so far
private:
    volatile bool stop_ = false;
    DWORD threadId_ = 0;
    quenwick::UniqueHandle thread_;
};

double WallSeconds();
double ThreadCpuSeconds(HANDLE thread);     // user and kernel time of a thread
double ProcessCpuSeconds(HANDLE process);   // of a process
std::string Format(const char* format, double value);
double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double fraction);

}  // namespace bench
