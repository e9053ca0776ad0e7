// texts.cpp — through the system's own conversions and table.
#include "base/texts.h"

#include "base/handles.h"

#include <algorithm>
#include <cstdint>

namespace quenwick {

// Converts texts between UTF-16 and UTF-8 and lower-cases them. Each conversion calls the system
// twice: without a buffer to learn the length, then into a string of just that length. The
// functions share no state, and an empty text comes back empty.
std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    // Three bytes a unit, the most UTF-8 needs, still fit an int: 3 * 536870911 = 1610612733.
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &out[0], needed, nullptr, nullptr);
    return out;
}

std::wstring FromUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(bytes.size(), INT32_MAX / 4));
    const int needed = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, &out[0], needed);
    return out;
}

std::wstring LowerCase(std::wstring text) {
    // In pieces well inside what a DWORD can count.
    for (std::size_t done = 0; done < text.size();) {
        // A text of 2^30 + 5 characters takes two calls, the second for 5.
        const std::size_t count = std::min<std::size_t>(text.size() - done, 1u << 30);
        ::CharLowerBuffW(&text[done], static_cast<DWORD>(count));
        done += count;
    }
    return text;
}

}  // namespace quenwick
