// capture.h — reads a window tree of the client's into a capture. Reads only: every
// text and list goes through the host's bounded, guarded reads, and nothing is sent
// that changes a window.
#pragma once
#include "host/host.h"
#include "capture/wintree.h"

namespace quenwick {

struct CaptureOptions {
    bool texts = true;   // false: no control texts and no list items (captions stay)
};

// The window and everything under it, children in the order the system lists them.
// Walks without recursion; a tree past the capture's bounds is cut and the cut noted
// in the window it was cut from.
WindowNode CaptureWindow(HWND window, const CaptureOptions& options = {});

// The visible top-level windows of a window's process, in the system's order, that
// window among them.
std::vector<HWND> ProcessTopWindows(HWND window);

// Whether a window is read as a list: a list-like class ("ListBox", "_AOL_Listbox",
// "_AOL_Tree", ...) that answers the count, or any window whose count is above 0 and
// whose first item's length reads back.
bool ReadsAsList(HWND window, const std::string& className);

}  // namespace quenwick
