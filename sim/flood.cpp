// flood.cpp — the soak's flood: N instant messages from many senders, arriving faster
// than they are answered (make soak), and the wait until they are all in and answered.
#include "internal.h"

namespace hostsim {

namespace {

struct Flood {
    int total = 0, done = 0, senders = 200, interval = 20;
};

Flood& TheFlood() {
    static Flood flood;
    return flood;
}

// Numbers wrap round the senders: with 200 of them, message 205 comes from Soak005 and joins that
// name's window if it is still open.
std::wstring FloodName(int k) {
    wchar_t name[16];
    ::wsprintfW(name, L"Soak%03d", k % TheFlood().senders);
    return name;
}

// Delivers one message and queues its own successor, leaving the client thread free in between.
void FloodStep() {
    Flood& f = TheFlood();
    // Also ends a step still queued when a reset zeroes both counters, since 0 >= 0.
    if (f.done >= f.total) return;
    const int k = f.done++;
    const std::wstring name = FloodName(k);
    DeliverInstantMessage(name, L"m" + std::to_wstring(k) + L" from " + name);
    if (f.done < f.total) Later(f.interval, FloodStep);
}

// Replies once the first step is queued, not when the messages are in.
Reply FloodCommand(const Args& args) {
    const int n = Number(args, 1, 2000), senders = Number(args, 2, 200);
    const int interval = Number(args, 3, 20);
    RunOnClientThread([=] {
        Flood& f = TheFlood();
        f.total = n;
        f.done = 0;
        // FloodName takes a remainder by this, so zero or less becomes one.
        f.senders = senders > 0 ? senders : 1;
        f.interval = interval;
        Later(0, FloodStep);
    });
    return Reply{"ok"};
}

Reply WaitFloodCommand(const Args& args) {
    return Reply{WaitFor(Number(args, 1, 600000), [] {
                     bool over = false;
                     // Read on the client thread, where the steps change the counters. With no
                     // flood started this is true at once, and only open incoming windows prolong
                     // the wait.
                     RunOnClientThread([&] { over = TheFlood().done >= TheFlood().total; });
                     return over && OpenInstantMessageCount() == 0;
                 }) ? "ok" : "error timed out"};
}

}  // namespace

void RegisterFloodFamily() {
    RegisterReset([] { TheFlood().total = TheFlood().done = 0; });
    RegisterCommands({
        {"flood", "flood N SENDERS MS        N messages from SENDERS names, one every MS ms",
         FloodCommand},
        {"wait-flood", "wait-flood MS             waits until the flood is in and every window is closed",
         WaitFloodCommand},
    });
}

}  // namespace hostsim
