// quenwick-run.exe as a user runs it: command lines, their output and exit status, in
// a process of its own; against the simulated client on a thread of this process.
#include "abi/runner.h"
#include "base/handles.h"
#include "quenwick_version.h"
#include "sim/sim.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using quenwick::UniqueHandle;

namespace {

struct Ran {
    std::string out, err;
    // Stays 99 when the process never starts. No row of kCases expects 99, so a failed start
    // cannot pass as an ordinary refusal.
    DWORD status = 99;
};

std::wstring ProgramDirectory() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    // Keeps the trailing separator, so a file name can be appended directly: C:\out\tests.exe
    // gives C:\out\. With no separator at all, npos + 1 wraps to 0 and the result is empty.
    return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

// Reads until the pipe breaks, which happens once the last write handle to it is closed. The
// caller must therefore have closed its own write end first, or this would block after the child
// has gone.
std::string ReadAll(HANDLE pipe) {
    std::string all;
    char chunk[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) all.append(chunk, got);
    return all;
}

// quenwick-run started with the arguments as a command line would give them, its
// output and its error read once it ends.
struct Running {
    UniqueHandle process, thread, out, err;
    std::string failed;  // why it could not be started
};

Running StartQuenwick(const std::wstring& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    ::CreatePipe(&outRead, &outWrite, &inherit, 1 << 16);
    ::CreatePipe(&errRead, &errWrite, &inherit, 1 << 16);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    Running running;
    running.out.reset(outRead);
    running.err.reset(errRead);
    UniqueHandle outWriter(outWrite), errWriter(errWrite);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = outWrite;
    si.hStdError = errWrite;
    std::wstring command = L"\"" + ProgramDirectory() + L"quenwick-run.exe\" " + arguments;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        running.failed = "the test could not start quenwick-run: error " + std::to_string(::GetLastError());
        return running;
    }
    // Our copies of the child's ends go now, so the reads end when the child does.
    running.process.reset(pi.hProcess);
    running.thread.reset(pi.hThread);
    return running;
}

Ran Finish(Running& running) {
    Ran outcome;
    if (!running.failed.empty()) {
        outcome.err = running.failed;
        return outcome;
    }
    outcome.out = ReadAll(running.out.get());
    outcome.err = ReadAll(running.err.get());
    ::WaitForSingleObject(running.process.get(), INFINITE);
    ::GetExitCodeProcess(running.process.get(), &outcome.status);
    return outcome;
}

// Runs quenwick-run with the arguments as a command line would give them.
Ran RunQuenwick(const std::wstring& arguments) {
    Running running = StartQuenwick(arguments);
    return Finish(running);
}

// The runner ends its lines as Windows lines end.
std::string Crlf(const std::string& text) {
    std::string lines;
    for (char c : text) {
        // Each \n gains a \r, so "b\n" becomes "b\r\n". Input must use bare \n, as an existing
        // "\r\n" would turn into "\r\r\n".
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

struct Case {
    const wchar_t* arguments;
    const char* out;  // exactly
    DWORD status;
    const char* err;  // how the complaint begins ("" for none)
};

const Case kCases[] = {
    // Texts, numbers and windows in; each kind of result out, plain and as JSON (with
    // "done" beside the result).
    {L"ReplaceText \"Hello hello\" ll LL", "HeLLo heLLo\n", 0, ""},
    {L"--json ReplaceText abc B x", "{\"operation\":\"ReplaceText\",\"result\":\"axc\",\"done\":true}\n", 0, ""},
    {L"ReverseText ab\u00e9", "\xc3\xa9" "ba\n", 0, ""},
    {L"UnderscoresToCurls ___", "_')\\.\n", 0, ""},
    {L"CharacterAt abc 2", "b\n", 0, ""},
    {L"CharacterAt abc -1", "\n", 0, ""},
    {L"LineCount abc", "1\n", 0, ""},
    {L"--json LineCount \"\"", "{\"operation\":\"LineCount\",\"result\":0,\"done\":true}\n", 0, ""},
    {L"FileExists C:\\no\\such\\file.txt", "false\n", 0, ""},
    {L"--json FileExists C:\\no\\such\\file.txt",
     "{\"operation\":\"FileExists\",\"result\":false,\"done\":true}\n", 0, ""},
    {L"QuenwickAbiVersion", "1\n", 0, ""},
    {L"--version", "quenwick-run " QUENWICK_VERSION_STRING "\n", 0, ""},
    {L"Pause 0", "", 0, ""},
    // Options in any order before the operation; `--` ends them.
    {L"--timeout 5 --json ReverseText ab", "{\"operation\":\"ReverseText\",\"result\":\"ba\",\"done\":true}\n", 0, ""},
    {L"--json --timeout 0.5 ReverseText ab", "{\"operation\":\"ReverseText\",\"result\":\"ba\",\"done\":true}\n", 0, ""},
    {L"-- ReverseText --json", "nosj--\n", 0, ""},
    // Not done: status 3, the reason on standard error; with --json "done" false, the
    // reason and its code (as the server's).
    {L"WindowCaption 0", "", 3, "quenwick-run: WindowCaption was not done: no window was given (0 is none)\n"},
    {L"WindowCaption 0x0", "", 3, "quenwick-run: WindowCaption was not done: no window was given"},
    {L"--json HideWindow 0",
     "{\"operation\":\"HideWindow\",\"result\":null,\"done\":false,\"reason\":\"no window was given (0 is none)\","
     "\"code\":-32003}\n", 3, "quenwick-run: HideWindow was not done: no window was given"},
    {L"SendInstantMessage Bob hi", "", 3,
     "quenwick-run: SendInstantMessage was not done: no client is running (there is no \"AOL Frame25\" window)\n"},
    {L"--json ScreenNameExists Bob",
     "{\"operation\":\"ScreenNameExists\",\"result\":false,\"done\":false,\"reason\":\"no client is running "
     "(there is no \\\"AOL Frame25\\\" window)\",\"code\":-32001}\n", 3, "quenwick-run: ScreenNameExists was not done"},
    {L"--help NoSuchOperation", "", 2, "quenwick-run: no operation \"NoSuchOperation\""},
    // Command lines it cannot run: one line, the operation's parameters, status 2; with
    // --json (wherever it stands among the options) a JSON object on standard output.
    {L"", "", 2, "quenwick-run: usage: quenwick-run [--json] [--timeout SECONDS] OPERATION [ARG...]"},
    {L"--json", "{\"error\":{\"code\":2,\"message\":\"usage: quenwick-run [--json] [--timeout SECONDS] OPERATION "
     "[ARG...] (quenwick-run --help says more)\"}}\n", 2, ""},
    {L"NoSuchOperation 1", "", 2, "quenwick-run: no operation \"NoSuchOperation\"; quenwick-run --list shows them all"},
    {L"replacetext a b c", "", 2, "quenwick-run: no operation \"replacetext\"; did you mean ReplaceText?\n"},
    {L"Reversetext abc", "", 2, "quenwick-run: no operation \"Reversetext\"; did you mean ReverseText?\n"},
    {L"--json RevrseText abc",
     "{\"error\":{\"code\":2,\"data\":{\"operation\":\"RevrseText\",\"suggestions\":[\"ReverseText\"]},"
     "\"message\":\"no operation \\\"RevrseText\\\"; did you mean ReverseText?\"}}\n", 2, ""},
    {L"--bogus ReverseText a", "", 2,
     "quenwick-run: unknown option \"--bogus\"; the options are --json, --timeout SECONDS, --trace FILE, --list, "
     "--help [OPERATION] (-h, /?, help), --markdown, --serve, --watch [KIND...], --version\n"},
    {L"--bogus --json", "{\"error\":{\"code\":2,\"data\":{\"option\":\"--bogus\"},\"message\":\"unknown option "
     "\\\"--bogus\\\"; the options are --json, --timeout SECONDS, --trace FILE, --list, --help [OPERATION] (-h, /?, "
     "help), --markdown, --serve, --watch [KIND...], --version\"}}\n", 2, ""},
    {L"--timeout soon ReverseText a", "", 2, "quenwick-run: --timeout takes a number of seconds"},
    {L"--timeout", "", 2, "quenwick-run: --timeout takes a number of seconds"},
    {L"--timeout -1 ReverseText a", "", 2, "quenwick-run: --timeout takes a number of seconds"},
    {L"--serve ReverseText a", "", 2, "quenwick-run: --serve takes no operation"},
    {L"ReplaceText abc", "", 2,
     "quenwick-run: ReplaceText takes 3 argument(s), 1 given: ReplaceText text:text find:text replacement:text -> text\n"},
    {L"Pause", "", 2, "quenwick-run: Pause takes 1 argument(s), 0 given: Pause seconds:number\n"},
    {L"PressSpace 1 2", "", 2, "quenwick-run: PressSpace takes 1 argument(s), 2 given"},
    {L"Pause abc", "", 2,
     "quenwick-run: Pause: seconds must be a whole number, not \"abc\": Pause seconds:number\n"},
    {L"Pause 1.5", "", 2, "quenwick-run: Pause: seconds must be a whole number"},
    {L"Pause 2147483648", "", 2, "quenwick-run: Pause: seconds must be a whole number"},
    {L"Pause \"\"", "", 2, "quenwick-run: Pause: seconds must be a whole number"},
    {L"CharacterAt abc x1", "", 2, "quenwick-run: CharacterAt: n must be a whole number"},
    {L"WindowCaption xyz", "", 2,
     "quenwick-run: WindowCaption: window must be a window handle (decimal or 0x hex), not \"xyz\": "
     "WindowCaption window:window -> text\n"},
    {L"WindowCaption 0x", "", 2, "quenwick-run: WindowCaption: window must be a window handle"},
    {L"WindowCaption 0xZZ", "", 2, "quenwick-run: WindowCaption: window must be a window handle"},
    {L"WindowCaption -1", "", 2, "quenwick-run: WindowCaption: window must be a window handle"},
    {L"WindowCaption 99999999999999999999999", "", 2, "quenwick-run: WindowCaption: window must be"},
    // What --help, --list and --version take nothing more than.
    {L"--list x", "", 2, "quenwick-run: --list takes no argument, not \"x\"\n"},
    {L"--version 2", "", 2, "quenwick-run: --version takes no argument, not \"2\"\n"},
    {L"--help ReplaceText x", "", 2, "quenwick-run: --help takes at most an operation's name, not \"x\"\n"},
    {L"--json --help ReplaceText x",
     "{\"error\":{\"code\":2,\"data\":{\"given\":\"x\",\"option\":\"--help\"},\"message\":\"--help takes at "
     "most an operation's name, not \\\"x\\\"\"}}\n", 2, ""},
    {L"--markdown ReverseText x", "", 2, "quenwick-run: --markdown goes with --help OPERATION\n"},
    // A text the client's code page cannot carry, or an empty screen name: refused before
    // anything is sent, status 2 (no client is needed to be told so).
    {L"SendInstantMessage \u015Cam hi", "", 2,
     "quenwick-run: SendInstantMessage: screenName holds U+015C at character 1, which the client's code page"},
    {L"SendInstantMessage Bob \"snow \u2603\"", "", 2, "quenwick-run: SendInstantMessage: message holds U+2603 at character 6"},
    {L"IsOnline \"\"", "", 2, "quenwick-run: IsOnline: screenName is empty"},
    {L"--json IsOnline \"\"",
     "{\"error\":{\"code\":2,\"data\":{\"operation\":\"IsOnline\",\"usage\":\"IsOnline screenName:text -> truth\"},"
     "\"message\":\"IsOnline: screenName is empty: a screen name is needed, and nothing was sent to the client\"}}\n", 2, ""},
};

TEST(Runner, CommandLinesGiveTheirOutputAndStatus) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(quenwick::ToUtf8(c.arguments));
        const Ran outcome = RunQuenwick(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, Crlf(c.out));
        EXPECT_EQ(outcome.err.rfind(Crlf(c.err), 0), 0u) << outcome.err;
        if (c.status != 0 && !outcome.err.empty()) {  // one line
            EXPECT_EQ(outcome.err.find("\r\n"), outcome.err.size() - 2) << outcome.err;
        }
    }
}

// --help: what the runner is for, its options, examples and exit statuses; the same for
// --help wherever it stands among the options.
TEST(Runner, HelpSaysWhatItIsForItsOptionsExamplesAndStatuses) {
    for (const wchar_t* line : {L"--help", L"--json --help"}) {
        const Ran help = RunQuenwick(line);
        EXPECT_EQ(help.status, 0u);
        for (const char* part : {"runs one operation of the Quenwick library", "usage: quenwick-run",
                                 "--timeout SECONDS", "--json", "--serve", "examples:",
                                 "quenwick-run ReverseText stressed", "exit status: 0 done; 2", "3 not done"}) {
            EXPECT_NE(help.out.find(part), std::string::npos) << part;
        }
    }
    // An operation's entry, and the list, whatever order the options come in.
    EXPECT_EQ(RunQuenwick(L"--help ReplaceText").out.rfind("ReplaceText\r\n", 0), 0u);
    const std::string list = RunQuenwick(L"--list").out;
    EXPECT_EQ(RunQuenwick(L"--json --list").out, list);
    EXPECT_EQ(RunQuenwick(L"--list --json").out, list);
}

// Every spelling of help a user tries gives it; an operation's entry is plain text on a
// console (the reference's Markdown marks gone), Markdown with --markdown, JSON with --json.
TEST(Runner, HelpInEverySpellingAndAnEntryAsPlainText) {
    const std::string help = RunQuenwick(L"--help").out;
    for (const wchar_t* line : {L"-h", L"/?", L"help", L"--json -h"}) {
        SCOPED_TRACE(quenwick::ToUtf8(line));
        const Ran ran = RunQuenwick(line);
        EXPECT_EQ(ran.status, 0u);
        EXPECT_EQ(ran.out, help);
    }
    const std::string plain = RunQuenwick(L"help ReplaceText").out;
    EXPECT_EQ(RunQuenwick(L"--help ReplaceText").out, plain);
    EXPECT_EQ(plain.rfind("ReplaceText\r\n===========\r\n", 0), 0u) << plain;
    for (const char* mark : {"`", "**", "###"}) EXPECT_EQ(plain.find(mark), std::string::npos) << mark;
    EXPECT_NE(plain.find("- C: int32_t WINAPI ReplaceText("), std::string::npos) << plain;
    const std::string markdown = RunQuenwick(L"--markdown --help ReplaceText").out;
    EXPECT_EQ(markdown.rfind("### ReplaceText", 0), 0u);
    EXPECT_NE(markdown.find("- C: `int32_t WINAPI ReplaceText("), std::string::npos);
    const std::string json = RunQuenwick(L"--json --help ReplaceText").out;
    EXPECT_EQ(json.rfind("{\"description\":", 0), 0u) << json;
    EXPECT_NE(json.find("\"entry\":\"### ReplaceText"), std::string::npos) << json;
}

// A table of the reference's Markdown becomes aligned columns, its rule row gone.
TEST(Runner, MarkdownTablesBecomeAlignedColumns) {
    EXPECT_EQ(quenwick::abi::PlainText("| a | bee |\n| --- | --- |\n| `cc` | d |\ntext **strong**\n"),
              "a   bee\ncc  d\ntext strong\n");
}

TEST(Runner, ListGivesEveryOperationWithItsParameters) {
    const Ran outcome = RunQuenwick(L"--list");
    EXPECT_EQ(outcome.status, 0u);
    std::string expected;
    for (const auto& operation : quenwick::abi::Operations()) expected += quenwick::abi::Describe(operation) + "\r\n";
    EXPECT_EQ(outcome.out, expected);
    for (const char* line : {"ReplaceText text:text find:text replacement:text -> text",
                             "SaveListPair path:text firstList:window secondList:window",
                             "FindInstantMessage -> window", "Pause seconds:number"}) {
        EXPECT_NE(outcome.out.find(std::string("\n") + line + "\r\n"), std::string::npos) << line;
    }
}

// No operation takes a truth value yet; the parsing the runner will give them.
TEST(Runner, ArgumentsParseByKind) {
    using quenwick::abi::Kind;
    struct Word {
        Kind kind;
        const wchar_t* word;
        bool ok;
        std::int64_t value;  // number, truth, or handle
    };
    // Truth words ignore case and otherwise allow just 1 and 0. Numbers take a sign but no
    // surrounding spaces, down to the lowest 32-bit value. Windows take decimal or mixed-case hex
    // and no sign. The value of a refused row is a filler.
    const Word words[] = {
        {Kind::QwTruth, L"true", true, 1},   {Kind::QwTruth, L"FALSE", true, 0},
        {Kind::QwTruth, L"1", true, 1},      {Kind::QwTruth, L"0", true, 0},
        {Kind::QwTruth, L"yes", false, 0},   {Kind::QwTruth, L"2", false, 0},
        {Kind::QwTruth, L"", false, 0},      {Kind::QwNumber, L"-2147483648", true, INT32_MIN},
        {Kind::QwNumber, L"+7", true, 7},    {Kind::QwNumber, L" 7", false, 0},
        {Kind::QwNumber, L"7 ", false, 0},   {Kind::QwWindow, L"0x1A2b", true, 0x1A2B},
        {Kind::QwWindow, L"4660", true, 4660}, {Kind::QwWindow, L"+1", false, 0},
    };
    for (const Word& w : words) {
        SCOPED_TRACE(quenwick::ToUtf8(w.word));
        quenwick::abi::Arguments::Slot slot;
        ASSERT_EQ(quenwick::abi::ParseArgument(w.kind, w.word, slot), w.ok);
        // A refused word says nothing about the slot, so its contents are not examined.
        if (!w.ok) continue;
        // A handle is read from the slot's window member; numbers and truth values both come back
        // in number, a truth as 1 or 0.
        if (w.kind == Kind::QwWindow) EXPECT_EQ(reinterpret_cast<std::intptr_t>(slot.window), w.value);
        else EXPECT_EQ(slot.number, w.value);
    }
}

// The runner drives the client from its own process.
class RunnerWithClient : public testclient::SimulatedClientTest {};

// Each way an operation ends not done, through the runner: status 3 and the reason on
// standard error, the reason and its code with --json.
TEST_F(RunnerWithClient, EachReasonIsStatusThreeWithTheReason) {
    struct Reason {
        const char* name;
        std::function<void()> setup;
        const wchar_t* arguments;
        std::function<void()> meanwhile;  // while the runner runs
        const char* reason;                        // in its standard error
    };
    const Reason cases[] = {
        {"the time limit", nullptr, L"--timeout 0.3 WaitForRoom Nowhere", nullptr,
         "the time limit of 300 ms passed"},
        {"a bound passed", [] { Run("popup-never 1"); }, L"ToolbarPopupDown2", nullptr,
         "no popup menu showed within 3 seconds"},
        {"the client gone", nullptr, L"WaitForRoom Nowhere",
         [] {
             ::Sleep(1500);
             hostsim::Command("vanish -1");
         },
         "the client went away"},
        {"the client hung inside a send, not a step refused",
         [] {
             Run("chat-room Lobby");
             Run("busy settext 1 6000");
         },
         L"--json SendChatLine hello", nullptr, "\"code\":-32002"},
        {"a step not taken", nullptr, L"--json SendChatLine hello", nullptr, "\"code\":-32004"},
        {"refused, in the client's words", [] { Run("unreachable Zed"); }, L"--json SendInstantMessage Zed hi",
         nullptr, "\"code\":-32006"},
        {"refused, said on standard error", [] { Run("unreachable Zed"); }, L"SendInstantMessage Zed hi", nullptr,
         "the client answered: Zed is not currently signed on."},
        {"the client hung", [] {
             Run("chat-room Lobby");
             Run("freeze 9000");
             for (int i = 0; i < 400 && !::IsHungAppWindow(hostsim::Frame()); ++i) ::Sleep(20);
         },
         L"SendChatLine hello", nullptr, "not responding"},
    };
    // (Ctrl+C is sent as a terminal sends it, a signal to the program: tests/python's
    // outcome test.)
    for (const Reason& c : cases) {
        SCOPED_TRACE(c.name);
        hostsim::Reset();
        if (c.setup) c.setup();
        Running running = StartQuenwick(c.arguments);
        if (c.meanwhile) c.meanwhile();
        const Ran ran = Finish(running);
        EXPECT_EQ(ran.status, 3u) << ran.err;
        EXPECT_NE((ran.out + ran.err).find(c.reason), std::string::npos) << ran.out << ran.err;
        hostsim::Command("unhang");
        hostsim::Command("wait-event busy over 10000");
    }
}

TEST_F(RunnerWithClient, ReadsAndAnswersAnInstantMessage) {
    const HWND im = hostsim::DeliverInstantMessage(L"Bob", L"are you there?");
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llX\r\n",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(im)));
    EXPECT_EQ(RunQuenwick(L"FindInstantMessage").out, handle);
    EXPECT_EQ(RunQuenwick(L"InstantMessageSender").out, Crlf("Bob\n"));
    EXPECT_EQ(RunQuenwick(L"--json InstantMessageLastLine").out,
              Crlf("{\"operation\":\"InstantMessageLastLine\",\"result\":\"are you there?\",\"done\":true}\n"));
    const std::wstring window = quenwick::FromUtf8(std::string(handle, std::strlen(handle) - 2));
    EXPECT_EQ(RunQuenwick(L"WindowCaption " + window).out, Crlf(">Instant Message From: Bob\n"));

    const Ran sent = RunQuenwick(L"SendInstantMessage Bob \"back in five\"");
    EXPECT_EQ(sent.status, 0u) << sent.err;
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].to, L"Bob");
    EXPECT_EQ(hostsim::SentMessages()[0].text, L"back in five");
}

}  // namespace
