// runner.cpp — quenwick-run: reads its options, calls the export with the arguments
// parsed by the table's parameter kinds (calls.cpp), prints the result.
#include "abi/runner.h"

#include "calls.h"
#include "events.h"
#include "help.h"
#include "abi/convert.h"
#include "jsonrpc.h"

#include "base/unicode.h"  // LowerCase
#include "base/io.h"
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

// The call's result as the plain line printed for it: a text as UTF-8, where a half of a
// surrogate pair alone has no form and is printed as U+FFFD (the JSON keeps it as its
// escape).
std::string PlainResult(const Operation& operation, const Called& called) {
    switch (operation.result) {
        case ResultKind::QwVoid: return "";
        case ResultKind::QwNumber: return std::to_string(called.value);
        case ResultKind::QwTruth: return called.value != 0 ? "true" : "false";
        case ResultKind::QwWindow: return WindowText(called.value);
        case ResultKind::QwText:
        case ResultKind::QwLeft: return ToUtf8(called.text);
        case ResultKind::QwLines:
        case ResultKind::QwChildren: {
            // An entry a line, each line ended as Windows lines are (none for no entry).
            std::string lines;
            for (const char c : ToUtf8(called.text)) lines += c == '\n' ? std::string(kLineEnd) : std::string(1, c);
            return lines;
        }
    }
    return "";
}

}  // namespace

namespace {

constexpr const char* kUsageLine = "usage: quenwick-run [--json] [--timeout SECONDS] OPERATION [ARG...]";

// The options, every one of them, as the list an unknown one is answered with.
constexpr const char* kOptions =
    "--json, --timeout SECONDS, --trace FILE, --list, --help [OPERATION] (-h, /?, help), --markdown, --serve, "
    "--watch [KIND...], --version";

// The command line's words before the operation, and what stands after them.
struct CommandLine {
    bool json = false, list = false, help = false, version = false, serve = false, markdown = false, watch = false;
    std::int32_t timeLimitMs = 0;
    std::wstring trace;            // --trace's file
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

// Reads the options before the operation; a usage error's status, or 0.
int ReadOptions(const std::vector<std::wstring>& words, CommandLine& line, std::string& out, std::string& err) {
    // --json anywhere among the options makes every usage error JSON, even one met first.
    for (const std::wstring& word : words) {
        if (word.rfind(L"--", 0) != 0 || word == L"--") break;
        if (word == L"--json") line.json = true;
        if (word == L"--timeout" || word == L"--help" || word == L"--trace") break;  // their value may follow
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
        } else if (word == L"--watch") {
            line.watch = true;
        } else if (word == L"--trace") {
            if (at + 1 >= words.size() || words[at + 1].empty()) {
                return Usage(line.json, "--trace takes the file the trace is written to", {{"option", "--trace"}}, out, err);
            }
            line.trace = words[++at];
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

namespace {

// --help [OPERATION] [--markdown]: the runner's help, or an operation's entry of the
// reference as plain text (Markdown when asked, JSON with --json).
int PrintHelp(const CommandLine& line, std::string& out, std::string& err) {
    if (line.helpOn.empty()) {
        PrintLines(kHelp, out);
        return 0;
    }
    const std::string name = ToUtf8(line.helpOn);
    const std::string entry = OperationReference(name);
    if (entry.empty()) return NoSuchOperation(line.json, name, out, err);
    if (line.json) {
        out += nlohmann::json({{"operation", name}, {"description", OperationDescription(name)}, {"entry", entry}})
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
               kLineEnd;
    } else {
        PrintLines(line.markdown ? entry : PlainText(entry), out);
    }
    return 0;
}

// The call under the runner's scope: Ctrl+C and Ctrl+Break cancel the operation (no later
// step acts) instead of ending the program in the middle of it, and --timeout bounds it.
Called CallInterruptibly(const Operation& operation, Arguments& arguments, std::int32_t timeLimitMs) {
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    Called called;
    {
        CallerScope scope;
        scope.StopOn(&g_interrupted, kInterrupted).Limit(timeLimitMs);
        if (g_interrupted.load() != 0) {
            called.outcome = Outcome::Not(NotDone::Cancelled, kInterrupted);
        } else {
            called = Invoke(operation, arguments);
        }
    }
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    return called;
}

// --watch [KIND...]: the watch's events, one JSON object a line as the server's $/event
// gives them, written as they come until Ctrl+C or --timeout; status 0 then.
int RunWatch(const CommandLine& line, const std::vector<std::wstring>& words, const ServeStreams* serve,
             std::string& out, std::string& err) {
    std::vector<std::string> named;
    for (std::size_t i = line.operationAt; i < words.size(); ++i) named.push_back(ToUtf8(words[i]));
    std::string unknown;
    const std::optional<EventKinds> kinds = KindsNamed(named, unknown);
    if (!kinds) {
        return Usage(line.json, "no kind of event \"" + unknown + "\": the kinds are im, chat, window and client",
                     {{"option", "--watch"}, {"given", unknown}}, out, err);
    }
    if (!serve) return Usage(line.json, "--watch needs standard output", nullptr, out, err);
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    {
        CallerScope scope;
        scope.StopOn(&g_interrupted, kInterrupted);
        Watch watch(*kinds);
        const double start = MonotonicSeconds();
        for (;;) {
            std::int32_t wait = -1;
            if (line.timeLimitMs > 0) {
                wait = line.timeLimitMs - static_cast<std::int32_t>(SecondsSince(start) * 1000.0);
                if (wait <= 0) break;
            }
            const Result<std::optional<Event>> next = watch.Next(wait);
            if (!next.Done()) break;  // Ctrl+C
            if (!next.value) continue;  // the limit's end: asked again above
            if (!WriteAll(serve->output, EventJson(*next.value) + kLineEnd)) break;  // no one reads
        }
    }
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    return 0;
}

// OPERATION ARG...: the arguments bound, the call, its result printed (a JSON object with
// --json) and, when it was not done, why on standard error.
int RunOperation(const CommandLine& line, const std::vector<std::wstring>& words, std::string& out,
                 std::string& err) {
    std::size_t at = line.operationAt;
    const std::string name = ToUtf8(words[at++]);
    const Operation* operation = FindOperation(name);
    if (!operation) return NoSuchOperation(line.json, name, out, err);
    const std::size_t given = words.size() - at;
    const nlohmann::json usage = {{"operation", name}, {"usage", Describe(*operation)}};
    if (given != operation->parameters.size()) {
        return Usage(line.json,
                     name + " takes " + std::to_string(operation->parameters.size()) + " argument(s), " +
                         std::to_string(given) + " given: " + Describe(*operation),
                     usage, out, err);
    }
    Arguments arguments;
    std::string why;
    if (!ParseArguments(*operation, words.data() + at, arguments, why)) return Usage(line.json, why, usage, out, err);

    const Called called = CallInterruptibly(*operation, arguments, line.timeLimitMs);
    const bool done = called.outcome.Done();
    if (line.json) {
        std::string object = "{\"operation\":" + nlohmann::json(name).dump() +
                             ",\"result\":" + ResultJson(*operation, called, LeftText::AsText) +
                             ",\"done\":" + (done ? "true" : "false");
        if (!done) AppendOutcomeMembers(object, called.outcome, WithCode::Yes);
        out += object + "}" + kLineEnd;
    } else if (done && (operation->result == ResultKind::QwLines || operation->result == ResultKind::QwChildren)) {
        out += PlainResult(*operation, called);
    } else if (done && operation->result != ResultKind::QwVoid) {
        out += PlainResult(*operation, called) + kLineEnd;
    }
    if (done) return 0;
    err += "quenwick-run: " + name + " was not done: " + ToUtf8(called.outcome.Sentence()) + kLineEnd;
    return NotDoneStatus();
}

}  // namespace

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
    if (line.help) return PrintHelp(line, out, err);
    // The trace of what the operations do, appended to the file (QUENWICK_TRACE's too).
    if (!line.trace.empty() && !TraceTo(line.trace)) {
        return Usage(line.json, "--trace: the file \"" + ToUtf8(line.trace) + "\" cannot be opened for writing",
                     {{"option", "--trace"}, {"given", ToUtf8(line.trace)}}, out, err);
    }
    if (line.list) {
        for (const auto& operation : Operations()) out += Describe(operation) + kLineEnd;
        return 0;
    }
    if (line.version) {
        out += std::string("quenwick-run ") + QUENWICK_VERSION_STRING + kLineEnd;
        return 0;
    }
    if (line.watch) return RunWatch(line, words, serve, out, err);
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
    return RunOperation(line, words, out, err);
}

}  // namespace quenwick::abi
