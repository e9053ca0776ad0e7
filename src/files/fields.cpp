// fields.cpp — the field reader of the list files.
#include "detail.h"

namespace quenwick {

using namespace files_internal;

namespace {

bool IsLineEnd(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

std::vector<std::wstring> files_internal::ReadFields(const std::wstring& text) {
    std::vector<std::wstring> fields;
    const std::size_t size = text.size();
    std::size_t pos = 0;
    bool afterComma = false;  // a comma was the last delimiter: one more field follows
    while (pos < size || afterComma) {
        afterComma = false;
        while (pos < size && text[pos] == L' ') ++pos;

        std::wstring field;
        if (pos < size && text[pos] == L'"') {
            // The quoted part: up to the closing quote, never past the line end.
            const std::size_t start = ++pos;
            while (pos < size && text[pos] != L'"' && !IsLineEnd(text[pos])) ++pos;
            field.assign(text, start, pos - start);
            if (pos < size && text[pos] == L'"') ++pos;
        }
        // Plain text, or what follows the closing quote: up to the comma or line end.
        const std::size_t start = pos;
        while (pos < size && text[pos] != L',' && !IsLineEnd(text[pos])) ++pos;
        field.append(text, start, pos - start);

        if (pos < size) {
            if (text[pos] == L',') {
                afterComma = true;
                ++pos;
            } else if (text[pos] == L'\r') {
                ++pos;
                if (pos < size && text[pos] == L'\n') ++pos;
            } else {
                ++pos;  // a lone LF
            }
        }
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace quenwick
