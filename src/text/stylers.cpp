// stylers.cpp — the stylers' table: for each styler the ordered (find, replacement)
// steps, and the one routine that runs a styler's steps on a text.
//
// The decorative characters are written as their code points (every one of them is a
// single byte in Windows-1252):
//   00A1 inverted exclamation   00A6 broken bar        00A8 diaeresis
//   00AA ordinal a              00AF overline (macron) 00B0 degree
//   00B4 acute accent           00B7 middle dot        00B8 cedilla
//   00BA ordinal o              00EE i circumflex      02DC small tilde
//   2018 left single quote      201A low single quote  201C left double quote
//   201D right double quote     201E low double quote
#include "text/text.h"

#include <cstddef>

namespace quenwick {

namespace {

// One step: every occurrence of find (in any case) replaced, as ReplaceText does.
struct Step {
    const wchar_t* find;
    const wchar_t* replacement;
};

// Runs of underscores or overlines.
const Step kUnderscoresToCurls[] = {{L"___", L"_')\\."}};
const Step kUnderscoresToCedillas[] = {{L"___", L"\u00B8\u00A1\u00B8\u00A1\u00B8\u00A1"}};
const Step kUnderscoresToLowQuotes[] = {{L"___", L"\u00B8\u201A\u00B8\u201A\u00B8\u201A"}};
const Step kUnderscoresToDashedQuotes[] = {{L"___", L"-\u201A\u201E\u201A\u00B8\u201A"}};
const Step kUnderscoresToCircumflexes[] = {{L"___", L"\u00EE,\u00EE,\u00EE,"}};
const Step kOverlinesToQuotes[] = {{L"\u00AF\u00AF\u00AF", L"`'\u00AF`\u201C"}};
const Step kOverlinesToDegrees[] = {{L"\u00AF\u00AF\u00AF", L"\u00BA\u00B0\u00B0\u00B0'"}};
const Step kOverlinesToStars[] = {{L"\u00AF\u00AF\u00AF", L"`**\u00AF"}};
const Step kOverlinesToDegreeTicks[] = {{L"\u00AF\u00AF\u00AF", L"\u00B0'\u00B0'\u00B0'"}};
const Step kOverlinesToCurlyQuotes[] = {
    {L"\u00AF\u00AF\u00AF", L"\u201D\u2018\u201D\u2018\u201D\u2018"}};
const Step kOverlinesToOrdinals[] = {
    {L"\u00AF\u00AF\u00AF", L"\u00AA\u2018\u00AA\u2018\u00AA\u2018"}};
const Step kOverlinesToVee[] = {{L"\u00AF\u00AF\u00AF\u00AF", L"\u00AF`v\u00B4\u00AF"}};
const Step kOverlinesToBirds[] = {
    {L"\u00AF\u00AF\u00AF\u00AF\u00AF", L"\u00AF\\,/\u00AF'v'"}};
const Step kOverlinesToShrug[] = {
    {L"\u00AF\u00AF\u00AF\u00AF\u00AF\u00AF", L"\u00AF\\(\u00AF)/\"\u00AF"}};

// Slashes and brackets.
const Step kSlashesToBrackets[] = {{L"\\", L"]"}, {L"/", L"["}};
const Step kSlashesToParentheses[] = {{L"\\", L")"}, {L"/", L"("}};
const Step kSlashesToBraces[] = {{L"\\", L"}"}, {L"/", L"{"}};
const Step kBracketsToSlashes[] = {{L"}", L"\\"}, {L"{", L"/"}, {L"]", L"\\"},
                                   {L"[", L"/"},  {L")", L"\\"}, {L"(", L"/"}};

// Bars.
const Step kBarsToBrokenBars[] = {{L"|", L"\u00A6"}};
const Step kBarsToSemicolonBars[] = {{L" |", L";|"}, {L"| ", L"|;"}};
const Step kBarsToArrows[] = {{L"   |", L"-=|"}, {L"|   ", L"|=-"}};
const Step kBarsToWaves[] = {{L"      |", L"--^v^|"}, {L"|      ", L"|^v^--"}};
const Step kBarOverlinesToTildes[] = {{L"|\u00AF\u00AF", L"|'\u02DC\u00AF"},
                                      {L"\u00A6\u00AF\u00AF", L"\u00A6'\u02DC\u00AF"}};

// Strokes.
const Step kStrokesToTicks[] = {{L"|", L"\u00A6"},     {L"/ ", L",\u00B4"},
                                {L"\\ ", L"`,"},       {L" /", L",\u00B4"},
                                {L" \\", L"`,"},       {L";", L":"}};
const Step kSlashesToTicks[] = {{L"/ ", L",\u00B4"}, {L"\\ ", L"`,"},
                                {L" /", L",\u00B4"}, {L" \\", L"`,"}};
const Step kTicksToStrokes[] = {{L"\u00A6", L"|"}, {L",\u00B4", L"/ "},
                                {L"`,", L" \\"},   {L":", L";"}};
const Step kStrokesToDots[] = {{L"\u00AF", L"\u00A8\u00A8"}, {L"/", L".\u00B7"},
                               {L"\\", L"\u00B7."},          {L"|", L":"},
                               {L"_", L".."},                {L"\u00A6", L":"}};
// Every bar first becomes a broken bar, so the later steps see only broken bars; the
// runs of spaces before each stroke go longest first, so up to three spaces before it
// are filled and the ones further left stay spaces.
const Step kFillBeforeStrokes[] = {
    {L"|", L"\u00A6"},
    {L"   \u00A6", L".:;\u00A6"}, {L"  \u00A6", L":;\u00A6"}, {L" \u00A6", L";\u00A6"},
    {L"   /", L".:;/"},           {L"  /", L":;/"},           {L" /", L";/"},
    {L"   \\", L".:;\\"},         {L"  \\", L":;\\"},         {L" \\", L";\\"},
    {L"   '", L".:;'"},           {L"  '", L":;'"},           {L" '", L";'"}};

// Runs the steps in order on the caller's text, each on the result of the one before.
template <std::size_t N>
std::wstring RunSteps(std::wstring& text, const Step (&steps)[N]) {
    for (const Step& step : steps) ReplaceText(text, step.find, step.replacement);
    return text;
}

}  // namespace

std::wstring UnderscoresToCurls(std::wstring& text) {
    return RunSteps(text, kUnderscoresToCurls);
}
std::wstring UnderscoresToCedillas(std::wstring& text) {
    return RunSteps(text, kUnderscoresToCedillas);
}
std::wstring UnderscoresToLowQuotes(std::wstring& text) {
    return RunSteps(text, kUnderscoresToLowQuotes);
}
std::wstring UnderscoresToDashedQuotes(std::wstring& text) {
    return RunSteps(text, kUnderscoresToDashedQuotes);
}
std::wstring UnderscoresToCircumflexes(std::wstring& text) {
    return RunSteps(text, kUnderscoresToCircumflexes);
}
std::wstring OverlinesToQuotes(std::wstring& text) {
    return RunSteps(text, kOverlinesToQuotes);
}
std::wstring OverlinesToDegrees(std::wstring& text) {
    return RunSteps(text, kOverlinesToDegrees);
}
std::wstring OverlinesToStars(std::wstring& text) {
    return RunSteps(text, kOverlinesToStars);
}
std::wstring OverlinesToDegreeTicks(std::wstring& text) {
    return RunSteps(text, kOverlinesToDegreeTicks);
}
std::wstring OverlinesToCurlyQuotes(std::wstring& text) {
    return RunSteps(text, kOverlinesToCurlyQuotes);
}
std::wstring OverlinesToOrdinals(std::wstring& text) {
    return RunSteps(text, kOverlinesToOrdinals);
}
std::wstring OverlinesToVee(std::wstring& text) {
    return RunSteps(text, kOverlinesToVee);
}
std::wstring OverlinesToBirds(std::wstring& text) {
    return RunSteps(text, kOverlinesToBirds);
}
std::wstring OverlinesToShrug(std::wstring& text) {
    return RunSteps(text, kOverlinesToShrug);
}
std::wstring SlashesToBrackets(std::wstring& text) {
    return RunSteps(text, kSlashesToBrackets);
}
std::wstring SlashesToParentheses(std::wstring& text) {
    return RunSteps(text, kSlashesToParentheses);
}
std::wstring SlashesToBraces(std::wstring& text) {
    return RunSteps(text, kSlashesToBraces);
}
std::wstring BracketsToSlashes(std::wstring& text) {
    return RunSteps(text, kBracketsToSlashes);
}
std::wstring BarsToBrokenBars(std::wstring& text) {
    return RunSteps(text, kBarsToBrokenBars);
}
std::wstring BarsToSemicolonBars(std::wstring& text) {
    return RunSteps(text, kBarsToSemicolonBars);
}
std::wstring BarsToArrows(std::wstring& text) {
    return RunSteps(text, kBarsToArrows);
}
std::wstring BarsToWaves(std::wstring& text) {
    return RunSteps(text, kBarsToWaves);
}
std::wstring BarOverlinesToTildes(std::wstring& text) {
    return RunSteps(text, kBarOverlinesToTildes);
}
std::wstring StrokesToTicks(std::wstring& text) {
    return RunSteps(text, kStrokesToTicks);
}
std::wstring SlashesToTicks(std::wstring& text) {
    return RunSteps(text, kSlashesToTicks);
}
std::wstring TicksToStrokes(std::wstring& text) {
    return RunSteps(text, kTicksToStrokes);
}
std::wstring StrokesToDots(std::wstring& text) {
    return RunSteps(text, kStrokesToDots);
}
std::wstring FillBeforeStrokes(std::wstring& text) {
    return RunSteps(text, kFillBeforeStrokes);
}

}  // namespace quenwick
