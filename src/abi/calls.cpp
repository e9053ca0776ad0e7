// calls.cpp — one call of an export with its arguments parsed, as the runner's command
// line and its server both make it.
#include "calls.h"

#include "abi/convert.h"
#include "abi/runner.h"
#include "jsonrpc.h"  // AppendJsonText
#include "base/unicode.h"

#include <algorithm>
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

constexpr std::int32_t kFirstCapacity = 65536;
// Gives each by-reference text its buffer, at least `capacity` characters, holding the
// text and its NUL, and the result its buffer. Nothing past the NUL is cleared: the
// export reads the text up to it and writes its result with a NUL of its own.
void PrepareBuffers(const Operation& operation, Arguments& arguments, std::int32_t capacity) {
    for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
        if (operation.parameters[i].kind != Kind::QwRef) continue;
        auto& slot = arguments.slots[i];
        slot.buffer.Reserve(std::max<std::size_t>(slot.text.size() + 1, static_cast<std::size_t>(capacity)));
        slot.text.copy(slot.buffer.Data(), slot.text.size());
        slot.buffer.Data()[slot.text.size()] = L'\0';
    }
    arguments.out.Reserve(static_cast<std::size_t>(capacity));
    arguments.out.Data()[0] = L'\0';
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

namespace {

// The characters the buffer a text result is written into holds.
std::int32_t RoomForResult(const Operation& operation, Arguments& arguments) {
    if (operation.result == ResultKind::QwLeft) {
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            if (operation.parameters[i].kind == Kind::QwRef) return arguments.Capacity(static_cast<int>(i));
        }
    }
    return arguments.OutCapacity();
}

}  // namespace

Called CallWithRoom(const Operation& operation, Arguments& arguments) {
    PrepareBuffers(operation, arguments, kFirstCapacity);
    TakeUnfit();  // nothing of an earlier call's
    Called called;
    called.value = operation.call(arguments);
    called.outcome = LastOutcome();
    const bool text = operation.result == ResultKind::QwText || operation.result == ResultKind::QwLeft;
    if (text && called.value >= RoomForResult(operation, arguments)) {
        called.whole = TakeUnfit();
        called.unfit = true;
    }
    return called;
}

const wchar_t* ResultText(const Operation& operation, Arguments& arguments, const Called& called) {
    if (called.unfit) return called.whole.c_str();
    if (operation.result == ResultKind::QwLeft) {
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            if (operation.parameters[i].kind == Kind::QwRef) return arguments.Buffer(static_cast<int>(i));
        }
    }
    return arguments.Out();
}

std::string ResultJson(const Operation& operation, Arguments& arguments, const Called& called, LeftText left) {
    const std::int64_t value = called.value;
    switch (operation.result) {
        case ResultKind::QwVoid: return "null";
        case ResultKind::QwNumber: return std::to_string(value);
        case ResultKind::QwTruth: return value != 0 ? "true" : "false";
        case ResultKind::QwWindow: return std::to_string(static_cast<std::uintptr_t>(value));
        case ResultKind::QwText:
        case ResultKind::QwLeft: {
            std::string text;
            AppendJsonText(text, ResultText(operation, arguments, called), static_cast<std::size_t>(value));
            if (operation.result == ResultKind::QwText || left == LeftText::AsText) return text;
            std::string result = "{";
            for (const Parameter& parameter : operation.parameters) {
                // A parameter's name is an identifier of the table's: no escape is needed.
                if (parameter.kind == Kind::QwRef) result += "\"" + std::string(parameter.name) + "\":" + text + ",";
            }
            return result + "\"value\":" + std::to_string(value) + "}";
        }
    }
    return "null";
}

}  // namespace quenwick::abi
