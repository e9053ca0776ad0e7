// waits.cpp — the waits on the client and their one stop test, made of loop.cpp's passes:
// they ask the operation under way (operation.h) whether to go on.
#include "host/loop.h"

#include "host/client.h"
#include "host/operation.h"
#include "host/tree.h"

#include <algorithm>
#include <cmath>

namespace quenwick {

Outcome WindowStop(HWND window) {
    if (Outcome stop = CallerStop(); !stop) return stop;
    if (WindowHung(window)) return Outcome::Not(NotDone::ClientHung);
    return {};
}

Outcome ClientStop(HWND frame) {
    if (Outcome stop = CallerStop(); !stop) return stop;
    if (!frame) return Outcome::Not(NotDone::NoClient);
    if (!WindowExists(frame)) return Outcome::Not(NotDone::ClientGone);
    return WindowStop(frame);
}

namespace {

Outcome Wait(const std::function<bool()>& ready, double bound, const std::wstring& what) {
    const HWND frame = ClientFrame();
    const double start = MonotonicSeconds();
    for (;;) {
        if (ready()) return {};
        if (Outcome stop = ClientStop(frame); !stop) return stop;
        if (bound >= 0 && SecondsSince(start) >= bound) return Outcome::Not(NotDone::Bound, what);
        WaitPass();
    }
}

}  // namespace

Outcome WaitUntil(const std::function<bool()>& ready) { return Wait(ready, -1.0, {}); }

Outcome WaitUntilWithin(const std::function<bool()>& ready, double seconds, const std::wstring& bound) {
    return Wait(ready, seconds < 0 ? 0 : seconds, bound);
}

Outcome Pause(std::int32_t seconds) {
    const double start = RoundHalfEven(ClockSeconds());
    for (;;) {
        double now = ClockSeconds();
        // The clock starts again at 0 at midnight. A reading far below the start is
        // taken as the next day's, so a pause across midnight ends as long after its
        // start as one by day would.
        if (now < start - 43200.0) now += 86400.0;
        if (now - start >= static_cast<double>(seconds)) return {};
        if (Outcome stop = CallerStop(); !stop) return stop;
        Progress(static_cast<std::int64_t>(std::max(0.0, now - start)), seconds,
                 L"pausing " + std::to_wstring(seconds) + L" s");
        WaitPass();
    }
}
}  // namespace quenwick
