// serve.cpp — quenwick-run --serve: JSON-RPC 2.0 on standard input and output, one JSON
// value a line, until the end of the input.
//
// A thread of its own reads the input into lines; the program's thread runs the calls,
// one at a time, from a message-only window, so every wait of an operation goes through
// the program's message loop as in the program itself. Lines that arrive while a call
// runs are queued and taken in order once it returns.
#include "abi/runner.h"

#include "abi/convert.h"  // AbiVersion
#include "calls.h"
#include "host/host.h"
#include "quenwick_version.h"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace quenwick::abi {
namespace {

using nlohmann::json;

// The longest request line taken, in bytes, its line end not counted. Chosen here:
// 16 MB holds several times over the largest text an operation is given whole (a text
// box's), and bounds what one line can make the server hold. A longer line is read to
// its end, answered with "Invalid Request", and what follows it is read as usual.
constexpr std::size_t kMaxRequestBytes = std::size_t{16} << 20;
// How far the reader runs ahead of the calls: lines and bytes waiting to be handled.
// Past either it waits for the calls to catch up, so the input a slow call leaves
// unread never piles up without bound.
constexpr std::size_t kMaxLinesAhead = 1024;
constexpr std::size_t kMaxBytesAhead = std::size_t{64} << 20;

constexpr UINT kLinesWaiting = WM_APP + 1;
constexpr const char* kServerClass = "QuenwickServer";

enum class LineKind { Request, TooLong, End };

struct Line {
    LineKind kind = LineKind::End;
    std::string text;
};

// The lines read and not yet handled, from the reader thread to the program's thread.
class Inbox {
public:
    void Put(Line line) {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [&] {
            return lines_.empty() || (lines_.size() < kMaxLinesAhead && bytes_ < kMaxBytesAhead);
        });
        bytes_ += line.text.size();
        lines_.push_back(std::move(line));
    }
    bool Take(Line& line) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (lines_.empty()) return false;
        line = std::move(lines_.front());
        lines_.pop_front();
        bytes_ -= line.text.size();
        room_.notify_all();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable room_;
    std::deque<Line> lines_;
    std::size_t bytes_ = 0;
};

// The reader: the input cut into lines (a CR before the LF dropped, blank lines passed
// over), then End. Input that ends mid-line gives that line as it stands.
void ReadLines(HANDLE input, Inbox& inbox, HWND server) {
    std::string line;
    bool tooLong = false;
    const auto hand = [&] {
        if (tooLong) {
            inbox.Put({LineKind::TooLong, {}});
        } else {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // The bound counts the line, never its end (CR LF or LF).
            if (line.size() > kMaxRequestBytes) {
                inbox.Put({LineKind::TooLong, {}});
            } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
                inbox.Put({LineKind::Request, std::move(line)});
            }
        }
        line.clear();
        tooLong = false;
        ::PostMessageA(server, kLinesWaiting, 0, 0);
    };
    std::vector<char> chunk(64 * 1024);
    DWORD got = 0;
    while (::ReadFile(input, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
        const char* at = chunk.data();
        const char* const end = at + got;
        while (at < end) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* stop = newline ? newline : end;
            // One byte past the bound is kept for a CR that the line's end may drop.
            if (!tooLong && line.size() + static_cast<std::size_t>(stop - at) > kMaxRequestBytes + 1) {
                tooLong = true;
                std::string().swap(line);
            }
            if (!tooLong) line.append(at, stop);
            if (!newline) break;
            hand();
            at = newline + 1;
        }
    }
    if (tooLong || !line.empty()) hand();
    inbox.Put({LineKind::End, {}});
    ::PostMessageA(server, kLinesWaiting, 0, 0);
}

// ---- JSON-RPC ----------------------------------------------------------------------------

constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;

json Error(const json& id, int code, const std::string& message, const json& data = nullptr) {
    json error = {{"code", code}, {"message", message}};
    if (!data.is_null()) error["data"] = data;
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", error}};
}

json Success(const json& id, json result) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

const char* ResultName(Result result) {
    switch (result) {
        case Result::QwVoid: return "nothing";
        case Result::QwNumber: return "number";
        case Result::QwTruth: return "truth";
        case Result::QwWindow: return "window";
        case Result::QwText: return "text";
        case Result::QwLeft: return "left text";
    }
    return "";
}

// quenwick.list: every operation of the table, in its order.
json Catalogue() {
    json operations = json::array();
    for (const Operation& operation : Operations()) {
        json parameters = json::array();
        for (const Parameter& parameter : operation.parameters) {
            json p = {{"name", parameter.name}, {"kind", KindName(parameter.kind)}};
            if (parameter.kind == Kind::QwRef) p["byReference"] = true;
            parameters.push_back(p);
        }
        operations.push_back({{"name", operation.name},
                              {"parameters", parameters},
                              {"result", ResultName(operation.result)},
                              {"description", OperationDescription(operation.name)}});
    }
    return operations;
}

// One parameter's value into its slot; "" when it is of its kind, else why not.
std::string Bind(const Parameter& parameter, const json& value, Arguments::Slot& slot) {
    switch (parameter.kind) {
        case Kind::QwText:
        case Kind::QwRef:
            if (!value.is_string()) return "must be a text (a JSON string)";
            slot.text = FromUtf8(value.get<std::string>());
            return "";
        case Kind::QwNumber:
            if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN ||
                (value.is_number_unsigned() ? value.get<std::uint64_t>() > INT32_MAX
                                            : value.get<std::int64_t>() > INT32_MAX)) {
                return "must be a whole number from -2147483648 to 2147483647";
            }
            slot.number = static_cast<std::int32_t>(value.get<std::int64_t>());
            return "";
        case Kind::QwTruth:
            if (!value.is_boolean()) return "must be true or false";
            slot.number = value.get<bool>() ? 1 : 0;
            return "";
        case Kind::QwWindow:
            if (!value.is_number_unsigned() || value.get<std::uint64_t>() > UINTPTR_MAX) {
                return "must be a window handle (a whole number; 0 for none)";
            }
            slot.window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value.get<std::uint64_t>()));
            return "";
    }
    return "is of no known kind";
}

// The params into the operation's arguments, by position or by name; the "Invalid
// params" error's data when they do not fit.
std::optional<json> BindAll(const Operation& operation, const json& params, Arguments& arguments) {
    const std::size_t count = operation.parameters.size();
    arguments.slots.assign(count, Arguments::Slot{});
    if (params.is_array() && params.size() != count) {
        return json{{"reason", std::string(operation.name) + " takes " + std::to_string(count) +
                                   " parameter(s), " + std::to_string(params.size()) + " given"}};
    }
    if (params.is_object()) {
        for (const auto& item : params.items()) {
            bool known = false;
            for (const Parameter& parameter : operation.parameters) known |= item.key() == parameter.name;
            if (!known) return json{{"parameter", item.key()}, {"reason", "no such parameter"}};
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Parameter& parameter = operation.parameters[i];
        if (params.is_object() && !params.contains(parameter.name)) {
            return json{{"parameter", parameter.name}, {"reason", "missing"}};
        }
        const json& value = params.is_array() ? params[i] : params[parameter.name];
        const std::string why = Bind(parameter, value, arguments.slots[i]);
        if (!why.empty()) return json{{"parameter", parameter.name}, {"reason", why}};
    }
    return std::nullopt;
}

// The call's result: a number, a truth value, a window handle, a text, null for nothing;
// for a text left by reference, {"value": its length, NAME: the text}.
json ResultOf(const Operation& operation, Arguments& arguments, std::int64_t value) {
    switch (operation.result) {
        case Result::QwVoid: return nullptr;
        case Result::QwNumber: return value;
        case Result::QwTruth: return value != 0;
        case Result::QwWindow: return static_cast<std::uint64_t>(static_cast<std::uintptr_t>(value));
        case Result::QwText:
            return ToUtf8(std::wstring(ResultText(operation, arguments), static_cast<std::size_t>(value)));
        case Result::QwLeft: {
            json result = {{"value", value}};
            for (const Parameter& parameter : operation.parameters) {
                if (parameter.kind != Kind::QwRef) continue;
                result[parameter.name] =
                    ToUtf8(std::wstring(ResultText(operation, arguments), static_cast<std::size_t>(value)));
            }
            return result;
        }
    }
    return nullptr;
}

// One request object; its answer, or nothing for a notification.
std::optional<json> Answer(const json& request) {
    if (!request.is_object()) return Error(nullptr, kInvalidRequest, "Invalid Request", {{"reason", "not an object"}});
    const bool notification = !request.contains("id");
    const json id = notification ? json(nullptr) : request["id"];
    // A request that is not one is answered, notification or not (with its id when that
    // is one); a notification's own errors are not.
    if (!id.is_null() && !id.is_string() && !id.is_number()) {
        return Error(nullptr, kInvalidRequest, "Invalid Request", {{"reason", "id must be a string, a number or null"}});
    }
    if (!request.contains("jsonrpc") || request["jsonrpc"] != "2.0") {
        return Error(id, kInvalidRequest, "Invalid Request", {{"reason", "jsonrpc must be \"2.0\""}});
    }
    if (!request.contains("method") || !request["method"].is_string()) {
        return Error(id, kInvalidRequest, "Invalid Request", {{"reason", "method must be a string"}});
    }
    const json params = request.contains("params") ? request["params"] : json::array();
    if (!params.is_array() && !params.is_object()) {
        return Error(id, kInvalidRequest, "Invalid Request", {{"reason", "params must be an array or an object"}});
    }
    const auto reply = [&](json answer) -> std::optional<json> {
        if (notification) return std::nullopt;
        return answer;
    };
    const std::string method = request["method"].get<std::string>();
    if (method == "quenwick.list") return reply(Success(id, Catalogue()));
    if (method == "quenwick.version") {
        return reply(Success(id, {{"version", QUENWICK_VERSION_STRING}, {"abi", AbiVersion()}}));
    }
    const Operation* operation = FindOperation(method);
    if (!operation) return reply(Error(id, kMethodNotFound, "Method not found", {{"method", method}}));
    Arguments arguments;
    if (const std::optional<json> why = BindAll(*operation, params, arguments)) {
        return reply(Error(id, kInvalidParams, "Invalid params", *why));
    }
    const std::int64_t value = CallWithRoom(*operation, arguments);
    return reply(Success(id, ResultOf(*operation, arguments, value)));
}

// One line: a request or a batch; what to write back, if anything.
std::optional<json> AnswerLine(const Line& line) {
    if (line.kind == LineKind::TooLong) {
        return Error(nullptr, kInvalidRequest, "Invalid Request",
                     {{"reason", "the line is longer than " + std::to_string(kMaxRequestBytes) + " bytes"}});
    }
    // Invalid UTF-8 is a parse error too: the parser checks every string.
    const json request = json::parse(line.text, nullptr, false);
    if (request.is_discarded()) return Error(nullptr, kParseError, "Parse error");
    if (!request.is_array()) return Answer(request);
    if (request.empty()) return Error(nullptr, kInvalidRequest, "Invalid Request", {{"reason", "an empty batch"}});
    json answers = json::array();
    for (const json& each : request) {
        if (std::optional<json> answer = Answer(each)) answers.push_back(std::move(*answer));
    }
    if (answers.empty()) return std::nullopt;  // a batch of notifications gets no answer
    return answers;
}

// ---- The server's window -------------------------------------------------------------------

struct Server {
    HANDLE output = nullptr;
    Inbox inbox;
    bool busy = false;   // a call is running (its waits handle messages meanwhile)
    bool ended = false;  // the input has ended and every line before it is answered
    bool broken = false; // the output cannot be written any more
};

void Write(Server& server, const json& answer) {
    if (server.broken) return;
    const std::string text =
        answer.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD wrote = 0;
        if (!::WriteFile(server.output, text.data() + done, static_cast<DWORD>(text.size() - done),
                         &wrote, nullptr) || wrote == 0) {
            server.broken = true;  // no one reads any more: the calls are not worth running
            return;
        }
        done += wrote;
    }
}

// Handles the lines waiting, in order, one call at a time. Called again while a call's
// wait handles messages, it leaves the lines to the loop already running.
void HandleLines(Server& server) {
    if (server.busy || server.ended) return;
    server.busy = true;
    Line line;
    while (!server.ended && server.inbox.Take(line)) {
        if (line.kind == LineKind::End) {
            server.ended = true;
            break;
        }
        if (server.broken) continue;
        if (std::optional<json> answer = AnswerLine(line)) Write(server, *answer);
    }
    server.busy = false;
    if (server.ended) ::PostQuitMessage(0);
}

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* server = reinterpret_cast<Server*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (server && message == kLinesWaiting) {
        HandleLines(*server);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int Serve(HANDLE input, HANDLE output) {
    Server server;
    server.output = output;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ServerProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kServerClass;
    ::RegisterClassExA(&wc);
    HWND window = ::CreateWindowExA(0, kServerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    wc.hInstance, &server);
    if (!window) return 1;
    std::thread reader(ReadLines, input, std::ref(server.inbox), window);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) DispatchOneMessage(message);
    // The reader has put End, which is how the loop ended: it is over, or just returning.
    reader.join();
    ::DestroyWindow(window);
    return 0;
}

}  // namespace quenwick::abi
