// hostsim_process.h — hostsim.exe, the simulated client as a program of its own, started
// by a test or benchmark and driven through its command channel (its standard input and
// output), so the client's windows live in another process.
#pragma once
#include "host/handles.h"

#include <string>
#include <vector>

namespace hostsim_process {

inline std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

class Client {
public:
    // Starts hostsim.exe beside this program and waits for its greeting.
    bool Start() {
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        HANDLE childIn = nullptr, childOut = nullptr, ourIn = nullptr, ourOut = nullptr;
        if (!::CreatePipe(&childIn, &ourIn, &inherit, 0)) return false;
        if (!::CreatePipe(&ourOut, &childOut, &inherit, 0)) {
            quenwick::UniqueHandle a(childIn), b(ourIn);
            return false;
        }
        quenwick::UniqueHandle childInOwner(childIn), childOutOwner(childOut);
        ::SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
        toChild_.reset(ourIn);
        fromChild_.reset(ourOut);
        STARTUPINFOA si{};
        si.cb = sizeof(si);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = childIn;
        si.hStdOutput = childOut;
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        std::string command = "\"" + ProgramDirectory() + "hostsim.exe\"";
        PROCESS_INFORMATION pi{};
        if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &si, &pi)) {
            return false;
        }
        process_.reset(pi.hProcess);
        quenwick::UniqueHandle thread(pi.hThread);
        return ReadLine() == "hostsim ready";
    }

    // Ends it: "quit", then a bounded wait, then no more waiting.
    void Stop() {
        if (!process_) return;
        Command("quit");
        if (::WaitForSingleObject(process_.get(), 10000) != WAIT_OBJECT_0) {
            ::TerminateProcess(process_.get(), 1);
        }
        process_.reset();
    }

    ~Client() { Stop(); }

    // One command; the reply's lines before its closing "ok" (or up to "error ..." last).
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

    bool Ok(const std::string& line) {
        const auto reply = Command(line);
        return reply.empty() || reply.back().rfind("error", 0) != 0;
    }

private:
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

    quenwick::UniqueHandle process_, toChild_, fromChild_;
    std::string buffered_;
};

}  // namespace hostsim_process
