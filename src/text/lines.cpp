// lines.cpp — the line transforms: each takes a text apart into the lines LineCount
// and LineAt define, in one walk over the text, and joins the changed lines with CR LF.
#include "text/text.h"

#include "characters.h"
#include "host/host.h"  // YieldToMessageLoop

#include <vector>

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

// Calls visit with every line of the text, first to last, each exactly as LineAt gives
// it (a text without a CR whole, line feeds kept; otherwise the pieces between CRs,
// without their line feeds), in one walk over the text. The line handed over is reused
// from one call to the next.
template <class Visit>
void ForEachLine(const std::wstring& text, Visit visit) {
    if (text.empty()) return;
    if (text.find(L'\r') == std::wstring::npos) {
        visit(text);
        return;
    }
    std::wstring line;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(L'\r', begin);
        const std::size_t stop = end == std::wstring::npos ? text.size() : end;
        line.clear();
        for (std::size_t i = begin; i < stop; ++i) {
            if (text[i] != L'\n') line += text[i];
        }
        visit(static_cast<const std::wstring&>(line));
        if (end == std::wstring::npos) return;
        begin = end + 1;
    }
}

// Every line of the working copy, changed, each followed by CR LF.
template <class Change>
std::wstring JoinChangedLines(const std::wstring& working, Yield yield, Change change) {
    std::wstring result;
    result.reserve(working.size());
    ForEachLine(working, [&](const std::wstring& line) {
        if (yield == Yield::BeforeEachLine) YieldToMessageLoop();
        result += change(line);
        result += kLineBreak;
    });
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
            // The first character whole: both halves of a surrogate pair.
            return line.empty() ? line : line.substr(CharacterLength(line, 0));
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
    // Where each line begins and ends in the working copy, taken in one walk; the lines
    // are then written last first. The working copy ends with CR LF, so every line but
    // the empty last one ends at a CR, and none of them is the whole text.
    struct Span { std::size_t begin, end; };
    std::vector<Span> lines;
    for (std::size_t begin = 0;;) {
        const std::size_t end = working.find(L'\r', begin);
        if (end == std::wstring::npos) break;  // the empty last line, left out below
        lines.push_back({begin, end});
        begin = end + 1;
    }
    std::wstring result;
    result.reserve(working.size());
    for (std::size_t j = lines.size(); j-- > 0;) {
        YieldToMessageLoop();
        for (std::size_t i = lines[j].begin; i < lines[j].end; ++i) {
            if (working[i] != L'\n') result += working[i];
        }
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
