// crasher.exe — reads through a null pointer and crashes: what crash_test runs to show
// that a test program that crashes fails at once, its fault and address printed, with no
// debugger holding it.
#include <cstdio>

int main() {
    std::puts("crashing now");
    std::fflush(stdout);
    volatile int* nowhere = nullptr;
    return *nowhere;
}
