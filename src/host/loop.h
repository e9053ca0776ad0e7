// loop.h — the clocks, the yields, the waits and the message loop. Every wait of the
// program makes its passes through WaitPass (WaitUntil, WaitUntilWithin, Pause and what
// is built on them), so none spins a core and timers, clicks and painting go on; tests
// put in their own clock and yield.
#pragma once
#include "base/handles.h"
#include "host/outcome.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quenwick {

// Seconds since midnight with a fraction, 0 up to below 86,400: the clock of Pause.
double ClockSeconds();
// Seconds on a clock that only goes forward (the performance counter): the clock of every
// bound, which a change of the wall clock (the end of summer time, midnight) cannot
// stretch or cut.
double MonotonicSeconds();
// Seconds from `start` (a MonotonicSeconds reading) to now; never below 0.
double SecondsSince(double start);
// How often something is shown as it goes (a caller's progress, a form's caption): the
// first showing at once, then at most `perSecond` a second by the monotonic clock; a
// clock that reads earlier than the last showing counts as time passed.
class Pace {
public:
    explicit Pace(double perSecond) : interval_(1.0 / perSecond) {}
    // Whether a showing may be made now; true counts as the showing.
    bool Due();
    // A showing made now whatever the pace (one that must be seen), counted as one.
    void Shown();
    // The next showing is the first again.
    void Restart() { shown_ = false; }

private:
    double interval_;
    double shownAt_ = 0;
    bool shown_ = false;
};
// The nearest whole number, a half going to the even neighbour (100.5 → 100, 101.5 → 102).
double RoundHalfEven(double value);

// Now, local time, ISO 8601 with the offset from UTC ("2026-12-20T17:40:01+01:00"): the
// time of a saved message and of a watched event.
std::wstring LocalTimeStamp();

// For a thread of the library's own that runs its own loop (the watcher): its yields and
// wait passes are made on its own queue from now on, never through a test's yield, which
// belongs to the test's thread.
void UseOwnQueue();

// One yield: handles every pending message and returns at once, never sleeping. The
// per-item yields of loaders, transforms and form effects are these. The queue is
// looked at no more than once a millisecond; a yield sooner returns at once.
void YieldToMessageLoop();
// A yield that always looks at the queue, however soon after the last: for a loop that
// must see a quit before its next step on the client (a delete's click).
void YieldNow();
// One pass of a wait that is not yet over: sleeps until a message arrives, `handle` (when
// given) is signalled, or 10 ms pass, then yields, so a wait never spins a core. Every wait
// of the program makes its passes here, a send to the client included (with the send's
// handle). With a test's yield in place, the pass is that yield alone, after the pass's
// 10 ms for its handle: a send answered within them makes no yield of the test's.
void WaitPass(HANDLE handle = nullptr);
// A filter run on each message before it is dispatched, by the program's own loop and
// by every yield alike (the responder's IsDialogMessage); true means "handled".
void SetMessageFilter(std::function<bool(MSG&)> filter);
// Handles one message the way the program's loop and every yield do.
void DispatchOneMessage(MSG& message);
// The pass of a wait on this thread's real queue, never a test's yield (which belongs to
// the test's own thread): WaitPass makes it, and so does a thread waiting in line for an
// operation's turn.
void QueueWaitPass(HANDLE handle = nullptr);
// True once a yield on this thread has taken the quit message; it is posted again for
// the thread's own loop, and every wait of the thread gives up so the program can end.
bool QuitRequested();

// The one test of when a wait on the client stops short: the caller's cancel or time
// limit or the program's end (CallerStop), the client frame there was at the start gone
// (or none), the system's own hung test on the client. Done while the wait may go on.
Outcome ClientStop(HWND frame);
// The same test for a wait on one window of the client's rather than on the client (a
// send's own wait): the caller stopping, or the system's hung test on the window's
// thread (the client hung). Whether the window is still there is not asked: a handling
// may destroy its own window and still answer.
Outcome WindowStop(HWND window);

// The one wait on the client: asks, and while the answer is false and ClientStop lets it
// go on, makes a wait pass and asks again. Done once the answer is true; otherwise why
// it stopped. No time-out while the client is there and working.
Outcome WaitUntil(const std::function<bool()>& ready);
// The same with a bound of the operation's own: not done (Bound, with `bound` as what
// passed) once `seconds` have passed by the monotonic clock.
Outcome WaitUntilWithin(const std::function<bool()>& ready, double seconds,
                        const std::wstring& bound);
// Waits whole seconds by the clock, yielding; ends early, not done, when the caller
// cancels, its time limit passes or the program is ending.
Outcome Pause(std::int32_t seconds);

// ---- Tests: the clock and the yield put in, and what they watch ------------------------
// Replaces the clock; an empty function puts the system clock back. A test's clock is
// read as seconds since midnight, and the monotonic clock follows it, across its
// midnight too.
void SetClock(std::function<double()> clock);
// Replaces the yield; an empty function puts the real one back.
void SetYield(std::function<void()> yield);
// How many wait passes have been made since the program started, so a test can tell
// a per-item yield (never a wait pass) from a wait's pass when both run its hook.
std::uint64_t WaitPassCount();
void ClearQuitRequest();  // forgets a quit a test posted (this thread's)

}  // namespace quenwick
