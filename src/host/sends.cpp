// sends.cpp — the sends to the client: each made on a sender thread of ours while the
// calling thread goes on handling its own messages, waited for while the client works,
// given up on only when the window goes, the program quits or the system takes the
// client as hung.
#include "host/client.h"

#include "host/loop.h"
#include "host/tree.h"

#include <cstring>
#include <memory>
#include <mutex>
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
    static DWORD WINAPI Run(void* self);
    UniqueHandle ready_{::CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    std::shared_ptr<Request> request_;  // set by the caller before `ready_`
};

// The idle senders. Never destroyed: at the program's end a sender may still be inside a
// send to a hung client, and the process ends it.
struct Pool {
    std::mutex lock;
    std::vector<Sender*> idle;
};
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

Sender* Sender::Create() {
    auto* sender = new Sender();
    if (!sender->ready_) {
        delete sender;
        return nullptr;
    }
    UniqueHandle thread(::CreateThread(nullptr, 64 * 1024, Run, sender,
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) {
        delete sender;
        return nullptr;
    }
    return sender;  // the thread runs for the program's life
}

void Sender::Start(std::shared_ptr<Request> request) {
    request_ = std::move(request);
    ::SetEvent(ready_.get());
}

DWORD WINAPI Sender::Run(void* self) {
    auto* sender = static_cast<Sender*>(self);
    for (;;) {
        ::WaitForSingleObject(sender->ready_.get(), INFINITE);
        std::shared_ptr<Request> request = std::move(sender->request_);
        if (!request) continue;
        // The synchronous send, with no bound of its own that a working client could
        // reach: it returns when the client has handled the message, or when its window
        // or thread has gone (no answer then).
        DWORD_PTR result = 0;
        const LRESULT ok =
            request->wide ? ::SendMessageTimeoutW(request->window, request->message, request->wParam,
                                                  request->lParam, SMTO_NORMAL, kNoBoundMs, &result)
                          : ::SendMessageTimeoutA(request->window, request->message, request->wParam,
                                                  request->lParam, SMTO_NORMAL, kNoBoundMs, &result);
        request->result = static_cast<LRESULT>(result);
        request->answered = ok != 0;
        {
            // Idle again before the caller hears of it, so its next send finds this sender.
            std::lock_guard<std::mutex> guard(ThePool().lock);
            ThePool().idle.push_back(sender);
        }
        ::SetEvent(request->done.get());
    }
}

Sender* TakeSender() {
    {
        std::lock_guard<std::mutex> guard(ThePool().lock);
        if (!ThePool().idle.empty()) {
            Sender* sender = ThePool().idle.back();
            ThePool().idle.pop_back();
            return sender;
        }
    }
    return Sender::Create();
}

// The system's own hung test on a window's thread.
bool ThreadHung(HWND window) { return window && ::IsHungAppWindow(window); }

// How often a send under way looks at whether to go on waiting: the window there, the
// program not quitting, the client not hung. Our own messages are handled as they come.
constexpr DWORD kSendLookMs = 50;

// Sends `request` and waits for its answer as described in client.h.
LRESULT Send(const std::shared_ptr<Request>& request, bool* answered) {
    if (answered) *answered = false;
    HWND window = request->window;
    if (!window) return 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    if (!thread) return 0;  // no such window
    if (thread == ::GetCurrentThreadId()) {
        // A window of this thread: handled at once, as a call.
        const LRESULT result =
            request->wide ? ::SendMessageW(window, request->message, request->wParam, request->lParam)
                          : ::SendMessageA(window, request->message, request->wParam, request->lParam);
        if (answered) *answered = true;
        return result;
    }
    if (ThreadHung(window)) return 0;  // nothing is sent to a client taken as hung
    if (!request->done) return 0;
    Sender* sender = TakeSender();
    if (!sender) return 0;
    sender->Start(request);
    const HANDLE done = request->done.get();
    for (;;) {
        const DWORD woke = ::MsgWaitForMultipleObjectsEx(1, &done, kSendLookMs, QS_ALLINPUT,
                                                         MWMO_INPUTAVAILABLE);
        if (woke == WAIT_OBJECT_0) break;
        if (woke == WAIT_OBJECT_0 + 1) HandlePendingMessages();
        if (::WaitForSingleObject(done, 0) == WAIT_OBJECT_0) break;
        // Given up on: the sender finishes it alone, whenever the client lets it.
        if (QuitRequested() || !::IsWindow(window) || ThreadHung(window)) return 0;
    }
    if (!request->answered) return 0;
    if (answered) *answered = true;
    return request->result;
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

bool ClientHung() {
    HWND frame = ClientFrame();
    return frame && ::GetWindowThreadProcessId(frame, nullptr) != ::GetCurrentThreadId() &&
           ThreadHung(frame);
}

LRESULT SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* answered) {
    return Send(NewRequest(window, message, wParam, lParam, false), answered);
}

LRESULT SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* answered) {
    return Send(NewRequest(window, message, wParam, lParam, true), answered);
}

LRESULT SendTextToClient(HWND window, UINT message, WPARAM wParam, const std::string& text,
                         bool* answered) {
    return Send(BufferRequest(window, message, wParam, text.c_str(), text.size() + 1, false), answered);
}

LRESULT SendTextToClientW(HWND window, UINT message, WPARAM wParam, const std::wstring& text,
                          bool* answered) {
    return Send(BufferRequest(window, message, wParam, text.c_str(),
                              (text.size() + 1) * sizeof(wchar_t), true),
                answered);
}

LRESULT ReadFromClientW(HWND window, UINT message, WPARAM wParam, std::vector<wchar_t>& buffer,
                        bool* answered) {
    bool took = false;
    const auto request = BufferRequest(window, message, wParam, nullptr,
                                       buffer.size() * sizeof(wchar_t), true);
    const LRESULT result = Send(request, &took);
    if (answered) *answered = took;
    if (took && !buffer.empty()) std::memcpy(buffer.data(), request->data.data(), request->data.size());
    return took ? result : 0;
}

}  // namespace quenwick
