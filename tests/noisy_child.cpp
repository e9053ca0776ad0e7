// noisy-child.exe BYTES — writes that many bytes to its standard error, then ends with 0:
// the child that support_test starts to show a full pipe never holds it.
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::size_t left = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
    const std::string chunk(4096, 'e');
    const HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
    while (left > 0) {
        const DWORD piece = static_cast<DWORD>(left < chunk.size() ? left : chunk.size());
        DWORD wrote = 0;
        if (!::WriteFile(errors, chunk.data(), piece, &wrote, nullptr) || wrote == 0) return 1;
        left -= wrote;
    }
    return 0;
}
