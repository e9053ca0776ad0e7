// text_bench.cpp — the line transforms on long texts, against reversing the same text.
#include "bench.h"

#include "text/text.h"

#include <string>

namespace {

// Lines of about ten characters (a 100,000-line text is about a megabyte), with a few
// of the characters the mirror and the flip exchange.
std::wstring Drawing(int lines) {
    std::wstring text;
    for (int i = 0; i < lines; ++i) {
        if (i) text += L"\r\n";
        text += L"(" + std::to_wstring(i % 1000) + L"/_," + std::wstring(i % 4, L'x') + L")";
    }
    return text;
}

// Every result's length lands here, so no transform can be left out as unused.
volatile std::size_t g_sink = 0;

double Seconds(const std::function<void()>& run) {
    const double t0 = bench::WallSeconds();
    run();
    return bench::WallSeconds() - t0;
}

QUENWICK_BENCH(20, "transforms", [](bench::Table& table) {
    for (int lines : {10000, 100000}) {
        const std::wstring text = Drawing(lines);
        const double reverse = Seconds([&] { g_sink = g_sink + quenwick::ReverseText(text).size(); }) * 1000;
        const std::string of = " of " + std::to_string(lines) + " lines";
        const std::string baseline = "ReverseText of the same text";
        auto row = [&](const char* name, const std::function<void(std::wstring&)>& run) {
            std::wstring copy = text;
            table.Add(name + of, Seconds([&] { run(copy); }) * 1000, "ms", baseline, reverse);
        };
        using namespace quenwick;
        row("MirrorText", [](std::wstring& t) { g_sink = g_sink + MirrorText(t).size(); });
        row("IndentLines", [](std::wstring& t) { g_sink = g_sink + IndentLines(t).size(); });
        if (lines == 100000) {
            row("FlipText", [](std::wstring& t) { g_sink = g_sink + FlipText(t).size(); });
            row("DoubleCharactersByLine", [](std::wstring& t) { g_sink = g_sink + DoubleCharactersByLine(t).size(); });
            row("DropFirstCharacters", [](std::wstring& t) { g_sink = g_sink + DropFirstCharacters(t).size(); });
        }
    }
});

}  // namespace
