// operation.cpp — the operation under way: its turn, its caller's time limit and cancel,
// its progress.
#include "host/operation.h"

#include "host/loop.h"

#include <atomic>

namespace quenwick {

namespace {

// The turn: the thread whose operation runs (0: none), and an event set each time the
// turn is given back, which the threads waiting for it wake on.
std::atomic<DWORD> g_owner{0};
std::atomic<int> g_waiting{0};  // threads waiting for the turn: only they need the event set
HANDLE TurnGivenBack() {
    static const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);  // for the program's life
    return event;
}

// The operation under way (0: none) and the last one cancelled; each operation is
// numbered anew, so a cancel meant for one that has ended never reaches the next.
std::atomic<std::uint64_t> g_underWay{0};
std::atomic<std::uint64_t> g_cancelled{0};
std::atomic<std::uint64_t> g_numbered{0};

// The calling thread's: its limit for the operations it starts, and, while it holds or
// waits for a turn, how deep it is in one, the operation's number and its end by the
// limit (below 0: none), and its progress sink.
thread_local std::int32_t t_limitMs = 0;
thread_local int t_depth = 0;
thread_local std::uint64_t t_operation = 0;
thread_local double t_deadline = -1;
thread_local ProgressSink t_sink;
thread_local ULONGLONG t_lastProgress = 0;
thread_local bool t_progressTold = false;

// How often progress is told at most: ten times a second.
constexpr ULONGLONG kProgressIntervalMs = 100;

Outcome LimitPassed() {
    return Outcome::Not(NotDone::TimeLimit, std::to_wstring(t_limitMs) + L" ms");
}

}  // namespace

OperationTurn::OperationTurn() {
    // A call from inside a wait of this thread's own operation: refused, nothing done.
    if (t_depth > 0) {
        taken_ = Outcome::Not(NotDone::Busy);
        return;
    }
    ++t_depth;
    owns_ = true;
    t_deadline = t_limitMs > 0 ? MonotonicSeconds() + t_limitMs / 1000.0 : -1;
    t_progressTold = false;
    const DWORD me = ::GetCurrentThreadId();
    DWORD free = 0;
    if (!g_owner.compare_exchange_strong(free, me)) {
        // Waiting in line: this thread's messages go on, within its time limit. The turn
        // is looked at again when it is given back, and every 10 ms whatever happens.
        ++g_waiting;
        const HANDLE event = TurnGivenBack();
        for (;;) {
            free = 0;
            if (g_owner.compare_exchange_strong(free, me)) break;
            if (Outcome stop = CallerStop(); !stop) {  // the program ending, the limit passed
                taken_ = stop;
                break;
            }
            ::MsgWaitForMultipleObjectsEx(1, &event, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            HandlePendingMessages();
        }
        --g_waiting;
        if (!taken_) return;
    }
    t_operation = ++g_numbered;
    g_underWay.store(t_operation);
}

OperationTurn::~OperationTurn() {
    if (!owns_) return;
    if (t_operation) {
        g_underWay.store(0);
        t_operation = 0;
        g_owner.store(0);
        if (g_waiting.load() > 0) ::SetEvent(TurnGivenBack());
    }
    t_deadline = -1;
    --t_depth;
}

void SetTimeLimit(std::int32_t milliseconds) { t_limitMs = milliseconds > 0 ? milliseconds : 0; }
std::int32_t TimeLimit() { return t_limitMs; }

std::uint64_t OperationUnderWay() { return g_underWay.load(); }

void CancelOperation(std::uint64_t operation) {
    if (operation != 0 && g_underWay.load() == operation) g_cancelled.store(operation);
}

void CancelOperation() { CancelOperation(g_underWay.load()); }

namespace {
thread_local const std::atomic<bool>* t_cancelFlag = nullptr;
}  // namespace

void SetCancelFlag(const std::atomic<bool>* flag) { t_cancelFlag = flag; }

Outcome CallerStop() {
    if (QuitRequested()) return Outcome::Not(NotDone::Cancelled, L"the program is ending");
    if (t_cancelFlag && t_cancelFlag->load()) return Outcome::Not(NotDone::Cancelled);
    if (t_operation != 0 && g_cancelled.load() == t_operation) return Outcome::Not(NotDone::Cancelled);
    if (t_deadline >= 0 && MonotonicSeconds() >= t_deadline) return LimitPassed();
    return {};
}

void SetProgressSink(ProgressSink sink) { t_sink = std::move(sink); }

void Progress(std::int64_t done, std::int64_t total, const std::wstring& what) {
    if (!t_sink || t_operation == 0) return;
    const ULONGLONG now = ::GetTickCount64();
    if (t_progressTold && now - t_lastProgress < kProgressIntervalMs) return;
    t_progressTold = true;
    t_lastProgress = now;
    t_sink(done, total < 0 ? -1 : total, what);
}

}  // namespace quenwick
