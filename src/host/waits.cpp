// waits.cpp — the waits on the client and their one stop test, made of loop.cpp's passes:
// they ask the operation under way (operation.h) whether to go on.
#include "host/loop.h"

#include "base/unicode.h"
#include "host/client.h"
#include "host/operation.h"
#include "host/trace.h"
#include "host/tree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

Outcome WaitUntraced(const std::function<bool()>& ready, double bound, const std::wstring& what, int& passes) {
    const HWND frame = ClientFrame();
    const double start = MonotonicSeconds();
    for (;; ++passes) {
        if (ready()) return {};
        if (Outcome stop = ClientStop(frame); !stop) return stop;
        if (bound >= 0 && SecondsSince(start) >= bound) return Outcome::Not(NotDone::Bound, what);
        WaitPass();
    }
}

// A wait on the client, traced when the trace is on: its bound, its passes, how it ended.
Outcome Wait(const std::function<bool()>& ready, double bound, const std::wstring& what) {
    int passes = 0;
    if (!Tracing()) return WaitUntraced(ready, bound, what, passes);
    const double start = MonotonicSeconds();
    const Outcome ended = WaitUntraced(ready, bound, what, passes);
    char line[96];
    std::snprintf(line, sizeof line, "wait %s: %d passes, %.1f ms, ", bound >= 0 ? "within a bound" : "on the client",
                  passes, (MonotonicSeconds() - start) * 1000);
    Trace(line + (bound >= 0 ? "(" + ToUtf8(what) + ") " : std::string()) +
          (ended.Done() ? std::string("it came") : "not done: " + ToUtf8(ended.Sentence())));
    return ended;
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
