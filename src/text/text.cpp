// text.cpp — the text utilities: replacing regardless of case, lines, characters,
// exchanging two texts.
#include "text/text.h"

#include "characters.h"
#include "host/ansi.h"

#include <algorithm>
#include <limits>

namespace quenwick {

namespace {

constexpr wchar_t kCarriageReturn = L'\r';

// A count or position as the 32-bit number the operations give; no real text reaches
// the limit, which is taken as the most there can be.
std::int32_t ToInt32(std::size_t value) {
    return static_cast<std::int32_t>(
        std::min<std::size_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::wstring ReplaceText(std::wstring& text, const std::wstring& find,
                         const std::wstring& replacement) {
    // An empty find would be found everywhere and never end: it ends at once and leaves
    // the text as it is.
    if (find.empty()) return text;
    const std::wstring lowerText = LowerCase(text);
    const std::wstring lowerFind = LowerCase(find);
    std::size_t p = lowerText.find(lowerFind);
    if (p == std::wstring::npos) return text;

    // Replacing step by step, the text after each step is what has been done so far,
    // then the rest of the original text from just after the occurrence; the next search
    // starts right after the inserted replacement, which is where that rest begins. So
    // the steps search the original text from the left, never overlapping, never
    // looking into a replacement, and a joint formed where an occurrence was removed
    // is never seen. The pass below does exactly that, building the text once instead
    // of copying the rest again for every occurrence; nothing runs between the steps
    // (no yield), so the caller's text ends up holding the very text the steps leave.
    std::wstring result;
    result.reserve(text.size());
    std::size_t rest = 0;  // where the original text not yet passed begins
    while (p != std::wstring::npos) {
        result.append(text, rest, p - rest);
        result.append(replacement);
        rest = p + find.size();
        p = rest < text.size() ? lowerText.find(lowerFind, rest) : std::wstring::npos;
    }
    result.append(text, rest, std::wstring::npos);
    // find and replacement were read to the end before the caller's text is written,
    // so they may even be the caller's text itself.
    text = std::move(result);
    return text;
}

std::int32_t LineCount(const std::wstring& text) {
    if (text.empty()) return 0;
    const auto returns = std::count(text.begin(), text.end(), kCarriageReturn);
    return ToInt32(static_cast<std::size_t>(returns) + 1);
}

std::wstring LineAt(const std::wstring& text, std::int32_t n) {
    const std::int32_t count = LineCount(text);
    if (n < 1 || n > count) return std::wstring();
    if (count == 1) return text;  // no carriage return: the text whole, line feeds kept

    // The line starts after the (n - 1)-th carriage return and runs up to the n-th one,
    // or to the end of the text.
    std::size_t begin = 0;
    for (std::int32_t i = 1; i < n; ++i) begin = text.find(kCarriageReturn, begin) + 1;
    const std::size_t end = text.find(kCarriageReturn, begin);
    std::wstring line = text.substr(begin, end == std::wstring::npos ? std::wstring::npos
                                                                     : end - begin);
    ReplaceText(line, L"\n", L"");
    return line;
}

std::wstring CharacterAt(const std::wstring& text, std::int32_t n) {
    if (n < 1 || static_cast<std::size_t>(n) > text.size()) return std::wstring();
    return std::wstring(1, text[static_cast<std::size_t>(n) - 1]);
}

std::wstring DoubleCharacters(const std::wstring& text) {
    std::wstring doubled;
    doubled.reserve(text.size() * 2);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        doubled.append(text, at, length).append(text, at, length);
        at += length;
    }
    return doubled;
}

std::wstring ReverseText(const std::wstring& text) {
    // Character by character from the end, so a surrogate pair keeps its order.
    std::wstring reversed;
    reversed.reserve(text.size());
    for (std::size_t end = text.size(); end > 0;) {
        const std::size_t begin = CharacterBefore(text, end);
        reversed.append(text, begin, end - begin);
        end = begin;
    }
    return reversed;
}

std::wstring RemoveSpaces(std::wstring& text) { return ReplaceText(text, L" ", L""); }

std::wstring SwapTexts(std::wstring& text, const std::wstring& first,
                       const std::wstring& second) {
    // Exchanging a text with itself, or with nothing, exchanges nothing: the text stays.
    if (first.empty() || second.empty() || first == second) return text;

    // As with ReplaceText, each exchange goes on right after the text it put in, that
    // is in the original text just after what it took out; the pass is built once.
    // Where the two are found at the same place (one begins the other) the longer is
    // taken; where they overlap, the one that begins first.
    const std::size_t none = std::wstring::npos;
    std::wstring result;
    result.reserve(text.size());
    std::size_t rest = 0;
    std::size_t nextFirst = text.find(first);
    std::size_t nextSecond = text.find(second);
    if (nextFirst == none && nextSecond == none) return text;
    while (nextFirst != none || nextSecond != none) {
        const bool takeFirst = nextSecond == none ||
                               (nextFirst != none && (nextFirst < nextSecond ||
                                                      (nextFirst == nextSecond &&
                                                       first.size() > second.size())));
        const std::size_t at = takeFirst ? nextFirst : nextSecond;
        result.append(text, rest, at - rest);
        result.append(takeFirst ? second : first);
        rest = at + (takeFirst ? first : second).size();
        // An occurrence found earlier stays good unless the exchange passed over it.
        if (nextFirst != none && nextFirst < rest) nextFirst = text.find(first, rest);
        if (nextSecond != none && nextSecond < rest) nextSecond = text.find(second, rest);
    }
    result.append(text, rest, none);
    text = std::move(result);
    return text;
}

}  // namespace quenwick
