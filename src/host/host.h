// host.h — the client's windows as the program sees them, and the small operations
// out of which every client-driving operation is built.
//
// Windows are plain handles found afresh on every call; nullptr means "none" and an
// operation handed nullptr does nothing. Texts are UTF-16 inside and are converted to
// and from the system's ANSI code page at every system call.
#pragma once
#include "host/handles.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quenwick {

// ---- Texts ---------------------------------------------------------------------
std::string ToAnsi(const std::wstring& text);                 // to the ANSI code page
std::wstring FromAnsi(const char* bytes, std::size_t count);  // from it; NULs kept
std::wstring FromAnsi(const std::string& bytes);

// ---- The window tree -------------------------------------------------------------
// The next direct child of a class (and whole caption, when given) after `after`, or
// the first when `after` is nullptr; nullptr when there is none or `parent` is none.
HWND FindChild(HWND parent, const char* className, HWND after = nullptr,
               const wchar_t* caption = nullptr);
// The n-th child of a class, counted from 1: n look-ups in a row, each after the
// previous result, so a window with fewer than n such children runs through them,
// then none, then them again.
HWND NthChild(HWND parent, const char* className, int n);
// A top-level window of a class (and caption, when given).
HWND FindTopWindow(const char* className, const wchar_t* caption = nullptr);
HWND ClientFrame();      // the client's top-level "AOL Frame25"
HWND ClientMdi();        // its "MDIClient"
HWND KeywordBox();       // frame > "AOL Toolbar" > "_AOL_Toolbar" > "_AOL_Combobox" > "Edit"

// ---- Window primitives -----------------------------------------------------------
std::wstring WindowCaption(HWND window);     // the caption the system keeps for a window
std::wstring ControlText(HWND window);       // the control's own text (WM_GETTEXT)
std::wstring FirstListItemText(HWND listBox);  // item 0 of a standard list box; "" when empty
void SetControlText(HWND window, const std::wstring& text);  // WM_SETTEXT
void ClickControl(HWND window);              // left button down, then up
void PressSpace(HWND window);                // space key down, then up
void CloseWindow(HWND window);               // posts WM_CLOSE; returns at once
                                             // (call it as quenwick::CloseWindow: user32 has one too)
void HideWindow(HWND window);
void UnhideWindow(HWND window);
void StayOnTop(HWND form);                   // topmost, neither moved nor resized
void NotOnTop(HWND form);
void DragForm(HWND form);                    // lets the form follow the mouse until release
void PressAltSS();                           // types Alt, then S, then S into the focus
void Pause(std::int32_t seconds);            // waits whole seconds by the clock, yielding
void OpenKeyword(const std::wstring& text);  // types into the keyword box and submits it

// ---- The clock and the message loop ----------------------------------------------
// Seconds since midnight with a fraction, 0 up to below 86,400.
double ClockSeconds();
// Replaces the clock (tests); an empty function puts the system clock back.
void SetClock(std::function<double()> clock);

// One yield: handles every pending message, and when none was pending sleeps until
// one arrives or 10 ms pass, so a wait made of yields never spins a core.
void YieldToMessageLoop();
// Replaces the yield (tests); an empty function puts the real one back.
void SetYield(std::function<void()> yield);
// A filter run on each message before it is dispatched, by the program's own loop and
// by every yield alike (the responder's IsDialogMessage); true means "handled".
void SetMessageFilter(std::function<bool(MSG&)> filter);
// Handles one message the way the program's loop and every yield do.
void DispatchOneMessage(MSG& message);
// True once a yield has taken the program's quit message; it is posted again for the
// program's own loop, and every wait gives up so the program can end.
bool QuitRequested();
void ClearQuitRequest();  // tests

// Yields, then asks; again and again until the answer is true (gives true) or the
// program is quitting (gives false). No time-out: the waits of the client have none.
bool WaitUntil(const std::function<bool()>& ready);

}  // namespace quenwick
