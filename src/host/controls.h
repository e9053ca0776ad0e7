// controls.h — input to windows: each does nothing when handed no window. Sends are
// waited for as client.h says; a posted message returns at once, whatever the window does.
#pragma once
#include "base/handles.h"

#include <string>

namespace quenwick {

// The sent inputs say whether the client took them (client.h): false for no window, and
// for a client gone or hung before it had handled every message of the input. An
// operation acts no further once one of its inputs was not taken.
bool SetControlText(HWND window, const std::wstring& text);  // sets its text (WM_SETTEXT)
bool ClickControl(HWND window);              // left button down, then up (sent)
bool PressSpace(HWND window);                // space key down, then up (sent)
void PostClick(HWND window);                 // left button down, then up (posted)
void PostKey(HWND window, WORD key);         // the key down, then up (posted)
void PostDoubleClick(HWND window);           // a left double-click (posted)
void CloseWindow(HWND window);               // posts WM_CLOSE; returns at once
                                             // (call it as quenwick::CloseWindow: user32 has one too)
void HideWindow(HWND window);                // hides it (SW_HIDE)
void UnhideWindow(HWND window);              // shows it again (SW_SHOW)
void PressAltSS();                           // types Alt, then S, then S into the focus
void OpenKeyword(const std::wstring& text);  // types into the keyword box and submits it
// OpenKeyword that tells whether the client answered every step (the text set, a space,
// Return): a link half typed into a hung client opens nothing, and waiting for its
// window would be waiting for nothing.
bool TypeKeyword(const std::wstring& text);

}  // namespace quenwick
