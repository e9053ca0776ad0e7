// jsonrpc.cpp — one line of JSON-RPC 2.0 answered: read within the nesting bound, its
// params bound to the operation's parameters, the operation called, the answer written.
#include "jsonrpc.h"
#include "json_text.h"

#include "abi/convert.h"  // AbiVersion
#include "host/operation.h"
#include "calls.h"
#include "events.h"
#include "host/host.h"
#include "quenwick_version.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace quenwick::abi {
namespace {

using nlohmann::json;

constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;

const std::string kTooDeep =
    "nested deeper than " + std::to_string(kMaxNesting) + " arrays and objects (the line's own value counted)";

// ---- Answers -------------------------------------------------------------------------------

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string Error(const json& id, int code, const std::string& message, const json& data = nullptr) {
    json error = {{"code", code}, {"message", message}};
    if (!data.is_null()) error["data"] = data;
    return Dump({{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(error)}});
}

std::string InvalidRequest(const json& id, const std::string& reason) {
    return Error(id, kInvalidRequest, "Invalid Request", {{"reason", reason}});
}

// `result` is already JSON.
std::string Success(const json& id, const std::string& result) {
    return "{\"id\":" + Dump(id) + ",\"jsonrpc\":\"2.0\",\"result\":" + result + "}";
}

// One parameter's JSON value into its slot; "" when it is of its kind, else why not.
std::string ReadJsonArgument(const Parameter& parameter, const json& value, Arguments::Slot& slot) {
    switch (parameter.kind) {
        case Kind::QwText:
        case Kind::QwSent:
        case Kind::QwName:
        case Kind::QwRef: {
            if (!value.is_string()) return "must be a text (a JSON string)";
            const std::string& text = value.get_ref<const std::string&>();
            // The operations take their texts as C strings: one holding a NUL would be
            // cut there without a word, so it is refused instead.
            if (text.find('\0') != std::string::npos) {
                return "holds U+0000, which no text given to an operation can hold (it ends a text)";
            }
            slot.text = FromUtf8(text);
            return "";
        }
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

// The params into the operation's arguments, by position or by name (calls.cpp's one
// binder); the "Invalid params" error's data when they do not fit.
std::optional<json> BindAll(const Operation& operation, const json& params, Arguments& arguments) {
    const std::size_t count = operation.parameters.size();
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
    const auto read = [&](std::size_t i, const Parameter& parameter, Arguments::Slot& slot) -> std::string {
        if (params.is_array()) return ReadJsonArgument(parameter, params[i], slot);
        const auto found = params.find(parameter.name);
        return found == params.end() ? "missing" : ReadJsonArgument(parameter, *found, slot);
    };
    const std::optional<NotBound> refused = BindArguments(operation, arguments, read);
    if (!refused) return std::nullopt;
    json data = {{"parameter", refused->parameter}, {"reason", refused->reason}};
    if (!refused->character.empty()) {
        data["character"] = refused->character;
        data["position"] = refused->position;
    }
    return data;
}

// The "Invalid params" data for params nested past the bound: the parameter named
// where the steps name one.
json TooDeepParams(const Operation& operation, const Steps& steps) {
    json data = {{"reason", kTooDeep}};
    if (steps.size() < 2) return data;
    if (steps[1].is_string()) {
        data["parameter"] = steps[1];
    } else if (steps[1].get<std::size_t>() < operation.parameters.size()) {
        data["parameter"] = operation.parameters[steps[1].get<std::size_t>()].name;
    }
    return data;
}

// Each reason not done as the server answers it: the error's code and its message, from
// the one list of the reasons.
struct NotDoneError {
    NotDone reason;
    int code;
    const char* message;
};
constexpr NotDoneError kNotDoneErrors[] = {
#define QW_REASON(name, number, dll, code, message, constant, exception, words, sentence) \
    {NotDone::name, code, message},
#include "host/reasons.inc"
#undef QW_REASON
};

const NotDoneError& ErrorFor(const Outcome& outcome) {
    for (const NotDoneError& error : kNotDoneErrors) {
        if (error.reason == outcome.Reason()) return error;
    }
    return kNotDoneErrors[3];  // a step not taken: no reason falls outside the table
}

// The one parameter of a built-in method, by position or by its name; nothing when the
// params hold anything else.
const json* SoleParameter(const json& params, const char* name) {
    if (params.size() != 1) return nullptr;
    if (params.is_array()) return &params[0];
    const auto found = params.find(name);
    return found == params.end() ? nullptr : &*found;
}

// quenwick.watch {"events": ["im", "chat", ...]} (none or [] for every kind): {"watch": N}.
std::string AnswerWatch(const json& id, const json& params, Session* session) {
    const json* value = SoleParameter(params, "events");
    const bool none = params.empty();
    std::vector<std::string> words;
    if (!none) {
        if (!value || !value->is_array()) {
            return Error(id, kInvalidParams, "Invalid params",
                         {{"parameter", "events"}, {"reason", "must be an array of \"im\", \"chat\", \"window\" and \"client\", alone"}});
        }
        for (const json& word : *value) {
            if (!word.is_string()) {
                return Error(id, kInvalidParams, "Invalid params", {{"parameter", "events"}, {"reason", "must hold texts"}});
            }
            words.push_back(word.get<std::string>());
        }
    }
    std::string unknown;
    const std::optional<EventKinds> kinds = KindsNamed(words, unknown);
    if (!kinds) {
        return Error(id, kInvalidParams, "Invalid params",
                     {{"parameter", "events"}, {"reason", "no kind of event \"" + unknown + "\": the kinds are im, chat, window and client"}});
    }
    const std::int64_t watch = session ? session->StartWatch(*kinds) : 0;
    if (watch == 0) {
        return Error(id, kInvalidRequest, "Invalid Request", {{"reason", "only the server (quenwick-run --serve) watches"}});
    }
    return Success(id, Dump({{"watch", watch}}));
}

// quenwick.list, quenwick.version, quenwick.progress, quenwick.watch and
// quenwick.unwatch; nothing for another method.
std::optional<std::string> AnswerBuiltIn(const std::string& method, const json& id, const json& params,
                                         Session* session) {
    if (method == "quenwick.list") return Success(id, CatalogueJson());
    if (method == "quenwick.version") {
        return Success(id, Dump({{"version", QUENWICK_VERSION_STRING}, {"abi", AbiVersion()}}));
    }
    if (method == "quenwick.watch") return AnswerWatch(id, params, session);
    if (method == "quenwick.unwatch") {
        const json* value = SoleParameter(params, "watch");
        if (!value || !value->is_number_integer() || !session || !session->EndWatch(value->get<std::int64_t>())) {
            return Error(id, kInvalidParams, "Invalid params",
                         {{"parameter", "watch"}, {"reason", "must be the number of a watch of this server's, alone"}});
        }
        return Success(id, Dump({{"watch", value->get<std::int64_t>()}, {"ended", true}}));
    }
    if (method != "quenwick.progress") return std::nullopt;
    const json* value = SoleParameter(params, "enable");
    if (!value || !value->is_boolean()) {
        return Error(id, kInvalidParams, "Invalid params",
                     {{"parameter", "enable"}, {"reason", "must be true or false, and alone"}});
    }
    if (session) session->progress = value->get<bool>();
    return Success(id, Dump({{"enable", value->get<bool>()}}));
}

// The answer to a call not done: the reason's code and message, and as data the
// operation, the outcome's members (calls.cpp's writer) and the result, already JSON.
std::string NotDoneAnswer(const json& id, const std::string& method, const Outcome& outcome,
                         const std::string& result) {
    std::string data = "{\"operation\":" + Dump(method);
    AppendOutcomeMembers(data, outcome, WithCode::No);
    data += ",\"result\":" + result + "}";
    return "{\"error\":{\"code\":" + std::to_string(NotDoneCode(outcome)) + ",\"data\":" + data +
           ",\"message\":" + Dump(ErrorFor(outcome).message) + "},\"id\":" + Dump(id) + ",\"jsonrpc\":\"2.0\"}";
}

// A call of an operation: its params bound, its turn in the session's line, the call with
// $/progress for a caller who asked for it, and its answer.
std::string AnswerCall(const Operation& operation, const json& id, bool notification, const json& params,
                       Session* session) {
    Arguments arguments;
    if (const std::optional<json> why = BindAll(operation, params, arguments)) {
        return Error(id, kInvalidParams, "Invalid params", *why);
    }
    const bool told = session && !notification;
    if (told) {
        if (const Outcome inLine = session->Begin(Dump(id)); !inLine) {
            const std::string why = inLine.Reason() == NotDone::TimeLimit
                                        ? "the time limit passed while it waited in line; it did not run"
                                        : "cancelled while it waited in line; it did not run";
            return Error(id, NotDoneCode(inLine), ErrorFor(inLine).message,
                         {{"operation", operation.name}, {"reason", why}, {"result", nullptr}});
        }
    }
    Called called;
    {
        CallerScope scope;
        if (told && session->progress) {
            scope.TellProgress([session, &id](std::int64_t done, std::int64_t total, const std::wstring& what) {
                json progress = {{"id", id}, {"done", done}, {"total", total < 0 ? json(nullptr) : json(total)},
                                 {"what", ToUtf8(what)}};
                session->Notify(Dump({{"jsonrpc", "2.0"}, {"method", "$/progress"}, {"params", std::move(progress)}}));
            });
        }
        called = Invoke(operation, arguments);
    }
    if (told) session->End();
    const std::string result = ResultJson(operation, called, LeftText::AsObject);
    if (!called.outcome.Done()) return NotDoneAnswer(id, operation.name, called.outcome, result);
    return Success(id, result);
}

// One request object (or what stands in a batch); its answer, or nothing for a
// notification. `tooDeep`: where it holds values nested past the bound, its own steps.
std::optional<std::string> Answer(const json& request, const std::vector<Steps>& tooDeep, Session* session) {
    if (!request.is_object()) return InvalidRequest(nullptr, tooDeep.empty() ? "not an object" : kTooDeep);
    const auto deepIn = [&](const char* member) -> const Steps* {
        for (const Steps& steps : tooDeep) {
            if (!steps.empty() && steps[0] == member) return &steps;
        }
        return nullptr;
    };
    const auto idAt = request.find("id");
    const bool notification = idAt == request.end();
    // A request that is not one is answered, notification or not (with its id when that
    // is one); a notification's own errors are not.
    if (deepIn("id")) return InvalidRequest(nullptr, "id is " + kTooDeep);
    const json id = notification ? json(nullptr) : *idAt;
    if (!id.is_null() && !id.is_string() && !id.is_number()) {
        return InvalidRequest(nullptr, "id must be a string, a number or null");
    }
    const auto version = request.find("jsonrpc");
    if (version == request.end() || *version != "2.0") return InvalidRequest(id, "jsonrpc must be \"2.0\"");
    const auto methodAt = request.find("method");
    if (methodAt == request.end() || !methodAt->is_string()) return InvalidRequest(id, "method must be a string");
    const auto paramsAt = request.find("params");
    static const json kNoParams = json::array();
    const json& params = paramsAt == request.end() ? kNoParams : *paramsAt;
    if (!params.is_array() && !params.is_object()) {
        return InvalidRequest(id, "params must be an array or an object");
    }
    for (const Steps& steps : tooDeep) {
        if (steps.empty() || steps[0] != "params") return InvalidRequest(id, Dump(steps[0]) + " is " + kTooDeep);
    }
    const auto reply = [&](std::optional<std::string> answer) -> std::optional<std::string> {
        if (notification) return std::nullopt;
        return answer;
    };
    const std::string& method = methodAt->get_ref<const std::string&>();
    // The language servers' cancel: acted on by the reader as the line came, so here it
    // has nothing left to do; a request of it (with an id) is answered null.
    if (method == "$/cancelRequest") return reply(Success(id, "null"));
    const Operation* operation = FindOperation(method);
    const bool builtIn = method == "quenwick.list" || method == "quenwick.version" || method == "quenwick.progress" ||
                         method == "quenwick.watch" || method == "quenwick.unwatch";
    if (!operation && !builtIn) return reply(Error(id, kMethodNotFound, "Method not found", {{"method", method}}));
    if (const Steps* deep = deepIn("params")) {
        return reply(Error(id, kInvalidParams, "Invalid params",
                           operation ? TooDeepParams(*operation, *deep) : json{{"reason", kTooDeep}}));
    }
    if (builtIn) return reply(AnswerBuiltIn(method, id, params, session));
    return reply(AnswerCall(*operation, id, notification, params, session));
}

// The steps of those that begin at `element` of a batch, from the element down.
std::vector<Steps> StepsIn(const std::vector<Steps>& tooDeep, std::size_t element) {
    std::vector<Steps> inside;
    for (const Steps& steps : tooDeep) {
        if (!steps.empty() && steps[0] == element) inside.emplace_back(steps.begin() + 1, steps.end());
    }
    return inside;
}

}  // namespace

int NotDoneCode(const Outcome& outcome) { return outcome.Done() ? 0 : ErrorFor(outcome).code; }

std::vector<CancelRequest> CancelledIds(const std::string& line) {
    std::vector<CancelRequest> ids;
    if (line.find("$/cancelRequest") == std::string::npos) return ids;
    json value;
    std::vector<Steps> tooDeep;
    std::string parseError;
    if (!ReadBounded(line, value, tooDeep, parseError)) return ids;
    const auto take = [&](const json& request) {
        if (!request.is_object() || request.value("method", json()) != "$/cancelRequest") return;
        const auto params = request.find("params");
        if (params == request.end()) return;
        const json* id = params->is_object() && params->contains("id") ? &(*params)["id"]
                         : params->is_array() && params->size() == 1 ? &(*params)[0]
                                                                     : nullptr;
        const bool timeLimit = params->is_object() && params->value("reason", json()) == "time limit";
        if (id && (id->is_string() || id->is_number())) ids.push_back({Dump(*id), timeLimit});
    };
    if (value.is_array()) {
        for (const json& request : value) take(request);
    } else {
        take(value);
    }
    return ids;
}

std::string AnswerTooLong() {
    return InvalidRequest(nullptr, "the line is longer than " + std::to_string(kMaxRequestBytes) + " bytes");
}

std::optional<std::string> AnswerLine(const std::string& line, Session* session) {
    json request;
    std::vector<Steps> tooDeep;
    std::string parseError;
    if (!ReadBounded(line, request, tooDeep, parseError)) {
        return Error(nullptr, kParseError, "Parse error", {{"reason", parseError}});
    }
    if (!request.is_array()) return Answer(request, tooDeep, session);
    if (request.empty()) return InvalidRequest(nullptr, "an empty batch");
    std::string answers;
    for (std::size_t i = 0; i < request.size(); ++i) {
        std::optional<std::string> answer = Answer(request[i], StepsIn(tooDeep, i), session);
        if (!answer) continue;
        answers += answers.empty() ? "[" : ",";
        answers += *answer;
    }
    if (answers.empty()) return std::nullopt;  // a batch of notifications gets no answer
    return answers + "]";
}

}  // namespace quenwick::abi
