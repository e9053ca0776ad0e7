// window_object.h — the object a window of the program's own stands for: handed over as
// the window's creation parameter, attached at its first message (WM_NCCREATE), read
// back at every later one, and let go at its last (WM_NCDESTROY).
#pragma once
#include "base/handles.h"

namespace quenwick {

// For a window procedure: the window's object, nullptr before it is attached (the
// messages before WM_NCCREATE) and after it is let go.
template <class T>
T* WindowObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams stands in the same place in CREATESTRUCTA and CREATESTRUCTW.
        auto* object = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        return object;
    }
    T* object = reinterpret_cast<T*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY) ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return object;
}

}  // namespace quenwick
