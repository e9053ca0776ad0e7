// tree.h — the window tree: windows are plain handles found afresh on every call, and
// nullptr means "none" (a look-up under none finds none).
#pragma once
#include "base/handles.h"
#include "base/nth_child.h"  // NthChildOrNone

#include <functional>
#include <string>
#include <vector>

namespace quenwick {

// The most characters ever read for one text of another program's window (a caption, a
// control's text, a list item): a longer text is read this far, so a hostile client
// cannot push us into exhausting memory. The program's own windows are read whole.
constexpr long kMaxClientText = 1 << 20;
// True for a window of this process (the program's own controls and forms).
bool IsOwnWindow(HWND window);
// The most characters read for one text of the window: kMaxClientText for another
// program's, for the program's own as many as one allocation can hold (what it saves or
// copies of them is never cut).
long TextCap(HWND window);
// The caption the system keeps for a window, "" for none: how the look-ups read
// captions (client.h's WindowCaption is the operation that gives it).
std::wstring CaptionOf(HWND window);
// The window's class name, "" for none.
std::wstring ClassOf(HWND window);

// The next direct child of a class (and whole caption, when given) after `after`, or
// the first when `after` is nullptr; nullptr when there is none or `parent` is none.
HWND FindChild(HWND parent, const char* className, HWND after = nullptr,
               const wchar_t* caption = nullptr);
// The n-th child of a class, counted from 1: n look-ups in a row, each after the
// previous result, so a window with fewer than n such children runs through them,
// then none, then them again. The library finds nothing with it: a window still being
// built would pass for a whole one, so whatever it reads, presses, clicks or types into
// is found with NthChildOrNone. Tests use it to show the wrap.
HWND NthChild(HWND parent, const char* className, int n);
// NthChildOrNone, the same count without wrapping, is in base/nth_child.h (shared with the
// simulated client).
// The next top-level window of a class (and caption, when given) after `after`.
HWND FindTopWindow(const char* className, const wchar_t* caption = nullptr,
                   HWND after = nullptr);
// Every top-level window of a class (and caption, when given), in the system's order.
std::vector<HWND> TopWindows(const char* className, const wchar_t* caption = nullptr);
// The first of them not among `before` (taken before the client was asked to open one):
// a window open before, the user's own or one an earlier call left, is never taken for
// the one an operation's step opened.
HWND NewTopWindow(const char* className, const wchar_t* caption, const std::vector<HWND>& before);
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
// Every "AOL Child" of an MDI client that passes the test, in child order.
std::vector<HWND> MdiChildrenWhere(HWND mdi, const std::function<bool(HWND)>& passes);
// The first "AOL Child" that passes the test and is not among `before` (taken with
// MdiChildrenWhere before the client was asked to open it): a window already open, the
// user's own or one an earlier call left, is never the one an operation opened.
HWND NewMdiChild(HWND mdi, const std::function<bool(HWND)>& passes,
                 const std::vector<HWND>& before);

// How a caption is compared. The system's own look-up ignores case; some of the
// client's windows are told apart only by the case of a caption ("Send Now").
enum class CaptionCase { Blind, Exact };
// True when the window's caption is the text, compared as `match` says (case-blind as the
// system's look-up compares).
bool HasCaption(HWND window, const wchar_t* caption, CaptionCase match);
// The first direct child of a class with the caption, compared as `match` says.
HWND ChildCaptioned(HWND parent, const char* className, const wchar_t* caption,
                    CaptionCase match);
// The first "AOL Child" of an MDI client with the caption.
HWND MdiChildCaptioned(HWND mdi, const wchar_t* caption, CaptionCase match);
// The client's box: its top-level "#32770" captioned "America Online".
HWND ClientBox();

}  // namespace quenwick
