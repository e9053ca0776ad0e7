// text.h — the program's own texts: replacing, lines and characters; the stylers that
// restyle the strokes of text drawings; and the transforms that work a text line by line.
//
// Texts are UTF-16; positions and line numbers count from 1, and counts and positions
// are in UTF-16 units (a character outside the Basic Multilingual Plane counts 2). The
// operations that move, repeat or drop characters keep a surrogate pair together.
// Only a carriage return (CR) separates lines; the lines taken out of a text lose their
// line feeds (LF), and the texts built here join lines with CR LF. An operation that
// takes its text as `std::wstring&` also leaves its result in the caller's text; one
// that takes `const std::wstring&` leaves the caller's text as it was. None of them
// touches a window, a file or the client.
#pragma once
#include <cstdint>
#include <string>

namespace quenwick {

// ---- Text utilities ----------------------------------------------------------------
// Every occurrence of find, in any case, replaced from the left; never searches what it
// inserts; an empty find changes nothing.
std::wstring ReplaceText(std::wstring& text, const std::wstring& find,
                         const std::wstring& replacement);
std::int32_t LineCount(const std::wstring& text);                 // 0 for "", else CRs + 1
// The n-th line without CRs or LFs ("" outside 1..LineCount); a text without a CR
// comes back whole for n = 1, LFs and all.
std::wstring LineAt(const std::wstring& text, std::int32_t n);
std::wstring CharacterAt(const std::wstring& text, std::int32_t n);  // the n-th UTF-16 unit or ""
std::wstring DoubleCharacters(const std::wstring& text);   // every character twice, pairs whole
std::wstring ReverseText(const std::wstring& text);        // the characters last first, pairs whole
std::wstring RemoveSpaces(std::wstring& text);             // without any space (character 32)
// Each first exchanged for second and each second for first, exactly (case matters), in
// one pass from the left, so nothing is exchanged back.
std::wstring SwapTexts(std::wstring& text, const std::wstring& first,
                       const std::wstring& second);

// ---- Stylers ----------------------------------------------------------------------
// Each restyles the strokes of a text drawing by a fixed list of ReplaceText steps, run
// in order, each on the result of the one before. Runs are taken whole from the left.
// Runs of three underscores become:
std::wstring UnderscoresToCurls(std::wstring& text);         // the curl _')\.
std::wstring UnderscoresToCedillas(std::wstring& text);      // cedillas, inverted marks
std::wstring UnderscoresToLowQuotes(std::wstring& text);     // cedillas, low quotes
std::wstring UnderscoresToDashedQuotes(std::wstring& text);  // a dash and low quotes
std::wstring UnderscoresToCircumflexes(std::wstring& text);  // circumflex i's and commas
// Runs of three overlines (macrons) become:
std::wstring OverlinesToQuotes(std::wstring& text);       // graves, apostrophe, left quote
std::wstring OverlinesToDegrees(std::wstring& text);      // an ordinal and degree signs
std::wstring OverlinesToStars(std::wstring& text);        // a grave and two stars
std::wstring OverlinesToDegreeTicks(std::wstring& text);  // degrees and apostrophes
std::wstring OverlinesToCurlyQuotes(std::wstring& text);  // right double, left single quotes
std::wstring OverlinesToOrdinals(std::wstring& text);     // ordinal a's, left single quotes
// Longer runs of overlines become:
std::wstring OverlinesToVee(std::wstring& text);    // four: a v between a grave and an acute
std::wstring OverlinesToBirds(std::wstring& text);  // five: a bird \,/ and a 'v'
std::wstring OverlinesToShrug(std::wstring& text);  // six: a shrug \( )/"
// Slashes and brackets:
std::wstring SlashesToBrackets(std::wstring& text);     // \ -> ], then / -> [
std::wstring SlashesToParentheses(std::wstring& text);  // \ -> ), then / -> (
std::wstring SlashesToBraces(std::wstring& text);       // \ -> }, then / -> {
std::wstring BracketsToSlashes(std::wstring& text);     // closing ones -> \, opening -> /
// Bars:
std::wstring BarsToBrokenBars(std::wstring& text);      // every | a broken bar
std::wstring BarsToSemicolonBars(std::wstring& text);   // a space beside a bar -> ;
std::wstring BarsToArrows(std::wstring& text);          // three spaces beside a bar -> -= / =-
std::wstring BarsToWaves(std::wstring& text);           // six spaces beside a bar -> --^v^
std::wstring BarOverlinesToTildes(std::wstring& text);  // bar's two overlines -> ' tilde overline
// Strokes:
std::wstring StrokesToTicks(std::wstring& text);     // bars broken, slashes by spaces ticked
std::wstring SlashesToTicks(std::wstring& text);     // slashes by spaces ticked: ,acute and `,
std::wstring TicksToStrokes(std::wstring& text);     // ticks, broken bars, colons undone
std::wstring StrokesToDots(std::wstring& text);      // every stroke as dots and colons
std::wstring FillBeforeStrokes(std::wstring& text);  // up to 3 spaces before a stroke -> .:;

// ---- Line transforms ---------------------------------------------------------------
// Each takes the text's lines as LineAt gives them, in one walk over the text, and
// gives them joined by CR LF.
std::wstring IndentLines(std::wstring& text);          // a space before every line; yields
std::wstring DoubleCharactersByLine(const std::wstring& text);  // every line's characters twice
std::wstring DropFirstCharacters(std::wstring& text);  // every line less its first character (a pair whole)
std::wstring MirrorText(const std::wstring& text);     // lines reversed, facing pairs exchanged
std::wstring FlipText(std::wstring& text);  // lines last first, upper and lower strokes swapped

}  // namespace quenwick
