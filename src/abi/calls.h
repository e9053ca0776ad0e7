// calls.h — one call of an export with its arguments parsed, as the runner's command line
// and its server both make it (calls.cpp).
#pragma once
#include "abi/catalog.h"
#include "host/outcome.h"

#include <cstdint>
#include <string>

namespace quenwick::abi {

// What one call gave: the export's return value (a text's length), its outcome, and a
// text result too long for the first buffer, whole.
struct Called {
    std::int64_t value = 0;
    Outcome outcome;
    std::wstring whole;
    bool unfit = false;  // the text result is `whole`, not in the buffer
};

// Calls the export once. A text result too long for the first buffer is taken whole
// from the call itself, never by calling again.
Called CallWithRoom(const Operation& operation, Arguments& arguments);
// The text a text result is in: the result buffer, or for a "left" result the
// by-reference parameter's buffer, or the whole text kept when it did not fit.
const wchar_t* ResultText(const Operation& operation, Arguments& arguments, const Called& called);

// The call's result as JSON, the one writer of it: a number, true or false, a window
// handle as a number, a text as a string, null for nothing; a text left by reference as
// that text (the runner's --json) or as {NAME: the text, "value": its length} (the server).
enum class LeftText { AsText, AsObject };
std::string ResultJson(const Operation& operation, Arguments& arguments, const Called& called, LeftText left);

}  // namespace quenwick::abi
