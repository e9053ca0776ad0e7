// catalog.h — the operations of operations.inc as data for the runner: each one's name,
// parameters and result, and a call of its export with arguments already parsed.
#pragma once
#include "abi/convert.h"  // Unfit
#include "host/outcome.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenwick::abi {

// QwSent: a text that goes to the client; QwName: a screen name that goes to it (both
// texts, checked before the call: the ANSI code page must carry them, a name not empty).
enum class Kind { QwNumber, QwTruth, QwWindow, QwText, QwSent, QwName, QwRef };
enum class ResultKind { QwVoid, QwNumber, QwTruth, QwWindow, QwText, QwLeft, QwLines, QwChildren };

struct Parameter {
    const char* name;
    Kind kind;
};

// The arguments of one call, by parameter position.
struct Arguments {
    struct Slot {
        std::wstring text;           // a text given, or a by-reference text's start
        std::int32_t number = 0;     // a whole number or a truth value (1 or 0)
        HWND window = nullptr;
        std::vector<wchar_t> buffer; // a by-reference text's buffer: the text and its NUL
    };
    std::vector<Slot> slots;

    const wchar_t* Text(int i) const { return slots[i].text.c_str(); }
    std::int32_t Number(int i) const { return slots[i].number; }
    HWND Window(int i) const { return slots[i].window; }
    wchar_t* Buffer(int i) { return slots[i].buffer.data(); }
    std::int32_t Capacity(int i) const { return static_cast<std::int32_t>(slots[i].buffer.size()); }
};

// What one call gave: the result as a number (a truth value 1 or 0, a window's handle, a
// text's length; 0 for nothing), the outcome, and a text result (or the text left by
// reference) whole.
struct Called {
    std::int64_t value = 0;
    Outcome outcome;
    std::wstring text;
};

struct Operation {
    const char* name;
    ResultKind result;
    std::vector<Parameter> parameters;
    // The operation's C++ call (invoked::NAME) on the arguments, its by-reference
    // texts' buffers ready (Invoke, calls.h, readies them).
    Called (*invoke)(Arguments& arguments);
};

const std::vector<Operation>& Operations();    // in the table's order
const Operation* FindOperation(const std::string& name);  // by exact name, or nullptr
// quenwick.list's answer: every operation in the table's order, its parameters' names and
// kinds, its result and its description, as JSON; made once.
const std::string& CatalogueJson();

// "number", "truth", "window" or "text" (a by-reference text too).
const char* KindName(Kind kind);
// Why the argument `text` of a parameter may not go to the client (UnfitForClient by the
// parameter's kind); nothing when it may, or goes nowhere.
std::optional<Unfit> UnfitArgument(const Parameter& parameter, const std::wstring& text);
// "nothing", "number", "truth", "window", "text", "left text" (a text left in the
// by-reference parameter), "texts" or "windows" (lists), as quenwick.list names a result.
const char* ResultName(ResultKind result);

// The operation's one-line description and its whole entry of the operation reference
// (docs/operations.md), both UTF-8; "" for a name not in the table.
const char* OperationDescription(const std::string& name);
const char* OperationReference(const std::string& name);

}  // namespace quenwick::abi
