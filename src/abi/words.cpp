// words.cpp — the runner's words: an argument by its parameter's kind, the arguments of
// an operation bound from them, and a number of seconds.
#include "abi/runner.h"

#include "calls.h"
#include "base/unicode.h"

#include <cerrno>
#include <cstdlib>
#include <cwctype>

namespace quenwick::abi {

namespace {

// Whole words only: "12" and "-3", not "12x", " 12" or "".
bool ParseNumber(const std::wstring& word, std::int32_t& value) {
    if (word.empty() || std::iswspace(word[0])) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const long long n = std::wcstoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != L'\0' || n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<std::int32_t>(n);
    return true;
}

bool ParseTruth(const std::wstring& word, std::int32_t& value) {
    const std::wstring lower = LowerCase(word);
    if (lower == L"true" || lower == L"1") value = 1;
    else if (lower == L"false" || lower == L"0") value = 0;
    else return false;
    return true;
}

// A handle in decimal or in hex after "0x"; one that does not fit a handle is refused.
bool ParseWindow(const std::wstring& word, HWND& value) {
    const bool hex = word.size() > 2 && word[0] == L'0' && (word[1] == L'x' || word[1] == L'X');
    const std::wstring digits = hex ? word.substr(2) : word;
    if (digits.empty()) return false;
    for (wchar_t c : digits) {
        if (hex ? !std::iswxdigit(c) : !std::iswdigit(c)) return false;
    }
    errno = 0;
    const unsigned long long n = std::wcstoull(digits.c_str(), nullptr, hex ? 16 : 10);
    if (errno != 0 || n > UINTPTR_MAX) return false;
    value = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n));
    return true;
}

}  // namespace

bool ParseArgument(Kind kind, const std::wstring& word, Arguments::Slot& slot) {
    switch (kind) {
        case Kind::QwNumber: return ParseNumber(word, slot.number);
        case Kind::QwTruth: return ParseTruth(word, slot.number);
        case Kind::QwWindow: return ParseWindow(word, slot.window);
        case Kind::QwText:
        case Kind::QwSent:
        case Kind::QwName:
        case Kind::QwRef: slot.text = word; return true;
    }
    return false;
}

// The words after the operation's name bound to its arguments (calls.cpp's one binder):
// false, with the error, when one is not of its kind or cannot go to the client.
bool ParseArguments(const Operation& operation, const std::wstring* words, Arguments& arguments,
                    std::string& err) {
    const auto read = [&](std::size_t i, const Parameter& parameter, Arguments::Slot& slot) -> std::string {
        if (ParseArgument(parameter.kind, words[i], slot)) return "";
        const char* expected = parameter.kind == Kind::QwNumber  ? "a whole number"
                               : parameter.kind == Kind::QwTruth ? "true, false, 1 or 0"
                                                                 : "a window handle (decimal or 0x hex)";
        return std::string("must be ") + expected + ", not \"" + ToUtf8(words[i]) + "\": " + Describe(operation);
    };
    const std::optional<NotBound> refused = BindArguments(operation, arguments, read);
    if (!refused) return true;
    err = std::string(operation.name) + ": " + refused->parameter + " " + refused->reason;
    return false;
}

// Seconds as a whole number of milliseconds: a decimal number from 0 up to about 24 days.
bool ParseSeconds(const std::wstring& word, std::int32_t& milliseconds) {
    if (word.empty() || !(std::iswdigit(word[0]) || word[0] == L'.')) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double seconds = std::wcstod(word.c_str(), &end);
    if (errno != 0 || *end != L'\0' || !(seconds >= 0) || seconds > 2000000.0) return false;
    milliseconds = static_cast<std::int32_t>(seconds * 1000.0 + 0.5);
    if (seconds > 0 && milliseconds == 0) milliseconds = 1;
    return true;
}

}  // namespace quenwick::abi
