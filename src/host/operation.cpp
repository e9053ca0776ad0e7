// operation.cpp — the operation under way: its turn, its caller's time limit and cancel,
// its progress.
//
// A text operation through the DLL takes a turn too, so the turn's common path (no other
// thread waiting, no time limit set, every last outcome done) touches no thread storage
// of its own: under the posix thread model a look-up of it costs more than the rest of
// the turn. What the holder of the turn alone writes is kept in plain globals, guarded by
// the turn itself.
#include "host/operation.h"

#include "host/loop.h"

#include <atomic>

namespace quenwick {

namespace {

// The turn: the thread whose operation runs (0: none), the threads waiting for it, and
// an event set each time the turn is given back while one waits.
std::atomic<DWORD> g_owner{0};
std::atomic<int> g_waiting{0};
HANDLE TurnGivenBack() {
    static const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);  // for the program's life
    return event;
}

// How many threads have a time limit set, and how many a last outcome not done: while
// both are 0 a turn needs nothing of its thread's own.
std::atomic<int> g_limitedThreads{0};
std::atomic<int> g_threadsNotDone{0};

// The operation under way (0: none) and the last one cancelled; each operation is
// numbered anew, so a cancel meant for one that has ended never reaches the next. (32
// bits, which a 32-bit program stores and loads plainly; a number comes round again after
// four thousand million operations.)
std::atomic<std::uint32_t> g_underWay{0};
std::atomic<std::uint32_t> g_cancelled{0};

// The holder of the turn's alone: the count of operations, its end by its time limit
// (below 0: none) and the limit, and when its progress was last told.
std::uint32_t g_numbered = 0;
double g_deadline = -1;
std::int32_t g_limitMs = 0;
// Progress is told ten times a second at most.
Pace g_progressPace(10.0);
bool g_progressTold = false;
// The progress last reported by the operation, and last told: a value is never told
// twice, and an operation done ends its progress at its total.
struct ProgressValue {
    std::int64_t done = -1;
    std::int64_t total = -1;
    std::wstring what;
    bool operator==(const ProgressValue& other) const {
        return done == other.done && total == other.total && what == other.what;
    }
};
bool g_progressReported = false;
ProgressValue g_reported;
ProgressValue g_told;

// The calling thread's own: its time limit and cancel flag, how deep it is in waits for
// the turn and the end of its limit meanwhile, and whether its last outcome is not done
// (kept in t_last, apart, with the progress sink: they have destructors).
struct ThreadOperation {
    std::int32_t limitMs = 0;
    const StopFlag* cancelFlag = nullptr;
    const wchar_t* cancelWhy = nullptr;
    double callStart = -1;
    int waitingDepth = 0;
    double lineDeadline = -1;
    bool lastNotDone = false;
};
thread_local ThreadOperation t_thread;
thread_local Outcome t_last;
thread_local ProgressSink t_sink;

Outcome LimitPassed(std::int32_t limitMs) {
    return Outcome::Not(NotDone::TimeLimit, std::to_wstring(limitMs) + L" ms");
}

// The outcome told becomes the calling thread's last.
void KeepLast(const Outcome& told) {
    if (told.Done() && g_threadsNotDone.load(std::memory_order_relaxed) == 0) return;
    ThreadOperation& t = t_thread;
    if (told.Done() && !t.lastNotDone) return;
    t_last = told;
    if (t.lastNotDone == !told.Done()) return;
    t.lastNotDone = !told.Done();
    g_threadsNotDone.fetch_add(t.lastNotDone ? 1 : -1, std::memory_order_relaxed);
}

bool Passed(double deadline) { return deadline >= 0 && MonotonicSeconds() >= deadline; }

}  // namespace

OperationTurn::OperationTurn() {
    const DWORD me = ::GetCurrentThreadId();
    // A call from inside a wait of this thread's own operation (under way, or waiting for
    // its turn): refused, nothing done.
    if (g_owner.load(std::memory_order_relaxed) == me ||
        (g_waiting.load(std::memory_order_relaxed) > 0 && t_thread.waitingDepth > 0)) {
        taken_ = Outcome::Not(NotDone::Busy);
        KeepLast(taken_);
        return;
    }
    // The caller's limit counts from here, the wait for the turn included.
    double deadline = -1;
    std::int32_t limitMs = 0;
    if (g_limitedThreads.load(std::memory_order_relaxed) > 0 && (limitMs = t_thread.limitMs) > 0) {
        const double start = t_thread.callStart;
        deadline = (start >= 0 ? start : MonotonicSeconds()) + limitMs / 1000.0;
    }
    DWORD free = 0;
    if (!g_owner.compare_exchange_strong(free, me, std::memory_order_acquire)) {
        // Waiting in line: this thread's messages go on, within its time limit. The turn
        // is looked at again when it is given back, and every 10 ms whatever happens.
        ThreadOperation& t = t_thread;
        ++t.waitingDepth;
        t.lineDeadline = deadline;
        g_waiting.fetch_add(1);
        const HANDLE event = TurnGivenBack();
        for (;;) {
            free = 0;
            if (g_owner.compare_exchange_strong(free, me, std::memory_order_acquire)) break;
            if (Outcome stop = CallerStop(); !stop) {  // the program ending, the limit passed
                taken_ = stop;
                break;
            }
            QueueWaitPass(event);
        }
        g_waiting.fetch_sub(1);
        --t.waitingDepth;
        t.lineDeadline = -1;
        if (!taken_) {
            KeepLast(taken_);
            return;
        }
    }
    owns_ = true;
    g_deadline = deadline;
    g_limitMs = limitMs;
    g_progressTold = false;
    g_progressPace.Restart();
    g_progressReported = false;
    if (++g_numbered == 0) ++g_numbered;  // 0 is none
    g_underWay.store(g_numbered, std::memory_order_release);
}

OperationTurn::~OperationTurn() {
    if (!owns_) return;
    // An operation done that told its progress ends it at its total.
    if (told_.Done() && g_progressReported && g_reported.total >= 0) {
        const ProgressValue last{g_reported.total, g_reported.total, g_reported.what};
        if (!(g_told == last) && t_sink) t_sink(last.done, last.total, last.what);
    }
    g_underWay.store(0, std::memory_order_release);
    g_deadline = -1;
    g_owner.store(0, std::memory_order_release);
    // A thread that began to wait just now wakes at its next 10 ms look.
    if (g_waiting.load(std::memory_order_relaxed) > 0) ::SetEvent(TurnGivenBack());
    KeepLast(told_);
}

void OperationTurn::Tell(const Outcome& outcome) {
    if (!outcome.Done()) told_ = outcome;
}

const Outcome& LastOutcome() {
    static const Outcome done;
    return t_thread.lastNotDone ? t_last : done;
}

void SetTimeLimit(std::int32_t milliseconds) {
    ThreadOperation& t = t_thread;
    const std::int32_t limit = milliseconds > 0 ? milliseconds : 0;
    if ((t.limitMs > 0) != (limit > 0)) g_limitedThreads.fetch_add(limit > 0 ? 1 : -1);
    t.limitMs = limit;
}

void CancelOperation() {
    const std::uint32_t operation = g_underWay.load();
    if (operation != 0) g_cancelled.store(operation);
}

// What a scope changed, to be put back.
struct CallerScope::Saved {
    bool flag = false, limit = false, asked = false, progress = false;
    const StopFlag* cancelFlag = nullptr;
    const wchar_t* cancelWhy = nullptr;
    std::int32_t limitMs = 0;
    double callStart = -1;
    ProgressSink sink;
};

CallerScope::~CallerScope() {
    if (!saved_) return;
    ThreadOperation& t = t_thread;
    if (saved_->flag) {
        t.cancelFlag = saved_->cancelFlag;
        t.cancelWhy = saved_->cancelWhy;
    }
    if (saved_->limit) SetTimeLimit(saved_->limitMs);
    if (saved_->asked) t.callStart = saved_->callStart;
    if (saved_->progress) t_sink = std::move(saved_->sink);
    delete saved_;
}

CallerScope& CallerScope::StopOn(const StopFlag* flag, const wchar_t* why) {
    if (!saved_) saved_ = new Saved();
    ThreadOperation& t = t_thread;
    if (!saved_->flag) {
        saved_->flag = true;
        saved_->cancelFlag = t.cancelFlag;
        saved_->cancelWhy = t.cancelWhy;
    }
    t.cancelFlag = flag;
    t.cancelWhy = why;
    return *this;
}

CallerScope& CallerScope::Limit(std::int32_t milliseconds) {
    if (!saved_) saved_ = new Saved();
    if (!saved_->limit) {
        saved_->limit = true;
        saved_->limitMs = t_thread.limitMs;
    }
    SetTimeLimit(milliseconds);
    return *this;
}

CallerScope& CallerScope::AskedAt(double monotonicSeconds) {
    if (!saved_) saved_ = new Saved();
    if (!saved_->asked) {
        saved_->asked = true;
        saved_->callStart = t_thread.callStart;
    }
    t_thread.callStart = monotonicSeconds;
    return *this;
}

CallerScope& CallerScope::TellProgress(ProgressSink sink) {
    if (!saved_) saved_ = new Saved();
    if (!saved_->progress) {
        saved_->progress = true;
        saved_->sink = t_sink;
    }
    t_sink = std::move(sink);
    return *this;
}

Outcome CallerStop() {
    if (QuitRequested()) return Outcome::Not(NotDone::Cancelled, L"the program is ending");
    const ThreadOperation& t = t_thread;
    if (t.cancelFlag) {
        if (const int why = t.cancelFlag->load(); why != 0) {
            return why == static_cast<int>(NotDone::TimeLimit)
                       ? Outcome::Not(NotDone::TimeLimit)
                       : Outcome::Not(NotDone::Cancelled, t.cancelWhy ? t.cancelWhy : L"");
        }
    }
    if (g_owner.load(std::memory_order_acquire) == ::GetCurrentThreadId()) {
        const std::uint32_t operation = g_underWay.load();
        if (operation != 0 && g_cancelled.load() == operation) return Outcome::Not(NotDone::Cancelled);
        if (Passed(g_deadline)) return LimitPassed(g_limitMs);
    } else if (t.waitingDepth > 0 && Passed(t.lineDeadline)) {
        return LimitPassed(t.limitMs);
    }
    return {};
}

void Progress(std::int64_t done, std::int64_t total, const std::wstring& what) {
    if (g_owner.load(std::memory_order_relaxed) != ::GetCurrentThreadId()) return;
    const ProgressSink& sink = t_sink;
    if (!sink) return;
    const ProgressValue value{done, total < 0 ? -1 : total, what};
    g_progressReported = true;
    g_reported = value;
    if (g_progressTold && value == g_told) return;  // told already
    if (!g_progressPace.Due()) return;
    g_progressTold = true;
    g_told = value;
    sink(value.done, value.total, value.what);
}

}  // namespace quenwick
