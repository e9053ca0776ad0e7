// catalog.h — the operations of operations.inc as data for the runner: each one's name,
// parameters and result, and a call of its export with arguments already parsed.
#pragma once
#include "abi/convert.h"  // Unfit

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenwick::abi {

// QwSent: a text that goes to the client; QwName: a screen name that goes to it (both
// texts, checked before the call: the ANSI code page must carry them, a name not empty).
enum class Kind { QwNumber, QwTruth, QwWindow, QwText, QwSent, QwName, QwRef };
enum class ResultKind { QwVoid, QwNumber, QwTruth, QwWindow, QwText, QwLeft };

struct Parameter {
    const char* name;
    Kind kind;
};

// A text buffer handed to an export, at least as large as last asked. It is never
// cleared: the export writes a text and its NUL, and nothing past them is read. Blocks
// up to a bound are kept by the thread for its next call's buffers: one the size of a
// first call's would otherwise be taken from the system and given back every call,
// which costs more than a short call itself.
class TextBuffer {
public:
    TextBuffer() = default;
    TextBuffer(TextBuffer&& other) noexcept;
    TextBuffer& operator=(TextBuffer&& other) noexcept;
    ~TextBuffer();
    void Reserve(std::size_t size);
    wchar_t* Data() { return data_.get(); }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(size_); }

private:
    void GiveBack();
    std::unique_ptr<wchar_t[]> data_;
    std::size_t size_ = 0;
};

// The arguments of one call, by parameter position, and the buffers of its texts.
struct Arguments {
    struct Slot {
        std::wstring text;           // a text given, or a by-reference text's start
        std::int32_t number = 0;     // a whole number or a truth value (1 or 0)
        HWND window = nullptr;
        TextBuffer buffer;           // a by-reference text's buffer
    };
    std::vector<Slot> slots;
    TextBuffer out;                  // a text result's buffer

    const wchar_t* Text(int i) const { return slots[i].text.c_str(); }
    std::int32_t Number(int i) const { return slots[i].number; }
    HWND Window(int i) const { return slots[i].window; }
    wchar_t* Buffer(int i) { return slots[i].buffer.Data(); }
    std::int32_t Capacity(int i) const { return slots[i].buffer.Capacity(); }
    wchar_t* Out() { return out.Data(); }
    std::int32_t OutCapacity() const { return out.Capacity(); }
};

struct Operation {
    const char* name;
    ResultKind result;
    std::vector<Parameter> parameters;
    // Calls the export; gives its return value (a number, a truth value, a text's
    // length or a window handle), 0 for an operation that returns nothing.
    std::int64_t (*call)(Arguments& arguments);
};

const std::vector<Operation>& Operations();    // in the table's order
const Operation* FindOperation(const std::string& name);  // by exact name, or nullptr

// "number", "truth", "window" or "text" (a by-reference text too).
const char* KindName(Kind kind);
// Why the argument `text` of a parameter may not go to the client (UnfitForClient by the
// parameter's kind); nothing when it may, or goes nowhere.
std::optional<Unfit> UnfitArgument(const Parameter& parameter, const std::wstring& text);
// "nothing", "number", "truth", "window", "text" or "left text" (a text left in the
// by-reference parameter), as quenwick.list names a result.
const char* ResultName(ResultKind result);

// The operation's one-line description and its whole entry of the operation reference
// (docs/operations.md), both UTF-8; "" for a name not in the table.
const char* OperationDescription(const std::string& name);
const char* OperationReference(const std::string& name);

}  // namespace quenwick::abi
