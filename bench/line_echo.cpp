// line-echo.exe — the floor of any line protocol over these pipes: a bare program that
// writes each line of its input back as soon as it has read it, until the input ends. The serve rows of
// the bench are measured beside it.
#include <windows.h>

#include <string>
#include <vector>

int main() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    std::vector<char> chunk(64 * 1024);
    std::string pending;  // a line not yet ended, then the lines to write back
    DWORD got = 0;
    while (::ReadFile(input, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
        // Every line this read ended goes back at once, in one write; a line not yet
        // ended waits for the rest of it.
        pending.append(chunk.data(), got);
        const std::size_t end = pending.rfind('\n');
        if (end == std::string::npos) continue;
        DWORD wrote = 0;
        if (!::WriteFile(output, pending.data(), static_cast<DWORD>(end + 1), &wrote, nullptr)) return 1;
        pending.erase(0, end + 1);
    }
    return 0;
}
