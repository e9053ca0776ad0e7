// lookups.h — a script's look-ups over the client's windows: any window found by its
// class, its caption and its place among its siblings, a window's children listed, and a
// wait for a window to come.
#pragma once
#include "base/handles.h"
#include "host/outcome.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quenwick {

// A caption is matched exactly, "" matches any, and one beginning with "*" matches any
// caption that holds the rest ("*Lobby"); a class as the system's look-up matches it
// (case ignored), "" for any. None is held between calls.

// The client's top-level windows (its frame, its boxes, its modal windows), in the
// system's order, newest first; with the client in this process (the simulated one on a
// thread of a test's), those of its frame's thread alone. None without the client.
std::vector<HWND> ClientTopWindows();
// Those, then the MDI children of its frame: every window of the client's a script or a
// watch looks for by itself.
std::vector<HWND> ClientWindows();

// One window as a script sees it.
struct ChildWindow {
    HWND window = nullptr;
    std::wstring className;
    std::wstring caption;
    bool visible = false;
};
// The first window of the class with the caption after `after` (0: the first) among the direct children of `parent`, or with `parent` 0 among the client's top-level windows (its frame and its boxes); 0 when there is none.
Result<HWND> FindClientWindow(HWND parent, const std::wstring& className, const std::wstring& caption, HWND after);
// Every direct child of the window, in child order: its handle, class, caption and whether it is visible.
Result<std::vector<ChildWindow>> ClientWindowChildren(HWND window);
// Waits, yielding, until a window of the class with the caption is one of the client's top-level windows or MDI children, and gives it; not done (a bound) when none came within `seconds` (or the caller's time limit, whichever ends first).
Result<HWND> WaitForClientWindow(const std::wstring& className, const std::wstring& caption, std::int32_t seconds);

}  // namespace quenwick
