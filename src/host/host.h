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
#include <vector>

namespace quenwick {

// ---- Texts ---------------------------------------------------------------------
std::string ToAnsi(const std::wstring& text);                 // to the ANSI code page
std::wstring FromAnsi(const char* bytes, std::size_t count);  // from it; NULs kept
std::wstring FromAnsi(const std::string& bytes);
// True when the text comes back unchanged from the ANSI code page: no character of it is
// missing there (ToAnsi maps none to a look-alike; they become "?").
bool SurvivesAnsi(const std::wstring& text);
std::string ToUtf8(const std::wstring& text);                // what files and pipes carry

// ---- The window tree -------------------------------------------------------------
// The next direct child of a class (and whole caption, when given) after `after`, or
// the first when `after` is nullptr; nullptr when there is none or `parent` is none.
HWND FindChild(HWND parent, const char* className, HWND after = nullptr,
               const wchar_t* caption = nullptr);
// The n-th child of a class, counted from 1: n look-ups in a row, each after the
// previous result, so a window with fewer than n such children runs through them,
// then none, then them again. Kept for what reads a control: nothing the program
// presses, clicks or types into is found with it (a window being built would pass).
HWND NthChild(HWND parent, const char* className, int n);
// The n-th child of a class counted without wrapping: nullptr when there are fewer than
// n (or n is below 1), so a window still being built never passes for a full one.
HWND NthChildOrNone(HWND parent, const char* className, int n);
// A top-level window of a class (and caption, when given).
HWND FindTopWindow(const char* className, const wchar_t* caption = nullptr);
HWND ClientFrame();      // the client's top-level "AOL Frame25"
HWND ClientMdi();        // its "MDIClient"
HWND KeywordBox();       // frame > "AOL Toolbar" > "_AOL_Toolbar" > "_AOL_Combobox" > "Edit"

// The n-th "_AOL_Icon" of the client's toolbar (frame > "AOL Toolbar" > "_AOL_Toolbar"),
// counted without wrapping: nullptr while the toolbar has fewer than n.
HWND ToolbarIcon(int n);

// ---- Talking to the client ---------------------------------------------------------
// The longest a send waits for the client to handle a message. A hung client (or one
// that takes longer) is given up on, so our own window never freezes with it.
constexpr unsigned kClientSendTimeoutMs = 1000;
// Sends a message with that bounded wait (SendMessageTimeout, SMTO_ABORTIFHUNG). A send
// that gives up, or a window that is not there, counts as no answer: the result is 0 and
// *answered (when given) false.
LRESULT SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool* answered = nullptr);
LRESULT SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* answered = nullptr);
// The most characters ever read for one text of another program's window (a caption, a
// control's text, a list item): a longer text is read this far, so a hostile client
// cannot push us into exhausting memory. The program's own windows are read whole.
constexpr long kMaxClientText = 1 << 20;
// True for a window of this process (the program's own controls and forms).
bool IsOwnWindow(HWND window);

// ---- A hung client --------------------------------------------------------------------
// Once a send to a window of another thread times out, that thread is taken as hung:
// every later send to it gives up at once (no answer) until it answers a probe, a send
// of WM_NULL bounded by kHungProbeTimeoutMs, tried at most every kHungProbeInterval
// seconds by the clock. So a hung client costs our window one time-out, not one a send.
constexpr double kHungProbeInterval = 0.3;
constexpr unsigned kHungProbeTimeoutMs = 50;
// True while the client is taken as hung (and the probe, when due, gets no answer).
bool ClientHung();

// ---- Guarded list reads ------------------------------------------------------------
// Every read of a list of the client's goes through these: no answer (LB_ERR, a hung or
// vanished list, a length that changes between two calls) can make a read go past its
// buffer.
int ListCount(HWND list);                         // LB_GETCOUNT; 0 for none or LB_ERR
std::wstring ListItemText(HWND list, int index);  // the item's text; "" when there is none
LRESULT ListItemData(HWND list, int index);       // LB_GETITEMDATA; LB_ERR when none

// ---- The client's memory -------------------------------------------------------------
// The process that made a window of the client's, opened for reading only
// (PROCESS_VM_READ and no other right, so it opens wherever reading is allowed) for
// the length of one operation; the handle is closed by its owner on every path.
class ClientMemory {
public:
    explicit ClientMemory(HWND window);
    explicit operator bool() const { return static_cast<bool>(process_); }
    // Exactly `size` bytes from the client's address into `buffer`, or all zero bytes:
    // a read that fails, or copies only part, counts as nothing read.
    void Read(std::uint64_t address, void* buffer, std::size_t size) const;
private:
    UniqueHandle process_;
};

// ---- Window primitives -----------------------------------------------------------
// The caption the system keeps for a window, read without sending the window a message
// (so a hung client cannot hold us) and without passing through the code page.
std::wstring WindowCaption(HWND window);
std::wstring ControlText(HWND window);       // the control's own text (WM_GETTEXT)
// ControlText that tells, in *answered, whether the control answered (a hung or vanished
// window), which the empty text alone cannot tell from an empty control.
std::wstring ReadControlText(HWND window, bool* answered);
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
// Seconds from `start` (a clock reading) to now, across midnight too.
double SecondsSince(double start);

// The screen's width and height in twips, as the toolkit gives them.
int ScreenWidthTwips();
int ScreenHeightTwips();

// One yield: handles every pending message and returns at once, never sleeping. The
// per-item yields of loaders, transforms and form effects are these. The queue is
// looked at no more than once a millisecond; a yield sooner returns at once.
void YieldToMessageLoop();
// A yield that always looks at the queue, however soon after the last: for a loop that
// must see a quit before its next step on the client (a delete's click).
void YieldNow();
// One pass of a wait that is not yet over: sleeps until a message arrives or 10 ms
// pass, then yields, so a wait never spins a core. With a test's yield in place, the
// pass is that yield alone.
void WaitPass();
// Replaces the yield (tests); an empty function puts the real one back.
void SetYield(std::function<void()> yield);
// How many wait passes have been made since the program started, so a test can tell
// a per-item yield (never a wait pass) from a wait's pass when both run its hook.
std::uint64_t WaitPassCount();
// A filter run on each message before it is dispatched, by the program's own loop and
// by every yield alike (the responder's IsDialogMessage); true means "handled".
void SetMessageFilter(std::function<bool(MSG&)> filter);
// Handles one message the way the program's loop and every yield do.
void DispatchOneMessage(MSG& message);
// True once a yield has taken the program's quit message; it is posted again for the
// program's own loop, and every wait gives up so the program can end.
bool QuitRequested();
void ClearQuitRequest();  // tests

// The one wait on the client: asks, and while the answer is false makes a wait pass
// and asks again. Gives true once the answer is true; false when the program is
// quitting, or when the client frame there was at the start is gone (or there was
// none), so a client that goes away never leaves a wait behind; false too while the
// client is taken as hung. No time-out while the client is there.
bool WaitUntil(const std::function<bool()>& ready);
// The same with a bound: also gives false once `seconds` have passed by the clock.
bool WaitUntilWithin(const std::function<bool()>& ready, double seconds);

// ---- The client's toolbar popups -------------------------------------------------
// How long a popup is waited for, and then waited on to close, in seconds.
constexpr double kPopupBoundSeconds = 3.0;
// Waits (within the bound) for the toolbar's n-th icon, presses it (posted), waits for
// the client's popup menu ("#32768",
// visible), posts it the keys (each a key-down and key-up), and waits for it to close.
// Meanwhile the cursor is held in the screen's bottom-right corner, away from the popup;
// it is put back on every path, once the popup has closed. Gives false when no popup
// showed within the bound.
bool ChooseToolbarPopup(int icon, const std::vector<WORD>& keys,
                        double boundSeconds = kPopupBoundSeconds);

// ---- The client's menu bar and toolbar popups -------------------------------------------
// Sends the frame the command of the item at those positions of its menu bar (each from
// 0); a position that holds no command sends whatever identifier the system gives.
void RunMenuItem(std::int32_t menuPosition, std::int32_t itemPosition);
// Runs the first item, menu by menu and item by item, whose text (with its "&" marks and
// shortcut text) holds the text, in any case; nothing when none does.
void RunMenuItemByText(const std::wstring& text);
// The entries of the toolbar's third icon's popup that these keys reach; each returns
// within the popup bound when no popup shows, the cursor back where it was.
void ToolbarPopupDown5();    // down five times, Return
void ToolbarPopupDown4();    // down four times, Return
void ToolbarPopupUpRight();  // up, right, Return
void ToolbarPopupDown2();    // down twice, Return

// ---- Form effects ------------------------------------------------------------------------
// Effects on one of the program's own top-level windows (a window of another process is
// left alone). The form's place and size are worked in twips, as the toolkit holds them,
// and rounded to the nearest pixel only when they are applied to the window.
struct FormTwips {
    double top = 0, left = 0, width = 0, height = 0;
};
// The form's Top, Left, Width and Height in twips: those last given by PlaceForm while
// the window is still where they put it, else its own place and size in pixels.
FormTwips FormPlacement(HWND form);
void PlaceForm(HWND form, const FormTwips& place);  // moves and sizes, keeping the twips
void SlideFormDown(HWND form);   // 300 twips a step until Top is past 7,200
void SlideFormUp(HWND form);     // until Top is above minus its Height
void SlideFormLeft(HWND form);   // until Left is left of minus its Width
void SlideFormRight(HWND form);  // until Left is past the screen's width
// Shrinks the form 10 twips a step to the middle of the screen, height then width, and
// unloads it (the window is destroyed).
void ImplodeForm(HWND form);

}  // namespace quenwick
