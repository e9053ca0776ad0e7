// text_test.cpp — the text utilities, the stylers and the line transforms.
#include "text/text.h"

#include "host/host.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace quenwick;
using namespace std::string_literals;

namespace {

// Windows-1252 bytes of a text, converted exactly: no best-fit look-alikes, and a
// character outside the code page fails the conversion instead of becoming "?".
bool To1252(const std::wstring& text, std::string& bytes) {
    bytes.clear();
    if (text.empty()) return true;
    const int size = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    const int needed = ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), size,
                                             nullptr, 0, nullptr, &usedDefault);
    if (needed <= 0 || usedDefault) return false;
    bytes.assign(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), size, &bytes[0], needed,
                          nullptr, &usedDefault);
    return !usedDefault;
}

std::wstring From1252(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int needed =
        ::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(needed > 0 ? needed : 0), L'\0');
    if (needed > 0) {
        ::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, bytes.data(), size, &text[0], needed);
    }
    return text;
}

// Bytes in hex for a readable failure message.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
        out += ' ';
    }
    return out;
}

}  // namespace

// ---- Text utilities ----------------------------------------------------------------

TEST(ReplaceText, ReplacesFromTheLeftRegardlessOfCaseAndLeavesTheResultInTheText) {
    struct Case {
        const char* name;
        std::wstring text, find, replacement, expected;
    };
    const Case cases[] = {
        {"absent find", L"hello", L"xyz", L"Q", L"hello"},
        {"any case found, replacement as passed", L"ab Ab aB AB", L"AB", L"cD", L"cD cD cD cD"},
        {"case outside occurrences kept", L"XabY", L"AB", L"-", L"X-Y"},
        {"letters beyond A to Z", L"\u00CEle \u00EEle", L"\u00EELE", L"x", L"x x"},
        {"replacement holding find inserted once", L" a  b ", L" ", L"  ", L"  a    b  "},
        {"removal forms a, b that is not looked at again", L"aabb", L"ab", L"", L"ab"},
        {"occurrences never overlap", L"aaa", L"aa", L"b", L"ba"},
        {"occurrences at both ends", L"abXab", L"ab", L"", L"X"},
        {"zero characters removed", L"a\0b\0\0"s, L"\0"s, L"", L"ab"},
        {"empty text", L"", L"a", L"b", L""},
        {"empty find changes nothing", L"abc", L"", L"x", L"abc"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        const std::wstring result = ReplaceText(text, c.find, c.replacement);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(text, result) << c.name;
    }
}

TEST(ReplaceText, FindOrReplacementMayBeTheTextItself) {
    std::wstring text = L"abc";
    EXPECT_EQ(ReplaceText(text, text, L"x"), L"x");
    text = L"ab";
    EXPECT_EQ(ReplaceText(text, L"b", text), L"aab");
}

TEST(Lines, CountAndTakeLinesByCarriageReturn) {
    EXPECT_EQ(LineCount(L""), 0);
    EXPECT_EQ(LineCount(L"abc"), 1);
    EXPECT_EQ(LineCount(L"a\nb\nc"), 1);          // line feeds alone do not separate
    EXPECT_EQ(LineCount(L"a\r\nb\r\n"), 3);       // an empty last line after CR LF
    EXPECT_EQ(LineCount(L"\r"), 2);

    struct Case {
        std::wstring text;
        std::int32_t n;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"a\nb", 1, L"a\nb"},           // no carriage return: whole, line feed kept
        {L"a\nb\r\nc", 1, L"ab"},        // two lines: line feeds dropped
        {L"one\r\ntwo", 2, L"two"},      // without the line feed that began it
        {L"one\r\ntwo", 3, L""},
        {L"one\r\ntwo", 0, L""},
        {L"one\r\ntwo", -1, L""},
        {L"one\r\n", 2, L""},            // the empty line after a final CR LF
        {L"a\rb\rc", 2, L"b"},
        {L"a\rb\rc", 3, L"c"},
        {L"", 1, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineAt(c.text, c.n), c.expected) << "line " << c.n;
    }
}

TEST(Characters, TakeDoubleAndReverse) {
    EXPECT_EQ(CharacterAt(L"abc", 1), L"a");
    EXPECT_EQ(CharacterAt(L"abc", 3), L"c");
    EXPECT_EQ(CharacterAt(L"abc", 4), L"");
    EXPECT_EQ(CharacterAt(L"abc", 0), L"");
    EXPECT_EQ(CharacterAt(L"abc", -1), L"");

    EXPECT_EQ(DoubleCharacters(L""), L"");
    EXPECT_EQ(DoubleCharacters(L"a\r\n"), L"aa\r\r\n\n");

    EXPECT_EQ(ReverseText(L""), L"");
    EXPECT_EQ(ReverseText(L"ab\r\ncd"), L"dc\n\rba");
}

// A character outside the Basic Multilingual Plane is a surrogate pair: what moves or
// repeats characters keeps its two halves together, in order; a half alone is moved as
// a character of its own; positions still count units.
TEST(Characters, SurrogatePairsStayWhole) {
    const std::wstring smile = L"\xD83D\xDE00";  // U+1F600
    const std::wstring high = L"\xD83D", low = L"\xDE00";
    struct Case {
        const char* name;
        std::wstring (*run)(const std::wstring&);
        std::wstring input, expected;
    };
    const Case cases[] = {
        {"ReverseText", ReverseText, L"a" + smile + L"b", L"b" + smile + L"a"},
        {"ReverseText", ReverseText, smile + smile + L"x", L"x" + smile + smile},
        {"ReverseText", ReverseText, L"a" + low + L"b" + high, high + L"b" + low + L"a"},
        {"DoubleCharacters", DoubleCharacters, L"a" + smile, L"aa" + smile + smile},
        {"DoubleCharacters", DoubleCharacters, high + L"b", high + high + L"bb"},
        {"DoubleCharactersByLine", DoubleCharactersByLine, smile + L"\r\n" + smile, smile + smile + L"\r\n" + smile + smile},
        {"MirrorText", MirrorText, L"(" + smile + L"\r\nab" + smile, smile + L")\r\n" + smile + L"ba"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(c.input), c.expected) << c.name;
    std::wstring lines = smile + L"b\r\n" + smile;
    EXPECT_EQ(DropFirstCharacters(lines), L"b\r\n");
    std::wstring flipped = L"a" + smile + L"\r\n" + smile + L"b";
    EXPECT_EQ(FlipText(flipped), smile + L"b\r\na" + smile);
    EXPECT_EQ(CharacterAt(L"a" + smile, 2), high);  // a position is a unit
    EXPECT_EQ(CharacterAt(L"a" + smile, 3), low);
}

TEST(RemoveSpaces, RemovesOnlySpacesAndLeavesTheResultInTheText) {
    std::wstring text = L" a b\tc  \u00A0";
    EXPECT_EQ(RemoveSpaces(text), L"ab\tc\u00A0");
    EXPECT_EQ(text, L"ab\tc\u00A0");
}

TEST(SwapTexts, ExchangesEachOnceAndLeavesTheResultInTheText) {
    struct Case {
        const char* name;
        std::wstring text, first, second, expected;
    };
    const Case cases[] = {
        {"slashes exchanged once each", L"a/b\\c/\\", L"/", L"\\", L"a\\b/c\\/"},
        {"neither present", L"abc", L"/", L"\\", L"abc"},
        {"case matters", L"Aa", L"a", L"b", L"Ab"},
        {"brackets", L"(x))", L"(", L")", L")x(("},
        // Beyond single characters:
        {"empty first", L"a/b", L"", L"/", L"a/b"},
        {"the same text twice", L"a/b", L"/", L"/", L"a/b"},
        {"different lengths", L"xyq", L"xy", L"q", L"qxy"},
        {"same place: the longer", L"ab a", L"a", L"ab", L"a ab"},
        {"overlapping: the earlier", L"abc", L"ab", L"bc", L"bcc"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        const std::wstring result = SwapTexts(text, c.first, c.second);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_EQ(text, result) << c.name;
    }
}

// ---- Stylers -------------------------------------------------------------------------

namespace {

using Styler = std::wstring (*)(std::wstring&);

struct StylerCase {
    const char* name;
    Styler styler;
    std::string input;     // Windows-1252 bytes
    std::string expected;  // Windows-1252 bytes
};

// One case per styler, touching every one of its steps. "\xAF" overline, "\xA6" broken
// bar; the other bytes are the decorative characters of the stylers' table.
const StylerCase kStylerCases[] = {
    {"UnderscoresToCurls", UnderscoresToCurls, "a___z", "a_')\\.z"},
    {"UnderscoresToCedillas", UnderscoresToCedillas, "a___z", "a\xB8\xA1\xB8\xA1\xB8\xA1z"},
    {"UnderscoresToLowQuotes", UnderscoresToLowQuotes, "a___z", "a\xB8\x82\xB8\x82\xB8\x82z"},
    {"UnderscoresToDashedQuotes", UnderscoresToDashedQuotes, "a___z", "a-\x82\x84\x82\xB8\x82z"},
    {"UnderscoresToCircumflexes", UnderscoresToCircumflexes, "a___z", "a\xEE,\xEE,\xEE,z"},
    {"OverlinesToQuotes", OverlinesToQuotes, "a\xAF\xAF\xAFz", "a`'\xAF`\x93z"},
    {"OverlinesToDegrees", OverlinesToDegrees, "a\xAF\xAF\xAFz", "a\xBA\xB0\xB0\xB0'z"},
    {"OverlinesToStars", OverlinesToStars, "a\xAF\xAF\xAFz", "a`**\xAFz"},
    {"OverlinesToDegreeTicks", OverlinesToDegreeTicks, "a\xAF\xAF\xAFz", "a\xB0'\xB0'\xB0'z"},
    {"OverlinesToCurlyQuotes", OverlinesToCurlyQuotes, "a\xAF\xAF\xAFz",
     "a\x94\x91\x94\x91\x94\x91z"},
    {"OverlinesToOrdinals", OverlinesToOrdinals, "a\xAF\xAF\xAFz", "a\xAA\x91\xAA\x91\xAA\x91z"},
    {"OverlinesToVee", OverlinesToVee, "a\xAF\xAF\xAF\xAFz", "a\xAF`v\xB4\xAFz"},
    {"OverlinesToBirds", OverlinesToBirds, "a\xAF\xAF\xAF\xAF\xAFz", "a\xAF\\,/\xAF'v'z"},
    {"OverlinesToShrug", OverlinesToShrug, "a\xAF\xAF\xAF\xAF\xAF\xAFz",
     "a\xAF\\(\xAF)/\"\xAFz"},
    {"SlashesToBrackets", SlashesToBrackets, "x\\y/z", "x]y[z"},
    {"SlashesToParentheses", SlashesToParentheses, "x\\y/z", "x)y(z"},
    {"SlashesToBraces", SlashesToBraces, "x\\y/z", "x}y{z"},
    {"BracketsToSlashes", BracketsToSlashes, "}{][)(", "\\/\\/\\/"},
    {"BarsToBrokenBars", BarsToBrokenBars, "x|z", "x\xA6z"},
    {"BarsToSemicolonBars", BarsToSemicolonBars, "x | z", "x;|;z"},
    {"BarsToArrows", BarsToArrows, "x   |   z", "x-=|=-z"},
    {"BarsToWaves", BarsToWaves, "x      |      z", "x--^v^|^v^--z"},
    {"BarOverlinesToTildes", BarOverlinesToTildes, "|\xAF\xAF \xA6\xAF\xAF",
     "|'\x98\xAF \xA6'\x98\xAF"},
    {"StrokesToTicks", StrokesToTicks, "|x/ x\\ x /x \\x;", "\xA6x,\xB4x`,x,\xB4x`,x:"},
    {"SlashesToTicks", SlashesToTicks, "x/ x\\ x /x \\x", "x,\xB4x`,x,\xB4x`,x"},
    {"TicksToStrokes", TicksToStrokes, "\xA6x,\xB4x`,x:", "|x/ x \\x;"},
    {"StrokesToDots", StrokesToDots, "\xAF/\\|_\xA6", "\xA8\xA8.\xB7\xB7.:..:"},
    {"FillBeforeStrokes", FillBeforeStrokes, "x   |x  /x \\x    'x|",
     "x.:;\xA6x:;/x;\\x .:;'x\xA6"},
};

}  // namespace

TEST(Stylers, GiveTheirWindows1252BytesAndLeaveTheResultInTheText) {
    ASSERT_EQ(std::size(kStylerCases), 28u);
    for (const StylerCase& c : kStylerCases) {
        std::wstring text = From1252(c.input);
        const std::wstring result = c.styler(text);
        std::string bytes;
        EXPECT_TRUE(To1252(result, bytes)) << c.name << ": a character outside Windows-1252";
        EXPECT_EQ(Hex(bytes), Hex(c.expected)) << c.name;
        EXPECT_EQ(text, result) << c.name;

        std::wstring empty;
        EXPECT_EQ(c.styler(empty), L"") << c.name;
        std::wstring plain = L"Plain text.";
        EXPECT_EQ(c.styler(plain), L"Plain text.") << c.name;
    }
}

TEST(Stylers, RunTheirStepsInOrderOnEachOthersResults) {
    std::wstring text = L"_______";  // runs of three from the left; the rest stays
    EXPECT_EQ(UnderscoresToCurls(text), L"_')\\._')\\._");

    text = L" / ";  // "/ " goes first, so " /" finds nothing afterwards
    EXPECT_EQ(StrokesToTicks(text), L" ,\u00B4");

    text = L"      |";  // only the three spaces nearest the stroke are filled
    EXPECT_EQ(FillBeforeStrokes(text), L"   .:;\u00A6");

    text = L"|\u00AF";  // the bar's colon is left alone by the later steps
    EXPECT_EQ(StrokesToDots(text), L":\u00A8\u00A8");
}

TEST(Stylers, RoundTripsRestoreOnlySomeStrokes) {
    std::wstring text = L"[a/b\\]";  // brackets already there also become slashes
    SlashesToBrackets(text);
    EXPECT_EQ(BracketsToSlashes(text), L"/a/b\\\\");

    text = L"|;x/ x\\ x /";  // "\ " comes back as " \", and " /" as "/ "
    StrokesToTicks(text);
    EXPECT_EQ(TicksToStrokes(text), L"|;x/ x \\x/ ");
}

// ---- Line transforms -----------------------------------------------------------------

namespace {

struct Transform {
    const char* name;
    std::wstring (*run)(std::wstring&);
    bool leavesResultInText;  // otherwise the caller's text is left as it was
};

const Transform kIndent{"IndentLines", IndentLines, true};
const Transform kDouble{"DoubleCharactersByLine",
                        [](std::wstring& t) { return DoubleCharactersByLine(t); }, false};
const Transform kDrop{"DropFirstCharacters", DropFirstCharacters, true};
const Transform kMirror{"MirrorText", [](std::wstring& t) { return MirrorText(t); }, false};
const Transform kFlip{"FlipText", FlipText, true};

// The yield replaced by a counter, so the transforms that yield neither wait nor
// dispatch, and their yields can be counted.
class LineTransforms : public ::testing::Test {
protected:
    void SetUp() override { SetYield([this] { ++yields_; }); }
    void TearDown() override { SetYield({}); }
    int yields_ = 0;
};

}  // namespace

TEST_F(LineTransforms, GiveLinesJoinedByCrLfUnderTheirByReferenceRule) {
    struct Case {
        const Transform& transform;
        std::wstring input, expected;
    };
    const Case cases[] = {
        {kIndent, L"", L" "},
        {kIndent, L"ab\r\ncd", L" ab\r\n cd"},
        {kIndent, L"ab\r\n", L" ab\r\n "},           // the empty line after CR LF too
        {kIndent, L"ab\rcd", L" ab\r\n cd"},         // a CR alone: no line lost
        {kIndent, L"a\nb\r\nc", L" ab\r\n c"},       // an LF inside a line: dropped

        {kDouble, L"", L""},
        {kDouble, L"ab\r\ncd", L"aabb\r\nccdd"},
        {kDouble, L"ab\rc\nd", L"aabb\r\nccdd"},

        {kDrop, L"", L""},
        {kDrop, L"abc\r\nx\r\n\r\nyz", L"bc\r\n\r\n\r\nz"},
        {kDrop, L"ab\rc\nde", L"b\r\nde"},

        {kMirror, L"", L""},
        {kMirror, L"(ab/", L"\\ba)"},
        {kMirror, L"<[{\u00AB\u2039", L"\u203A\u00BB}]>"},
        {kMirror, L"ab\rc\nd", L"ba\r\ndc"},

        {kFlip, L"", L""},
        {kFlip, L"top\r\nbottom", L"bottom\r\ntop"},
        {kFlip, L"a\rb\nc", L"bc\r\na"},
        {kFlip, L"_\u00AF/\\", L"\u00AF_\\/"},
        {kFlip, L"`", L","},
        {kFlip, L"\u201E\"", L"\"\u201E"},
        {kFlip, L"''", L","},                        // two commas, then one
        {kFlip, L",,", L"''"},                       // two apostrophes, and they stay
        {kFlip, L"\u2018\u00B4.", L"..\u00B4"},      // the left quote's period stays
        {kFlip, L"\u2019\u02C6\u00B8", L",\u00B8\u02C6"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.input;
        const std::wstring result = c.transform.run(text);
        EXPECT_EQ(result, c.expected) << c.transform.name;
        EXPECT_EQ(text, c.transform.leavesResultInText ? result : c.input) << c.transform.name;
    }
}

TEST_F(LineTransforms, IndentAndFlipYieldOncePerLineTheOthersNever) {
    const struct {
        const Transform& transform;
        int yields;
    } cases[] = {{kIndent, 4}, {kFlip, 4}, {kDouble, 0}, {kDrop, 0}, {kMirror, 0}};
    for (const auto& c : cases) {
        yields_ = 0;
        std::wstring text = L"a\r\nb\r\nc";  // three lines and the working copy's empty one
        c.transform.run(text);
        EXPECT_EQ(yields_, c.yields) << c.transform.name;
    }
}

namespace {

const std::wstring kCrLf = L"\r\n";

std::wstring WithoutLast(const std::wstring& text, std::size_t count) {
    return text.substr(0, text.size() > count ? text.size() - count : 0);
}

// Every line break of the text is CR LF, and no LF stands alone.
bool BreaksAreAllCrLf(const std::wstring& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && (i + 1 == text.size() || text[i + 1] != L'\n')) return false;
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) return false;
    }
    return true;
}

// The transforms as they are defined: line i of the working copy taken with LineAt,
// for i from 1 to LineCount, one yield where the definition has one.
struct Defined {
    std::wstring result;
    int yields;
};

Defined DefinedIndent(const std::wstring& text) {
    const std::wstring working = text + kCrLf;
    const std::int32_t k = LineCount(working);
    std::wstring result;
    for (std::int32_t i = 1; i <= k; ++i) result += L' ' + LineAt(working, i) + kCrLf;
    // The cut at the length plus one per line is the definition for CR LF breaks; for
    // other breaks the lines are kept whole, indented and joined by CR LF.
    if (BreaksAreAllCrLf(text)) return {result.substr(0, text.size() + k - 1), k};
    return {WithoutLast(result, 5), k};
}

Defined DefinedDouble(const std::wstring& text) {
    if (text.empty()) return {L"", 0};
    const std::wstring working = text + kCrLf;
    std::wstring result;
    for (std::int32_t i = 1; i <= LineCount(working); ++i) {
        result += DoubleCharacters(LineAt(working, i)) + kCrLf;
    }
    return {WithoutLast(result, 4), 0};
}

Defined DefinedDrop(const std::wstring& text) {
    const std::wstring working = text + kCrLf;
    std::wstring result;
    for (std::int32_t i = 1; i <= LineCount(working); ++i) {
        const std::wstring line = LineAt(working, i);
        if (!line.empty()) result += line.substr(1);
        result += kCrLf;
    }
    return {WithoutLast(result, 4), 0};
}

Defined DefinedMirror(const std::wstring& text) {
    if (text.empty()) return {L"", 0};
    const std::wstring working = text + kCrLf;
    std::wstring result;
    for (std::int32_t i = 1; i <= LineCount(working); ++i) {
        result += ReverseText(LineAt(working, i)) + kCrLf;
    }
    const wchar_t* pairs[][2] = {{L"/", L"\\"}, {L"[", L"]"}, {L"{", L"}"}, {L"(", L")"},
                                 {L"\u00AB", L"\u00BB"}, {L"\u2039", L"\u203A"}, {L"<", L">"}};
    for (const auto& pair : pairs) SwapTexts(result, pair[0], pair[1]);
    return {WithoutLast(result, 4), 0};
}

Defined DefinedFlip(const std::wstring& text) {
    if (text.empty()) return {L"", 0};
    const std::wstring working = text + kCrLf;
    const std::int32_t k = LineCount(working);
    std::wstring result;
    for (std::int32_t j = k - 1; j >= 1; --j) result += LineAt(working, j) + kCrLf;
    result = WithoutLast(result + kCrLf, 4);
    SwapTexts(result, L"/", L"\\");
    SwapTexts(result, L"\u00AF", L"_");
    SwapTexts(result, L",", L"'");
    ReplaceText(result, L",,", L",");
    ReplaceText(result, L"`", L",");
    SwapTexts(result, L"\u00B4", L".");
    ReplaceText(result, L"\u2018", L".");
    ReplaceText(result, L"\u2019", L",");
    SwapTexts(result, L"\u02C6", L"\u00B8");
    SwapTexts(result, L"\u201E", L"\"");
    return {result, k};
}

}  // namespace

TEST_F(LineTransforms, GiveWhatTheLineByLineDefinitionGives) {
    const struct {
        const Transform& transform;
        Defined (*defined)(const std::wstring&);
    } transforms[] = {{kIndent, DefinedIndent}, {kDouble, DefinedDouble}, {kDrop, DefinedDrop},
                      {kMirror, DefinedMirror}, {kFlip, DefinedFlip}};
    const std::wstring texts[] = {
        L"", L"a", L"\r", L"\n", L"\r\n", L"\n\r", L"\r\r", L"\n\n", L"\r\n\r\n",
        L"ab\r\ncd", L"ab\ncd", L"ab\rcd", L"ab\r\n", L"ab\r", L"ab\n", L"\r\nab",
        L"a\r\n\r\nb\r\n\r\n", L"a\r\r\n\nb\n\r", L"x\n\ny\r\n\rz",
        L"(a/b)\r\n[c\\d]\r{<e>}\n\u00AB\u2039f\u203A\u00BB",
        L"_\u00AF,,''`\r\n\u2018\u00B4.\u2019\r\u02C6\u00B8\u201E\"\n,",
    };
    for (const auto& t : transforms) {
        for (const std::wstring& input : texts) {
            const Defined defined = t.defined(input);
            std::wstring text = input;
            yields_ = 0;
            const std::uint64_t waitPasses = WaitPassCount();
            const std::wstring result = t.transform.run(text);
            EXPECT_EQ(result, defined.result) << t.transform.name << " of " << ::testing::PrintToString(input);
            EXPECT_EQ(text, t.transform.leavesResultInText ? result : input) << t.transform.name;
            EXPECT_EQ(yields_, defined.yields) << t.transform.name << " of " << ::testing::PrintToString(input);
            // Its yields are the cheap ones that never sleep, not a wait's passes.
            EXPECT_EQ(WaitPassCount(), waitPasses) << t.transform.name;
        }
    }
}
