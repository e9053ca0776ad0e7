// calls.h — one call of an operation as the runner's command line and its server both
// make it: its arguments bound, the call, and its result and outcome as JSON (calls.cpp).
#pragma once
#include "abi/catalog.h"
#include "host/outcome.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace quenwick::abi {

// Why an argument was not bound: its parameter and why (UTF-8); for a text the client
// cannot carry, the character ("U+015C") and its place counted from 1.
struct NotBound {
    std::string parameter;
    std::string reason;
    std::string character;
    std::int32_t position = 0;
};
// Reads argument `i` into its slot in the form its caller speaks (the runner's words, the
// server's JSON values): "" when it is of its parameter's kind, else why not.
using ReadArgument = std::function<std::string(std::size_t i, const Parameter& parameter, Arguments::Slot& slot)>;
// The one binder of a call's arguments, the runner's and the server's: each read by
// `read`, then a text for the client refused when the client could not be given it
// exactly. Nothing when every argument is bound.
std::optional<NotBound> BindArguments(const Operation& operation, Arguments& arguments, const ReadArgument& read);

// The one call path of the runner and the server: readies the by-reference texts'
// buffers and makes the operation's C++ call, which takes the process's turn (the
// caller's scope, operation.h, bounds it) and gives the result, the outcome and a text
// result whole.
Called Invoke(const Operation& operation, Arguments& arguments);

// The call's result as JSON, the one writer of it: a number, true or false, a window
// handle as a number, a text as a string, null for nothing; a text left by reference as
// that text (the runner's --json) or as {NAME: the text, "value": its length} (the server).
enum class LeftText { AsText, AsObject };
std::string ResultJson(const Operation& operation, const Called& called, LeftText left);
// The outcome's members for a JSON object being written, the one writer of them:
// ,"reason": its sentence, ,"code": its JSON-RPC code (NotDoneCode) when asked for (the
// runner's --json; the server gives it as the error's code), and, where it names one,
// ,"step": where it stopped.
enum class WithCode { No, Yes };
void AppendOutcomeMembers(std::string& object, const Outcome& outcome, WithCode code);

}  // namespace quenwick::abi
