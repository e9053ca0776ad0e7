// quenwick-run.exe — runs one operation of the library and prints its result, or serves
// them all over JSON-RPC.
#include "abi/runner.h"

#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

int main() {
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> words;
    for (int i = 1; argv && i < count; ++i) words.emplace_back(argv[i]);
    if (argv) ::LocalFree(argv);

    // UTF-8, and bytes as they are: a text's own CR LF must not become CR CR LF.
    ::SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const quenwick::abi::ServeStreams serve{::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE)};
    std::string out, err;
    const int status = quenwick::abi::RunCommandLine(words, out, err, &serve);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fflush(stdout);
    return status;
}
