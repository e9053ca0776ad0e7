// runner.cpp — quenwick-run: parses the arguments by the table's parameter kinds, calls
// the export, prints the result.
#include "abi/runner.h"

#include "calls.h"
#include "jsonrpc.h"

#include "host/ansi.h"
#include "quenwick_version.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cwctype>

namespace quenwick::abi {
namespace {

constexpr const char* kUsage =
    "quenwick-run [--json] OPERATION ARG... | --list | --help [OPERATION] | --serve | --version";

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

std::string WindowText(std::int64_t handle) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX",
                  static_cast<unsigned long long>(static_cast<std::uintptr_t>(handle)));
    return text;
}

constexpr std::int32_t kFirstCapacity = 65536;
// Every line printed ends as Windows lines do; texts are printed exactly, their own
// line breaks included.
constexpr const char* kLineEnd = "\r\n";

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
        case Kind::QwRef: slot.text = word; return true;
    }
    return false;
}

std::string Describe(const Operation& operation) {
    std::string line = operation.name;
    for (const auto& parameter : operation.parameters) {
        line += std::string(" ") + parameter.name + ":" + KindName(parameter.kind);
    }
    // --list names a text left by reference a text too; an operation giving nothing has no arrow.
    if (operation.result != Result::QwVoid) {
        line += std::string(" -> ") + (operation.result == Result::QwLeft ? "text" : ResultName(operation.result));
    }
    return line;
}

namespace {

// The words after the operation's name parsed into its arguments by the parameters'
// kinds; false, with the error, when one is not of its kind.
bool ParseArguments(const Operation& operation, const std::wstring* words, Arguments& arguments,
                    std::string& err) {
    const std::size_t given = operation.parameters.size();
    arguments.slots.resize(given);
    for (std::size_t i = 0; i < given; ++i) {
        const Parameter& parameter = operation.parameters[i];
        if (ParseArgument(parameter.kind, words[i], arguments.slots[i])) continue;
        const char* expected = parameter.kind == Kind::QwNumber  ? "a whole number"
                               : parameter.kind == Kind::QwTruth ? "true, false, 1 or 0"
                                                                 : "a window handle (decimal or 0x hex)";
        err = "quenwick-run: " + std::string(operation.name) + ": " + parameter.name + " must be " +
              expected + ", not \"" + ToUtf8(words[i]) + "\": " + Describe(operation) + kLineEnd;
        return false;
    }
    return true;
}

// The call's result as JSON and as the plain line printed for it. A text is printed as
// UTF-8, where a half of a surrogate pair alone has no form and is printed as U+FFFD;
// the JSON keeps it as its escape.
void DescribeResult(const Operation& operation, Arguments& arguments, std::int64_t value,
                    std::string& result, std::string& plain) {
    switch (operation.result) {
        case Result::QwVoid: result = "null"; break;
        case Result::QwNumber:
            plain = std::to_string(value);
            result = plain;
            break;
        case Result::QwTruth:
            plain = value != 0 ? "true" : "false";
            result = plain;
            break;
        case Result::QwWindow:
            result = std::to_string(static_cast<std::uintptr_t>(value));
            plain = WindowText(value);
            break;
        case Result::QwText:
        case Result::QwLeft: {
            const wchar_t* text = ResultText(operation, arguments);
            const std::size_t length = static_cast<std::size_t>(value);
            plain = ToUtf8(std::wstring(text, length));
            AppendJsonText(result, text, length);
            break;
        }
    }
}

}  // namespace

namespace {

// The characters the buffer a text result is written into holds.
std::int32_t RoomForResult(const Operation& operation, Arguments& arguments) {
    if (operation.result == Result::QwLeft) {
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            if (operation.parameters[i].kind == Kind::QwRef) return arguments.Capacity(static_cast<int>(i));
        }
    }
    return arguments.OutCapacity();
}

}  // namespace

// Calls the export. A text result too long for the first buffer is asked for again with
// room for it.
std::int64_t CallWithRoom(const Operation& operation, Arguments& arguments) {
    std::int32_t capacity = kFirstCapacity;
    std::int64_t value = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        PrepareBuffers(operation, arguments, capacity);
        value = operation.call(arguments);
        if (operation.result != Result::QwText && operation.result != Result::QwLeft) break;
        if (value < RoomForResult(operation, arguments)) break;
        capacity = static_cast<std::int32_t>(value) + 1;
    }
    return value;
}

// The text a text result is in: the result buffer, or for a "left" result the
// by-reference parameter's buffer.
const wchar_t* ResultText(const Operation& operation, Arguments& arguments) {
    if (operation.result == Result::QwLeft) {
        for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
            if (operation.parameters[i].kind == Kind::QwRef) return arguments.Buffer(static_cast<int>(i));
        }
    }
    return arguments.Out();
}

namespace {

// --help: the usage line; --help OPERATION: the operation's entry of the reference.
int PrintHelp(const std::vector<std::wstring>& words, std::string& out, std::string& err) {
    if (words.size() != 2) {
        out += std::string(kUsage) + kLineEnd;
        return words.size() == 1 ? 0 : 2;
    }
    const std::string name = ToUtf8(words[1]);
    const std::string entry = OperationReference(name);
    if (entry.empty()) {
        err = "quenwick-run: no operation \"" + name + "\"; quenwick-run --list shows them all" + std::string(kLineEnd);
        return 2;
    }
    for (char c : entry) {
        if (c == '\n') out += kLineEnd;
        else out += c;
    }
    return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::wstring>& words, std::string& out, std::string& err) {
    std::size_t at = 0;
    bool json = false;
    if (at < words.size() && words[at] == L"--list") {
        for (const auto& operation : Operations()) out += Describe(operation) + kLineEnd;
        return 0;
    }
    if (at < words.size() && words[at] == L"--version") {
        out += std::string("quenwick-run ") + QUENWICK_VERSION_STRING + kLineEnd;
        return 0;
    }
    if (at < words.size() && words[at] == L"--help") return PrintHelp(words, out, err);
    if (at < words.size() && words[at] == L"--json") {
        json = true;
        ++at;
    }
    if (at >= words.size()) {
        err = "quenwick-run: usage: " + std::string(kUsage) + kLineEnd;
        return 2;
    }
    const std::string name = ToUtf8(words[at++]);
    const Operation* operation = FindOperation(name);
    if (!operation) {
        err = "quenwick-run: no operation \"" + name + "\"; quenwick-run --list shows them all" + std::string(kLineEnd);
        return 2;
    }
    const std::size_t given = words.size() - at;
    if (given != operation->parameters.size()) {
        err = "quenwick-run: " + name + " takes " + std::to_string(operation->parameters.size()) +
              " argument(s), " + std::to_string(given) + " given: " + Describe(*operation) + kLineEnd;
        return 2;
    }
    Arguments arguments;
    if (!ParseArguments(*operation, words.data() + at, arguments, err)) return 2;
    const std::int64_t value = CallWithRoom(*operation, arguments);

    std::string result, plain;
    DescribeResult(*operation, arguments, value, result, plain);
    if (json) {
        out += "{\"operation\":" + nlohmann::json(name).dump() + ",\"result\":" + result + "}" + kLineEnd;
    } else if (operation->result != Result::QwVoid) {
        out += plain + kLineEnd;
    }
    return 0;
}

}  // namespace quenwick::abi
