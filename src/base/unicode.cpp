// unicode.cpp — through the system's own conversions and table.
#include "base/unicode.h"

#include "base/handles.h"

#include <algorithm>
#include <cstdint>

namespace quenwick {

// Converts UTF-16 texts to and from a code page and lower-cases them. The UTF-8 pair only passes
// CP_UTF8 to the general pair, which holds the handling of empty input and failed conversions.
// Both general functions measure first and then convert with the same arguments, so the result
// fits its buffer.
std::string ToCodePage(const std::wstring& text, unsigned int codePage, unsigned long flags) {
    if (text.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    const int needed = ::WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0,
                                             nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(codePage, flags, text.data(), size, &out[0], needed, nullptr, nullptr);
    return out;
}

std::wstring FromCodePage(const char* bytes, std::size_t count, unsigned int codePage) {
    if (!bytes || count == 0) return {};
    const int size = static_cast<int>(std::min<std::size_t>(count, INT32_MAX / 4));
    const int needed = ::MultiByteToWideChar(codePage, 0, bytes, size, nullptr, 0);
    if (needed <= 0) return {};
    // `needed` counts UTF-16 units, not bytes: the UTF-8 bytes E2 82 AC give one.
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes, size, &out[0], needed);
    return out;
}

// Flags stay 0: with WC_ERR_INVALID_CHARS a lone surrogate would fail the call and empty the whole
// result.
std::string ToUtf8(const std::wstring& text) { return ToCodePage(text, CP_UTF8); }

std::wstring FromUtf8(const std::string& bytes) {
    return FromCodePage(bytes.data(), bytes.size(), CP_UTF8);
}

// Works in place on its own copy, so the caller's text keeps its case.
std::wstring LowerCase(std::wstring text) {
    // In pieces well inside what a DWORD can count.
    for (std::size_t done = 0; done < text.size();) {
        const std::size_t count = std::min<std::size_t>(text.size() - done, 1u << 30);
        ::CharLowerBuffW(&text[done], static_cast<DWORD>(count));
        done += count;
    }
    return text;
}

}  // namespace quenwick
