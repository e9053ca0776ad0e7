// lines.cpp — the line transforms: each takes a text apart with LineCount and LineAt
// and joins the changed lines again with CR LF.
#include "text/text.h"

#include "host/host.h"  // YieldToMessageLoop

namespace quenwick {

namespace {

const wchar_t kLineBreak[] = L"\r\n";

// The text with one more line break at its end: its lines are the text's own, then an
// empty last line, so every loop over the lines ends with that empty line. The lines
// of a text that ends with a line break end with an empty line of their own too.
std::wstring WorkingCopy(const std::wstring& text) { return text + kLineBreak; }

// The built text without its last `count` characters: the line breaks (and whatever
// the empty last line brought) after the last real line.
std::wstring WithoutLast(const std::wstring& built, std::size_t count) {
    return built.substr(0, built.size() > count ? built.size() - count : 0);
}

enum class Yield { BeforeEachLine, Never };

// Every line of the working copy, changed, each followed by CR LF.
template <class Change>
std::wstring JoinChangedLines(const std::wstring& working, Yield yield, Change change) {
    const std::int32_t count = LineCount(working);
    std::wstring result;
    for (std::int32_t i = 1; i <= count; ++i) {
        if (yield == Yield::BeforeEachLine) YieldToMessageLoop();
        result += change(LineAt(working, i));
        result += kLineBreak;
    }
    return result;
}

}  // namespace

std::wstring IndentLines(std::wstring& text) {
    // The lines are read from a copy, and the caller's text is written once at the end,
    // so events run during the yields see it as it was until it holds the result.
    const std::wstring result = JoinChangedLines(
        WorkingCopy(text), Yield::BeforeEachLine,
        [](const std::wstring& line) { return L' ' + line; });
    // Cut after the last real line: the result ends with its CR LF, then the space and
    // CR LF of the empty last line, 5 characters. (Cutting at the length of the text
    // plus one per line would also do for a text whose breaks are all CR LF, but falls
    // short on a CR alone or an LF inside a line and would lose lines; taken this way,
    // such a text gives its lines indented and joined by CR LF, as the other transforms
    // join them.)
    text = WithoutLast(result, 5);
    return text;
}

std::wstring DoubleCharactersByLine(const std::wstring& text) {
    if (text.empty()) return std::wstring();
    return WithoutLast(JoinChangedLines(WorkingCopy(text), Yield::Never, DoubleCharacters), 4);
}

std::wstring DropFirstCharacters(std::wstring& text) {
    const std::wstring result =
        JoinChangedLines(WorkingCopy(text), Yield::Never, [](const std::wstring& line) {
            return line.empty() ? line : line.substr(1);
        });
    text = WithoutLast(result, 4);
    return text;
}

std::wstring MirrorText(const std::wstring& text) {
    if (text.empty()) return std::wstring();
    std::wstring result = JoinChangedLines(WorkingCopy(text), Yield::Never, ReverseText);
    // The characters that face one way now face the other.
    SwapTexts(result, L"/", L"\\");
    SwapTexts(result, L"[", L"]");
    SwapTexts(result, L"{", L"}");
    SwapTexts(result, L"(", L")");
    SwapTexts(result, L"\u00AB", L"\u00BB");  // double angle quotes
    SwapTexts(result, L"\u2039", L"\u203A");  // single angle quotes
    SwapTexts(result, L"<", L">");
    return WithoutLast(result, 4);
}

std::wstring FlipText(std::wstring& text) {
    if (text.empty()) return text;
    const std::wstring working = WorkingCopy(text);
    const std::int32_t count = LineCount(working);
    std::wstring result;
    for (std::int32_t j = count - 1; j >= 1; --j) {
        YieldToMessageLoop();
        result += LineAt(working, j);
        result += kLineBreak;
    }
    YieldToMessageLoop();
    result += kLineBreak;
    text = WithoutLast(result, 4);

    // Upside down, upper strokes are lower ones and lower ones upper. Each step works on
    // the one before: two apostrophes become two commas, then one; two commas become
    // two apostrophes and stay so; a left single quote becomes a period after the
    // period's exchange, and stays one.
    SwapTexts(text, L"/", L"\\");
    SwapTexts(text, L"\u00AF", L"_");        // overline, underscore
    SwapTexts(text, L",", L"'");
    ReplaceText(text, L",,", L",");
    ReplaceText(text, L"`", L",");
    SwapTexts(text, L"\u00B4", L".");        // acute accent, period
    ReplaceText(text, L"\u2018", L".");      // left single quote
    ReplaceText(text, L"\u2019", L",");      // right single quote
    SwapTexts(text, L"\u02C6", L"\u00B8");   // circumflex, cedilla
    SwapTexts(text, L"\u201E", L"\"");       // low double quote, straight double quote
    return text;
}

}  // namespace quenwick
