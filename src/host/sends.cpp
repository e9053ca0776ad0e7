// sends.cpp — the sends to the client: each made on a sender thread of ours while the
// calling thread makes passes of the program's one wait; waited for while the client
// works, ended by its answer, given up on only when the caller stops or the system
// takes the client as hung.
#include "host/client.h"

#include "base/threads.h"
#include "base/unicode.h"
#include "host/loop.h"
#include "host/operation.h"
#include "host/trace.h"
#include "host/tree.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace quenwick {

namespace {

// One send, shared by the caller and the sender thread: whichever is last lets it go, so
// a send given up on can finish later without touching anything of the caller's.
struct Request {
    HWND window = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool wide = false;
    std::vector<char> data;  // what lParam points at, when it points at anything
    LRESULT result = 0;
    bool answered = false;
    DWORD error = 0;         // why the send failed, when it did
    UniqueHandle done{::CreateEventA(nullptr, TRUE, FALSE, nullptr)};
};

// About 24 days: a send's own bound, far past any client that is working.
constexpr UINT kNoBoundMs = 0x7FFFFFFF;

// A thread that makes one send at a time. Threads are kept for the next send; one whose
// send was given up on rejoins the idle ones when the client is done with it.
class Sender {
public:
    static Sender* Create();
    void Start(std::shared_ptr<Request> request);

private:
    void Run();
    UniqueHandle ready_{::CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    std::shared_ptr<Request> request_;  // set by the caller before `ready_`
};

// The idle senders. Never destroyed: at the program's end a sender may still be inside a
// send to a hung client, and the process ends it.
struct Pool {
    SlimLock lock;
    std::vector<Sender*> idle;
};
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

Sender* Sender::Create() {
    PinLibrary();
    auto* sender = new Sender();
    if (!sender->ready_) {
        delete sender;
        return nullptr;
    }
    Thread thread([sender] { sender->Run(); }, 64 * 1024);
    if (!thread.Started()) {
        delete sender;
        return nullptr;
    }
    thread.Release();  // it runs for the program's life
    return sender;
}

void Sender::Start(std::shared_ptr<Request> request) {
    request_ = std::move(request);
    ::SetEvent(ready_.get());
}

void Sender::Run() {
    for (;;) {
        ::WaitForSingleObject(ready_.get(), INFINITE);
        std::shared_ptr<Request> request = std::move(request_);
        if (!request) continue;
        // The synchronous send, with no bound of its own that a working client could
        // reach: it returns when the client has handled the message (a window its own
        // handling destroys included), at once for a thread the system already takes as
        // hung, or when the window or its thread has gone (no answer then).
        DWORD_PTR result = 0;
        const UINT flags = SMTO_NORMAL | SMTO_ABORTIFHUNG;
        const LRESULT ok =
            request->wide ? ::SendMessageTimeoutW(request->window, request->message, request->wParam,
                                                  request->lParam, flags, kNoBoundMs, &result)
                          : ::SendMessageTimeoutA(request->window, request->message, request->wParam,
                                                  request->lParam, flags, kNoBoundMs, &result);
        request->error = ok ? 0 : ::GetLastError();
        request->result = static_cast<LRESULT>(result);
        request->answered = ok != 0;
        {
            // Idle again before the caller hears of it, so its next send finds this sender.
            Locked locked(ThePool().lock);
            ThePool().idle.push_back(this);
        }
        ::SetEvent(request->done.get());
    }
}

Sender* TakeSender() {
    {
        Locked locked(ThePool().lock);
        if (!ThePool().idle.empty()) {
            Sender* sender = ThePool().idle.back();
            ThePool().idle.pop_back();
            return sender;
        }
    }
    return Sender::Create();
}

Sent NotSent(NotDone reason) { return Sent{0, Outcome::Not(reason)}; }

Sent SendUntraced(const std::shared_ptr<Request>& request);

// Sends `request` and waits for its answer as described in client.h; traced when the
// trace is on: the window, the message, its parameters, the answer and the time taken.
Sent Send(const std::shared_ptr<Request>& request) {
    if (!Tracing()) return SendUntraced(request);
    const std::string window = TracedWindow(request->window);
    const double start = MonotonicSeconds();
    const Sent sent = SendUntraced(request);
    char line[160];
    std::snprintf(line, sizeof line, " %s wParam=0x%llX lParam=0x%llX -> %lld (%.1f ms)",
                  MessageName(request->message).c_str(), static_cast<unsigned long long>(request->wParam),
                  static_cast<unsigned long long>(request->lParam), static_cast<long long>(sent.value),
                  (MonotonicSeconds() - start) * 1000);
    Trace("send " + window + line + (sent.Done() ? "" : " not done: " + ToUtf8(sent.outcome.Sentence())));
    return sent;
}

Sent SendUntraced(const std::shared_ptr<Request>& request) {
    HWND window = request->window;
    const DWORD thread = window ? ::GetWindowThreadProcessId(window, nullptr) : 0;
    if (!thread) return NotSent(NotDone::ClientGone);  // no such window
    if (thread == ::GetCurrentThreadId()) {
        // A window of this thread (the caller's own, never the client's): handled at
        // once, as a call, also once the caller has stopped (a caption put back).
        const LRESULT result =
            request->wide ? ::SendMessageW(window, request->message, request->wParam, request->lParam)
                          : ::SendMessageA(window, request->message, request->wParam, request->lParam);
        return Sent{result, Outcome()};
    }
    // No step on the client acts once the caller has stopped, and nothing is sent to a
    // hung client: the one stop test of a wait on a window, before the send and at every
    // pass of its wait.
    if (Outcome stop = WindowStop(window); !stop) return Sent{0, stop};
    if (!request->done) return NotSent(NotDone::Step);
    Sender* sender = TakeSender();
    if (!sender) return NotSent(NotDone::Step);
    sender->Start(request);
    const HANDLE done = request->done.get();
    while (::WaitForSingleObject(done, 0) != WAIT_OBJECT_0) {
        // Given up on: the sender finishes it alone, whenever the client lets it. A client
        // that stops reading its messages inside the handling is the client hung.
        if (Outcome stop = WindowStop(window); !stop) return Sent{0, stop};
        WaitPass(done);
    }
    if (!request->answered) {
        // Refused at once as hung, or the window (or its thread) gone before it answered.
        return NotSent(request->error == ERROR_TIMEOUT ? NotDone::ClientHung : NotDone::ClientGone);
    }
    return Sent{request->result, Outcome()};
}

std::shared_ptr<Request> NewRequest(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    bool wide) {
    auto request = std::make_shared<Request>();
    request->window = window;
    request->message = message;
    request->wParam = wParam;
    request->lParam = lParam;
    request->wide = wide;
    return request;
}

// A request whose lParam points at its own copy of `bytes` bytes from `from` (or at
// zeroed room for them when `from` is null).
std::shared_ptr<Request> BufferRequest(HWND window, UINT message, WPARAM wParam, const void* from,
                                       std::size_t bytes, bool wide) {
    auto request = NewRequest(window, message, wParam, 0, wide);
    request->data.assign(bytes, 0);
    if (from && bytes) std::memcpy(request->data.data(), from, bytes);
    request->lParam = reinterpret_cast<LPARAM>(request->data.data());
    return request;
}

}  // namespace

// Pinned before the first thread of the library's own starts: a DLL freed while a send
// is still under way (given up on, its client still busy) stays loaded, so the sender
// returns into code that is still there.
void PinLibrary() {
    static const bool pinned = [] {
        HMODULE self = nullptr;
        return ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                                    reinterpret_cast<LPCWSTR>(&PinLibrary), &self) != FALSE;
    }();
    (void)pinned;
}

Sent SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Send(NewRequest(window, message, wParam, lParam, false));
}

Sent SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Send(NewRequest(window, message, wParam, lParam, true));
}

Sent SendTextToClient(HWND window, UINT message, WPARAM wParam, const std::string& text) {
    return Send(BufferRequest(window, message, wParam, text.c_str(), text.size() + 1, false));
}

Sent SendTextToClientW(HWND window, UINT message, WPARAM wParam, const std::wstring& text) {
    return Send(BufferRequest(window, message, wParam, text.c_str(),
                              (text.size() + 1) * sizeof(wchar_t), true));
}

Sent ReadFromClientW(HWND window, UINT message, WPARAM wParam, std::vector<wchar_t>& buffer) {
    const auto request = BufferRequest(window, message, wParam, nullptr,
                                       buffer.size() * sizeof(wchar_t), true);
    const Sent sent = Send(request);
    if (sent.Done() && !buffer.empty()) std::memcpy(buffer.data(), request->data.data(), request->data.size());
    return sent;
}

}  // namespace quenwick
