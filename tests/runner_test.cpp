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
#include <string>

using quenwick::UniqueHandle;

namespace {

// What one run of the child left behind: the raw bytes of its two streams, with line ends still as
// the child wrote them, and its exit code.
struct Outcome {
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

// Runs quenwick-run with the arguments as a command line would give them.
Outcome RunQuenwick(const std::wstring& arguments) {
    // TRUE makes both ends of each pipe inheritable. The read ends are then taken back out of
    // inheritance, so the child receives only the ends it writes to.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    ::CreatePipe(&outRead, &outWrite, &inherit, 1 << 16);
    ::CreatePipe(&errRead, &errWrite, &inherit, 1 << 16);
    ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    // From here the four ends close themselves on each return path, including the early one for a
    // failed start.
    UniqueHandle outOwner(outRead), errOwner(errRead), outWriter(outWrite), errWriter(errWrite);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    // Without this flag the three handles below are ignored and the child's output would not reach
    // the pipes.
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = outWrite;
    si.hStdError = errWrite;
    // The program path is quoted because its directory may contain spaces. The arguments follow
    // untouched, so quotes in a test row reach the runner's own command line parsing.
    std::wstring command = L"\"" + ProgramDirectory() + L"quenwick-run.exe\" " + arguments;
    PROCESS_INFORMATION pi{};
    // CreateProcessW may write into its command line buffer, hence the mutable string. Handle
    // inheritance is TRUE so that the pipe ends passed in si are valid in the child.
    const BOOL started = ::CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &si, &pi);
    // Our copies of the child's ends go now, so the reads below end when the child does.
    outWriter.reset();
    errWriter.reset();
    Outcome outcome;
    if (!started) {
        outcome.err = "the test could not start quenwick-run: error " + std::to_string(::GetLastError());
        return outcome;
    }
    // Taken over only after a successful start, since pi holds no handles otherwise.
    UniqueHandle process(pi.hProcess), thread(pi.hThread);
    // Output is drained before the wait: a child that filled the pipe would block in its write,
    // never exit, and leave the infinite wait hanging.
    outcome.out = ReadAll(outRead);
    outcome.err = ReadAll(errRead);
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    ::GetExitCodeProcess(pi.hProcess, &outcome.status);
    return outcome;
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

// Expected output is UTF-8. The literal for the accented letter is split before "ba" because b and
// a are hex digits and would otherwise extend the \xa9 escape. 2147483648 is one more than a
// signed 32-bit number holds, so it is refused like a word. A zero window is accepted and gives an
// empty caption, while an operation without a result prints nothing in plain mode and null in
// JSON.
const Case kCases[] = {
    // Texts, numbers and windows in; each kind of result out, plain and as JSON.
    {L"ReplaceText \"Hello hello\" ll LL", "HeLLo heLLo\n", 0, ""},
    {L"--json ReplaceText abc B x", "{\"operation\":\"ReplaceText\",\"result\":\"axc\"}\n", 0, ""},
    {L"ReverseText ab\u00e9", "\xc3\xa9" "ba\n", 0, ""},
    {L"UnderscoresToCurls ___", "_')\\.\n", 0, ""},
    {L"CharacterAt abc 2", "b\n", 0, ""},
    {L"CharacterAt abc -1", "\n", 0, ""},
    {L"LineCount abc", "1\n", 0, ""},
    {L"--json LineCount \"\"", "{\"operation\":\"LineCount\",\"result\":0}\n", 0, ""},
    {L"FileExists C:\\no\\such\\file.txt", "false\n", 0, ""},
    {L"--json FileExists C:\\no\\such\\file.txt", "{\"operation\":\"FileExists\",\"result\":false}\n", 0, ""},
    {L"QuenwickAbiVersion", "1\n", 0, ""},
    {L"--version", "quenwick-run " QUENWICK_VERSION_STRING "\n", 0, ""},
    {L"WindowCaption 0", "\n", 0, ""},
    {L"WindowCaption 0x0", "\n", 0, ""},
    {L"Pause 0", "", 0, ""},
    {L"--json HideWindow 0", "{\"operation\":\"HideWindow\",\"result\":null}\n", 0, ""},
    {L"--help", "quenwick-run [--json] OPERATION ARG... | --list | --help [OPERATION] | --serve | --version\n", 0, ""},
    {L"--help NoSuchOperation", "", 2, "quenwick-run: no operation \"NoSuchOperation\""},
    // Command lines it cannot run: one line, the operation's parameters, status 2.
    {L"", "", 2, "quenwick-run: usage: quenwick-run [--json] OPERATION ARG..."},
    {L"--json", "", 2, "quenwick-run: usage:"},
    {L"NoSuchOperation 1", "", 2, "quenwick-run: no operation \"NoSuchOperation\""},
    {L"replacetext a b c", "", 2, "quenwick-run: no operation \"replacetext\""},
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
};

TEST(Runner, CommandLinesGiveTheirOutputAndStatus) {
    for (const Case& c : kCases) {
        // Names the failing row, since all rows share the same expectations.
        SCOPED_TRACE(quenwick::ToUtf8(c.arguments));
        const Outcome outcome = RunQuenwick(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, Crlf(c.out));
        // A prefix test: rfind from position 0 can only match at the start. Rows that end in \n
        // therefore pin the whole first line, the others just its opening words, and "" matches
        // whatever was written.
        EXPECT_EQ(outcome.err.rfind(Crlf(c.err), 0), 0u) << outcome.err;
        if (c.status != 0) {  // one line
            // The first line end must also be the last two characters. Empty error output fails
            // too, because npos differs from 0 - 2.
            EXPECT_EQ(outcome.err.find("\r\n"), outcome.err.size() - 2) << outcome.err;
        }
    }
}

TEST(Runner, ListGivesEveryOperationWithItsParameters) {
    const Outcome outcome = RunQuenwick(L"--list");
    EXPECT_EQ(outcome.status, 0u);
    std::string expected;
    // Built from the same table the library exposes, so a new operation needs no edit here, but
    // the listing must keep the table's order.
    for (const auto& operation : quenwick::abi::Operations()) expected += quenwick::abi::Describe(operation) + "\r\n";
    EXPECT_EQ(outcome.out, expected);
    for (const char* line : {"ReplaceText text:text find:text replacement:text -> text",
                             "SaveListPair path:text firstList:window secondList:window",
                             "FindInstantMessage -> window", "Pause seconds:number"}) {
        // These literals pin the format itself, which the comparison above takes from Describe.
        // The surrounding line ends demand a whole line, so an operation listed first would not be
        // found this way.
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

// RunQuenwick blocks this thread until the child exits; the client can still answer the child
// because it runs on a thread of its own.
TEST_F(RunnerWithClient, ReadsAndAnswersAnInstantMessage) {
    const HWND im = hostsim::DeliverInstantMessage(L"Bob", L"are you there?");
    char handle[32];
    // The exact text expected from the runner: upper-case hex without leading zeros, so a handle
    // of 0x1A2B gives "0x1A2B" and the line end.
    std::snprintf(handle, sizeof handle, "0x%llX\r\n",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(im)));
    EXPECT_EQ(RunQuenwick(L"FindInstantMessage").out, handle);
    EXPECT_EQ(RunQuenwick(L"InstantMessageSender").out, Crlf("Bob\n"));
    EXPECT_EQ(RunQuenwick(L"--json InstantMessageLastLine").out,
              Crlf("{\"operation\":\"InstantMessageLastLine\",\"result\":\"are you there?\"}\n"));
    // Drops the two line-end characters, so the printed handle goes back in as an argument and the
    // output format is shown to be valid input.
    const std::wstring window = quenwick::FromUtf8(std::string(handle, std::strlen(handle) - 2));
    EXPECT_EQ(RunQuenwick(L"WindowCaption " + window).out, Crlf(">Instant Message From: Bob\n"));

    // The quotes keep the three words one argument; unquoted, the operation would be given too
    // many.
    const Outcome sent = RunQuenwick(L"SendInstantMessage Bob \"back in five\"");
    EXPECT_EQ(sent.status, 0u) << sent.err;
    // Asserted rather than expected, because the lines below index the first message.
    ASSERT_EQ(hostsim::SentMessages().size(), 1u);
    EXPECT_EQ(hostsim::SentMessages()[0].to, L"Bob");
    EXPECT_EQ(hostsim::SentMessages()[0].text, L"back in five");
}

}  // namespace
