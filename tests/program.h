// program.h — a program started by a test, its standard input and output (and, when
// asked, its standard error) connected to the test through pipes.
#pragma once
#include "host/handles.h"

#include <string>
#include <vector>

namespace testprogram {

inline std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

class Program {
public:
    // Starts a program of the build's with arguments; with `channel` its standard
    // input and output are the test's, with `errors` its standard error.
    bool Start(const std::string& exe, const std::string& arguments, bool channel, bool errors = false) {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        HANDLE childIn = nullptr, childOut = nullptr, childErr = nullptr;
        if (channel || errors) {
            si.dwFlags = STARTF_USESTDHANDLES;
            si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
            si.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
            si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        }
        if (channel) {
            HANDLE ourIn = nullptr, ourOut = nullptr;
            ::CreatePipe(&childIn, &ourIn, &inherit, 0);
            ::CreatePipe(&ourOut, &childOut, &inherit, 0);
            ::SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
            ::SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
            toChild_.reset(ourIn);
            fromChild_.reset(ourOut);
            si.hStdInput = childIn;
            si.hStdOutput = childOut;
        }
        if (errors) {
            HANDLE ourErr = nullptr;
            ::CreatePipe(&ourErr, &childErr, &inherit, 0);
            ::SetHandleInformation(ourErr, HANDLE_FLAG_INHERIT, 0);
            errorsFromChild_.reset(ourErr);
            si.hStdError = childErr;
        }
        quenwick::UniqueHandle inOwner(childIn), outOwner(childOut), errOwner(childErr);
        std::string command = "\"" + ProgramDirectory() + exe + "\" " + arguments;
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, (channel || errors) ? TRUE : FALSE,
                              0, nullptr, nullptr, &si, &pi)) {
            return false;
        }
        process_.reset(pi.hProcess);
        quenwick::UniqueHandle thread(pi.hThread);
        return true;
    }

    std::string ReadLine() {
        for (;;) {
            const std::size_t end = buffered_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            char chunk[4096];
            DWORD got = 0;
            if (!::ReadFile(fromChild_.get(), chunk, sizeof chunk, &got, nullptr) || got == 0) {
                return "error the channel closed";
            }
            buffered_.append(chunk, got);
        }
    }

    // One command; the reply's lines before its closing "ok" (or "error ..." last).
    std::vector<std::string> Command(const std::string& line) {
        const std::string out = line + "\n";
        DWORD written = 0;
        ::WriteFile(toChild_.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
        std::vector<std::string> reply;
        for (;;) {
            std::string l = ReadLine();
            if (l == "ok") return reply;
            reply.push_back(l);
            if (l.rfind("error", 0) == 0) return reply;
        }
    }

    bool Ok(const std::string& line) {
        const auto reply = Command(line);
        return reply.empty() || reply.back().rfind("error", 0) != 0;
    }

    // Everything the program wrote to its standard error, once it has ended.
    std::string Errors() {
        std::string all;
        char chunk[4096];
        DWORD got = 0;
        while (errorsFromChild_ && ::ReadFile(errorsFromChild_.get(), chunk, sizeof chunk, &got, nullptr) && got) {
            all.append(chunk, got);
        }
        return all;
    }

    bool WaitForExit(DWORD ms) { return ::WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0; }
    int ExitCode() {
        DWORD code = 0;
        ::GetExitCodeProcess(process_.get(), &code);
        return static_cast<int>(code);
    }
    void Kill() {
        if (process_ && !WaitForExit(0)) ::TerminateProcess(process_.get(), 1);
    }
    ~Program() { Kill(); }

private:
    quenwick::UniqueHandle process_, toChild_, fromChild_, errorsFromChild_;
    std::string buffered_;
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
