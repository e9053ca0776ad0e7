// wake.cpp — the client's window events, out of context, as one posted message.
#include "host/wake.h"

#include "host/tree.h"

#include <vector>

namespace quenwick {

namespace {

// The wakes of each thread: an out-of-context event is told to the thread that set its
// hook, so the thread's own list is all its callback needs.
thread_local std::vector<ClientWake*> t_wakes;

}  // namespace

ClientWake::ClientWake(HWND target, UINT message) : target_(target), message_(message) {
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

void ClientWake::Tell(HWND window, DWORD thread) {
    // The thread's own windows are no news of the client's.
    if (pending_ || thread == ::GetCurrentThreadId()) return;
    if (!::IsWindow(frame_)) {
        frame_ = ClientFrame();
        process_ = 0;
        if (frame_) ::GetWindowThreadProcessId(frame_, &process_);
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    // Before the client is there, any window may be its frame coming.
    if (process_ != 0 && process != process_) return;
    pending_ = ::PostMessageW(target_, message_, 0, 0) != FALSE;
}

}  // namespace quenwick
