// serve_bench.cpp — a small text operation (ReverseText of a short text) three ways:
// through quenwick-run --serve, one JSON-RPC call after another; through one quenwick-run
// process per call; and through quenwick.dll in this process.
#include "bench.h"

#include "support/program.h"

#include <string>

namespace {

constexpr int kServedCalls = 2000;
constexpr int kProcessCalls = 20;
constexpr int kLibraryCalls = 200000;

// Calls a second through the server; 0 when it could not be started.
double ServedCallsPerSecond() {
    testprogram::Program server;
    if (!server.Start("quenwick-run.exe", "--serve", true)) return 0;
    const std::string line =
        "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"ReverseText\",\"params\":[\"stressed\"]}\n";
    server.Write(line);  // the first call starts the server up: not counted
    server.ReadLine();
    const double t0 = bench::WallSeconds();
    for (int i = 0; i < kServedCalls; ++i) {
        server.Write(line);
        if (server.ReadLine().find("desserts") == std::string::npos) return 0;
    }
    const double seconds = bench::WallSeconds() - t0;
    server.CloseInput();
    if (!server.WaitForExit(20000)) server.Kill();
    return kServedCalls / seconds;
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
    const double served = ServedCallsPerSecond();
    const double processes = ProcessCallsPerSecond();
    const double library = LibraryCallsPerSecond();
    table.Add("ReverseText through quenwick-run --serve, " + std::to_string(kServedCalls) +
                  " calls one after another",
              served, "calls/s", "one quenwick-run process per call", processes);
    table.Add("ReverseText through quenwick-run --serve", served, "calls/s",
              "the same call through quenwick.dll in process", library);
});

}  // namespace
