// nth_child.cpp — the n-th child, one look-up after another, never starting again.
#include "base/nth_child.h"

namespace quenwick {

HWND NthChildOrNone(HWND parent, const char* className, int n) {
    if (!parent) return nullptr;  // a search under "no window" must not search the desktop
    HWND child = nullptr;
    for (int i = 0; i < n; ++i) {
        child = ::FindWindowExA(parent, child, className, nullptr);
        if (!child) return nullptr;
    }
    return child;
}

}  // namespace quenwick
