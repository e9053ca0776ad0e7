// cursor.h — the mouse cursor in tests. Under Wine a cursor move reaches the screen a
// moment after SetCursorPos returns, and until then GetCursorPos may still give the old
// place: a test waits (within a bound) for the cursor to be where it was put, before a
// call and after it.
#pragma once
#include <windows.h>

namespace testing_cursor {

inline bool CursorAt(long x, long y) {
    for (int i = 0; i < 300; ++i) {
        POINT p{};
        ::GetCursorPos(&p);
        if (p.x == x && p.y == y) return true;
        ::Sleep(10);
    }
    return false;
}

inline bool PlaceCursor(long x, long y) {
    ::SetCursorPos(static_cast<int>(x), static_cast<int>(y));
    return CursorAt(x, y);
}

}  // namespace testing_cursor
