// watch.cpp — the watches and the one watcher thread that looks for them all: started by
// the first watch, ended with the last, woken by the client's window events and by its
// tick, and never inside an operation's turn (it only reads).
#include "detail.h"

#include "base/window_object.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace quenwick {

namespace {

constexpr UINT kWake = WM_APP + 1;
constexpr UINT_PTR kTick = 1;
constexpr char kWatcherClass[] = "QuenwickWatcher";

std::atomic<std::uint64_t> g_looks{0};

// The watcher: its thread, the watches it tells, and the view it looks with.
class Watcher {
public:
    static Watcher& Get() {
        static Watcher* watcher = new Watcher();  // let go at the program's end, never destroyed
        return *watcher;
    }
    // Adds the watch, starting the thread for the first; returns once the thread has
    // taken its starting point (or could not start).
    void Add(Watch* watch);
    // Removes it, ending the thread with the last.
    void Remove(Watch* watch);

private:
    void Run();
    void Look();
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    SlimLock lock_;  // the watches and the thread
    std::vector<Watch*> watches_;
    Thread thread_;
    DWORD threadId_ = 0;
    UniqueHandle started_;
    // The watcher thread's own.
    watch_internal::ClientView view_;
    ClientWake* wake_ = nullptr;
    bool looking_ = false, again_ = false;
};

void Watcher::Add(Watch* watch) {
    HANDLE started = nullptr;
    {
        Locked held(lock_);
        watches_.push_back(watch);
        if (watches_.size() == 1) {
            PinLibrary();  // its thread, and the wake's callback, never run in unloaded code
            started_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
            thread_ = Thread([this] { Run(); });
        }
        started = started_.get();
    }
    // Bounded: a client that hangs while the starting point is taken is told as hung.
    if (started) {
        for (int pass = 0; pass < 1000 && ::WaitForSingleObject(started, 0) != WAIT_OBJECT_0; ++pass) {
            QueueWaitPass(started);
        }
    }
}

void Watcher::Remove(Watch* watch) {
    Thread ending;
    {
        Locked held(lock_);
        watches_.erase(std::remove(watches_.begin(), watches_.end(), watch), watches_.end());
        if (!watches_.empty()) return;
        // A quit ends the thread's loop, and any wait of a look under way at its next pass.
        ::PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        ending = std::move(thread_);
    }
    ending.Join();
}

void Watcher::Run() {
    UseOwnQueue();
    threadId_ = ::GetCurrentThreadId();
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    RegisterWindowClass(kWatcherClass, {Proc, instance});
    HWND window = ::CreateWindowExA(0, kWatcherClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    {
        ClientWake wake(window, kWake);
        wake_ = &wake;
        Look();  // the starting point
        ::SetEvent(started_.get());
        ::SetTimer(window, kTick, kWatchTickMs, nullptr);
        MSG message;
        while (::GetMessageA(&message, nullptr, 0, 0) > 0) DispatchOneMessage(message);
        wake_ = nullptr;
    }
    ::DestroyWindow(window);
    view_ = watch_internal::ClientView();
    ClearQuitRequest();
}

LRESULT CALLBACK Watcher::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watcher = reinterpret_cast<Watcher*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (watcher && (message == kWake || (message == WM_TIMER && wParam == kTick))) {
        if (message == kWake && watcher->wake_) watcher->wake_->Taken();
        watcher->Look();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void Watcher::Look() {
    // A wake or a tick that comes while a look waits on the client asks for one more look.
    if (looking_) {
        again_ = true;
        return;
    }
    looking_ = true;
    do {
        again_ = false;
        ++g_looks;
        // Each event is kept as soon as the look finds it: one look reads every window of
        // the client's, and what a wake is for (a window just made) is read first.
        view_.Look([this](const Event& event) {
            if (QuitRequested()) return;
            Locked held(lock_);
            for (Watch* watch : watches_) {
                if (watch->Kinds() & static_cast<unsigned>(event.kind)) watch->Keep(event);
            }
        });
    } while (again_ && !QuitRequested());
    looking_ = false;
}

}  // namespace

const char* EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Im: return "im";
        case EventKind::Chat: return "chat";
        case EventKind::Window: return "window";
        case EventKind::Client: return "client";
        case EventKind::Lost: return "lost";
    }
    return "";
}

std::optional<EventKind> EventKindNamed(const std::string& word) {
    for (EventKind kind : {EventKind::Im, EventKind::Chat, EventKind::Window, EventKind::Client}) {
        if (word == EventKindName(kind)) return kind;
    }
    return std::nullopt;
}

std::uint64_t WatcherLooks() { return g_looks.load(); }

Watch::Watch(EventKinds kinds, std::function<void()> told)
    : kinds_(kinds & kEveryEventKind), told_(std::move(told)), ready_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    Watcher::Get().Add(this);
}

Watch::~Watch() { Watcher::Get().Remove(this); }

void Watch::Keep(const Event& event) {
    {
        Locked held(lock_);
        if (events_.size() < kWatchQueueBound) {
            events_.push_back(event);
        } else if (events_.back().kind == EventKind::Lost) {
            ++events_.back().count;  // the reader is still behind: one more not kept
        } else {
            Event lost;
            lost.kind = EventKind::Lost;
            lost.time = event.time;
            lost.count = 1;
            events_.push_back(std::move(lost));
        }
        ::SetEvent(ready_.get());
    }
    if (told_) told_();
}

std::optional<Event> Watch::Take() {
    Locked held(lock_);
    if (events_.empty()) return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    if (events_.empty()) ::ResetEvent(ready_.get());
    return event;
}

Result<std::optional<Event>> Watch::Next(std::int32_t timeoutMs) {
    const double start = MonotonicSeconds();
    for (;;) {
        if (std::optional<Event> event = Take()) return Given(std::move(event));
        if (Outcome stop = CallerStop(); !stop) return stop;
        if (timeoutMs >= 0 && SecondsSince(start) * 1000.0 >= timeoutMs) return Given(std::optional<Event>());
        WaitPass(ready_.get());
    }
}

}  // namespace quenwick
