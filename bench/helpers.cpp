// helpers.cpp — clocks, processor times, statistics and programs for the measurements.
#include "bench/bench.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {

double Seconds(const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return static_cast<double>(v.QuadPart) / 1e7;
}

}  // namespace

double WallSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ThreadCpuSeconds(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    return Seconds(kernel) + Seconds(user);
}

double ProcessCpuSeconds(HANDLE process) {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return Seconds(kernel) + Seconds(user);
}

std::string ProgramDirectory() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The nearest rank.
    std::size_t rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    if (rank < 1) rank = 1;
    return values[std::min(rank, values.size()) - 1];
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

bool Program::Start(const std::string& exe, bool channel) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    STARTUPINFOA si{};
    si.cb = sizeof(si);
    HANDLE childIn = nullptr, childOut = nullptr, ourIn = nullptr, ourOut = nullptr;
    if (channel) {
        ::CreatePipe(&childIn, &ourIn, &inherit, 0);
        ::CreatePipe(&ourOut, &childOut, &inherit, 0);
        ::SetHandleInformation(ourIn, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(ourOut, HANDLE_FLAG_INHERIT, 0);
        toChild_.reset(ourIn);
        fromChild_.reset(ourOut);
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = childIn;
        si.hStdOutput = childOut;
        si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    }
    quenwick::UniqueHandle childInOwner(childIn), childOutOwner(childOut);
    std::string command = "\"" + ProgramDirectory() + exe + "\"";
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessA(nullptr, &command[0], nullptr, nullptr, channel ? TRUE : FALSE, 0,
                          nullptr, nullptr, &si, &pi)) {
        return false;
    }
    process_.reset(pi.hProcess);
    quenwick::UniqueHandle thread(pi.hThread);
    return true;
}

std::string Program::ReadLine() {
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

std::vector<std::string> Program::Command(const std::string& line) {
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

bool Program::WaitForExit(DWORD ms) {
    return ::WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0;
}

void Program::Kill() {
    if (process_ && !WaitForExit(0)) ::TerminateProcess(process_.get(), 1);
}

}  // namespace bench
