// texts.cpp — the ANSI code page conversions at every system call.
#include "host/texts.h"

#include "base/handles.h"

#include <algorithm>
#include <cstdint>

namespace quenwick {

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    // No best-fit mapping: a character the code page lacks becomes the default character
    // ("?"), never a look-alike ("\u015Cam" must not become "Sam", another member).
    const int needed = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size,
                                             nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, &out[0], needed,
                          nullptr, nullptr);
    return out;
}

bool SurvivesAnsi(const std::wstring& text) { return FromAnsi(ToAnsi(text)) == text; }

std::wstring FromAnsi(const char* bytes, std::size_t count) {
    if (!bytes || count == 0) return {};
    const int size = static_cast<int>(std::min<std::size_t>(count, INT32_MAX / 4));
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes, size, &out[0], needed);
    return out;
}

std::wstring FromAnsi(const std::string& bytes) { return FromAnsi(bytes.data(), bytes.size()); }


}  // namespace quenwick
