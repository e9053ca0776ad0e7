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

// Under Wine each thread with windows reads its own pointer events, and a thread that
// reads late can report an old place after the move: a window of the simulated client
// mapped under the pointer just before has its "pointer entered" come in after a test's
// SetCursorPos, and the cursor reads at the old place again. A place counts as taken
// once the cursor has read there for 300 ms in a row (past 100 ms Wine asks the screen
// itself); a place taken back is put again, up to ten times.
inline bool PlaceCursor(long x, long y) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        ::SetCursorPos(static_cast<int>(x), static_cast<int>(y));
        if (!CursorAt(x, y)) continue;
        bool held = true;
        for (int i = 0; i < 30 && held; ++i) {
            ::Sleep(10);
            POINT p{};
            held = ::GetCursorPos(&p) && p.x == x && p.y == y;
        }
        if (held) return true;
    }
    return false;
}

}  // namespace testing_cursor
