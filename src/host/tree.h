// tree.h — the window tree: windows are plain handles found afresh on every call, and
// nullptr means "none" (a look-up under none finds none).
#pragma once
#include "base/handles.h"
#include "base/tree.h"  // NthChildOrNone

#include <functional>
#include <string>
#include <vector>

namespace quenwick {

// The next direct child of a class (and whole caption, when given) after `after`, or
// the first when `after` is nullptr; nullptr when there is none or `parent` is none.
HWND FindChild(HWND parent, const char* className, HWND after = nullptr,
               const wchar_t* caption = nullptr);
// The n-th child of a class, counted from 1: n look-ups in a row, each after the
// previous result, so a window with fewer than n such children runs through them,
// then none, then them again. Kept for what reads a control: nothing the program
// presses, clicks or types into is found with it (a window being built would pass).
HWND NthChild(HWND parent, const char* className, int n);
// NthChildOrNone, the same count without wrapping, is in base/tree.h (shared with the
// simulated client).
// The next top-level window of a class (and caption, when given) after `after`.
HWND FindTopWindow(const char* className, const wchar_t* caption = nullptr,
                   HWND after = nullptr);
// True while the window is there (a window of the client's can go at any moment).
bool WindowExists(HWND window);

HWND ClientFrame();      // the client's top-level "AOL Frame25"
HWND ClientMdi();        // its "MDIClient"
HWND KeywordBox();       // frame > "AOL Toolbar" > "_AOL_Toolbar" > "_AOL_Combobox" > "Edit"
// The n-th "_AOL_Icon" of the client's toolbar (frame > "AOL Toolbar" > "_AOL_Toolbar"),
// counted without wrapping: nullptr while the toolbar has fewer than n.
HWND ToolbarIcon(int n);
// The first "AOL Child" of an MDI client, in the client's child order, that passes the
// test; nullptr when none does (or `mdi` is none).
HWND FirstMdiChild(HWND mdi, const std::function<bool(HWND)>& passes);
// Every "AOL Child" of an MDI client, in the client's child order.
std::vector<HWND> MdiChildren(HWND mdi);
// The client's box: its top-level "#32770" captioned "America Online".
HWND ClientBox();

}  // namespace quenwick
