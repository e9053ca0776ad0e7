// The watch against the simulated client on a thread of this process: each kind of event
// once and in order, a burst with repeats while the room trims its conversation, a window
// that comes and goes between two ticks, the client hung and back, a reader that falls
// behind, and the end of a watch.
#include "watch/watch.h"

#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quenwick::Event;
using quenwick::EventKind;
using quenwick::Watch;

class WatchTest : public testclient::SimulatedClientTest {};

// The events of the watch until `count` have come or `seconds` pass (real time: the
// client and the watcher run on their own threads).
std::vector<Event> Collect(Watch& watch, std::size_t count, double seconds = 10) {
    std::vector<Event> events;
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while (events.size() < count && ::GetTickCount64() < end) {
        const quenwick::Result<std::optional<Event>> next = watch.Next(50);
        if (next.Done() && next.value) events.push_back(*next.value);
    }
    return events;
}

// The events up to the first of the kind, that one last.
std::vector<Event> CollectUntil(Watch& watch, EventKind kind, double seconds = 10) {
    std::vector<Event> events;
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    while ((events.empty() || events.back().kind != kind) && ::GetTickCount64() < end) {
        const quenwick::Result<std::optional<Event>> next = watch.Next(50);
        if (next.Done() && next.value) events.push_back(*next.value);
    }
    return events;
}

// What is left after a pause: nothing, for a watch that has told everything.
std::vector<Event> Rest(Watch& watch, int milliseconds = 400) { return Collect(watch, 1000, milliseconds / 1000.0); }

std::vector<std::wstring> Texts(const std::vector<Event>& events) {
    std::vector<std::wstring> texts;
    for (const Event& e : events) texts.push_back(e.sender + L": " + e.text);
    return texts;
}

TEST_F(WatchTest, EachKindIsToldOnceAsItHappens) {
    Run("chat-room Lobby");
    Watch watch(quenwick::kEveryEventKind);
    ASSERT_TRUE(Rest(watch).empty()) << "what was there when the watch began is its starting point";

    // The window opens (and gets its caption, which the client may set after) before its
    // message is told.
    Run("im Bob hello there");
    std::vector<Event> events = CollectUntil(watch, EventKind::Im);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, EventKind::Window);
    EXPECT_STREQ(events[0].change, "opened");
    EXPECT_EQ(events[0].className, L"AOL Child");
    EXPECT_EQ(events[events.size() - 2].caption, L">Instant Message From: Bob");
    const Event& im = events.back();
    EXPECT_EQ(im.sender, L"Bob");
    EXPECT_EQ(im.text, L"hello there");
    EXPECT_EQ(im.window, events[0].window);
    EXPECT_EQ(im.time.size(), 25u) << "2027-01-04T09:00:00+00:00";

    Run("im Bob a second\tone");  // into the window already open, a tab inside
    events = Collect(watch, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, L"a second\tone");

    Run("chat-say Ann hi all");
    events = Collect(watch, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Chat);
    EXPECT_EQ(events[0].sender, L"Ann");
    EXPECT_EQ(events[0].text, L"hi all");
    EXPECT_EQ(events[0].caption, L"Lobby");

    ::PostMessageW(events[0].window, WM_CLOSE, 0, 0);
    events = Collect(watch, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Window);
    EXPECT_STREQ(events[0].change, "closed");
    EXPECT_EQ(events[0].caption, L"Lobby");
    EXPECT_TRUE(Rest(watch).empty());
}

TEST_F(WatchTest, AWatchGetsOnlyTheKindsItAskedFor) {
    Run("chat-room Lobby");
    Watch chat(static_cast<quenwick::EventKinds>(EventKind::Chat));
    Run("im Bob hello");
    Run("chat-say Ann one");
    const std::vector<Event> events = Collect(chat, 2, 1.5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, EventKind::Chat);
}

// Two hundred lines in two seconds from five members, every line said twice, while the
// conversation keeps only its last hundred: every line told once, in order.
TEST_F(WatchTest, ABurstWithRepeatsAndTrimmingLosesNothingAndTellsNothingTwice) {
    Run("chat-room Lobby");
    Run("chat-keep 100");
    Watch watch(static_cast<quenwick::EventKinds>(EventKind::Chat));
    Run("chat-burst 200 100 A B C D E");
    const std::vector<Event> events = Collect(watch, 200, 20);
    std::vector<std::wstring> expected;
    const wchar_t* names[] = {L"A", L"B", L"C", L"D", L"E"};
    for (int i = 0; i < 200; ++i) expected.push_back(std::wstring(names[i % 5]) + L": hello " + std::to_wstring(i / 10));
    EXPECT_EQ(Texts(events), expected);
    EXPECT_TRUE(Rest(watch).empty());
}

// An instant message whose window closes a moment after it came, long before the next
// tick: the client's window events wake the watcher, which reads it while it is there.
TEST_F(WatchTest, AWindowThatComesAndGoesBetweenTwoTicksIsStillTold) {
    Watch watch(static_cast<quenwick::EventKinds>(EventKind::Im));
    for (int i = 0; i < 5; ++i) {
        const std::wstring text = L"quick " + std::to_wstring(i);
        const HWND window = hostsim::DeliverInstantMessage(L"Zed", text);
        ::Sleep(20);
        hostsim::RunOnClientThread([window] { ::DestroyWindow(window); });
        const std::vector<Event> events = Collect(watch, 1, 2);
        ASSERT_EQ(events.size(), 1u) << i;
        EXPECT_EQ(events[0].text, text);
        ::Sleep(150);
    }
}

TEST_F(WatchTest, TheClientHungAndAnsweringAgainIsTold) {
    Run("im Bob hello");
    Watch watch(static_cast<quenwick::EventKinds>(EventKind::Client));
    Run("hang conversation-read 8000");
    Run("im Bob are you there");  // the watcher's read of it meets the hang
    const std::vector<Event> events = Collect(watch, 2, 30);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_STREQ(events[0].state, "hung");
    EXPECT_STREQ(events[1].state, "answering");
}

// Past the bound, one Lost event stands where the events not kept were, and counts them;
// what comes once the reader has caught up follows it.
TEST_F(WatchTest, AReaderTooSlowGetsOneLostEventCountingWhatWasNotKept) {
    Watch watch(static_cast<quenwick::EventKinds>(EventKind::Im));
    Event event;
    event.kind = EventKind::Im;
    for (std::size_t i = 0; i < quenwick::kWatchQueueBound + 7; ++i) {
        event.text = std::to_wstring(i);
        watch.Keep(event);
    }
    for (std::size_t i = 0; i < quenwick::kWatchQueueBound; ++i) ASSERT_EQ(watch.Take()->text, std::to_wstring(i));
    const std::optional<Event> lost = watch.Take();
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->kind, EventKind::Lost);
    EXPECT_EQ(lost->count, 7);
    event.text = L"after";
    watch.Keep(event);
    EXPECT_EQ(watch.Take()->text, L"after");
    EXPECT_FALSE(watch.Take());
}

TEST_F(WatchTest, TheWatcherEndsWithTheLastWatchAndStartsAgainWithTheNext) {
    {
        Watch first(quenwick::kEveryEventKind);
        Watch second(quenwick::kEveryEventKind);
    }
    Watch again(static_cast<quenwick::EventKinds>(EventKind::Im));
    Run("im Bob back");
    const std::vector<Event> events = Collect(again, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text, L"back");
}

}  // namespace
