// program.h — a program of the build's (hostsim.exe, quenwick.exe, quenwick-spy.exe,
// quenwick-run.exe ...) started by a test or the bench: with a channel its standard input
// and output are connected to us through pipes (hostsim.exe's command channel), and,
// when asked, its standard error too, read by a thread of ours while the program runs (a
// program that writes much there never blocks on a full pipe).
#pragma once
#include "base/handles.h"

#include <string>
#include <thread>
#include <vector>

namespace testprogram {

// The directory of the running program, with its trailing backslash.
inline std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        Kill();
        if (errorReader_.joinable()) errorReader_.join();  // ends with the program's pipe
    }

    // Starts `exe` (a path relative to this program's directory) with arguments; with
    // `channel` its standard input and output are ours, with `errors` its standard error.
    bool Start(const std::string& exe, const std::string& arguments = "", bool channel = false,
               bool errors = false) {
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        quenwick::UniqueHandle childIn, childOut, childErr;
        if (channel || errors) {
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
            si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
            si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        }
        if (channel) {
            if (!Pipe(&childIn, &toChild_, false) || !Pipe(&fromChild_, &childOut, true)) return false;
            si.hStdInput = childIn.get();
            si.hStdOutput = childOut.get();
        }
        if (errors) {
            if (!Pipe(&errorsFromChild_, &childErr, true)) return false;
            si.hStdError = childErr.get();
        }
        std::string command = "\"" + ProgramDirectory() + exe + "\"";
        if (!arguments.empty()) command += " " + arguments;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, (channel || errors) ? TRUE : FALSE,
                              0, nullptr, nullptr, &si, &pi)) {
            return false;
        }
        process_.reset(pi.hProcess);
        quenwick::UniqueHandle thread(pi.hThread);
        if (errors) {
            childErr.reset();  // only the program holds the pipe's end now
            errorReader_ = std::thread([this] {
                char chunk[4096];
                DWORD got = 0;
                while (::ReadFile(errorsFromChild_.get(), chunk, sizeof chunk, &got, nullptr) && got) {
                    errors_.append(chunk, got);
                }
            });
        }
        return true;
    }

    // Starts hostsim.exe (or another build of it) with its command channel and waits for
    // its greeting.
    bool StartClient(const std::string& exe = "hostsim.exe", const std::string& arguments = "") {
        return Start(exe, arguments, true) && ReadLine() == "hostsim ready";
    }

    // The next line the program wrote ("error the channel closed" once it closed).
    std::string ReadLine() {
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            char chunk[64 * 1024];
            DWORD got = 0;
            if (!fromChild_ || !::ReadFile(fromChild_.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) {
                return "error the channel closed";
            }
            buffered_.append(chunk, got);
        }
    }

    // Writes the text to the program's input as it stands (a line's end is the caller's).
    bool Write(const std::string& text) {
        DWORD written = 0;
        return toChild_ && ::WriteFile(toChild_.get(), text.data(), static_cast<DWORD>(text.size()),
                                       &written, nullptr) && written == text.size();
    }
    // Ends the program's input (a server ends once it has answered what it was sent).
    void CloseInput() { toChild_.reset(); }

    // One command; the reply's lines before its closing "ok" (or with "error ..." last).
    // "quit" is not answered: nothing is read after it.
    std::vector<std::string> Command(const std::string& line) {
        const std::string out = line + "\n";
        DWORD written = 0;
        ::WriteFile(toChild_.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
        std::vector<std::string> reply;
        if (line == "quit") return reply;
        for (;;) {
            std::string l = ReadLine();
            if (l == "ok") return reply;
            reply.push_back(l);
            if (l.rfind("error", 0) == 0) return reply;
        }
    }

    // True when the command's reply did not end in "error ...".
    bool Ok(const std::string& line) {
        const auto reply = Command(line);
        return reply.empty() || reply.back().rfind("error", 0) != 0;
    }

    // Ends a client started with its channel: "quit", a bounded wait, then no more waiting.
    void Quit(DWORD ms = 10000) {
        if (!process_) return;
        Command("quit");
        if (!WaitForExit(ms)) Kill();
        process_.reset();
    }

    // Everything the program wrote to its standard error, once it has ended.
    std::string Errors() {
        if (errorReader_.joinable()) errorReader_.join();
        return errors_;
    }

    HANDLE Process() const { return process_.get(); }
    bool WaitForExit(DWORD ms) { return ::WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0; }
    int ExitCode() {
        DWORD code = 0;
        ::GetExitCodeProcess(process_.get(), &code);
        return static_cast<int>(code);
    }
    void Kill() {
        if (process_ && !WaitForExit(0)) ::TerminateProcess(process_.get(), 1);
    }

private:
    // A pipe whose end `ours` is not inherited; the other end is the child's.
    static bool Pipe(quenwick::UniqueHandle* read, quenwick::UniqueHandle* write, bool oursIsRead) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE r = nullptr, w = nullptr;
        if (!::CreatePipe(&r, &w, &inherit, 0)) return false;
        read->reset(r);
        write->reset(w);
        ::SetHandleInformation(oursIsRead ? r : w, HANDLE_FLAG_INHERIT, 0);
        return true;
    }

    quenwick::UniqueHandle process_, toChild_, fromChild_, errorsFromChild_;
    std::string buffered_;
    std::thread errorReader_;  // drains the standard error while the program runs
    std::string errors_;
};

// Runs a program of the build's to its end; its exit status (-1 when it did not end).
inline int RunToEnd(const std::string& exe, const std::string& arguments, std::string* errors = nullptr) {
    Program program;
    if (!program.Start(exe, arguments, false, errors != nullptr)) return -1;
    // The pipe is read only after the end: what these programs write is a line or two.
    if (!program.WaitForExit(60000)) return -1;
    if (errors) *errors = program.Errors();
    return program.ExitCode();
}

}  // namespace testprogram
