// wake.h — woken when the client makes or changes a window: the system's window events
// (SetWinEventHook, out of context) from the client's process, told to one window of
// ours as one posted message however many events came before it was taken, and once more
// a moment after the last of them (what the client does right after making a window,
// its caption and its text, may come with no event of its own). A wake is a hint to look
// now; what is there is always read afresh, and a tick stays the floor (the system may
// send few events: Wine sends a window's creation, Windows more).
#pragma once
#include "base/handles.h"

namespace quenwick {

// Whether wakes are made at all: on, unless the environment's QUENWICK_WAKE is "0" when
// the first wake is made. Off, a ClientWake hooks nothing and the tick alone looks (the
// bench measures the two side by side).
void SetClientWakes(bool on);

class ClientWake {
public:
    // Posts `message` to `target`, a window of the calling thread's, on the client's
    // window events. The hook is the calling thread's: it is told through that
    // thread's messages, so the thread must handle them.
    ClientWake(HWND target, UINT message);
    ~ClientWake();
    ClientWake(const ClientWake&) = delete;
    ClientWake& operator=(const ClientWake&) = delete;
    // The target took the message: the next event posts again.
    void Taken() { pending_ = false; }
    // Whether the system took the hooks.
    explicit operator bool() const { return hooks_[0] != nullptr; }

private:
    static void CALLBACK OnSettled(HWND, UINT, UINT_PTR timer, DWORD);
    void Post();
    static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                 DWORD thread, DWORD time);
    void Tell(HWND window, DWORD thread);
    HWND target_;
    UINT message_;
    bool pending_ = false;
    HWND frame_ = nullptr;     // the client's frame last seen, and its process
    DWORD process_ = 0;
    HWINEVENTHOOK hooks_[2] = {};
    UINT_PTR settle_ = 0;      // the thread timer of the wake after the last event
};

}  // namespace quenwick
