// serve.cpp — quenwick-run --serve: JSON-RPC 2.0 on standard input and output, one JSON
// value a line, until the end of the input.
//
// Three threads. A reader cuts the input into lines; the program's thread runs the
// calls, one at a time, from a message-only window, so every wait of an operation goes
// through the program's message loop as in the program itself; a writer writes the
// answers. Lines that arrive while a call runs are queued and taken in order once it
// returns; answers given while the writer is writing go out together in its next write.
// The threads hand lines and answers over in batches, waking one another only when the
// other is idle, so a burst of requests costs a wake-up, not one per line. The reader
// acts on a $/cancelRequest the moment it reads it: the request under way is ended at
// its next wait pass, one still in line is answered -32800 when its turn comes.
#include "abi/runner.h"

#include "base/io.h"
#include "base/threads.h"
#include "base/window_object.h"
#include "host/host.h"
#include "events.h"
#include "jsonrpc.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quenwick::abi {
namespace {

// How far the reader runs ahead of the calls: lines and bytes waiting to be handled.
// Past either it waits for the calls to catch up, so the input a slow call leaves
// unread never piles up without bound. And how far the calls run ahead of the output:
// past this many bytes of answers not yet written they wait for the writer.
constexpr std::size_t kMaxLinesAhead = 1024;
constexpr std::size_t kMaxBytesAhead = std::size_t{64} << 20;
constexpr std::size_t kMaxBytesBehind = std::size_t{64} << 20;

constexpr UINT kLinesWaiting = WM_APP + 1;
constexpr UINT kEventsWaiting = WM_APP + 2;
constexpr const char* kServerClass = "QuenwickServer";

enum class LineKind { Request, TooLong, End };

struct Line {
    LineKind kind = LineKind::End;
    std::string text;
    std::uint64_t number = 0;  // in the order read, from 1
    double readAt = 0;         // when it was read (MonotonicSeconds): its calls' limit counts from then
};

// The lines read and not yet handled, from the reader thread to the program's thread.
class Inbox {
public:
    // Adds the lines, waiting while the calls are too far behind; true when the program's
    // thread is to be told (it is not taking lines now).
    bool Put(std::vector<Line>& lines) {
        Locked locked(lock_);
        while (!lines_.empty() && (lines_.size() >= kMaxLinesAhead || bytes_ >= kMaxBytesAhead)) {
            readerWaits_ = true;
            locked.Wait(room_);
        }
        for (Line& line : lines) {
            bytes_ += line.text.size();
            lines_.push_back(std::move(line));
        }
        lines.clear();
        const bool tell = !taking_;
        taking_ = true;
        return tell;
    }
    // The next line; false when none is waiting, and the next Put tells the thread again.
    bool Take(Line& line) {
        Locked locked(lock_);
        if (lines_.empty()) {
            taking_ = false;
            return false;
        }
        line = std::move(lines_.front());
        lines_.pop_front();
        bytes_ -= line.text.size();
        if (readerWaits_) {
            readerWaits_ = false;
            room_.WakeOne();
        }
        return true;
    }

private:
    SlimLock lock_;
    Condition room_;
    std::deque<Line> lines_;
    std::size_t bytes_ = 0;
    bool taking_ = false;       // the program's thread has been told and not yet found none
    bool readerWaits_ = false;
};

// The answers given and not yet written, from the program's thread to the writer.
class Outbox {
public:
    // Adds an answer and its line end, waiting while the output is too far behind.
    void Add(const std::string& answer) {
        Locked locked(lock_);
        while (!broken_ && pending_.size() >= kMaxBytesBehind) {
            callerWaits_ = true;
            locked.Wait(changed_);
        }
        pending_ += answer;
        pending_ += '\n';
        if (writerWaits_) {
            writerWaits_ = false;
            changed_.WakeOne();
        }
    }
    // No answer follows: the writer writes what is left and ends.
    void Close() {
        Locked locked(lock_);
        closed_ = true;
        changed_.WakeAll();
    }
    // The output could not be written: no one reads any more.
    bool Broken() {
        Locked locked(lock_);
        return broken_;
    }
    // The writer's thread: everything added since its last write, in one write.
    void Write(HANDLE output) {
        std::string writing;
        for (;;) {
            {
                Locked locked(lock_);
                while (pending_.empty() && !closed_) {
                    writerWaits_ = true;
                    locked.Wait(changed_);
                }
                if (pending_.empty()) return;
                writing.swap(pending_);
                pending_.clear();
                if (callerWaits_) {
                    callerWaits_ = false;
                    changed_.WakeAll();
                }
            }
            if (!WriteAll(output, writing)) {
                Locked locked(lock_);
                broken_ = true;
                pending_.clear();
                changed_.WakeAll();
                return;
            }
        }
    }

private:
    SlimLock lock_;
    Condition changed_;
    std::string pending_;
    bool closed_ = false;
    bool broken_ = false;
    bool writerWaits_ = false;
    bool callerWaits_ = false;
};

// The requests cancelled, between the reader (which reads the cancels) and the program's
// thread (which runs the requests). A cancel reaches the request of its id read before
// it (or in the same line): the one under way, or one still in line; of an id unknown or
// answered already, nothing. A cancel its caller made as its own time limit passed ends
// the request as the time limit's.
class Cancels {
public:
    // The reader: a cancel read in line `number`.
    void Cancel(const CancelRequest& cancel, std::uint64_t number) {
        const int why = static_cast<int>(cancel.timeLimit ? NotDone::TimeLimit : NotDone::Cancelled);
        Locked locked(lock_);
        if (running_ && runningId_ == cancel.id && runningLine_ <= number) {
            runningStop_->store(why);  // it ends at its next wait pass
            return;
        }
        pending_.push_back({cancel.id, number, why});
    }
    // The program's thread: the request `id` of line `number` is to run; not done when a
    // cancel reached it while it waited in line.
    Outcome Begin(const std::string& id, std::uint64_t number) {
        Locked locked(lock_);
        int why = 0;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->line < number) {  // read before this line: for a request already answered
                it = pending_.erase(it);
            } else if (why == 0 && it->id == id) {
                why = it->why;
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        if (why != 0) return Outcome::Not(static_cast<NotDone>(why));
        running_ = true;
        runningId_ = id;
        runningLine_ = number;
        runningStop_->store(0);
        return {};
    }
    void End() {
        Locked locked(lock_);
        running_ = false;
    }
    // The flag the calls of the program's thread stop on.
    const StopFlag* Flag() const { return runningStop_.get(); }

private:
    struct Pending {
        std::string id;
        std::uint64_t line;
        int why;
    };
    SlimLock lock_;
    std::vector<Pending> pending_;
    bool running_ = false;
    std::string runningId_;
    std::uint64_t runningLine_ = 0;
    std::unique_ptr<StopFlag> runningStop_ = std::make_unique<StopFlag>(0);
};

// The reader: the input cut into lines (a CR before the LF dropped, blank lines passed
// over), then End. Input that ends mid-line gives that line as it stands. The lines of
// each read are handed over together.
void ReadLines(HANDLE input, Inbox& inbox, Cancels& cancels, HWND server) {
    std::vector<Line> batch;
    std::uint64_t numbered = 0;
    const auto handOver = [&] {
        if (!batch.empty() && inbox.Put(batch)) ::PostMessageA(server, kLinesWaiting, 0, 0);
    };
    std::string line;
    bool tooLong = false;
    const auto endLine = [&] {
        if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
        // The bound counts the line, never its end (CR LF or LF). A longer line is read
        // to its end, answered with "Invalid Request", and what follows is read as usual.
        if (tooLong || line.size() > kMaxRequestBytes) {
            batch.push_back({LineKind::TooLong, {}, ++numbered, 0});
        } else if (line.find_first_not_of(" \t\r") != std::string::npos) {
            ++numbered;
            for (const CancelRequest& cancel : CancelledIds(line)) cancels.Cancel(cancel, numbered);
            batch.push_back({LineKind::Request, std::move(line), numbered, MonotonicSeconds()});
        }
        line.clear();
        tooLong = false;
        if (batch.size() >= kMaxLinesAhead) handOver();
    };
    std::vector<char> chunk(64 * 1024);
    DWORD got = 0;
    while (::ReadFile(input, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
        const char* at = chunk.data();
        const char* const end = at + got;
        while (at < end) {
            const char* newline = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* stop = newline ? newline : end;
            // One byte past the bound is kept for a CR that the line's end may drop.
            if (!tooLong && line.size() + static_cast<std::size_t>(stop - at) > kMaxRequestBytes + 1) {
                tooLong = true;
                std::string().swap(line);
            }
            if (!tooLong) line.append(at, stop);
            if (!newline) break;
            endLine();
            at = newline + 1;
        }
        handOver();
    }
    if (tooLong || !line.empty()) endLine();
    batch.push_back({LineKind::End, {}, ++numbered, 0});
    handOver();
}

// ---- The server's window -------------------------------------------------------------------

struct Server : Session {
    Inbox inbox;
    Outbox outbox;
    Cancels cancels;
    bool busy = false;   // a call is running (its waits handle messages meanwhile)
    bool ended = false;  // the input has ended and every line before it is answered
    std::uint64_t line = 0;  // the number of the line whose calls run

    Outcome Begin(const std::string& id) override { return cancels.Begin(id, line); }
    void End() override { cancels.End(); }
    void Notify(const std::string& notification) override { outbox.Add(notification); }

    // The watches: each tells the server's window, once until it is handled, that events
    // wait; they are written as $/event notifications, between calls and while a call's
    // waits handle messages.
    HWND window = nullptr;
    std::map<std::int64_t, std::unique_ptr<Watch>> watches;
    std::int64_t lastWatch = 0;
    std::atomic<bool> eventsTold{false};
    std::int64_t StartWatch(unsigned kinds) override {
        const std::int64_t number = ++lastWatch;
        watches[number] = std::make_unique<Watch>(kinds, [this] {
            if (!eventsTold.exchange(true)) ::PostMessageW(window, kEventsWaiting, 0, 0);
        });
        return number;
    }
    bool EndWatch(std::int64_t number) override {
        WriteEvents();  // what was seen before the end is told
        return watches.erase(number) != 0;
    }
    void WriteEvents() {
        eventsTold = false;
        for (const auto& [number, watch] : watches) {
            while (std::optional<Event> event = watch->Take()) {
                outbox.Add("{\"jsonrpc\":\"2.0\",\"method\":\"$/event\",\"params\":" + EventJson(*event, number) + "}");
            }
        }
    }
};

// Handles the lines waiting, in order, one call at a time. Called again while a call's
// wait handles messages, it leaves the lines to the loop already running.
void HandleLines(Server& server) {
    if (server.busy || server.ended) return;
    server.busy = true;
    Line line;
    while (!server.ended && server.inbox.Take(line)) {
        if (line.kind == LineKind::End) {
            server.ended = true;
            break;
        }
        // Once no one reads the answers, the calls are not worth running.
        if (server.outbox.Broken()) continue;
        server.line = line.number;
        if (line.kind == LineKind::TooLong) {
            server.outbox.Add(AnswerTooLong());
        } else {
            // The calls' time limit counts from when the line was read, its wait behind the
            // calls before it included.
            CallerScope scope;
            scope.AskedAt(line.readAt);
            if (std::optional<std::string> answer = AnswerLine(line.text, &server)) server.outbox.Add(*answer);
        }
    }
    server.busy = false;
    if (server.ended) ::PostQuitMessage(0);
}

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Server* server = WindowObject<Server>(window, message, lParam);
    if (server && message == kLinesWaiting) {
        HandleLines(*server);
        return 0;
    }
    if (server && message == kEventsWaiting) {
        server->WriteEvents();
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int Serve(HANDLE input, HANDLE output, std::int32_t timeLimitMs) {
    Server server;
    // The calls end on a cancel of their request, and within the time limit given.
    CallerScope scope;
    scope.StopOn(server.cancels.Flag()).Limit(timeLimitMs);
    // A terminal's Ctrl+C is the caller's to act on (its client cancels the request);
    // the server goes on, to answer it.
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    RegisterWindowClass(kServerClass, {ServerProc, instance});
    HWND window = ::CreateWindowExA(0, kServerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, &server);
    if (!window) return 1;
    server.window = window;
    Thread writer([&] { server.outbox.Write(output); });
    Thread reader([&] { ReadLines(input, server.inbox, server.cancels, window); });
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) DispatchOneMessage(message);
    // The reader has put End, which is how the loop ended: it is over, or just returning.
    // Every answer given is written before the program ends.
    reader.Join();
    server.watches.clear();
    server.outbox.Close();
    writer.Join();
    ::DestroyWindow(window);
    return 0;
}

}  // namespace quenwick::abi
