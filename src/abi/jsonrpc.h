// jsonrpc.h — the server's protocol: one line of JSON-RPC 2.0 read within the server's
// bounds, called, and its answer written; and a UTF-16 text written as a JSON string,
// which the runner's --json uses too.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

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

// The answer to one request line (a request or a batch), without its line end; nothing
// when no answer is due (notifications).
std::optional<std::string> AnswerLine(const std::string& line);
// The answer to a line longer than kMaxRequestBytes.
std::string AnswerTooLong();

// Appends the text as a JSON string: UTF-8, with the escapes JSON needs. A half of a
// surrogate pair without its other half is written as its \uXXXX escape, which a JSON
// reader takes back as that same unit.
void AppendJsonText(std::string& out, const wchar_t* text, std::size_t length);

}  // namespace quenwick::abi
