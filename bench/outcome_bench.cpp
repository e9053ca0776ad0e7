// outcome_bench.cpp — what the outcome costs a text operation through quenwick.dll: its
// export (the operation's turn, the last error and the last outcome set) beside the same
// call as the export made it before outcomes were told (the texts converted, the call,
// the result handed out, nothing else).
#include "bench.h"

#include "abi/convert.h"
#include "support/program.h"
#include "text/text.h"

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using ReverseTextExport = std::int32_t(WINAPI*)(const wchar_t*, wchar_t*, std::int32_t);

// ReverseText's export as it was made before outcomes: the same conversions (a call's
// by-reference texts kept, the text in, the result handed out whole or not at all),
// exceptions kept from the caller; no turn, no last error, no last outcome.
std::int32_t WINAPI ReverseTextWithoutOutcome(const wchar_t* text, wchar_t* out, std::int32_t capacity) {
    try {
        quenwick::abi::Call call;
        quenwick::Outcome unused;
        return quenwick::abi::FinishQwText(call, unused, quenwick::ReverseText(quenwick::abi::Call::In(text)), out,
                                           capacity);
    } catch (...) {
        return 0;
    }
}

constexpr int kCalls = 200000;
constexpr int kRounds = 21;

// Nanoseconds a call, each round's.
void Rounds(ReverseTextExport call, std::vector<double>& rounds) {
    wchar_t out[32];
    const double t0 = bench::WallSeconds();
    for (int i = 0; i < kCalls; ++i) call(L"stressed", out, 32);
    rounds.push_back((bench::WallSeconds() - t0) / kCalls * 1e9);
}

// "310 ns/call (rounds 303 to 322)": the median and the spread of the rounds.
std::string WithSpread(std::vector<double> rounds) {
    const double median = bench::Median(rounds);
    return bench::Format("%.0f", median) + " ns/call (rounds " + bench::Format("%.0f", bench::Percentile(rounds, 0.1)) +
           " to " + bench::Format("%.0f", bench::Percentile(rounds, 0.9)) + ")";
}

QUENWICK_BENCH(62, "outcome", [](bench::Table& table) {
    const std::string path = testprogram::ProgramDirectory() + "quenwick.dll";
    HMODULE library = ::LoadLibraryA(path.c_str());
    if (!library) return;
    auto reverse = reinterpret_cast<ReverseTextExport>(
        reinterpret_cast<void*>(::GetProcAddress(library, "ReverseText")));
    if (reverse) {
        // Round by round in turn, so neither has the machine to itself more than the other.
        std::vector<double> told, without;
        for (int i = 0; i < kRounds; ++i) {
            Rounds(reverse, told);
            Rounds(ReverseTextWithoutOutcome, without);
        }
        table.AddText("ReverseText through quenwick.dll, its outcome told (median, 10th to 90th percentile)",
                      WithSpread(told), "the same call as the export made it before outcomes", WithSpread(without),
                      bench::Median(told) / bench::Median(without));
    }
    ::FreeLibrary(library);
});

}  // namespace
