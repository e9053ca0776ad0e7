// threads.h — the program's own threads and locks, written one way: a thread started on
// a function (CreateThread) and joined by its owner, or let go to run for the program's
// life; the system's slim lock and its condition variable.
#pragma once
#include "base/handles.h"

#include <functional>
#include <memory>

namespace quenwick {

// A thread of the program's own. Joined when its owner goes, unless let go.
class Thread {
public:
    Thread() = default;
    // Starts `run` on a new thread; `stackBytes` 0 takes the system's default. The thread
    // is not there when the system refuses it (Started() false).
    explicit Thread(std::function<void()> run, std::size_t stackBytes = 0);
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    Thread(Thread&&) noexcept = default;
    Thread& operator=(Thread&& other) noexcept {
        Join();
        handle_ = std::move(other.handle_);
        return *this;
    }
    bool Started() const { return static_cast<bool>(handle_); }
    void Join();     // waits for the thread to end
    // The thread runs on by itself; its handle is closed.
    void Release() { handle_.reset(); }

private:
    UniqueHandle handle_;
};

// The system's slim lock, taken for a scope, and its condition variable.
class SlimLock {
public:
    SlimLock() = default;
    SlimLock(const SlimLock&) = delete;
    SlimLock& operator=(const SlimLock&) = delete;
    SRWLOCK* get() { return &lock_; }
private:
    SRWLOCK lock_ = SRWLOCK_INIT;
};

class Condition {
public:
    Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;
    CONDITION_VARIABLE* get() { return &condition_; }
    void WakeOne() { ::WakeConditionVariable(&condition_); }
    void WakeAll() { ::WakeAllConditionVariable(&condition_); }
private:
    CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

class Locked {
public:
    explicit Locked(SlimLock& lock) : lock_(lock) { ::AcquireSRWLockExclusive(lock_.get()); }
    ~Locked() { ::ReleaseSRWLockExclusive(lock_.get()); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    // Lets the lock go until the condition is woken, then takes it again.
    void Wait(Condition& condition) {
        ::SleepConditionVariableSRW(condition.get(), lock_.get(), INFINITE, 0);
    }
private:
    SlimLock& lock_;
};

}  // namespace quenwick
