// channel.cpp — the command channel: one line in, reply lines out, the last of which
// is "ok" or "error ...". Texts travel as UTF-8 with C escapes (\r \n \t \\ \").
// The commands are listed in sim/README.md and by "help".
#include "internal.h"


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace hostsim {

namespace {

// Turns one command line into reply lines: Command splits the line into words, finds the first
// table entry whose verb equals the first word and returns what its handler replies. The commands
// defined here are known only once StartChannel has put them in the table, followed by those kept
// by AddCommand; the client's families put theirs in through RegisterCommands. Texts go out
// through Escape, so a line break inside a text cannot split a reply line.
std::vector<CommandEntry>& CommandTable() {
    static std::vector<CommandEntry> table;
    return table;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string current;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Escapes count inside and outside quotes; a lone backslash at the very end is kept as an
        // ordinary character.
        if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            current += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
            // A quote starts a word even when nothing follows, so "" yields an empty argument
            // instead of vanishing.
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) out.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(current);
    return out;
}

}  // namespace

std::string Escape(const std::wstring& text) {
    std::string out;
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        // The backslash is doubled so that a typed \n and a real line feed stay distinct in the
        // reply.
        case '\\': out += "\\\\"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

// Rejoins the words with single spaces, so unquoted runs of spaces shrink to one. Gives the empty
// text when from is past the last word.
std::wstring Rest(const std::vector<std::string>& args, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from) joined += ' ';
        joined += args[i];
    }
    return FromUtf8(joined);
}

// The fallback stands in only for a missing argument; a word that is not a number reads as 0.
int Number(const std::vector<std::string>& args, std::size_t i, int fallback) {
    return i < args.size() ? std::atoi(args[i].c_str()) : fallback;
}

Reply Lines(const std::vector<std::wstring>& lines) {
    Reply out;
    for (const std::wstring& line : lines) out.push_back(Escape(line));
    out.push_back("ok");
    return out;
}

// Blocks the calling thread and tests ready about every 20 ms. The test comes before the deadline
// check, so a timeout of 0 still tests once and a change during the last sleep still counts.
bool WaitFor(int timeoutMs, const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {

Reply WaitCommand(const Args& args) {
    const std::string& verb = args[0];
    const int n = Number(args, 1, 1);
    const int timeout = Number(args, 2, 10000);
    const bool ok = WaitFor(timeout, [&] {
        // Sent messages need at least n, while open windows below must number exactly n, so
        // wait-ims 0 waits until none is open.
        if (verb == "wait-sent") return static_cast<int>(SentMessages().size()) >= n;
        return OpenInstantMessageCount() == n;
    });
    return {ok ? "ok" : "error timed out"};
}

// The channel's own commands: the client as a whole.
// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply HelpCommand(const Args&) {
    Reply out;
    for (const CommandEntry& entry : CommandTable()) {
        std::string usage = entry.usage;
        // A usage text may span several lines; each becomes its own reply line.
        for (std::size_t at; (at = usage.find('\n')) != std::string::npos;) {
            out.push_back(usage.substr(0, at));
            usage.erase(0, at + 1);
        }
        out.push_back(usage);
    }
    out.push_back("ok");
    return out;
}

Reply SentCommand(const Args&) {
    Reply out;
    // Escape turns tabs within the name or text into \t, so the one raw tab is always the
    // separator.
    for (const SentMessage& m : SentMessages()) out.push_back(Escape(m.to) + "\t" + Escape(m.text));
    out.push_back("ok");
    return out;
}

Reply EventsCommand(const Args&) {
    return Lines(Events());
}

Reply EventsTimedCommand(const Args&) {
    Reply out;
    // Both lists are read in one go on the client's thread, so each time stays paired with its
    // event. The lambda fills out by reference, so the call has to finish before out is used.
    RunOnClientThread([&] {
        const ClientState& s = State();
        for (std::size_t i = 0; i < s.events.size() && i < s.eventTimes.size(); ++i) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%.3f ", s.eventTimes[i]);
            out.push_back(ms + Escape(s.events[i]));
        }
    });
    out.push_back("ok");
    return out;
}

Reply KeywordsCommand(const Args&) {
    return Lines(Keywords());
}

Reply BuildStepCommand(const Args& args) {
    SetBuildStep(Number(args, 1, 0));
    return Reply{"ok"};
}

Reply PopupNeverCommand(const Args& args) {
    // With no argument this means 1, which suppresses the popups.
    const bool never = Number(args, 1, 1) != 0;
    RunOnClientThread([never] { State().popupsSuppressed = never; });
    return Reply{"ok"};
}

// Where the frame is on the screen (for a demo or a screenshot laid out by hand); the
// place stays through a reset and a vanish.
Reply FramePlaceCommand(const Args& args) {
    if (args.size() != 5) return Reply{"error usage: frame-place X Y WIDTH HEIGHT"};
    const RECT place{Number(args, 1, 0), Number(args, 2, 0), Number(args, 1, 0) + Number(args, 3, 0),
                     Number(args, 2, 0) + Number(args, 4, 0)};
    if (place.right <= place.left || place.bottom <= place.top) return Reply{"error the width and height must be above 0"};
    RunOnClientThread([place] { PlaceFrame(place); });
    return Reply{"ok"};
}

// Runs for the verb reset; wait-sent is answered by WaitCommand.
Reply WaitSentCommand(const Args&) {
    Reset();
    return Reply{"ok"};
}

Reply QuitCommand(const Args&) {
    return Reply{"ok"};  // hostsim.exe ends on this line before it gets here
}

}  // namespace

void RegisterCoreCommands() {
    RegisterCommands({
        {"help", "help                     lists the commands", HelpCommand},
        {"sent", "sent                     what the client sent: NAME\\tTEXT a line", SentCommand},
        {"events", "events                   the client's event log", EventsCommand},
        {"events-timed", "events-timed             the event log, each line after the ms it was logged at",
         EventsTimedCommand},
        {"keywords", "keywords                 every keyword or link typed", KeywordsCommand},
        {"build-step", "build-step MS            windows get their controls one by one, MS apart (0: at once)",
         BuildStepCommand},
        {"popup-never", "popup-never 1|0          the toolbar's popups do not show (1) or do (0)",
         PopupNeverCommand},
        {"frame-place", "frame-place X Y W H      moves and sizes the frame", FramePlaceCommand},
        {"wait-sent", "wait-sent N MS           waits until N messages were sent", WaitCommand},
        {"wait-ims", "wait-ims N MS            waits until N incoming IM windows are open", WaitCommand},
        {"reset", "reset                    closes every window and forgets the log",
         WaitSentCommand},
        {"quit", "quit                     ends the simulated client", QuitCommand},
    });
}

}  // namespace

void RegisterCommands(std::vector<CommandEntry> entries) {
    for (CommandEntry& entry : entries) CommandTable().push_back(std::move(entry));
}

void ClearCommands() { CommandTable().clear(); }

namespace {

// Kept apart from the command table so that ClearCommands leaves these entries for the next
// StartChannel.
std::vector<CommandEntry>& AddedCommands() {
    static std::vector<CommandEntry> added;
    return added;
}

}  // namespace

// Takes effect at the next StartChannel, not at once.
void AddCommand(const char* verb, const char* usage, CommandHandler run) {
    AddedCommands().push_back({verb, usage, std::move(run)});
}

void StartChannel() {
    RegisterCoreCommands();
    // Passed by value, so RegisterCommands moves from a copy and the kept list stays whole. A
    // second start without ClearCommands would list every command twice in help.
    RegisterCommands(AddedCommands());
}

std::vector<std::string> Command(const std::string& line) {
    const Args args = Tokens(line);
    if (args.empty()) return {"ok"};
    for (const CommandEntry& entry : CommandTable()) {
        // The earliest entry wins, so an added command cannot replace a built-in one of the same
        // verb.
        if (args[0] == entry.verb) return entry.run(args);
    }
    return {"error unknown command " + args[0] + " (try help)"};
}

}  // namespace hostsim
