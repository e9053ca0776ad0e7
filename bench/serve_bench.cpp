// serve_bench.cpp — quenwick-run --serve against the floor of its pipes: a bare line echo
// (line-echo.exe) run in the same run. Requests one after another and 2,000 written at
// once, for a call that runs no operation (quenwick.version) and a short ReverseText;
// then the same ReverseText through one quenwick-run process per call and through
// quenwick.dll in this process.
#include "bench.h"

#include "support/program.h"

#include <string>
#include <thread>

namespace {

constexpr int kLines = 2000;
constexpr int kRounds = 3;  // each rate is the median of three runs
constexpr int kProcessCalls = 20;
constexpr int kLibraryCalls = 200000;

const std::string kReverse =
    "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ReverseText\",\"params\":[\"stressed\"]}\n";
const std::string kVersion = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"quenwick.version\"}\n";

// Lines a second through the program: one written, its answer read, the next written;
// or all written at once by a thread of their own while the answers are read. 0 when
// the program could not be started or an answer was not what `expected` holds.
double LinesPerSecond(const std::string& exe, const std::string& arguments, const std::string& line,
                      const std::string& expected, bool atOnce) {
    testprogram::Program program;
    if (!program.Start(exe, arguments, true)) return 0;
    program.Write(line);  // the first line starts the program up: not counted
    if (program.ReadLine().find(expected) == std::string::npos) return 0;
    std::string all;
    for (int i = 0; i < kLines && atOnce; ++i) all += line;
    bool right = true;
    const double t0 = bench::WallSeconds();
    if (atOnce) {
        std::thread writer([&] { program.Write(all); });
        for (int i = 0; i < kLines; ++i) right &= program.ReadLine().find(expected) != std::string::npos;
        writer.join();
    } else {
        for (int i = 0; i < kLines; ++i) {
            program.Write(line);
            right &= program.ReadLine().find(expected) != std::string::npos;
        }
    }
    const double seconds = bench::WallSeconds() - t0;
    program.CloseInput();
    if (!program.WaitForExit(20000)) program.Kill();
    return right ? kLines / seconds : 0;
}

double MedianRate(const std::string& exe, const std::string& arguments, const std::string& line,
                  const std::string& expected, bool atOnce) {
    std::vector<double> rates;
    for (int i = 0; i < kRounds; ++i) rates.push_back(LinesPerSecond(exe, arguments, line, expected, atOnce));
    return bench::Median(rates);
}

double ProcessCallsPerSecond() {
    const double t0 = bench::WallSeconds();
    for (int i = 0; i < kProcessCalls; ++i) {
        // Its output read here, as a script would, not let through to the bench's.
        testprogram::Program run;
        if (!run.Start("quenwick-run.exe", "ReverseText stressed", true) || run.ReadLine() != "desserts") {
            return 0;
        }
        if (!run.WaitForExit(20000)) return 0;
    }
    return kProcessCalls / (bench::WallSeconds() - t0);
}

using ReverseTextExport = std::int32_t(WINAPI*)(const wchar_t*, wchar_t*, std::int32_t);

double LibraryCallsPerSecond() {
    const std::string path = testprogram::ProgramDirectory() + "quenwick.dll";
    HMODULE library = ::LoadLibraryA(path.c_str());
    if (!library) return 0;
    auto reverse = reinterpret_cast<ReverseTextExport>(
        reinterpret_cast<void*>(::GetProcAddress(library, "ReverseText")));
    double rate = 0;
    if (reverse) {
        wchar_t out[32];
        const double t0 = bench::WallSeconds();
        for (int i = 0; i < kLibraryCalls; ++i) reverse(L"stressed", out, 32);
        rate = kLibraryCalls / (bench::WallSeconds() - t0);
    }
    ::FreeLibrary(library);
    return rate;
}

QUENWICK_BENCH(60, "serve", [](bench::Table& table) {
    const std::string echo = "line-echo.exe";
    const std::string serve = "quenwick-run.exe";
    const std::string lines = std::to_string(kLines);
    for (const bool atOnce : {false, true}) {
        const std::string how = atOnce ? lines + " requests written at once" : lines + " requests one after another";
        const double floor = MedianRate(echo, "", kReverse, "stressed", atOnce);
        const double version = MedianRate(serve, "--serve", kVersion, "\"abi\"", atOnce);
        const double reverse = MedianRate(serve, "--serve", kReverse, "desserts", atOnce);
        table.Add("quenwick.version through quenwick-run --serve, " + how, version, "lines/s",
                  "a bare line echo, the same lines", floor);
        table.Add("ReverseText through quenwick-run --serve, " + how, reverse, "lines/s",
                  "a bare line echo, the same lines", floor);
    }
    const double served = MedianRate(serve, "--serve", kReverse, "desserts", false);
    table.Add("ReverseText through quenwick-run --serve, " + lines + " calls one after another", served,
              "calls/s", "one quenwick-run process per call", ProcessCallsPerSecond());
    table.Add("ReverseText through quenwick-run --serve", served, "calls/s",
              "the same call through quenwick.dll in process", LibraryCallsPerSecond());
});

}  // namespace
