// channel.cpp — the command channel: one line in, reply lines out, the last of which
// is "ok" or "error ...". Texts travel as UTF-8 with C escapes (\r \n \t \\ \").
// The commands are listed in sim/README.md and by "help".
#include "sim/internal.h"

#include "responder/form1_ids.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace hostsim {

namespace {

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
        if (c == '\\' && i + 1 < line.size()) {
            const char e = line[++i];
            current += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            inWord = true;
        } else if (c == '"') {
            quoted = !quoted;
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
    for (char c : Utf8(text)) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
    return out;
}

std::wstring Rest(const std::vector<std::string>& args, std::size_t from) {
    std::string joined;
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from) joined += ' ';
        joined += args[i];
    }
    return Wide(joined);
}

int Number(const std::vector<std::string>& args, std::size_t i, int fallback) {
    return i < args.size() ? std::atoi(args[i].c_str()) : fallback;
}

Reply Lines(const std::vector<std::wstring>& lines) {
    Reply out;
    for (const std::wstring& line : lines) out.push_back(Escape(line));
    out.push_back("ok");
    return out;
}

bool WaitFor(int timeoutMs, const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {

// ---- The desk: the user at the responder's window -------------------------------------

HWND Responder() {
    return ::FindWindowA(quenwick::kForm1Class, nullptr);
}

std::vector<std::wstring> ResponderLog() {
    std::vector<std::wstring> lines;
    HWND list = ::GetDlgItem(Responder(), quenwick::kList1Id);
    if (!list) return lines;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count && count != LB_ERR; ++i) {
        const LRESULT n = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (n == LB_ERR || n < 0 || n > 1 << 20) continue;
        std::wstring text(static_cast<std::size_t>(n) * 2 + 256, L'\0');
        const LRESULT got = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                           reinterpret_cast<LPARAM>(&text[0]));
        text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
        lines.push_back(text);
    }
    return lines;
}

std::vector<std::string> Desk(const std::vector<std::string>& args) {
    HWND form = Responder();
    if (!form) return {"error the responder's window is not open"};
    const std::string what = args.size() > 1 ? args[1] : "";
    const std::wstring text = Rest(args, 2);
    if (what == "ignore" || what == "away" || what == "ignore-message") {
        const int id = what == "ignore" ? quenwick::kText2Id
                     : what == "away"   ? quenwick::kText1Id
                                        : quenwick::kText3Id;
        ::SendMessageW(::GetDlgItem(form, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return {"ok"};
    }
    if (what == "press") {
        const int id = text == L"Start" ? quenwick::kCommand1Id
                     : text == L"Stop"  ? quenwick::kCommand2Id : 0;
        if (!id) return {"error press Start or Stop"};
        ::SendMessageA(::GetDlgItem(form, id), BM_CLICK, 0, 0);
        return {"ok"};
    }
    if (what == "log") {
        std::vector<std::string> out;
        for (const std::wstring& line : ResponderLog()) out.push_back(Escape(line));
        out.push_back("ok");
        return out;
    }
    if (what == "window") {
        RECT r{}, c{};
        ::GetWindowRect(form, &r);
        ::GetClientRect(form, &c);
        const std::wstring caption = ReadText(form);
        const LONG_PTR ex = ::GetWindowLongPtrA(form, GWL_EXSTYLE);
        return {"caption " + Escape(caption),
                "rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                    std::to_string(r.right) + " " + std::to_string(r.bottom),
                "client " + std::to_string(c.right) + " " + std::to_string(c.bottom),
                std::string("topmost ") + ((ex & WS_EX_TOPMOST) ? "yes" : "no"), "ok"};
    }
    if (what == "close") {
        ::PostMessageA(form, WM_CLOSE, 0, 0);
        return {"ok"};
    }
    return {"error unknown desk command"};
}

Reply WaitCommand(const Args& args) {
    const std::string& verb = args[0];
    const int n = Number(args, 1, 1);
    const int timeout = Number(args, 2, 10000);
    const bool ok = WaitFor(timeout, [&] {
        if (verb == "wait-sent") return static_cast<int>(SentMessages().size()) >= n;
        if (verb == "wait-ims") return OpenInstantMessageCount() == n;
        return static_cast<int>(ResponderLog().size()) >= n;
    });
    return {ok ? "ok" : "error timed out"};
}

// The channel's own commands: the client as a whole and the user at the responder.
void RegisterCoreCommands() {
    RegisterCommands({
        {"help", "help                     lists the commands", [](const Args&) {
             Reply out;
             for (const CommandEntry& entry : CommandTable()) {
                 std::string usage = entry.usage;
                 for (std::size_t at; (at = usage.find('\n')) != std::string::npos;) {
                     out.push_back(usage.substr(0, at));
                     usage.erase(0, at + 1);
                 }
                 out.push_back(usage);
             }
             out.push_back("ok");
             return out;
         }},
        {"sent", "sent                     what the client sent: NAME\\tTEXT a line",
         [](const Args&) {
             Reply out;
             for (const SentMessage& m : SentMessages()) out.push_back(Escape(m.to) + "\t" + Escape(m.text));
             out.push_back("ok");
             return out;
         }},
        {"events", "events                   the client's event log",
         [](const Args&) { return Lines(Events()); }},
        {"events-timed", "events-timed             the event log, each line after the ms it was logged at",
         [](const Args&) {
             Reply out;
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
         }},
        {"keywords", "keywords                 every keyword or link typed",
         [](const Args&) { return Lines(Keywords()); }},
        {"build-step", "build-step MS            windows get their controls one by one, MS apart (0: at once)",
         [](const Args& args) { SetBuildStep(Number(args, 1, 0)); return Reply{"ok"}; }},
        {"popup-never", "popup-never 1|0          the toolbar's popups do not show (1) or do (0)",
         [](const Args& args) {
             const bool never = Number(args, 1, 1) != 0;
             RunOnClientThread([never] { State().popupsSuppressed = never; });
             return Reply{"ok"};
         }},
        {"wait-sent", "wait-sent N MS           waits until N messages were sent", WaitCommand},
        {"wait-ims", "wait-ims N MS            waits until N incoming IM windows are open", WaitCommand},
        {"wait-log", "wait-log N MS            waits until the responder's log has N lines", WaitCommand},
        {"wait-responder", "wait-responder MS        waits until the responder's window is open",
         [](const Args& args) {
             // Shown only once it has loaded: topmost and at its place.
             const bool ok = WaitFor(Number(args, 1, 10000), [] {
                 return Responder() != nullptr && ::IsWindowVisible(Responder());
             });
             return Reply{ok ? "ok" : "error timed out"};
         }},
        {"desk", "desk ignore|away|ignore-message TEXT   types into the responder's boxes\n"
                 "desk press Start|Stop    presses one of the responder's buttons\n"
                 "desk log                 the responder's log lines\n"
                 "desk window              the responder's caption, rectangle, client size, topmost\n"
                 "desk close               closes the responder's window",
         Desk},
        {"reset", "reset                    closes every window and forgets the log",
         [](const Args&) { Reset(); return Reply{"ok"}; }},
        {"quit", "quit                     ends the simulated client", [](const Args&) {
             return Reply{"ok"};  // hostsim.exe ends on this line before it gets here
         }},
    });
}

}  // namespace

void RegisterCommands(std::vector<CommandEntry> entries) {
    for (CommandEntry& entry : entries) CommandTable().push_back(std::move(entry));
}

void ClearCommands() { CommandTable().clear(); }

void StartChannel() { RegisterCoreCommands(); }

std::vector<std::string> Command(const std::string& line) {
    const Args args = Tokens(line);
    if (args.empty()) return {"ok"};
    for (const CommandEntry& entry : CommandTable()) {
        if (args[0] == entry.verb) return entry.run(args);
    }
    return {"error unknown command " + args[0] + " (try help)"};
}

}  // namespace hostsim
