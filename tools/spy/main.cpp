// quenwick-spy.exe — writes the window tree of the client (or of another top-level
// window) to a JSON file, for replaying in the simulated client. It only reads.
//
//   quenwick-spy [--class NAME] [--caption TEXT] [--all] [--no-texts] [--out FILE]
#include "tools/spy/capture.h"

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: quenwick-spy [--class NAME] [--caption TEXT] [--all] [--no-texts] [--out FILE]\n"
    "  captures the window tree under the top-level window of class NAME (by default the\n"
    "  client's frame \"AOL Frame25\") and, with --caption, that caption; --all takes every\n"
    "  visible top-level window of that window's process (its message boxes and dialogs\n"
    "  too); --no-texts leaves out control texts and list items (captions stay); --out\n"
    "  writes to FILE instead of standard output.\n";

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "quenwick-spy: %s\n", message.c_str());
    return status;
}

// The words of the command line, read wide: a caption or a file name outside the code
// page arrives whole.
std::vector<std::wstring> Words() {
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> words;
    for (int i = 1; argv && i < count; ++i) words.emplace_back(argv[i]);
    if (argv) ::LocalFree(argv);
    return words;
}

}  // namespace

int main() {
    const std::vector<std::wstring> words = Words();
    std::string className = "AOL Frame25";
    std::wstring out, caption;
    bool all = false, classGiven = false, captionGiven = false;
    quenwick::CaptureOptions options;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::wstring& arg = words[i];
        const bool hasValue = i + 1 < words.size();
        if (arg == L"--class" && hasValue) {
            className = quenwick::ToAnsi(words[++i]);  // class names are the system's, in the code page
            classGiven = true;
        } else if (arg == L"--caption" && hasValue) {
            caption = words[++i];
            captionGiven = true;
        } else if (arg == L"--out" && hasValue) {
            out = words[++i];
        } else if (arg == L"--all") {
            all = true;
        } else if (arg == L"--no-texts") {
            options.texts = false;
        } else if (arg == L"--help" || arg == L"-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return Fail("unknown argument " + quenwick::ToUtf8(arg), 1);
        }
    }
    // A caption alone names a window of any class.
    const char* findClass = (captionGiven && !classGiven) ? nullptr : className.c_str();
    HWND root = quenwick::FindTopWindow(findClass, captionGiven ? caption.c_str() : nullptr);
    std::string described = findClass ? "class \"" + className + "\"" : std::string("any class");
    if (captionGiven) described += " captioned \"" + quenwick::ToUtf8(caption) + "\"";
    if (!root) return Fail("no top-level window of " + described + " is open", 2);

    quenwick::WindowCapture capture;
    capture.root = (all ? "every top-level window of the process of " : "") + described;
    for (HWND window : all ? quenwick::ProcessTopWindows(root) : std::vector<HWND>{root}) {
        capture.windows.push_back(quenwick::CaptureWindow(window, options));
    }
    const std::string json = quenwick::CaptureToJson(capture);
    if (out.empty()) {
        _setmode(_fileno(stdout), _O_BINARY);
        std::fwrite(json.data(), 1, json.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the capture", 1);
    }
    FILE* file = ::_wfopen(out.c_str(), L"wb");
    if (!file) return Fail("cannot write " + quenwick::ToUtf8(out), 1);
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : Fail("cannot write " + quenwick::ToUtf8(out), 1);
}
