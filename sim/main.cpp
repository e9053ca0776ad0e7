// hostsim.exe — the simulated client as a program of its own. It reads commands from
// its standard input (or from a script named with --script), one a line, and writes
// each command's reply lines to its standard output; "quit" or the end of the input
// ends it. With --stay it keeps running after the end of its input. With --replay FILE
// it first builds the windows of a capture of quenwick-spy's (exit status 2 when the
// file cannot be replayed). Exit status 3 when its windows could not be made (no screen).
#include "sim/sim.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const char* script = nullptr;
    const char* replay = nullptr;
    bool stay = false, echo = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) script = argv[++i];
        else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) replay = argv[++i];
        else if (std::strcmp(argv[i], "--stay") == 0) stay = true;
        else if (std::strcmp(argv[i], "--echo") == 0) echo = true;
    }
    hostsim::Start();
    // Without its windows (no screen to make them on: Wine without a display) it is no
    // client at all: it says why and ends, never "ready".
    if (!hostsim::Frame() || !::IsWindow(hostsim::Frame()) || !::IsWindowVisible(hostsim::Frame())) {
        std::fprintf(stderr,
                     "hostsim: the client's windows could not be made (error %lu): is there a screen? "
                     "Under Wine set DISPLAY, or run it with scripts/with-display.sh\n",
                     static_cast<unsigned long>(::GetLastError()));
        hostsim::Stop();
        return 3;
    }
    if (replay) {  // --replay FILE: the capture's windows, before the first command
        const std::vector<std::string> reply = hostsim::ReplayFile(replay);
        for (const std::string& line : reply) std::fprintf(stderr, "hostsim: replay: %s\n", line.c_str());
        if (reply.back() != "ok") {
            hostsim::Stop();
            return 2;
        }
    }
    std::ifstream file;
    if (script) {
        file.open(script);
        echo = true;
    }
    std::istream& in = script ? static_cast<std::istream&>(file) : std::cin;
    std::cout << "hostsim ready" << std::endl;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (echo) std::cout << "> " << line << std::endl;
        if (line == "quit") break;
        for (const std::string& reply : hostsim::Command(line)) std::cout << reply << "\n";
        std::cout.flush();
    }
    if (stay) {
        for (;;) ::Sleep(1000);
    }
    hostsim::Stop();
    return 0;
}
