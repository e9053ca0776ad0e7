// utf8.h — UTF-16 to UTF-8 and back: what files, pipes and capture files carry. Below
// every other part (the library, the simulated client, the tools), so each shares it.
#pragma once
#include <string>

namespace quenwick {

// The whole text, NULs kept; a sequence UTF-8 cannot carry (a lone surrogate) or bytes
// that are not UTF-8 become U+FFFD, never a cut text.
std::string ToUtf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& bytes);

}  // namespace quenwick
