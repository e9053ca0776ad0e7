// windows.cpp — a form kept on top, let go of it, and dragged by the mouse.
#include "forms/forms.h"

namespace quenwick {

void StayOnTop(HWND form) {
    if (form) ::SetWindowPos(form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void NotOnTop(HWND form) {
    if (form) ::SetWindowPos(form, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void DragForm(HWND form) {
    ::ReleaseCapture();
    if (form) ::SendMessageA(form, WM_SYSCOMMAND, 0xF012, 0);
}

}  // namespace quenwick
