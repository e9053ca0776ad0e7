// faults.cpp — the client's hostile mode: a client thread that hangs at a chosen point or
// is busy inside the k-th message of a kind,
// a client that vanishes and comes back, a message that arrives during a read, a
// window that refuses to close, huge texts and texts that change under a read; and the
// flood of messages the soak sends (its tally, which reads the responder's log, is the
// desk's: support/desk.cpp).
//
// The points are seen through a hook on the client thread's sent messages, so the
// families' own window procedures know nothing of them. Only messages sent from
// another thread (the program's) count: the client reading its own windows does not.
#include "internal.h"

#include <algorithm>
#include <atomic>

namespace hostsim {

namespace {

enum class Point { None, ConversationRead, KeywordBox, SendClick };

struct Faults {
    Point hangAt = Point::None;
    int hangMs = 0;
    std::wstring raceFrom, raceText;  // arrives at the next conversation read
    int shift = 0;                    // > 0: the conversation grows by that much between
                                      // its length and its copy; < 0: it shrinks to half
    UINT busyMessage = 0;             // busy: the kind of message, 0 for none,
    int busyAt = 0, busyMs = 0;       // which one of that kind (from 1) and for how long
    int busySeen = 0;                 // how many of the kind have come since it was set
};

Faults& F() {
    static Faults faults;
    return faults;
}

HHOOK g_hook = nullptr;
HANDLE g_unhang = nullptr;            // set by "unhang": a hang under way ends at once
std::atomic<bool> g_hung{false};      // read without the client thread, which is hung
// True while OnSent is at work. The faults themselves send messages and open windows, and this
// keeps what comes in meanwhile from setting off another fault.
bool g_inHook = false;

// A window that is not in the children map, a null parent included, is of no kind.
bool OfKind(HWND window, const wchar_t* kind) {
    auto it = State().children.find(window);
    return it != State().children.end() && it->second.kind == kind;
}

// If the class name can't be read, the buffer stays empty and matches no name. The comparison
// ignores case, as Windows does for class names.
bool HasClass(HWND window, const char* name) {
    char cls[64] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    return ::lstrcmpiA(cls, name) == 0;
}

// The first "RICHCNTL" of an incoming window: its conversation.
bool IsConversation(HWND window) {
    HWND parent = ::GetParent(window);
    // Later "RICHCNTL" windows of the same parent do not match, since FindWindowExA returns the
    // first one.
    return OfKind(parent, L"incoming im") &&
           ::FindWindowExA(parent, nullptr, "RICHCNTL", nullptr) == window;
}

// Goes by the class and the parent's kind; the icon's number plays no part.
bool IsSendIcon(HWND window) {
    return HasClass(window, "_AOL_Icon") && OfKind(::GetParent(window), L"send im");
}

const wchar_t* PointName(Point point) {
    switch (point) {
    case Point::ConversationRead: return L"the conversation read";
    case Point::KeywordBox: return L"the keyword box";
    case Point::SendClick: return L"the send click";
    default: return L"nowhere";
    }
}

// The client thread stops handling messages for the time set (or until "unhang"). Once.
void Hang(Point point) {
    Faults& f = F();
    if (f.hangAt != point) return;
    // Disarmed before the wait, which is what makes the hang happen once. A "hang" given later
    // arms it anew.
    f.hangAt = Point::None;
    Log(L"hung " + std::to_wstring(f.hangMs) + L" ms at " + PointName(point));
    ::ResetEvent(g_unhang);
    // Raised only after the event was reset. Whoever sees wait-hung succeed and then sends
    // "unhang" therefore can't have that signal wiped by the reset. In the wait a negative time
    // counts as 0, since -1 as a DWORD would mean waiting without end.
    g_hung = true;
    ::WaitForSingleObject(g_unhang, static_cast<DWORD>(f.hangMs < 0 ? 0 : f.hangMs));
    g_hung = false;
    Log(L"hang over");
}

void Shift(HWND conversation) {
    Faults& f = F();
    const int shift = f.shift;
    // Cleared first, so one shift is made for each "text-shifts".
    f.shift = 0;
    std::wstring text = ReadText(conversation);
    // New characters go in before the last one, so the character that ends the text stays at the
    // end: "abc" and a return, grown by 3, become "abc+++" and the return. A text of one character
    // or none gets them at its start. Any negative shift halves the text, so 9 characters become
    // 4.
    if (shift > 0) text.insert(text.size() > 1 ? text.size() - 1 : 0, std::wstring(shift, L'+'));
    else text.resize(text.size() / 2);
    Log(L"conversation " + std::wstring(shift > 0 ? L"grew" : L"shrank") + L" during a read");
    ::SetWindowTextW(conversation, text.c_str());
}

// The messages the busy mode knows by name.
const struct { const char* name; UINT message; } kBusyKinds[] = {
    {"settext", WM_SETTEXT},         {"gettext", WM_GETTEXT},
    {"gettextlength", WM_GETTEXTLENGTH}, {"lbuttondown", WM_LBUTTONDOWN},
    {"lbuttonup", WM_LBUTTONUP},     {"keydown", WM_KEYDOWN},
    {"keyup", WM_KEYUP},             {"char", WM_CHAR},
    {"setcheck", BM_SETCHECK},       {"getcheck", BM_GETCHECK},
    {"setcursel", LB_SETCURSEL},     {"command", WM_COMMAND},
    {"getcount", LB_GETCOUNT},       {"lbgettext", LB_GETTEXT},
};

// The client thread busy (handling nothing else) for the time set, inside the k-th
// message of the kind since "busy" was given. Once.
void Busy(const CWPSTRUCT& m) {
    Faults& f = F();
    // The order of the tests matters: busySeen goes up only for a message of the armed kind. With
    // K = 3 the first two are counted and let through, and the third goes on to the wait.
    if (!f.busyMessage || m.message != f.busyMessage || ++f.busySeen != f.busyAt) return;
    f.busyMessage = 0;
    const std::string name = [&] {
        for (const auto& kind : kBusyKinds) {
            if (kind.message == m.message) return std::string(kind.name);
        }
        return std::string("?");
    }();
    Log(L"busy " + std::to_wstring(f.busyMs) + L" ms in " + FromUtf8(name) + L" " +
        std::to_wstring(f.busyAt));
    ::ResetEvent(g_unhang);
    // Shares the event and the flag with Hang, in the same order, so "unhang" and "wait-hung" work
    // for busy spells too.
    g_hung = true;
    ::WaitForSingleObject(g_unhang, static_cast<DWORD>(f.busyMs < 0 ? 0 : f.busyMs));
    g_hung = false;
    Log(L"busy over");
}

// The hook runs before the window's own procedure gets the message, so whatever is changed here is
// what the sender's read will find. Busy comes first and does not end the handling: the same
// message can also set off a fault below.
void OnSent(const CWPSTRUCT& m) {
    Faults& f = F();
    Busy(m);
    switch (m.message) {
    case WM_GETTEXTLENGTH:
        if (!IsConversation(m.hwnd)) return;
        // A length request is taken as the start of a read. The message is delivered before the
        // length is answered, and raceFrom is emptied before that, so it arrives once.
        if (!f.raceFrom.empty()) {
            const std::wstring from = f.raceFrom, text = f.raceText;
            f.raceFrom.clear();
            Log(L"race: a message from " + from + L" arrives during a read");
            DeliverInstantMessage(from, text);
        }
        // After the race, so with both armed the message is in before the thread hangs.
        Hang(Point::ConversationRead);
        return;
    case WM_GETTEXT:
        // By now the reader has had the old length; changing the text here makes the copy disagree
        // with it.
        if (f.shift && IsConversation(m.hwnd)) Shift(m.hwnd);
        return;
    case WM_CHAR:
        if (m.hwnd == State().keyword) Hang(Point::KeywordBox);
        return;
    case WM_LBUTTONDOWN:
        // The point is tested first to spare ordinary button-downs the window lookups; Hang tests
        // it again.
        if (f.hangAt == Point::SendClick && IsSendIcon(m.hwnd)) Hang(Point::SendClick);
        return;
    default:
        return;
    }
}

LRESULT CALLBACK SentHook(int code, WPARAM fromThisThread, LPARAM lParam) {
    // For this kind of hook wParam is nonzero when the message comes from the current thread, so
    // the client's own sends are left out.
    if (code == HC_ACTION && !fromThisThread && !g_inHook) {
        g_inHook = true;
        OnSent(*reinterpret_cast<const CWPSTRUCT*>(lParam));
        g_inHook = false;
    }
    // Reached for every call, acted on or not, so that other hooks in the chain get their turn.
    return ::CallNextHookEx(g_hook, code, fromThisThread, lParam);
}

// ---- The vanishing client ----------------------------------------------------------

void Vanish(int comeBackMs) {
    ClientState& s = State();
    // With the frame already gone nothing happens, and no second return is scheduled.
    if (!s.frame) return;
    Log(L"vanished");
    HWND frame = s.frame;
    // The handles are cleared before the window is destroyed, so code that runs during the
    // destruction finds no frame to work on.
    s.frame = s.mdi = s.toolbar = s.innerToolbar = s.combo = s.keyword = nullptr;
    ::DestroyWindow(frame);
    if (comeBackMs < 0) return;
    Later(comeBackMs, [] {
        // The frame may be back before the timer fires, as the reset also creates it; a second one
        // must not be made.
        if (State().frame) return;
        CreateFrame();
        Log(L"came back");
    });
}

// Looks through everything Events() returns, so an event logged before the wait began counts as
// well.
bool AnyEvent(const std::wstring& part) {
    for (const std::wstring& e : Events()) {
        if (e.find(part) != std::wstring::npos) return true;
    }
    return false;
}

Point PointNamed(const std::string& name) {
    if (name == "conversation-read") return Point::ConversationRead;
    if (name == "keyword-box") return Point::KeywordBox;
    if (name == "send-click") return Point::SendClick;
    return Point::None;
}

}  // namespace

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply HangCommand(const Args& args) {
    const Point point = PointNamed(args.size() > 1 ? args[1] : "");
    if (point == Point::None) return Reply{"error hang conversation-read|keyword-box|send-click MS"};
    const int ms = Number(args, 2, 5000);
    RunOnClientThread([&] { F().hangAt = point; F().hangMs = ms; });
    return Reply{"ok"};
}

Reply BusyCommand(const Args& args) {
    UINT message = 0;
    for (const auto& kind : kBusyKinds) {
        if (args.size() > 1 && args[1] == kind.name) message = kind.message;
    }
    // K defaults to 1, the next message of the kind, and the spell to 1500 ms.
    const int at = Number(args, 2, 1), ms = Number(args, 3, 1500);
    if (!message || at < 1) return Reply{"error busy KIND K MS (KIND: settext, gettext, ...)"};
    RunOnClientThread([&] {
        Faults& f = F();
        f.busyMessage = message;
        f.busyAt = at;
        f.busyMs = ms;
        // Counting starts afresh with each "busy", so K means the K-th message from now, whatever
        // an earlier command had counted.
        f.busySeen = 0;
    });
    return Reply{"ok"};
}

// The client thread stops handling messages now, for MS ms (or until "unhang"): a
// client found hung by an operation before it has given it anything.
Reply FreezeCommand(const Args& args) {
    const int ms = Number(args, 1, 8000);
    Later(0, [ms] {
        Log(L"frozen " + std::to_wstring(ms) + L" ms");
        ::ResetEvent(g_unhang);
        g_hung = true;
        ::WaitForSingleObject(g_unhang, static_cast<DWORD>(ms < 0 ? 0 : ms));
        g_hung = false;
        Log(L"freeze over");
    });
    return Reply{"ok"};
}

// Set directly from the channel's side: going through RunOnClientThread would wait for the very
// thread that is hung. A signal with no hang under way has no later effect, as the next hang
// resets the event first.
Reply UnhangCommand(const Args&) {
    ::SetEvent(g_unhang);
    return Reply{"ok"};
}

Reply WaitHungCommand(const Args& args) {
    return Reply{WaitFor(Number(args, 1, 10000), [] { return g_hung.load(); })
                     ? "ok" : "error timed out"};
}

Reply VanishCommand(const Args& args) {
    const int ms = Number(args, 1, 1000);
    RunOnClientThread([ms] { Vanish(ms); });
    return Reply{"ok"};
}

// A name that is not empty is what arms the race; the text may be left out.
Reply RaceImCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error race-im NAME TEXT"};
    const std::wstring from = FromUtf8(args[1]), text = Rest(args, 2);
    RunOnClientThread([&] { F().raceFrom = from; F().raceText = text; });
    return Reply{"ok"};
}

// The sign picks the direction: N above 0 grows the text, below 0 halves it, and 0 disarms the
// fault.
Reply TextShiftsCommand(const Args& args) {
    const int shift = Number(args, 1, 100);
    RunOnClientThread([shift] { F().shift = shift; });
    return Reply{"ok"};
}

Reply WaitEventCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error wait-event TEXT MS"};
    // TEXT may hold spaces and MS comes last, so the joined arguments are cut at the last space:
    // "closed Ann 5000" looks for "closed Ann" and waits up to 5000 ms.
    const std::string joined = ToUtf8(Rest(args, 1));
    const std::wstring part = FromUtf8(joined.substr(0, joined.rfind(' ')));
    return Reply{WaitFor(Number(args, args.size() - 1, 10000), [&] { return AnyEvent(part); })
                     ? "ok" : "error timed out"};
}

}  // namespace

void RegisterFaultFamily() {
    if (!g_unhang) g_unhang = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    g_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, SentHook, nullptr, ::GetCurrentThreadId());
    RegisterReset([] {
        Faults& f = F();
        f.hangAt = Point::None;
        f.busyMessage = 0;
        f.raceFrom.clear();
        f.shift = 0;
        if (!State().frame) {
            CreateFrame();
            Log(L"came back");
        }
    });
    RegisterCommands({
        {"hang", "hang POINT MS             the client thread hangs MS ms at POINT, once:\n"
                 "                          conversation-read, keyword-box or send-click",
         HangCommand},
        {"busy", "busy KIND K MS            the client thread is busy MS ms inside the K-th message\n"
                 "                          of KIND sent to it from now (settext, gettext,\n"
                 "                          gettextlength, lbuttondown, lbuttonup, keydown, keyup,\n"
                 "                          char, setcheck, getcheck, setcursel, command, getcount,\n"
                 "                          lbgettext), once; \"unhang\" ends it early",
         BusyCommand},
        {"freeze", "freeze MS                 the client thread handles nothing from now for MS ms\n"
                   "                          (past 5 s, the system takes it as hung)", FreezeCommand},
        {"unhang", "unhang                    a hang, busy spell or freeze under way ends now", UnhangCommand},
        {"wait-hung", "wait-hung MS              waits until the client thread is hung",
         WaitHungCommand},
        {"vanish", "vanish MS                 the client's frame goes, and comes back after MS (-1: never)",
         VanishCommand},
        {"race-im", "race-im NAME TEXT...      at the next conversation read, a message from NAME arrives",
         RaceImCommand},
        {"text-shifts", "text-shifts N             at the next conversation read the text grows by N\n"
                        "                          characters between its length and its copy (-1: shrinks to half)",
         TextShiftsCommand},
        {"wait-event", "wait-event TEXT... MS     waits until an event holding TEXT is logged",
         WaitEventCommand},
    });
}

}  // namespace hostsim
