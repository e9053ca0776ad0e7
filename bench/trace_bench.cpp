// trace_bench.cpp — what the trace costs: an operation through quenwick.dll with the
// trace off beside the same call made without the trace's check (as the export was made
// before the trace), and with the trace on, writing to a file.
#include "bench.h"

#include "abi/convert.h"
#include "host/trace.h"
#include "support/program.h"
#include "text/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using ReverseTextExport = std::int32_t(WINAPI*)(const wchar_t*, wchar_t*, std::int32_t);

// ReverseText's export without the trace: the turn, the conversions, the outcome told.
std::int32_t WINAPI ReverseTextUntraced(const wchar_t* text, wchar_t* out, std::int32_t capacity) {
    return quenwick::abi::Exported(quenwick::abi::InvokeUntraced<std::int32_t>(
        [&](quenwick::abi::Call& call, quenwick::Outcome& outcome) {
            return quenwick::abi::FinishQwText(call, outcome, quenwick::ReverseText(quenwick::abi::Call::In(text)), out,
                                               capacity);
        }));
}

// The same as the export makes it, the trace asked: the bench's own copy of the library,
// whose trace the bench turns on (the DLL's copy has its own).
std::int32_t WINAPI ReverseTextTraced(const wchar_t* text, wchar_t* out, std::int32_t capacity) {
    return quenwick::abi::Exported(quenwick::abi::InvokeBody<std::int32_t>(
        "ReverseText", [&] { return quenwick::abi::TracedCall("ReverseText", {quenwick::abi::TraceArgument("text", text)}); },
        [&](quenwick::abi::Call& call, quenwick::Outcome& outcome) {
            return quenwick::abi::FinishQwText(call, outcome, quenwick::ReverseText(quenwick::abi::Call::In(text)), out,
                                               capacity);
        }));
}

double NanosecondsPerCall(ReverseTextExport call, int calls) {
    wchar_t out[32];
    const double t0 = bench::WallSeconds();
    for (int i = 0; i < calls; ++i) call(L"stressed", out, 32);
    return (bench::WallSeconds() - t0) / calls * 1e9;
}

QUENWICK_BENCH(63, "trace", [](bench::Table& table) {
    const std::string path = testprogram::ProgramDirectory() + "quenwick.dll";
    HMODULE library = ::LoadLibraryA(path.c_str());
    if (!library) return;
    auto reverse = reinterpret_cast<ReverseTextExport>(reinterpret_cast<void*>(::GetProcAddress(library, "ReverseText")));
    if (reverse) {
        std::vector<double> off, without;
        for (int i = 0; i < 21; ++i) {
            off.push_back(NanosecondsPerCall(reverse, 200000));
            without.push_back(NanosecondsPerCall(ReverseTextUntraced, 200000));
        }
        table.AddText("ReverseText through quenwick.dll, the trace off (median of 21 rounds)",
                      bench::Format("%.0f", bench::Median(off)) + " ns/call",
                      "the same call made without the trace's check", bench::Format("%.0f", bench::Median(without)) + " ns/call",
                      bench::Median(off) / bench::Median(without));
        const std::string file = testprogram::ProgramDirectory() + "trace-bench.txt";
        quenwick::TraceTo(quenwick::FromUtf8(file));
        std::vector<double> on;
        for (int i = 0; i < 5; ++i) on.push_back(NanosecondsPerCall(ReverseTextTraced, 2000));
        quenwick::TraceTo(L"");
        ::DeleteFileA(file.c_str());
        table.AddText("ReverseText's call with the trace on, writing to a file (median of 5 rounds)",
                      bench::Format("%.0f", bench::Median(on)) + " ns/call", "the same with the trace off",
                      bench::Format("%.0f", bench::Median(off)) + " ns/call", bench::Median(on) / bench::Median(off));
    }
    ::FreeLibrary(library);
});

}  // namespace
