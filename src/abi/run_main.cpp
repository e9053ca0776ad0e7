// quenwick-run.exe — runs one operation of the library and prints its result.
#include "abi/runner.h"

#include <shellapi.h>

#include <cstdio>

int main() {
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> words;
    for (int i = 1; argv && i < count; ++i) words.emplace_back(argv[i]);
    if (argv) ::LocalFree(argv);

    ::SetConsoleOutputCP(CP_UTF8);
    std::string out, err;
    const int status = quenwick::abi::RunCommandLine(words, out, err);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fflush(stdout);
    return status;
}
