// client.cpp — the simulated client's life: its thread, work handed to it and work for
// later, starting, stopping and resetting it, the state its families share and its
// event log. The frame is in frame.cpp, the box in box.cpp, the MDI children in
// children.cpp, each family in a file of its own.
#include "internal.h"
#include "mail.h"

#include <condition_variable>
#include <cstdio>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace hostsim {

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr UINT kRunLater = WM_APP + 2;  // wParam: the delayed work's number
constexpr UINT kSettle = WM_APP + 3;    // wParam: the settle's ticket
constexpr UINT_PTR kLaterTimerBase = 1000;

HINSTANCE g_instance = nullptr;
std::thread g_thread;
DWORD g_threadId = 0;
ClientState* g_state = nullptr;
// Delayed work by its number, and the pool timer that keeps its delay (none for work
// due at once).
struct LaterWork {
    std::function<void()> work;
    HANDLE timer = nullptr;
};
std::map<UINT_PTR, LaterWork> g_later;
UINT_PTR g_nextLater = kLaterTimerBase;
HWND g_controlWindow = nullptr;  // read by the pool timers' callbacks
// The settles within a bound: the ticket last handed out and the last one the client
// got to, and the event it sets each time.
std::atomic<std::uint64_t> g_settleTicket{0};
std::atomic<std::uint64_t> g_settledTicket{0};
HANDLE SettledEvent() {
    static const HANDLE event = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);  // for the program's life
    return event;
}

// Handles what is waiting for the client's thread; a quit met on the way is left for
// the thread's own loop, or the thread would never end.
void PumpClient() {
    MSG m;
    while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(m.wParam));
            return;
        }
        ::TranslateMessage(&m);
        ::DispatchMessageA(&m);
    }
}

// A pool thread's callback: only posts the work's number to the client thread.
void CALLBACK LaterDue(PVOID number, BOOLEAN) {
    ::PostMessageA(g_controlWindow, kRunLater, reinterpret_cast<UINT_PTR>(number), 0);
}

// Forgets every delayed work not yet run; a pool callback under way is waited for, so
// none posts after this (a message already posted finds nothing and does nothing).
void CancelLater() {
    for (auto& later : g_later) {
        if (later.second.timer) ::DeleteTimerQueueTimer(nullptr, later.second.timer, INVALID_HANDLE_VALUE);
    }
    g_later.clear();
}

std::vector<std::function<void()>>& ResetTable() {
    static std::vector<std::function<void()>> table;
    return table;
}

// The control window: work handed over by other threads, and delayed work.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == kSettle) {
        PumpClient();
        if (g_settledTicket.load() < wParam) g_settledTicket.store(wParam);
        ::SetEvent(SettledEvent());
        return 0;
    }
    if (message == kRunLater) {
        auto it = g_later.find(wParam);
        if (it != g_later.end()) {
            // The callback has posted, so the timer may go without waiting for it.
            if (it->second.timer) ::DeleteTimerQueueTimer(nullptr, it->second.timer, nullptr);
            auto work = std::move(it->second.work);
            g_later.erase(it);
            work();
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void CreateClientWindows() {
    ClientState& s = State();
    RegisterFrameClasses();
    WNDCLASSEXA control{};
    control.cbSize = sizeof(control);
    control.lpfnWndProc = ControlProc;
    control.hInstance = g_instance;
    control.lpszClassName = "HostSimControl";
    ::RegisterClassExA(&control);
    RegisterControlClasses(g_instance);

    s.control = ::CreateWindowExA(0, "HostSimControl", "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, g_instance, nullptr);
    g_controlWindow = s.control;
    CreateFrame();
    StartChannel();
    RegisterInstantMessageFamily();
    RegisterMailboxFamily();
    RegisterComposeFamily();
    RegisterChatFamily();
    RegisterChatTalk();
    RegisterProfileFamily();
    RegisterMenuFamily();
    RegisterPreferencesFamily();
    RegisterOnlineFamily();
    RegisterReplayFamily();
    RegisterFaultFamily();
    RegisterFloodFamily();
    RegisterOddImFamily();
}

}  // namespace

namespace {

void ThreadMain(std::mutex* m, std::condition_variable* ready, bool* done) {
    g_threadId = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    CreateClientWindows();
    {
        std::lock_guard<std::mutex> lock(*m);
        *done = true;
    }
    ready->notify_all();
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool OnClientThread() { return ::GetCurrentThreadId() == g_threadId; }

}  // namespace

ClientState& State() { return *g_state; }

HINSTANCE ClientInstance() { return g_instance; }

double ClientMilliseconds() {
    static LARGE_INTEGER start = [] { LARGE_INTEGER t; ::QueryPerformanceCounter(&t); return t; }();
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

void Log(const std::wstring& event) {
    State().events.push_back(event);
    State().eventTimes.push_back(ClientMilliseconds());
    // HOSTSIM_TRACE=1 prints the event log as it is written, for debugging.
    static const bool trace = ::GetEnvironmentVariableA("HOSTSIM_TRACE", nullptr, 0) > 0;
    if (trace) {
        std::fprintf(stderr, "hostsim: %s\n", ToUtf8(event).c_str());
        std::fflush(stderr);
    }
}

std::wstring ReadText(HWND window) {
    const int n = ::GetWindowTextLengthW(window);
    if (n <= 0) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(window, &text[0], n + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void Start() {
    if (g_state) return;
    // The frame of a client whose process has just ended can stay on the desktop for a
    // moment; since the client is found by class, this one starts once that has gone.
    for (int i = 0; i < 500 && ::FindWindowA("AOL Frame25", nullptr); ++i) ::Sleep(10);
    g_instance = ::GetModuleHandleA(nullptr);
    g_state = new ClientState();
    std::mutex m;
    std::condition_variable ready;
    bool done = false;
    g_thread = std::thread(ThreadMain, &m, &ready, &done);
    std::unique_lock<std::mutex> lock(m);
    ready.wait(lock, [&] { return done; });
}

void Stop() {
    if (!g_state) return;
    RunOnClientThread([] {
        ClientState& s = State();
        for (auto it = s.children.begin(); it != s.children.end();) {
            HWND child = (it++)->first;
            ::DestroyWindow(child);
        }
        CancelLater();
        ::DestroyWindow(s.frame);
        ::DestroyWindow(s.control);
        g_controlWindow = nullptr;
        ::PostQuitMessage(0);
    });
    g_thread.join();
    ForgetFrame();
    ResetTable().clear();
    ClearCommands();
    ForgetReplay();
    delete g_state;
    g_state = nullptr;
}

void RunOnClientThread(const std::function<void()>& work) {
    if (!g_state) return;
    if (OnClientThread()) {
        work();
        return;
    }
    ::SendMessageA(State().control, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}

void Settle() { RunOnClientThread(PumpClient); }

bool SettleWithin(int milliseconds) {
    if (!g_state) return true;
    if (OnClientThread()) {
        PumpClient();
        return true;
    }
    const std::uint64_t ticket = ++g_settleTicket;
    ::PostMessageA(State().control, kSettle, static_cast<WPARAM>(ticket), 0);
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds < 0 ? 0 : milliseconds);
    while (g_settledTicket.load() < ticket) {
        const ULONGLONG now = ::GetTickCount64();
        if (now >= until) return false;
        ::WaitForSingleObject(SettledEvent(), static_cast<DWORD>(until - now));
    }
    return true;
}

// The work runs from a posted message. The thread takes posted messages before any
// repainting, where a timer's message would come only after every pending paint: with
// a thousand windows to repaint, a 0 ms timer waited seconds. The delay is kept by a
// pool timer that only posts.
void Later(int milliseconds, std::function<void()> work) {
    const UINT_PTR id = g_nextLater++;
    LaterWork& later = g_later[id];
    later.work = std::move(work);
    if (milliseconds <= 0 ||
        !::CreateTimerQueueTimer(&later.timer, nullptr, LaterDue, reinterpret_cast<PVOID>(id),
                                 static_cast<DWORD>(milliseconds), 0, WT_EXECUTEONLYONCE)) {
        later.timer = nullptr;
        ::PostMessageA(State().control, kRunLater, id, 0);
    }
}

void Reset() {
    RunOnClientThread([] {
        ClientState& s = State();
        std::vector<HWND> open;
        for (auto& child : s.children) open.push_back(child.first);
        for (HWND child : open) DestroyChild(child);
        CloseClientBoxes();
        CancelLater();
        s.buildStep = 0;
        s.events.clear();
        s.eventTimes.clear();
        s.keywords.clear();
        s.popupsSuppressed = false;
        ::SetWindowTextA(s.keyword, "");
        for (auto& reset : ResetTable()) reset();
    });
}

void RegisterReset(std::function<void()> reset) { ResetTable().push_back(std::move(reset)); }

// ---- Looking at the client -----------------------------------------------------------

HWND Frame() { return g_state ? State().frame : nullptr; }
HWND MdiClient() { return g_state ? State().mdi : nullptr; }
HWND KeywordEdit() { return g_state ? State().keyword : nullptr; }

std::vector<std::wstring> Events() {
    std::vector<std::wstring> out;
    RunOnClientThread([&] { out = State().events; });
    return out;
}

std::vector<std::wstring> Keywords() {
    std::vector<std::wstring> out;
    RunOnClientThread([&] { out = State().keywords; });
    return out;
}

void SetBuildStep(int milliseconds) {
    RunOnClientThread([&] { State().buildStep = milliseconds; });
}

}  // namespace hostsim
