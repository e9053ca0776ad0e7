// jsonrpc.h — the server's protocol: one line of JSON-RPC 2.0 read within the server's
// bounds, called, and its answer written; and a UTF-16 text written as a JSON string,
// which the runner's --json uses too.
#pragma once
#include "host/outcome.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quenwick::abi {

// The longest request line taken, in bytes, its line end (LF or CR LF) not counted.
// Chosen here: 16 MiB holds several times over the largest text an operation is given
// whole (a text box's), and bounds what one line can make the server hold.
constexpr std::size_t kMaxRequestBytes = std::size_t{16} << 20;
// The deepest nesting of arrays and objects a line may hold, the line's own value
// counted (a request object is 1, its params 2). Chosen here: far above any real call,
// far below what a recursive copy or write of the value could not take. A deeper value
// is never built: the request is answered with the reason.
constexpr std::size_t kMaxNesting = 512;

// What the calls of a line need of the server around them.
class Session {
public:
    virtual ~Session() = default;
    // Before the request with this id (its JSON text) runs: not done when it was cancelled
    // while it waited in line (Cancelled, or TimeLimit for a cancel its caller made as its
    // time limit passed), and it is answered so without running.
    virtual Outcome Begin(const std::string& id) = 0;
    // After it, whatever way it ended.
    virtual void End() = 0;
    // A notification written at once ($/progress), without its line end.
    virtual void Notify(const std::string& line) = 0;
    // quenwick.watch: starts a watch of the kinds (watch/watch.h), whose events the
    // session writes as $/event notifications between and during calls; its number,
    // counted from 1, or 0 when this session cannot watch.
    virtual std::int64_t StartWatch(unsigned /*kinds*/) { return 0; }
    // quenwick.unwatch: ends it; false for a number that is no watch of this session's.
    virtual bool EndWatch(std::int64_t /*watch*/) { return false; }
    // Whether the caller asked for $/progress (quenwick.progress {"enable": true}).
    bool progress = false;
};

// The answer to one request line (a request or a batch), without its line end; nothing
// when no answer is due (notifications). `session`, when given, is told of each call.
std::optional<std::string> AnswerLine(const std::string& line, Session* session = nullptr);
// A $/cancelRequest as the reader finds it the moment its line is read: the id (its
// JSON text) and whether its caller cancels because its own time limit passed
// (params {"id": ..., "reason": "time limit"}), which ends the request as the time
// limit's, -32801.
struct CancelRequest {
    std::string id;
    bool timeLimit = false;
};
// The cancels in a line; none for any other line.
std::vector<CancelRequest> CancelledIds(const std::string& line);
// The answer to a line longer than kMaxRequestBytes.
std::string AnswerTooLong();

// The JSON-RPC error code of an outcome not done, as host/reasons.inc gives it (-32001 no
// client ... -32800 cancelled, the language-server protocol's RequestCancelled). The
// runner's --json gives the same codes.
int NotDoneCode(const Outcome& outcome);

// Appends the text as a JSON string: UTF-8, with the escapes JSON needs. A half of a
// surrogate pair without its other half is written as its \uXXXX escape, which a JSON
// reader takes back as that same unit.
void AppendJsonText(std::string& out, const wchar_t* text, std::size_t length);

}  // namespace quenwick::abi
