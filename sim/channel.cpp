// channel.cpp — the command channel: one line in, reply lines out, the last of which
// is "ok" or "error ...". Texts travel as UTF-8 with C escapes (\r \n \t \\ \").
// The commands are listed in sim/README.md and by "help".
#include "sim/internal.h"

#include "responder/form1_ids.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace hostsim {

namespace {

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

// Polls until a condition holds or the time-out (ms) runs out.
bool WaitFor(int timeoutMs, const std::function<bool()>& ready) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ready()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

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

const char* kHelp[] = {
    "im NAME TEXT...          an instant message arrives from NAME",
    "ims                      how many incoming IM windows are open",
    "sent                     what the client sent: NAME\\tTEXT a line",
    "events                   the client's event log",
    "keywords                 every keyword or link typed",
    "unreachable NAME         sends to NAME raise the America Online box",
    "reachable NAME           undoes unreachable",
    "send-window-delay MS     the Send Instant Message window opens after MS (-1: never)",
    "send-window-icons N      the Send Instant Message window has N icons",
    "send-delay MS            the client takes MS to handle the send click",
    "box-closes-window 1|0    the box for an unreachable name also closes the window",
    "box-button-delay MS      the box's button comes MS ms after the box",
    "wait-sent N MS           waits until N messages were sent",
    "wait-ims N MS            waits until N incoming IM windows are open",
    "wait-responder MS        waits until the responder's window is open",
    "wait-log N MS            waits until the responder's log has N lines",
    "desk ignore|away|ignore-message TEXT   types into the responder's boxes",
    "desk press Start|Stop    presses one of the responder's buttons",
    "desk log                 the responder's log lines",
    "desk window              the responder's caption, rectangle, client size, topmost",
    "desk close               closes the responder's window",
    "reset                    closes every window and forgets the log",
    "quit                     ends the simulated client",
};

}  // namespace

std::vector<std::string> Command(const std::string& line) {
    const std::vector<std::string> args = Tokens(line);
    if (args.empty()) return {"ok"};
    const std::string& verb = args[0];
    if (verb == "help") {
        std::vector<std::string> out(std::begin(kHelp), std::end(kHelp));
        out.push_back("ok");
        return out;
    }
    if (verb == "im") {
        if (args.size() < 2) return {"error im NAME TEXT"};
        DeliverInstantMessage(Wide(args[1]), Rest(args, 2));
        return {"ok"};
    }
    if (verb == "ims") return {std::to_string(OpenInstantMessageCount()), "ok"};
    if (verb == "sent") {
        std::vector<std::string> out;
        for (const SentMessage& m : SentMessages()) out.push_back(Escape(m.to) + "\t" + Escape(m.text));
        out.push_back("ok");
        return out;
    }
    if (verb == "events" || verb == "keywords") {
        std::vector<std::string> out;
        for (const std::wstring& e : verb == "events" ? Events() : Keywords()) out.push_back(Escape(e));
        out.push_back("ok");
        return out;
    }
    if (verb == "unreachable" || verb == "reachable") {
        if (args.size() < 2) return {"error " + verb + " NAME"};
        SetUnreachable(Rest(args, 1), verb == "unreachable");
        return {"ok"};
    }
    if (verb == "send-window-delay") { SetSendWindowDelay(Number(args, 1, 0)); return {"ok"}; }
    if (verb == "send-window-icons") { SetSendWindowIcons(Number(args, 1, 10)); return {"ok"}; }
    if (verb == "send-delay") { SetSendDelay(Number(args, 1, 0)); return {"ok"}; }
    if (verb == "box-button-delay") { SetBoxButtonDelay(Number(args, 1, 0)); return {"ok"}; }
    if (verb == "box-closes-window") { SetBoxClosesSendWindow(Number(args, 1, 1) != 0); return {"ok"}; }
    if (verb == "wait-sent" || verb == "wait-ims" || verb == "wait-log") {
        const int n = Number(args, 1, 1);
        const int timeout = Number(args, 2, 10000);
        const bool ok = WaitFor(timeout, [&] {
            if (verb == "wait-sent") return static_cast<int>(SentMessages().size()) >= n;
            if (verb == "wait-ims") return OpenInstantMessageCount() == n;
            return static_cast<int>(ResponderLog().size()) >= n;
        });
        return {ok ? "ok" : "error timed out"};
    }
    if (verb == "wait-responder") {
        // Shown only once it has loaded: topmost and at its place.
        const bool ok = WaitFor(Number(args, 1, 10000), [] {
            return Responder() != nullptr && ::IsWindowVisible(Responder());
        });
        return {ok ? "ok" : "error timed out"};
    }
    if (verb == "desk") return Desk(args);
    if (verb == "reset") { Reset(); return {"ok"}; }
    return {"error unknown command " + verb + " (try help)"};
}

}  // namespace hostsim
