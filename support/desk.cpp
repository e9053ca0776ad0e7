// desk.cpp — the user at the responder's window and the soak's watch on it, as commands of
// hostsim.exe's channel: typing into the responder's boxes, pressing its buttons, reading
// its log, its window and its memory, and the soak's tally. The simulated client knows
// nothing of the responder; this is the one place of hostsim.exe that does, and it is
// added to the channel from outside the client (hostsim::AddCommand) before it starts.
#include "responder/form1_ids.h"
#include "base/handles.h"
#include "sim/sim.h"

#include <psapi.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Reply = std::vector<std::string>;
using Args = std::vector<std::string>;

// The window is found by its class alone and looked up afresh on every call, so no handle is kept
// that could go stale when the responder closes or starts again. Null means that no such window
// exists.
HWND Responder() { return ::FindWindowA(quenwick::kForm1Class, nullptr); }

// Reads the list box of another process through window messages, in list order. Without the
// responder's window or its list the result is empty, which looks the same as an empty log.
std::vector<std::wstring> ResponderLog() {
    std::vector<std::wstring> lines;
    HWND list = ::GetDlgItem(Responder(), quenwick::kList1Id);
    if (!list) return lines;
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count && count != LB_ERR; ++i) {
        const LRESULT n = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        // A line whose length cannot be read, or that is longer than 1 << 20 (1048576) units, is
        // passed over, so the result can hold fewer lines than the list.
        if (n == LB_ERR || n < 0 || n > 1 << 20) continue;
        // LB_GETTEXT is given no buffer size, so the room has to be there beforehand. Twice the
        // reported length plus 256 leaves slack: a line of 10 units gets 276.
        std::wstring text(static_cast<std::size_t>(n) * 2 + 256, L'\0');
        const LRESULT got = ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i),
                                           reinterpret_cast<LPARAM>(&text[0]));
        // A line that fails here stays in the result as an empty one, unlike one whose length
        // could not be read.
        text.resize(got == LB_ERR ? 0 : static_cast<std::size_t>(got));
        lines.push_back(text);
    }
    return lines;
}

std::wstring Caption(HWND window) {
    // The zeroed buffer makes a failed call give "". A caption longer than 511 units is cut, the
    // last place being the NUL's.
    wchar_t caption[512] = {};
    ::GetWindowTextW(window, caption, 512);
    return caption;
}

// The user double-clicks the n-th log line (from 1): the window that shows its message,
// its caption and its text.
Reply ReadLogLine(HWND form, int n) {
    HWND list = ::GetDlgItem(form, quenwick::kList1Id);
    const LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    // An empty log has a count of 0, so every n is refused here before any click is worked out.
    if (n < 1 || count == LB_ERR || n > count) return {"error no such log line"};
    ::SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(n - 1), 0);
    // Near its end a list cannot always scroll the wanted line to the top, so the index really at
    // the top is read back and the row counted from there.
    const LRESULT top = ::SendMessageA(list, LB_GETTOPINDEX, 0, 0);
    const LRESULT height = ::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    // The middle of the line's row, 4 pixels from the left. With n = 5, top = 2 and height = 16 it
    // is (4 - 2) * 16 + 8 = 40, inside the third visible row.
    const LPARAM at = MAKELPARAM(4, static_cast<int>((n - 1 - top) * height + height / 2));
    // Message windows that are already open are noted before the click; only a window missing from
    // this list can be the answer to it. The mouse messages that follow are posted, not sent, so
    // this thread is free to watch for the window while the responder handles them.
    std::vector<HWND> before;
    for (HWND w = ::FindWindowW(quenwick::kMessageWindowClass, nullptr); w;
         w = ::FindWindowExW(nullptr, w, quenwick::kMessageWindowClass, nullptr)) {
        before.push_back(w);
    }
    ::PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageA(list, WM_LBUTTONUP, 0, at);
    ::PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::PostMessageA(list, WM_LBUTTONUP, 0, at);
    HWND shown = nullptr;
    hostsim::WaitFor(10000, [&] {
        for (HWND w = ::FindWindowW(quenwick::kMessageWindowClass, nullptr); w;
             w = ::FindWindowExW(nullptr, w, quenwick::kMessageWindowClass, nullptr)) {
            // The window must be visible as well as new; one that is still being set up is left
            // for a later pass.
            if (std::find(before.begin(), before.end(), w) == before.end() && ::IsWindowVisible(w)) shown = w;
        }
        return shown != nullptr;
    });
    if (!shown) return {"error no message window opened"};
    HWND text = ::GetDlgItem(shown, quenwick::kMessageTextId);
    const LRESULT length = ::SendMessageW(text, WM_GETTEXTLENGTH, 0, 0);
    // One unit more than the length, for the NUL. A text of 5 units gets a buffer of 6; WM_GETTEXT
    // then returns 5 and the resize drops the NUL again. A negative length counts as 0.
    std::wstring whole(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
    whole.resize(static_cast<std::size_t>(
        ::SendMessageW(text, WM_GETTEXT, whole.size(), reinterpret_cast<LPARAM>(&whole[0]))));
    return {"caption " + hostsim::Escape(Caption(shown)), "text " + hostsim::Escape(whole), "ok"};
}

Reply Desk(const Args& args) {
    // Looked up before the subcommand is examined, so even an unknown subcommand reports the
    // missing window first.
    HWND form = Responder();
    if (!form) return {"error the responder's window is not open"};
    const std::string what = args.size() > 1 ? args[1] : "";
    const std::wstring text = hostsim::Rest(args, 2);
    // WM_SETTEXT replaces the whole content of the box, so a second command for the same box does
    // not add to the first.
    if (what == "ignore" || what == "away" || what == "ignore-message") {
        const int id = what == "ignore" ? quenwick::kText2Id
                     : what == "away"   ? quenwick::kText1Id
                                        : quenwick::kText3Id;
        ::SendMessageW(::GetDlgItem(form, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return {"ok"};
    }
    if (what == "press") {
        // The button's name must match in case too; 0 stands for a name that is neither.
        const int id = text == L"Start" ? quenwick::kCommand1Id
                     : text == L"Stop"  ? quenwick::kCommand2Id : 0;
        if (!id) return {"error press Start or Stop"};
        ::SendMessageA(::GetDlgItem(form, id), BM_CLICK, 0, 0);
        // BM_CLICK was sent, not posted, so this reply waits until the responder has handled the
        // message.
        return {"ok"};
    }
    if (what == "log") {
        Reply out;
        for (const std::wstring& line : ResponderLog()) out.push_back(hostsim::Escape(line));
        out.push_back("ok");
        return out;
    }
    if (what == "window") {
        RECT r{}, c{};
        ::GetWindowRect(form, &r);
        ::GetClientRect(form, &c);
        const LONG_PTR ex = ::GetWindowLongPtrA(form, GWL_EXSTYLE);
        return {"caption " + hostsim::Escape(Caption(form)),
                "rect " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                    std::to_string(r.right) + " " + std::to_string(r.bottom),
                "client " + std::to_string(c.right) + " " + std::to_string(c.bottom),
                std::string("topmost ") + ((ex & WS_EX_TOPMOST) ? "yes" : "no"), "ok"};
    }
    if (what == "read") return ReadLogLine(form, hostsim::Number(args, 2, 1));
    // Posted, so "ok" says only that the request is queued; the window may still be open when the
    // reply arrives.
    if (what == "close") {
        ::PostMessageA(form, WM_CLOSE, 0, 0);
        return {"ok"};
    }
    return {"error unknown desk command"};
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    // A text shorter than the prefix compares unequal, so no length check is needed first.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Goes through the event log in order. A reply ("sent NAME: ...") belongs to NAME's
// open incoming window not yet answered; one to a NAME whose window was answered
// already is a duplicate, one to a NAME with no such window a wrong pairing. A window
// closed without a reply, or open at the end, was left unanswered. A log line pairs
// wrongly when its message came from someone else; the messages are all different, so
// a line seen twice is a duplicate.
Reply Tally() {
    struct Window { bool open = false, replied = false; };
    // Looking up an unknown NAME adds an entry that is neither open nor replied, which is the
    // state the "sent" branch counts as a wrong pairing.
    std::map<std::wstring, Window> windows;
    int opened = 0, replies = 0, wrong = 0, duplicates = 0, unanswered = 0;
    const std::vector<std::wstring> events = hostsim::Events();
    const std::wstring kOpened = L"opened Instant Message from ", kSent = L"sent ",
                       kClosed = L"closed >Instant Message From: ", kReceived = L"received ";
    std::set<std::string> received;  // "NAME: TEXT" of every message that arrived
    for (const std::wstring& e : events) {
        if (StartsWith(e, kReceived)) {
            received.insert(quenwick::ToUtf8(e.substr(kReceived.size())));
        } else if (StartsWith(e, kOpened)) {
            ++opened;
            // A newly opened window starts a fresh record, so a second message window from the
            // same NAME needs a reply of its own.
            windows[e.substr(kOpened.size())] = Window{true, false};
        } else if (StartsWith(e, kSent)) {
            ++replies;
            // For "sent Bob: hi" the prefix takes 5 units and ": " is found at 8, so 3 units from
            // position 5 give "Bob".
            const std::wstring name = e.substr(kSent.size(), e.find(L": ") - kSent.size());
            Window& w = windows[name];
            // Closing a window clears only open, so a late second reply still finds replied set
            // and counts as a duplicate, not as a wrong pairing.
            if (w.open && !w.replied) w.replied = true;
            else if (w.replied) ++duplicates;
            else ++wrong;
        } else if (StartsWith(e, kClosed)) {
            Window& w = windows[e.substr(kClosed.size())];
            // Clearing open afterwards keeps the final pass over the map from counting the same
            // window twice.
            if (w.open && !w.replied) ++unanswered;
            w.open = false;
        }
    }
    for (const auto& w : windows) unanswered += w.second.open && !w.second.replied;

    int lines = 0, wrongLines = 0, duplicateLines = 0;
    std::set<std::string> seen;
    for (const std::wstring& logged : ResponderLog()) {
        const std::string line = hostsim::Escape(logged);
        ++lines;
        // The name before the first ": " must equal the one after the last " from " (6
        // characters). "Bob: hi from Paris from Bob" pairs rightly, since the search for " from "
        // runs from the end. The soak's messages must therefore end with their sender's name.
        const std::size_t colon = line.find(": ");
        const std::size_t from = line.rfind(" from ");
        if (colon == std::string::npos || from == std::string::npos ||
            line.substr(0, colon) != line.substr(from + 6)) {
            ++wrongLines;
        }
        // Every repeat counts, so a line logged three times adds 2.
        if (!seen.insert(line).second) ++duplicateLines;
    }
    int recorded = 0;
    // A message counts as recorded when a log line equals its "NAME: TEXT" exactly; the others are
    // reported as lost.
    for (const std::string& message : received) recorded += seen.count(message) ? 1 : 0;
    return {"messages sent " + std::to_string(received.size()),
            "messages recorded " + std::to_string(recorded),
            "messages lost " + std::to_string(static_cast<int>(received.size()) - recorded),
            "windows opened " + std::to_string(opened),
            "replies " + std::to_string(replies),
            "log lines " + std::to_string(lines),
            "wrong pairings " + std::to_string(wrong + wrongLines),
            "duplicate replies " + std::to_string(duplicates),
            "duplicate log lines " + std::to_string(duplicateLines),
            "windows left unanswered " + std::to_string(unanswered),
            "ok"};
}

Reply ResponderMemory() {
    HWND form = Responder();
    DWORD pid = 0;
    if (form) ::GetWindowThreadProcessId(form, &pid);
    // Without a window pid stays 0 and no process is opened, so a missing window and a refused
    // access end in the same error.
    const quenwick::UniqueHandle process(
        pid ? ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid) : nullptr);
    if (!process) return {"error the responder's process cannot be opened"};
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    // The function is declared for the shorter structure; the size passed with the cast pointer
    // tells it that the extended one is there to fill.
    if (!::GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                sizeof counters)) {
        return {"error no memory figures"};
    }
    // (Wine leaves PrivateUsage at 0; the commit charge is PagefileUsage on both.)
    return {"working set " + std::to_string(counters.WorkingSetSize / 1024) + " KB, committed " +
                std::to_string(counters.PagefileUsage / 1024) + " KB",
            "ok"};
}

// Added to the channel once, before hostsim.exe's main starts the client.
const bool g_added = [] {
    hostsim::AddCommand("wait-log", "wait-log N MS            waits until the responder's log has N lines",
                        [](const Args& args) {
                            const int n = hostsim::Number(args, 1, 1);
                            const bool ok = hostsim::WaitFor(hostsim::Number(args, 2, 10000), [n] {
                                // At least n, not exactly n, because the log can grow by several
                                // lines between two looks at it.
                                return static_cast<int>(ResponderLog().size()) >= n;
                            });
                            return Reply{ok ? "ok" : "error timed out"};
                        });
    hostsim::AddCommand("wait-responder", "wait-responder MS        waits until the responder's window is open",
                        [](const Args& args) {
                            // Shown only once it has loaded: topmost and at its place.
                            const bool ok = hostsim::WaitFor(hostsim::Number(args, 1, 10000), [] {
                                return Responder() != nullptr && ::IsWindowVisible(Responder());
                            });
                            return Reply{ok ? "ok" : "error timed out"};
                        });
    hostsim::AddCommand("desk", "desk ignore|away|ignore-message TEXT   types into the responder's boxes\n"
                                "desk press Start|Stop    presses one of the responder's buttons\n"
                                "desk log                 the responder's log lines\n"
                                "desk window              the responder's caption, rectangle, client size, topmost\n"
                                "desk read N              double-clicks log line N: its message window's caption and text\n"
                                "desk close               closes the responder's window",
                        Desk);
    hostsim::AddCommand("tally", "tally                     messages sent and recorded, windows opened, replies,\n"
                                 "                          log lines, wrong pairings, duplicates, windows left unanswered",
                        [](const Args&) { return Tally(); });
    hostsim::AddCommand("responder-memory", "responder-memory          the responder's working set and committed memory",
                        [](const Args&) { return ResponderMemory(); });
    // The value matters only in that it initialises a constant, which is what makes the lambda run
    // during static initialisation.
    return true;
}();

}  // namespace
