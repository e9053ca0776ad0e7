// ansi.cpp — the ANSI code page conversions at every system call.
#include "host/ansi.h"

#include "base/handles.h"

namespace quenwick {

// No best-fit mapping: a character the code page lacks becomes the default character
// ("?"), never a look-alike ("\u015Cam" must not become "Sam", another member).
std::string ToAnsi(const std::wstring& text) {
    return ToCodePage(text, CP_ACP, WC_NO_BEST_FIT_CHARS);
}

bool SurvivesAnsi(const std::wstring& text) { return FromAnsi(ToAnsi(text)) == text; }

std::size_t FirstNotInAnsi(const std::wstring& text) {
    if (SurvivesAnsi(text)) return std::wstring::npos;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = PairAt(text.data(), text.size(), at) ? 2 : 1;
        if (!SurvivesAnsi(text.substr(at, length))) return at;
        at += length;
    }
    return 0;  // each character alone survives, together they do not: the text as a whole
}

std::wstring FromAnsi(const char* bytes, std::size_t count) {
    return FromCodePage(bytes, count, CP_ACP);
}

std::wstring FromAnsi(const std::string& bytes) { return FromAnsi(bytes.data(), bytes.size()); }

}  // namespace quenwick
