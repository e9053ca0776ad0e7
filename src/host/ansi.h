// ansi.h — texts are UTF-16 inside the program and are converted to and from the
// system's ANSI code page at every system call.
#pragma once
#include "base/unicode.h"  // ToUtf8, FromUtf8, LowerCase and the conversion these use

#include <cstddef>
#include <string>

namespace quenwick {

std::string ToAnsi(const std::wstring& text);                 // to the ANSI code page
std::wstring FromAnsi(const char* bytes, std::size_t count);  // from it; NULs kept
std::wstring FromAnsi(const std::string& bytes);
// True when the text comes back unchanged from the ANSI code page: no character of it is
// missing there (ToAnsi maps none to a look-alike; they become "?").
bool SurvivesAnsi(const std::wstring& text);
// Where the first character that does not survive the ANSI code page begins (a UTF-16
// index; a pair of surrogates is one character), or npos when the whole text does.
std::size_t FirstNotInAnsi(const std::wstring& text);

}  // namespace quenwick
