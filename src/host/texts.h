// texts.h — texts are UTF-16 inside the program and are converted to and from the
// system's ANSI code page at every system call.
#pragma once
#include "base/utf8.h"  // ToUtf8, FromUtf8: what files and pipes carry

#include <cstddef>
#include <string>

namespace quenwick {

std::string ToAnsi(const std::wstring& text);                 // to the ANSI code page
std::wstring FromAnsi(const char* bytes, std::size_t count);  // from it; NULs kept
std::wstring FromAnsi(const std::string& bytes);
// True when the text comes back unchanged from the ANSI code page: no character of it is
// missing there (ToAnsi maps none to a look-alike; they become "?").
bool SurvivesAnsi(const std::wstring& text);
// The text in small letters by the system's table, which covers every letter (not just
// A to Z) and gives one character for each, so a position in the lower-cased text is the
// same position in the text itself. Every comparison "in any case" uses it.
std::wstring LowerCase(std::wstring text);

}  // namespace quenwick
