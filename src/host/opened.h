// opened.h — the windows and boxes an operation's own steps open, closed again when the
// operation ends not done. Clean-up is not a forward step: it is made after a cancel or
// a time limit too. It is posted, never sent, so it never waits on the client: a client
// hung now closes the window once it answers again; a window gone needs nothing.
#pragma once
#include "base/handles.h"
#include "host/presses.h"

#include <functional>
#include <string>
#include <vector>

namespace quenwick {

// Posts WM_CLOSE to a window an operation opened, after a cancel or a limit too; nothing
// for a window that has gone.
void CloseOwnWindow(HWND window);
// Dismisses a box that came for an operation's step, with its button's space key
// posted, after a cancel or a limit too; nothing for a box gone.
void DismissOwnBox(const BoxButton& box);
// The same for a box that came since `before` (the boxes open before the step) with a
// button of that label: one the client is still making is given kBoxButtonBoundSeconds
// for its button to come; nothing when none came.
void DismissBoxThatCame(const wchar_t* label, const std::vector<HWND>& before);
// A clean-up's wait: passes of the one wait until `ready`, the bound passes, the client
// hangs or the program ends; the caller's cancel and time limit do not end it (they have
// ended the operation's forward steps already). True once `ready` held.
bool WaitToCleanUp(const std::function<bool()>& ready, double seconds);

// How long a window that came is given to be whole (its controls made). Chosen here: a
// client builds a window in well under a second; ten seconds is far past a working
// client.
constexpr double kWholeBoundSeconds = 10.0;

// A window one of the operation's own steps opens: it knows the windows there were before
// that step (the user's own, one an earlier call left), takes only a window that came
// after it, and closes that window when it goes out of scope unless told to keep it, so
// every way out of an operation that is not done closes what it opened. Made before the
// step; found during the wait.
class OpenedWindow {
public:
    using Test = std::function<bool(HWND)>;
    using Closer = std::function<void(HWND)>;
    // An "AOL Child" of `mdi` that passes `is`; closed with `close` (a posted WM_CLOSE by
    // default; a mail being written is thrown away with the client's question answered).
    OpenedWindow(HWND mdi, Test is, Closer close = CloseOwnWindow);
    // A top-level window of a class and caption (any caption for nullptr).
    OpenedWindow(const char* className, const wchar_t* caption, Closer close = CloseOwnWindow);
    ~OpenedWindow();
    OpenedWindow(const OpenedWindow&) = delete;
    OpenedWindow& operator=(const OpenedWindow&) = delete;

    // Looks for the new window (kept from the first time it is seen, however whole) and
    // gives it once it also passes `ready`; nullptr until then.
    HWND Find(const Test& ready = {});
    // The one wait until Find(ready) gives the window. A client that is slow to open it
    // is waited for; a window that came but is still not whole kWholeBoundSeconds after
    // it came ends the wait not done (Bound): the client answers, but that window is not
    // going to be whole.
    Outcome WaitWhole(const Test& ready, const std::wstring& what);
    HWND Window() const { return window_; }
    // The operation is done with it: it stays as the steps left it.
    void Keep() { kept_ = true; }
    // Closes it now, as the operation's own last step (then never again).
    void Close();

private:
    HWND mdi_ = nullptr;
    Test is_;
    const char* className_ = nullptr;
    std::wstring caption_;
    bool anyCaption_ = true;
    std::vector<HWND> before_;
    Closer close_;
    HWND window_ = nullptr;
    bool kept_ = false;
};

}  // namespace quenwick
