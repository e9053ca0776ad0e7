// quenwick_bench.exe — measures what the tests never time, each figure beside a baseline
// measured in the same run, and prints them as one table. With an argument, runs only
// the measurements whose name holds it.
#include "bench.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace bench {

namespace {

struct Entry {
    int place;
    std::string name;
    Measurement measurement;
};

// The vector is a local static so that it is built on first use. Registrations in other files run
// during static initialization, whose order between files is not fixed, and may come before
// anything in this one.
std::vector<Entry>& Registry() {
    static std::vector<Entry> registry;
    return registry;
}

}  // namespace

Registration::Registration(int place, const char* name, Measurement measurement) {
    Registry().push_back({place, name, std::move(measurement)});
}

void Table::Add(const std::string& figure, double value, const std::string& unit,
                const std::string& baseline, double baselineValue) {
    // Larger values get fewer decimals: 123.4 prints as 123, 45.67 as 45.7 and 0.0042 as 0.004.
    // The baseline picks its own format, since it can be of quite another size.
    const char* format = value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : value >= 1 ? "%.2f" : "%.3f";
    const char* baseFormat = baselineValue >= 100 ? "%.0f" : baselineValue >= 10 ? "%.1f"
                           : baselineValue >= 1 ? "%.2f" : "%.3f";
    // The ratio comes from the unrounded numbers, so it can differ slightly from what the printed
    // ones give. A baseline of zero or less gives -1, the mark for no ratio.
    rows_.push_back({figure, Format(format, value) + " " + unit, baseline,
                     Format(baseFormat, baselineValue) + " " + unit,
                     baselineValue > 0 ? value / baselineValue : -1});
}

void Table::AddText(const std::string& figure, const std::string& value,
                    const std::string& baseline, const std::string& baselineValue, double ratio) {
    rows_.push_back({figure, value, baseline, baselineValue, ratio});
}

}  // namespace bench

int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    bench::Table table;
    auto& registry = bench::Registry();
    // Registrations are complete by the time main runs, so sorting once is enough. The sort is
    // stable, which leaves measurements with an equal place in the order they were registered.
    std::stable_sort(registry.begin(), registry.end(),
                     [](const auto& a, const auto& b) { return a.place < b.place; });
    for (auto& entry : registry) {
        // The match is on any part of the name, so "li" runs both "lists" and "client". Without an
        // argument every measurement runs.
        if (!only.empty() && entry.name.find(only) == std::string::npos) continue;
        // Progress goes to stderr, which leaves stdout holding just the table when it is
        // redirected.
        std::fprintf(stderr, "bench: %s\n", entry.name.c_str());
        // A measurement may add several rows or none, so the rows to echo are those past the
        // earlier count.
        const std::size_t before = table.Rows().size();
        entry.measurement(table);
        for (std::size_t i = before; i < table.Rows().size(); ++i) {
            std::fprintf(stderr, "  %s: %s\n", table.Rows()[i].figure.c_str(),
                         table.Rows()[i].value.c_str());
        }
    }
    std::printf("| figure | value | baseline | baseline value | ratio |\n|---|---|---|---|---|\n");
    for (const bench::Row& row : table.Rows()) {
        const std::string ratio = row.ratio < 0 ? "—"
                                : row.ratio >= 100 ? bench::Format("%.0f", row.ratio)
                                : row.ratio >= 10 ? bench::Format("%.1f", row.ratio)
                                                  : bench::Format("%.2f", row.ratio);
        std::printf("| %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.value.c_str(),
                    row.baseline.c_str(), row.baselineValue.c_str(), ratio.c_str());
    }
    return 0;
}
