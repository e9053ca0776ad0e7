// operation.h — the operation under way in the process, as its callers see it: one at a
// time whichever thread calls, bounded by its caller's time limit, ended by a cancel
// from any thread, and telling a caller that asked how far it has come. Every wait pass
// and every step on the client asks CallerStop whether to go on.
#pragma once
#include "host/outcome.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace quenwick {

// The turn of one operation, for a scope (the DLL's exports take one each). Operations run
// one at a time in the process: a call from a second thread waits here, its own thread's
// messages handled, until the one under way ends, and then runs; a call made on a thread
// whose own operation is waiting (a window procedure of the caller's, run by the wait's
// message handling) is refused at once with Busy and must do nothing. The caller's time
// limit counts from here, the wait for the turn included.
class OperationTurn {
public:
    OperationTurn();
    ~OperationTurn();
    OperationTurn(const OperationTurn&) = delete;
    OperationTurn& operator=(const OperationTurn&) = delete;
    // Done once the turn is this scope's; Busy, TimeLimit or Cancelled (the program ending)
    // when it was not had, and the operation must not run.
    const Outcome& Taken() const { return taken_; }
    // The operation's outcome, kept as the thread's last once the turn is given back
    // (a turn not had keeps its own refusal).
    void Tell(const Outcome& outcome);

private:
    Outcome taken_;
    Outcome told_;
    bool owns_ = false;
};

// The outcome of the calling thread's last operation run in a turn that told one.
const Outcome& LastOutcome();

// The calling thread's time limit for each operation it starts from now on, in
// milliseconds; 0 (or less) for none, as the operations' own waits have none.
void SetTimeLimit(std::int32_t milliseconds);
// Ends the operation under way at its next wait pass, whichever thread calls: no later
// step of it acts. Nothing happens when no operation is under way, and a cancel never
// reaches the operation after the one it was meant for.
void CancelOperation();

// A flag that, once set, stops the calling thread's operations, whichever thread sets it
// and whether or not the operation has taken its turn yet: 0 to go on, else the reason
// they stop with, NotDone::Cancelled (the runner's Ctrl+C, the server's cancel of the
// request under way) or NotDone::TimeLimit (a caller's own limit, kept on its side and
// passed: the server's client that cancels for its timeout).
using StopFlag = std::atomic<int>;
// How far a long operation has come, for a caller that asked to hear it: `done` of
// `total` (below 0: not known) things, and what it is doing (Progress, below).
using ProgressSink = std::function<void(std::int64_t done, std::int64_t total, const std::wstring& what)>;

// What the calling thread's operations started within a scope stop on and tell: each
// setting given is made at once and put back as it was when the scope ends, however it
// is left (the shape of Chromium's base::AutoReset). The runner makes one for its call,
// the server one for its session and one for each line and request.
class CallerScope {
public:
    CallerScope() = default;
    ~CallerScope();
    CallerScope(const CallerScope&) = delete;
    CallerScope& operator=(const CallerScope&) = delete;
    // Stops on the flag (nullptr: none); a cancel is told with `why` ("interrupted
    // (Ctrl+C)"), when given.
    CallerScope& StopOn(const StopFlag* flag, const wchar_t* why = nullptr);
    // The time limit of each operation, in milliseconds (0: none), as SetTimeLimit.
    CallerScope& Limit(std::int32_t milliseconds);
    // The moment (MonotonicSeconds) the operations were asked for, when that was before
    // they are called (the server's request read while another ran): their time limit
    // counts from then, the wait in line included.
    CallerScope& AskedAt(double monotonicSeconds);
    // Where their progress is told (nullptr: nowhere).
    CallerScope& TellProgress(ProgressSink sink);

private:
    struct Saved;
    Saved* saved_ = nullptr;
};

// Why the calling thread's operation is to stop now: cancelled, its time limit passed,
// or the program ending (a quit taken by a yield); done while it may go on. Outside an
// operation's turn only the program's end counts.
Outcome CallerStop();

// Tells the operation's progress to the sink its caller's scope gave: at most ten times a
// second, the first at once, a value never twice; an operation done with a total ends
// its progress at the total.
void Progress(std::int64_t done, std::int64_t total, const std::wstring& what);

}  // namespace quenwick
