// controls.h — input to windows. Each gives whether the window took it: a sent input once
// the client has handled every message of it (client.h), a posted one once the post was
// made. Not done for a window that is not there, and once the caller has stopped; an
// operation acts no further once one of its inputs was not taken.
#pragma once
#include "base/handles.h"
#include "host/outcome.h"

#include <string>

namespace quenwick {

// How an input reaches the window, as each operation's description says: sent (the call
// returns once the window has handled it) or posted (queued; it returns at once, and the
// client handles it in its own time).
enum class Delivery { Sent, Posted };

Outcome SetControlText(HWND window, const std::wstring& text);  // sets its text (WM_SETTEXT)
Outcome ClickControl(HWND window);           // left button down, then up (sent)
Outcome PressSpace(HWND window);             // space key down, then up (sent)
// A left click, or a key's down and up, as the operation's own form has it.
Outcome Click(HWND window, Delivery delivery);
Outcome Key(HWND window, WORD key, Delivery delivery);
Outcome PostDoubleClick(HWND window);        // a left double-click (posted)
// One message posted, wParam as given and lParam 0, for an operation that posts
// its input in steps (a button down, a yield, then up).
Outcome PostInput(HWND window, UINT message, WPARAM wParam = 0);
Outcome CloseWindow(HWND window);            // posts WM_CLOSE; returns at once
                                             // (call it as quenwick::CloseWindow: user32 has one too)
Outcome HideWindow(HWND window);             // hides it (SW_HIDE)
Outcome UnhideWindow(HWND window);           // shows it again (SW_SHOW)
void PressAltSS();                           // types Alt, then S, then S into the focus
// Types the text into the client's keyword box and submits it (the text set, a space,
// Return, each sent): not done without the client, or at the first of them not taken (a
// link half typed opens nothing, and waiting for its window would be waiting for nothing).
Outcome OpenKeyword(const std::wstring& text);

}  // namespace quenwick
