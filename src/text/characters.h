// characters.h — characters in a UTF-16 text: a character outside the Basic Multilingual
// Plane is a surrogate pair, two units that are moved and repeated together. Counts and
// positions stay in units; a half without its other half counts as a character of its
// own and stays as it is.
#pragma once
#include "base/unicode.h"  // IsHighSurrogate, IsLowSurrogate

#include <cstddef>
#include <string>

namespace quenwick {

// The units of the character that begins at `at` (at < text.size()): 2 for a pair, else 1.
inline std::size_t CharacterLength(const std::wstring& text, std::size_t at) {
    return IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]) ? 2 : 1;
}

// Where the character that ends just before `end` (end > 0) begins.
inline std::size_t CharacterBefore(const std::wstring& text, std::size_t end) {
    return end >= 2 && IsLowSurrogate(text[end - 1]) && IsHighSurrogate(text[end - 2]) ? end - 2 : end - 1;
}

}  // namespace quenwick
