// unicode.h — what every part (the library, the simulated client, the tools) does with
// UTF-16 texts alike: to and from a code page (UTF-8, what files, pipes and capture files
// carry, or the ANSI code page of host/ansi.h), lower-casing, and the two halves of a
// surrogate pair.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace quenwick {

// The text to the code page (CP_UTF8, CP_ACP, ...) and back, through the system's
// conversion: the whole text, NULs kept. `flags` are WideCharToMultiByte's.
std::string ToCodePage(const std::wstring& text, unsigned int codePage, unsigned long flags = 0);
std::wstring FromCodePage(const char* bytes, std::size_t count, unsigned int codePage);

// The whole text, NULs kept; a sequence UTF-8 cannot carry (a lone surrogate) or bytes
// that are not UTF-8 become U+FFFD, never a cut text.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& bytes);

// The text in small letters by the system's table, which covers every letter (not just
// A to Z) and gives one character for each, so a position in the lower-cased text is the
// same position in the text itself. Every comparison of names "in any case" uses it
// (host/names.h); a caption is compared case-blind as the system's own look-up compares
// it, ordinally (host/tree.h's CaptionCase), never by this table.
std::wstring LowerCase(std::wstring text);

// A character outside the Basic Multilingual Plane is two UTF-16 units, a high half then
// a low half.
inline bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
// True when a whole pair begins at `at` in the text of `length` units.
inline bool PairAt(const wchar_t* text, std::size_t length, std::size_t at) {
    return at + 1 < length && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
}
// The character a pair stands for.
inline std::uint32_t JoinPair(wchar_t high, wchar_t low) {
    return 0x10000u + ((static_cast<std::uint32_t>(high) - 0xD800u) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00u);
}

}  // namespace quenwick
