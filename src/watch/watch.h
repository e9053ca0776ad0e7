// watch.h — the client watched: every instant message and chat line once, in order, a
// window of the client's opened, closed or recaptioned, and the client started, ended,
// hung and answering again, each told to every watch that asked for its kind as it
// happens. One watcher thread of the library's looks for all the watches: at once when
// the client makes or changes a window (host/wake.h), and at every tick when no wake
// comes. What the client shows when a watch begins is its starting point: what comes
// after is told.
#pragma once
#include "base/threads.h"
#include "host/host.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace quenwick {

// The kinds of events, as bits a watch asks for; Lost is never asked for: a watch gets
// it where its reader fell so far behind that events were not kept.
enum class EventKind : unsigned { Im = 1, Chat = 2, Window = 4, Client = 8, Lost = 16 };
using EventKinds = unsigned;
constexpr EventKinds kEveryEventKind = 1 | 2 | 4 | 8;
// "im", "chat", "window", "client", "lost": the kinds' words in every interface.
const char* EventKindName(EventKind kind);
// The kind a word names (one of the four a watch may ask for); nothing for another word.
std::optional<EventKind> EventKindNamed(const std::string& word);

struct Event {
    EventKind kind = EventKind::Im;
    std::wstring time;         // local time, ISO 8601 with its offset
    HWND window = nullptr;     // im: its window; chat: the room; window: the window
    std::wstring sender;       // im, chat
    std::wstring text;         // im: the message whole; chat: the line's text
    std::wstring caption;      // chat: the room's caption; window: the window's
    std::wstring className;    // window
    const char* change = "";   // window: "opened", "closed" or "caption"
    const char* state = "";    // client: "started", "ended", "hung" or "answering"
    std::int64_t count = 0;    // lost: how many events were not kept
};

// How many events a watch keeps for a reader that has not taken them. Chosen here: far
// more than a burst of a busy room, far less than a reader gone for good could make us
// hold. Past it the watch keeps one Lost event counting those not kept, in their place.
constexpr std::size_t kWatchQueueBound = 10000;
// The watcher's tick, its floor when no wake comes: the answering machine's own.
constexpr unsigned kWatchTickMs = 100;

// One watch: the events of the kinds it asked for, from its start, in order, until it
// ends. Any thread may make one and take its events.
class Watch {
public:
    // `told`, when given, is called on the watcher's thread each time an event is kept
    // (the server posts itself a message): it must not wait. Returns once the watcher
    // has taken its starting point, so whatever the client does after is told.
    explicit Watch(EventKinds kinds, std::function<void()> told = nullptr);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The next event, at once, or nothing when none is kept.
    std::optional<Event> Take();
    // The next event, waited for at most `timeoutMs` (below 0: for as long as it takes)
    // through the host's wait passes; done with nothing when none came within it, not
    // done when the caller stopped (CallerStop) first.
    Result<std::optional<Event>> Next(std::int32_t timeoutMs);

    // For the watcher: keeps an event of a kind this watch asked for.
    void Keep(const Event& event);
    EventKinds Kinds() const { return kinds_; }

private:
    EventKinds kinds_;
    std::function<void()> told_;
    SlimLock lock_;
    std::deque<Event> events_;
    UniqueHandle ready_;  // set while events are kept
};

// For the bench and the tests: how many looks the watcher has made since it started.
std::uint64_t WatcherLooks();

}  // namespace quenwick
