// watch_bench.cpp — the watch against the simulated client on a thread of the bench: an
// event's delay after the client's change with the wake and with the tick alone, what a
// burst loses, and what a watch costs while nothing happens.
#include "bench.h"
#include "sim/sim.h"
#include "watch/watch.h"

#include <random>
#include <string>

namespace {

using quenwick::Event;
using quenwick::EventKind;

// Takes the watch's events until `count` have come or `seconds` pass, each stamped with
// when it was taken (WallSeconds).
struct Taken {
    Event event;
    double at;
};
std::vector<Taken> TakeEvents(quenwick::Watch& watch, std::size_t count, double seconds) {
    std::vector<Taken> taken;
    const double end = bench::WallSeconds() + seconds;
    while (taken.size() < count && bench::WallSeconds() < end) {
        const quenwick::Result<std::optional<Event>> next = watch.Next(20);
        if (next.Done() && next.value) taken.push_back({*next.value, bench::WallSeconds()});
    }
    return taken;
}

// ms from each instant message's arrival (its command's return) to its event: 50
// messages from 10 senders, 150 ms apart give or take 50 (some into windows already open).
std::vector<double> ImDelays(bool wake) {
    quenwick::SetClientWakes(wake);
    hostsim::Reset();
    quenwick::Watch watch(static_cast<quenwick::EventKinds>(EventKind::Im));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> jitter(-50, 50);
    std::vector<double> delays;
    for (int i = 0; i < 50; ++i) {
        const std::wstring text = L"message " + std::to_wstring(i);
        hostsim::DeliverInstantMessage(L"Sender" + std::to_wstring(i % 10), text);
        const double sent = bench::WallSeconds();
        for (const Taken& t : TakeEvents(watch, 1, 5)) {
            if (t.event.text == text) delays.push_back((t.at - sent) * 1000);
        }
        ::Sleep(static_cast<DWORD>(150 + jitter(random)));
    }
    quenwick::SetClientWakes(true);
    return delays;
}

// ms from each chat line said to its event, 30 lines 150 ms apart.
std::vector<double> ChatDelays(bool wake) {
    quenwick::SetClientWakes(wake);
    hostsim::Reset();
    hostsim::Command("chat-room Lobby");
    quenwick::Watch watch(static_cast<quenwick::EventKinds>(EventKind::Chat));
    std::vector<double> delays;
    for (int i = 0; i < 30; ++i) {
        const std::string text = "line " + std::to_string(i);
        hostsim::Command("chat-say Ann " + text);
        const double said = bench::WallSeconds();
        for (const Taken& t : TakeEvents(watch, 1, 5)) delays.push_back((t.at - said) * 1000);
        ::Sleep(150);
    }
    quenwick::SetClientWakes(true);
    return delays;
}

std::string MedianAndP95(const std::vector<double>& values) {
    return bench::Format("%.0f", bench::Median(values)) + " / " + bench::Format("%.0f", bench::Percentile(values, 0.95)) +
           " ms (" + std::to_string(values.size()) + " told)";
}

QUENWICK_BENCH(45, "watch", [](bench::Table& table) {
    hostsim::Start();
    const std::vector<double> imWake = ImDelays(true), imTick = ImDelays(false);
    table.AddText("watch: an im event's delay after the message came, median / p95", MedianAndP95(imWake),
                  "the same with the tick alone (no wake)", MedianAndP95(imTick),
                  bench::Median(imTick) > 0 ? bench::Median(imWake) / bench::Median(imTick) : -1);
    const std::vector<double> chatWake = ChatDelays(true), chatTick = ChatDelays(false);
    table.AddText("watch: a chat event's delay after the line was said, median / p95", MedianAndP95(chatWake),
                  "the same with the tick alone (no wake)", MedianAndP95(chatTick),
                  bench::Median(chatTick) > 0 ? bench::Median(chatWake) / bench::Median(chatTick) : -1);

    // 200 lines in 2 s from five members, each line said twice, the room keeping 100.
    hostsim::Reset();
    hostsim::Command("chat-room Lobby");
    hostsim::Command("chat-keep 100");
    {
        quenwick::Watch watch(static_cast<quenwick::EventKinds>(EventKind::Chat));
        hostsim::Command("chat-burst 200 100 A B C D E");
        const std::size_t told = TakeEvents(watch, 200, 20).size();
        table.AddText("watch: chat lines not told of a burst of 200 in 2 s (5 members, repeats, 100 kept)",
                      std::to_string(200 - static_cast<int>(told)), "the goal", "0", -1);
    }
    // 50 instant messages from 10 senders as fast as they come, most into open windows.
    hostsim::Reset();
    {
        quenwick::Watch watch(static_cast<quenwick::EventKinds>(EventKind::Im));
        for (int i = 0; i < 50; ++i) {
            hostsim::DeliverInstantMessage(L"Fast" + std::to_wstring(i % 10), L"quick " + std::to_wstring(i));
        }
        const std::size_t told = TakeEvents(watch, 50, 20).size();
        table.AddText("watch: instant messages not told of 50 from 10 senders at once",
                      std::to_string(50 - static_cast<int>(told)), "the goal", "0", -1);
    }

    // At rest: the process's processor time over 10 s with a watch and nothing happening,
    // less the same without one, beside a 100 ms timer's own.
    hostsim::Reset();
    const auto cpuOver = [](double seconds) {
        const double c0 = bench::ProcessCpuSeconds(::GetCurrentProcess()), t0 = bench::WallSeconds();
        ::Sleep(static_cast<DWORD>(seconds * 1000));
        return (bench::ProcessCpuSeconds(::GetCurrentProcess()) - c0) / (bench::WallSeconds() - t0) * 100;
    };
    const double without = cpuOver(10);
    double with = 0;
    {
        quenwick::Watch watch(quenwick::kEveryEventKind);
        with = cpuOver(10);
    }
    double tick = 0;
    {
        const bench::TickingWindow timer;  // the answering machine's own tick
        const double tick0 = timer.CpuSeconds(), t0 = bench::WallSeconds();
        ::Sleep(10000);
        tick = (timer.CpuSeconds() - tick0) / (bench::WallSeconds() - t0) * 100;
    }
    table.Add("watch at rest: processor time over 10 s, nothing happening", std::max(0.0, with - without),
              "% of a core", "a minimal window with a 100 ms timer", tick);
    hostsim::Stop();
});

}  // namespace
