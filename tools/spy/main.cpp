// quenwick-spy.exe — writes the window tree of the client (or of another top-level
// window) to a JSON file, for replaying in the simulated client. It only reads.
//
//   quenwick-spy [--class NAME] [--caption TEXT] [--all] [--no-texts] [--out FILE]
#include "tools/spy/capture.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    std::string className = "AOL Frame25", out;
    const char* caption = nullptr;
    bool all = false, classGiven = false;
    quenwick::CaptureOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--class" && hasValue) {
            className = argv[++i];
            classGiven = true;
        } else if (arg == "--caption" && hasValue) {
            caption = argv[++i];
        } else if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--no-texts") {
            options.texts = false;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return Fail("unknown argument " + arg, 1);
        }
    }
    // A caption alone names a window of any class.
    const char* findClass = (caption && !classGiven) ? nullptr : className.c_str();
    const std::wstring wideCaption = caption ? quenwick::FromAnsi(caption) : std::wstring();
    HWND root = quenwick::FindTopWindow(findClass, caption ? wideCaption.c_str() : nullptr);
    std::string described = findClass ? "class \"" + className + "\"" : std::string("any class");
    if (caption) described += std::string(" captioned \"") + caption + "\"";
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
    FILE* file = std::fopen(out.c_str(), "wb");
    if (!file) return Fail("cannot write " + out, 1);
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : Fail("cannot write " + out, 1);
}
