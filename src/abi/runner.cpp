// runner.cpp — quenwick-run: reads its options, calls the export with the arguments
// parsed by the table's parameter kinds (calls.cpp), prints the result.
#include "abi/runner.h"

#include "calls.h"
#include "help.h"
#include "abi/convert.h"
#include "jsonrpc.h"

#include "host/ansi.h"
#include "quenwick_version.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cwctype>

namespace quenwick::abi {
namespace {

std::string WindowText(std::int64_t handle) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llX",
                  static_cast<unsigned long long>(static_cast<std::uintptr_t>(handle)));
    return text;
}

// Every line printed ends as Windows lines do; texts are printed exactly, their own
// line breaks included.
constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string Describe(const Operation& operation) {
    std::string line = operation.name;
    for (const auto& parameter : operation.parameters) {
        line += std::string(" ") + parameter.name + ":" + KindName(parameter.kind);
    }
    // --list names a text left by reference a text too; an operation giving nothing has no arrow.
    if (operation.result != ResultKind::QwVoid) {
        line += std::string(" -> ") + (operation.result == ResultKind::QwLeft ? "text" : ResultName(operation.result));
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
        if (ParseArgument(parameter.kind, words[i], arguments.slots[i])) {
            // A text for the client that it could not be given exactly: refused, nothing sent.
            const std::optional<Unfit> unfit = UnfitArgument(parameter, arguments.slots[i].text);
            if (!unfit) continue;
            err = std::string(operation.name) + ": " + parameter.name + " " + unfit->reason;
            return false;
        }
        const char* expected = parameter.kind == Kind::QwNumber  ? "a whole number"
                               : parameter.kind == Kind::QwTruth ? "true, false, 1 or 0"
                                                                 : "a window handle (decimal or 0x hex)";
        err = std::string(operation.name) + ": " + parameter.name + " must be " + expected + ", not \"" +
              ToUtf8(words[i]) + "\": " + Describe(operation);
        return false;
    }
    return true;
}

// The call's result as JSON (calls.cpp's one writer) and as the plain line printed for
// it. A text is printed as UTF-8, where a half of a surrogate pair alone has no form and
// is printed as U+FFFD; the JSON keeps it as its escape.
void DescribeResult(const Operation& operation, Arguments& arguments, const Called& called,
                    std::string& result, std::string& plain) {
    const std::int64_t value = called.value;
    switch (operation.result) {
        case ResultKind::QwVoid: break;
        case ResultKind::QwNumber: plain = std::to_string(value); break;
        case ResultKind::QwTruth: plain = value != 0 ? "true" : "false"; break;
        case ResultKind::QwWindow: plain = WindowText(value); break;
        case ResultKind::QwText:
        case ResultKind::QwLeft:
            plain = ToUtf8(std::wstring(ResultText(operation, arguments, called), static_cast<std::size_t>(value)));
            break;
    }
    result = ResultJson(operation, arguments, called, LeftText::AsText);
}

}  // namespace

namespace {

constexpr const char* kUsageLine = "usage: quenwick-run [--json] [--timeout SECONDS] OPERATION [ARG...]";

// The options, every one of them, as the list an unknown one is answered with.
constexpr const char* kOptions =
    "--json, --timeout SECONDS, --list, --help [OPERATION] (-h, /?, help), --markdown, --serve, --version";

// The command line's words before the operation, and what stands after them.
struct CommandLine {
    bool json = false, list = false, help = false, version = false, serve = false, markdown = false;
    std::int32_t timeLimitMs = 0;
    std::wstring helpOn;           // --help's operation, when one follows it
    std::size_t operationAt = 0;   // the operation's word; words.size() for none
};

// A usage error: one line on standard error, or with --json one JSON object on
// standard output, {"error": {"code": 2, "message": ..., "data": ...}}; status 2.
int Usage(bool json, const std::string& message, const nlohmann::json& data, std::string& out, std::string& err) {
    if (json) {
        nlohmann::json error = {{"code", 2}, {"message", message}};
        if (!data.is_null()) error["data"] = data;
        out += nlohmann::json({{"error", error}}).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               kLineEnd;
    } else {
        err += "quenwick-run: " + message + kLineEnd;
    }
    return 2;
}

int NoSuchOperation(bool json, const std::string& name, std::string& out, std::string& err) {
    const std::vector<std::string> nearest = NearestNames(name);
    std::string message = "no operation \"" + name + "\"";
    if (!nearest.empty()) {
        message += "; did you mean ";
        for (std::size_t i = 0; i < nearest.size(); ++i) {
            message += (i == 0 ? "" : i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
        }
        message += "?";
    } else {
        message += "; quenwick-run --list shows them all";
    }
    return Usage(json, message, {{"operation", name}, {"suggestions", nearest}}, out, err);
}

// Seconds as a whole number of milliseconds: a decimal number from 0 up to about 24 days.
bool ParseSeconds(const std::wstring& word, std::int32_t& milliseconds) {
    if (word.empty() || !(std::iswdigit(word[0]) || word[0] == L'.')) return false;
    wchar_t* end = nullptr;
    errno = 0;
    const double seconds = std::wcstod(word.c_str(), &end);
    if (errno != 0 || *end != L'\0' || !(seconds >= 0) || seconds > 2000000.0) return false;
    milliseconds = static_cast<std::int32_t>(seconds * 1000.0 + 0.5);
    if (seconds > 0 && milliseconds == 0) milliseconds = 1;
    return true;
}

// Reads the options before the operation; a usage error's status, or 0.
int ReadOptions(const std::vector<std::wstring>& words, CommandLine& line, std::string& out, std::string& err) {
    // --json anywhere among the options makes every usage error JSON, even one met first.
    for (const std::wstring& word : words) {
        if (word.rfind(L"--", 0) != 0 || word == L"--") break;
        if (word == L"--json") line.json = true;
        if (word == L"--timeout" || word == L"--help") break;  // their value may follow
    }
    // --help, and the other spellings a user tries first: -h, /? and (where the operation
    // would stand) help. An operation's name may follow.
    const auto isHelp = [](const std::wstring& word, bool operationsPlace) {
        return word == L"--help" || word == L"-h" || word == L"/?" || (operationsPlace && word == L"help");
    };
    std::size_t at = 0;
    for (; at < words.size(); ++at) {
        const std::wstring& word = words[at];
        if (word == L"--") {
            ++at;
            break;
        }
        if (isHelp(word, true)) {
            line.help = true;
            if (at + 1 < words.size() && words[at + 1].rfind(L"--", 0) != 0) line.helpOn = words[++at];
            continue;
        }
        if (word.rfind(L"--", 0) != 0) break;
        if (word == L"--json") {
            line.json = true;
        } else if (word == L"--list") {
            line.list = true;
        } else if (word == L"--version") {
            line.version = true;
        } else if (word == L"--serve") {
            line.serve = true;
        } else if (word == L"--markdown") {
            line.markdown = true;
        } else if (word == L"--timeout") {
            if (at + 1 >= words.size() || !ParseSeconds(words[at + 1], line.timeLimitMs)) {
                const std::string given = at + 1 < words.size() ? ToUtf8(words[at + 1]) : "";
                return Usage(line.json,
                             "--timeout takes a number of seconds (0.5, 30; 0 for no limit), not \"" + given + "\"",
                             {{"option", "--timeout"}, {"given", given}}, out, err);
            }
            ++at;
        } else {
            return Usage(line.json, "unknown option \"" + ToUtf8(word) + "\"; the options are " + kOptions,
                         {{"option", ToUtf8(word)}}, out, err);
        }
    }
    line.operationAt = at;
    return 0;
}

void PrintLines(const std::string& text, std::string& out) {
    for (char c : text) {
        if (c == '\n') out += kLineEnd;
        else out += c;
    }
}

StopFlag g_interrupted{0};
constexpr const wchar_t* kInterrupted = L"interrupted (Ctrl+C)";

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // The operation under way ends at its next wait pass; the runner then exits 3.
    g_interrupted.store(static_cast<int>(NotDone::Cancelled));
    return TRUE;
}

}  // namespace

int NotDoneStatus() { return 3; }

int RunCommandLine(const std::vector<std::wstring>& words, std::string& out, std::string& err,
                   const ServeStreams* serve) {
    CommandLine line;
    if (const int status = ReadOptions(words, line, out, err)) return status;
    const bool operationGiven = line.operationAt < words.size();
    // --help, --list and --version take nothing after them (--help at most an operation).
    const char* const alone = line.help ? "--help" : line.list ? "--list" : line.version ? "--version" : nullptr;
    if (alone && operationGiven) {
        const std::string stray = ToUtf8(words[line.operationAt]);
        return Usage(line.json,
                     std::string(alone) + (line.help ? " takes at most an operation's name" : " takes no argument") +
                         ", not \"" + stray + "\"",
                     {{"option", alone}, {"given", stray}}, out, err);
    }
    if (line.markdown && !(line.help && !line.helpOn.empty())) {
        return Usage(line.json, "--markdown goes with --help OPERATION", {{"option", "--markdown"}}, out, err);
    }
    if (line.help) {
        if (line.helpOn.empty()) {
            PrintLines(kHelp, out);
            return 0;
        }
        const std::string name = ToUtf8(line.helpOn);
        const std::string entry = OperationReference(name);
        if (entry.empty()) return NoSuchOperation(line.json, name, out, err);
        // Plain text on a console; the reference's Markdown as it stands when asked.
        if (line.json) {
            out += nlohmann::json({{"operation", name}, {"description", OperationDescription(name)}, {"entry", entry}})
                       .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                   kLineEnd;
        } else {
            PrintLines(line.markdown ? entry : PlainText(entry), out);
        }
        return 0;
    }
    if (line.list) {
        for (const auto& operation : Operations()) out += Describe(operation) + kLineEnd;
        return 0;
    }
    if (line.version) {
        out += std::string("quenwick-run ") + QUENWICK_VERSION_STRING + kLineEnd;
        return 0;
    }
    if (line.serve) {
        if (operationGiven) {
            return Usage(line.json, "--serve takes no operation; its calls come on standard input",
                         {{"option", "--serve"}}, out, err);
        }
        if (!serve) return Usage(line.json, "--serve needs standard input and output", nullptr, out, err);
        return Serve(serve->input, serve->output, line.timeLimitMs);
    }
    if (!operationGiven) {
        return Usage(line.json, std::string(kUsageLine) + " (quenwick-run --help says more)", nullptr, out, err);
    }
    std::size_t at = line.operationAt;
    const std::string name = ToUtf8(words[at++]);
    const Operation* operation = FindOperation(name);
    if (!operation) return NoSuchOperation(line.json, name, out, err);
    const std::size_t given = words.size() - at;
    if (given != operation->parameters.size()) {
        return Usage(line.json,
                     name + " takes " + std::to_string(operation->parameters.size()) + " argument(s), " +
                         std::to_string(given) + " given: " + Describe(*operation),
                     {{"operation", name}, {"usage", Describe(*operation)}}, out, err);
    }
    Arguments arguments;
    std::string why;
    if (!ParseArguments(*operation, words.data() + at, arguments, why)) {
        return Usage(line.json, why, {{"operation", name}, {"usage", Describe(*operation)}}, out, err);
    }

    // Ctrl+C and Ctrl+Break cancel the operation (no later step acts) instead of ending
    // the program in the middle of it.
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    Called called;
    {
        CallerScope scope;
        scope.StopOn(&g_interrupted, kInterrupted).Limit(line.timeLimitMs);
        if (g_interrupted.load() != 0) {
            called.outcome = Outcome::Not(NotDone::Cancelled, kInterrupted);
        } else {
            called = CallWithRoom(*operation, arguments);
        }
    }
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);

    std::string result, plain;
    DescribeResult(*operation, arguments, called, result, plain);
    const bool done = called.outcome.Done();
    if (line.json) {
        std::string object = "{\"operation\":" + nlohmann::json(name).dump() + ",\"result\":" + result +
                             ",\"done\":" + (done ? "true" : "false");
        if (!done) {
            object += ",\"reason\":";
            const std::wstring sentence = called.outcome.Sentence();
            AppendJsonText(object, sentence.c_str(), sentence.size());
            object += ",\"code\":" + std::to_string(NotDoneCode(called.outcome));
            if (!called.outcome.Step().empty()) {
                object += ",\"step\":";
                AppendJsonText(object, called.outcome.Step().c_str(), called.outcome.Step().size());
            }
        }
        out += object + "}" + kLineEnd;
    } else if (done && operation->result != ResultKind::QwVoid) {
        out += plain + kLineEnd;
    }
    if (done) return 0;
    err += "quenwick-run: " + name + " was not done: " + ToUtf8(called.outcome.Sentence()) + kLineEnd;
    return NotDoneStatus();
}

}  // namespace quenwick::abi
