// wake.cpp — the client's window events, out of context, as one posted message.
#include "host/wake.h"

#include "host/tree.h"

#include <atomic>
#include <vector>

namespace quenwick {

namespace {

// The wakes of each thread: an out-of-context event is told to the thread that set its
// hook, so the thread's own list is all its callback needs.
thread_local std::vector<ClientWake*> t_wakes;
// 1 on, 0 off, -1 not yet read from the environment.
std::atomic<int> g_wakes{-1};

bool WakesOn() {
    if (g_wakes.load() < 0) {
        char value[8] = {};
        const DWORD length = ::GetEnvironmentVariableA("QUENWICK_WAKE", value, sizeof value);
        int expected = -1;
        g_wakes.compare_exchange_strong(expected, length == 1 && value[0] == '0' ? 0 : 1);
    }
    return g_wakes.load() == 1;
}

}  // namespace

void SetClientWakes(bool on) { g_wakes = on ? 1 : 0; }

ClientWake::ClientWake(HWND target, UINT message) : target_(target), message_(message) {
    if (!WakesOn()) return;
    t_wakes.push_back(this);
    // A window made or destroyed or shown, and a caption or a control's value changed;
    // the moves and the focus, of which the system sends a great many, are not asked for.
    hooks_[0] = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, OnEvent, 0, 0,
                                  WINEVENT_OUTOFCONTEXT);
    hooks_[1] = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent, 0, 0,
                                  WINEVENT_OUTOFCONTEXT);
}

ClientWake::~ClientWake() {
    for (HWINEVENTHOOK hook : hooks_) {
        if (hook) ::UnhookWinEvent(hook);
    }
    if (settle_) ::KillTimer(nullptr, settle_);
    for (auto it = t_wakes.begin(); it != t_wakes.end(); ++it) {
        if (*it == this) {
            t_wakes.erase(it);
            break;
        }
    }
}

void CALLBACK ClientWake::OnEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD thread, DWORD) {
    if (object != OBJID_WINDOW || !window) return;
    for (ClientWake* wake : t_wakes) wake->Tell(window, thread);
}

// How long after the client's last event the wake comes once more. Chosen here: longer
// than the client takes to finish a window it has just made (a caption, a text), short
// beside the tick.
constexpr UINT kSettleMs = 10;

void CALLBACK ClientWake::OnSettled(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    for (ClientWake* wake : t_wakes) {
        if (wake->settle_ != timer) continue;
        wake->settle_ = 0;
        wake->Post();
    }
}

void ClientWake::Post() {
    if (!pending_) pending_ = ::PostMessageW(target_, message_, 0, 0) != FALSE;
}

void ClientWake::Tell(HWND window, DWORD thread) {
    // The thread's own windows are no news of the client's.
    if (thread == ::GetCurrentThreadId()) return;
    if (!::IsWindow(frame_)) {
        frame_ = ClientFrame();
        process_ = 0;
        if (frame_) ::GetWindowThreadProcessId(frame_, &process_);
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // Before the client is there, any window may be its frame coming.
    if (process_ != 0 && process != process_) return;
    Post();
    // Each event puts the wake after the last one off again.
    settle_ = ::SetTimer(nullptr, settle_, kSettleMs, OnSettled);
}

}  // namespace quenwick
