// window_object.h — the windows of the program's own: their classes registered one way,
// and the object each window stands for, handed over as the window's creation
// parameter, attached at its first message (WM_NCCREATE), read back at every later one,
// and let go at its last (WM_NCDESTROY).
#pragma once
#include "base/handles.h"

#include <type_traits>

namespace quenwick {

// What a window class of the program's own has beyond the system's defaults: the arrow
// cursor always, and a background brush and icons when given.
struct WindowClass {
    WNDPROC procedure;
    HINSTANCE instance;
    HBRUSH background = nullptr;  // none: the window paints all of itself
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
};

// Registers the class under `name`: a char name for windows whose procedure takes ANSI
// texts, a wchar_t name for Unicode ones. A second registration of a class fails
// harmlessly, the first one standing.
template <class Char>
void RegisterWindowClass(const Char* name, const WindowClass& kind) {
    using Class = std::conditional_t<std::is_same_v<Char, char>, WNDCLASSEXA, WNDCLASSEXW>;
    Class wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = kind.procedure;
    wc.hInstance = kind.instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = kind.background;
    wc.hIcon = kind.icon;
    wc.hIconSm = kind.smallIcon;
    wc.lpszClassName = name;
    if constexpr (std::is_same_v<Char, char>) {
        ::RegisterClassExA(&wc);
    } else {
        ::RegisterClassExW(&wc);
    }
}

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
