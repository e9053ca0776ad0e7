// loop.cpp — the clocks, the yields and the message loop every wait shares (waits.cpp
// has the waits on the client, which ask the operation under way whether to go on; this
// file asks it nothing).
#include "host/loop.h"

#include <algorithm>
#include <cmath>

namespace quenwick {

namespace {

std::function<double()>& ClockHook() { static std::function<double()> hook; return hook; }
std::function<void()>& AnyYieldHook() { static std::function<void()> hook; return hook; }
std::function<bool(MSG&)>& MessageFilter() { static std::function<bool(MSG&)> f; return f; }
// Each thread's own: a quit is a thread's message, and a wait's passes are its thread's.
thread_local bool g_quitRequested = false;
thread_local std::uint64_t g_waitPasses = 0;
thread_local bool t_ownQueue = false;  // UseOwnQueue: the test's yield is not this thread's

// The yield a test put in, for every thread but one of the library's own loops.
const std::function<void()>& YieldHook() {
    static const std::function<void()> none;
    return t_ownQueue ? none : AnyYieldHook();
}

}  // namespace

double ClockSeconds() {
    if (ClockHook()) return ClockHook()();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

namespace {

// A test's clock of seconds since midnight, unwrapped: each time it reads far below its
// last reading it has passed midnight, and a day is added from then on.
struct Unwrapped {
    double last = 0;
    double days = 0;
};
Unwrapped g_unwrapped;

double CounterSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

void SetClock(std::function<double()> clock) {
    ClockHook() = std::move(clock);
    g_unwrapped = Unwrapped{};
}

double MonotonicSeconds() {
    if (!ClockHook()) return CounterSeconds();
    const double now = ClockHook()();
    // Only a reading far below the last is the next day's: a clock can step back a
    // moment, and that is no time at all, not a day gone by.
    if (now < g_unwrapped.last - 43200.0) g_unwrapped.days += 86400.0;
    g_unwrapped.last = now;
    return now + g_unwrapped.days;
}

bool Pace::Due() {
    const double now = MonotonicSeconds();
    if (shown_ && now >= shownAt_ && now - shownAt_ < interval_) return false;
    shown_ = true;
    shownAt_ = now;
    return true;
}

void Pace::Shown() {
    shown_ = true;
    shownAt_ = MonotonicSeconds();
}

double SecondsSince(double start) {
    const double now = MonotonicSeconds();
    return now < start ? 0.0 : now - start;
}

void SetYield(std::function<void()> yield) { AnyYieldHook() = std::move(yield); }

void UseOwnQueue() { t_ownQueue = true; }

std::wstring LocalTimeStamp() {
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    TIME_ZONE_INFORMATION zone{};
    const DWORD which = ::GetTimeZoneInformation(&zone);
    long bias = zone.Bias;  // minutes to add to local time for UTC
    if (which == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
    else if (which == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
    const long offset = -bias;
    wchar_t text[40];
    ::wsprintfW(text, L"%04u-%02u-%02uT%02u:%02u:%02u%c%02ld:%02ld", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond, offset < 0 ? L'-' : L'+', (offset < 0 ? -offset : offset) / 60,
                (offset < 0 ? -offset : offset) % 60);
    return text;
}

void SetMessageFilter(std::function<bool(MSG&)> filter) { MessageFilter() = std::move(filter); }

void DispatchOneMessage(MSG& message) {
    if (MessageFilter() && MessageFilter()(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

bool QuitRequested() { return g_quitRequested; }

void ClearQuitRequest() { g_quitRequested = false; }
namespace {

thread_local double g_lastPump = -1;  // when this thread's queue was last looked at

// Handles every pending message, the program's quit message left for its own loop.
void PumpMessages() {
    g_lastPump = CounterSeconds();
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Leave it for the program's own loop, and let every wait give up.
            g_quitRequested = true;
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchOneMessage(message);
    }
}

}  // namespace

void QueueWaitPass(HANDLE handle) {
    ::MsgWaitForMultipleObjectsEx(handle ? 1 : 0, handle ? &handle : nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    PumpMessages();
}

// Looking at the queue is a round trip to the system (tens of µs under Wine), which a
// loop yielding once per item paid per item: a yield within a millisecond of the last
// look returns at once, so loops pay for one look a millisecond and whatever is
// posted meanwhile is handled at most a millisecond later. A wait's pass always looks.
void YieldToMessageLoop() {
    if (YieldHook()) {
        YieldHook()();
        return;
    }
    constexpr double kLookInterval = 0.001;
    const double now = CounterSeconds();
    if (g_lastPump >= 0 && now >= g_lastPump && now - g_lastPump < kLookInterval) return;
    PumpMessages();
}

void YieldNow() {
    if (YieldHook()) {
        YieldHook()();
        return;
    }
    PumpMessages();
}

std::uint64_t WaitPassCount() { return g_waitPasses; }

void WaitPass(HANDLE handle) {
    ++g_waitPasses;
    if (!YieldHook()) {
        QueueWaitPass(handle);
        return;
    }
    // A test's yield stands in for the sleep and the yield; a pass with a handle first
    // gives the handle the pass's 10 ms (a client on another thread answering a send), so
    // a send answered at once costs the test's clock nothing.
    if (handle && ::WaitForSingleObject(handle, 10) == WAIT_OBJECT_0) return;
    YieldToMessageLoop();
}

// The nearest whole number, a half going to the even neighbour (100.5 → 100, 101.5 → 102).
double RoundHalfEven(double value) {
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
}

}  // namespace quenwick
