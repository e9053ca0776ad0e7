// responder_bench.cpp — quenwick.exe against hostsim.exe across processes: reply
// latency, a burst, the responder's processor use while idle, and the shipped size.
#include "bench.h"
#include "support/program.h"

#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

struct TimedEvent {
    double ms;
    std::string text;
};

std::vector<TimedEvent> TimedEvents(testprogram::Program& client) {
    std::vector<TimedEvent> events;
    for (const std::string& line : client.Command("events-timed")) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        events.push_back({std::atof(line.substr(0, space).c_str()), line.substr(space + 1)});
    }
    return events;
}

// For every name: ms from its message arriving ("received NAME: ...") to the first
// answer sent to it ("sent NAME: ..."), and how many answers it got.
struct Answers {
    std::map<std::string, double> received, firstSent;
    std::map<std::string, int> sentCount;
};

Answers ReadAnswers(testprogram::Program& client) {
    Answers answers;
    for (const TimedEvent& e : TimedEvents(client)) {
        auto nameAfter = [&](const char* prefix) -> std::string {
            const std::string p = prefix;
            if (e.text.rfind(p, 0) != 0) return {};
            const std::size_t colon = e.text.find(':', p.size());
            return colon == std::string::npos ? std::string() : e.text.substr(p.size(), colon - p.size());
        };
        const std::string received = nameAfter("received ");
        if (!received.empty() && !answers.received.count(received)) answers.received[received] = e.ms;
        const std::string sent = nameAfter("sent ");
        if (!sent.empty()) {
            if (!answers.sentCount[sent]++) answers.firstSent[sent] = e.ms;
        }
    }
    return answers;
}

std::string Ms(double value) { return bench::Format("%.0f", value); }

std::wstring FileSizeText(const std::string& name, double* kb) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const std::string path = testprogram::ProgramDirectory() + name;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return L"";
    *kb = static_cast<double>(data.nFileSizeLow) / 1024.0;
    return L"ok";
}

// How long the responder's window takes to handle a message posted to it: EM_SETSEL
// posted to its first text box, then its selection asked (a sent message, which the
// responder answers even inside a send of its own) until the posted one has been
// handled. Sampled every 50 ms for `seconds`; the latencies in ms.
std::vector<double> PostedLatencies(HWND form, double seconds) {
    HWND text1 = ::FindWindowExA(form, nullptr, "EDIT", nullptr);
    std::vector<double> latencies;
    const double end = bench::WallSeconds() + seconds;
    for (WPARAM mark = 1; text1 && bench::WallSeconds() < end; ++mark) {
        const WPARAM at = mark % 50;
        const double t0 = bench::WallSeconds();
        ::PostMessageA(text1, EM_SETSEL, at, static_cast<LPARAM>(at));
        for (;;) {
            DWORD_PTR start = 0;
            DWORD_PTR selection = 0;
            if (!::SendMessageTimeoutA(text1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0,
                                       SMTO_NORMAL, 5000, &selection)) {
                break;
            }
            if (LOWORD(selection) == at) break;
            if (bench::WallSeconds() - t0 > 10) break;
        }
        latencies.push_back((bench::WallSeconds() - t0) * 1000);
        ::Sleep(50);
    }
    return latencies;
}

std::string MaxAndP95(const std::vector<double>& values) {
    return Ms(bench::Percentile(values, 1)) + " / " + Ms(bench::Percentile(values, 0.95)) + " ms";
}

// The channel's own round trip (median ms): a command that asks the client and answers.
double ChannelRoundTrip(testprogram::Program& client) {
    std::vector<double> trips;
    for (int i = 0; i < 50; ++i) {
        const double t0 = bench::WallSeconds();
        client.Command("ims");
        trips.push_back((bench::WallSeconds() - t0) * 1000);
    }
    return bench::Median(trips);

}

// Reply latency: 50 messages, 300 ms apart give or take up to 100 ms at random; ms each.
std::vector<double> ReplyLatencies(testprogram::Program& client) {
    client.Command("reset");
    std::mt19937 random(8);
    std::uniform_int_distribution<int> jitter(-100, 100);
    for (int i = 1; i <= 50; ++i) {
        client.Command("im Late" + std::to_string(i) + " hello");
        ::Sleep(static_cast<DWORD>(300 + jitter(random)));
    }
    client.Command("wait-sent 50 60000");
    client.Command("wait-ims 0 30000");
    std::vector<double> latencies;
    {
        const Answers answers = ReadAnswers(client);
        for (const auto& r : answers.received) {
            auto s = answers.firstSent.find(r.first);
            if (s != answers.firstSent.end()) latencies.push_back(s->second - r.second);
        }
    }
    return latencies;
}

void ReplyLatency(bench::Table& table, double trip, const std::vector<double>& latencies) {
    const double median = bench::Median(latencies);
    table.AddText("reply latency over 50 messages 300 ms ± 100 ms apart (" +
                      std::to_string(latencies.size()) + " answered), min/median/p95/max",
                  Ms(bench::Percentile(latencies, 0)) + " / " + Ms(median) + " / " +
                      Ms(bench::Percentile(latencies, 0.95)) + " / " +
                      Ms(bench::Percentile(latencies, 1)) + " ms",
                  "the channel's own round trip (median)", bench::Format("%.2f ms", trip),
                  trip > 0 ? median / trip : -1);

}

void Burst(bench::Table& table, testprogram::Program& client) {
    // A burst: 200 messages from 200 names as fast as the channel takes them.
    client.Command("reset");
    for (int i = 1; i <= 200; ++i) client.Command("im Burst" + std::to_string(i) + " hi");
    client.Command("wait-sent 200 300000");
    client.Command("wait-ims 0 60000");
    {
        const Answers answers = ReadAnswers(client);
        double first = 1e300, last = 0;
        int once = 0, answered = 0;
        for (const auto& r : answers.received) first = std::min(first, r.second);
        for (const auto& s : answers.firstSent) last = std::max(last, s.second);
        for (const auto& c : answers.sentCount) {
            ++answered;
            once += c.second == 1;
        }
        const double seconds = (last - first) / 1000;
        const double rate = seconds > 0 ? answered / seconds : 0;
        table.AddText("burst of 200 messages: answers per second (" + std::to_string(answered) +
                          " answered, " + std::to_string(once) + " exactly once)",
                      bench::Format("%.2f /s", rate), "one answer per tick",
                      "10 /s", rate / 10);
    }

}

void WhileTheClientHangs(bench::Table& table, testprogram::Program& client) {
    // The responder's own window while the client hangs: a message arrives, the client's
    // thread stops at the conversation read for longer than the measurement, and the
    // responder's posted-message latency is measured over 10 s; beside it, the same with
    // the client well, answering a message a second.
    {
        HWND form = ::FindWindowA("QuenwickForm1", nullptr);
        client.Command("reset");
        std::vector<double> well;
        for (int i = 0; i < 10; ++i) {
            client.Command("im Well" + std::to_string(i) + " hello");
            const auto part = PostedLatencies(form, 1.0);
            well.insert(well.end(), part.begin(), part.end());
        }
        // Busy, not hung: each of five messages finds the client's thread busy 1.5 s inside
        // its reply's text, a spell the responder waits out.
        client.Command("reset");
        std::vector<double> busy;
        for (int i = 0; i < 5; ++i) {
            client.Command("busy settext 2 1500");
            client.Command("im Busy" + std::to_string(i) + " hello");
            client.Command("wait-event busy 1500 ms 10000");
            const auto part = PostedLatencies(form, 1.5);
            busy.insert(busy.end(), part.begin(), part.end());
            client.Command("wait-sent " + std::to_string(i + 1) + " 30000");
        }
        const double busyRatio = bench::Percentile(well, 0.95) > 0
                                     ? bench::Percentile(busy, 0.95) / bench::Percentile(well, 0.95) : -1;
        table.AddText("responder's posted-message latency while hostsim.exe is busy 1.5 s in each reply, max / p95",
                      MaxAndP95(busy), "the same with the client well (answering)", MaxAndP95(well),
                      busyRatio);
        client.Command("reset");
        client.Command("hang conversation-read 14000");
        client.Command("im Hung hello");
        client.Command("wait-hung 10000");
        const std::vector<double> hung = PostedLatencies(form, 10.0);
        client.Command("unhang");
        client.Command("wait-sent 1 30000");
        const double ratio = bench::Percentile(well, 0.95) > 0
                                 ? bench::Percentile(hung, 0.95) / bench::Percentile(well, 0.95) : -1;
        table.AddText("responder's posted-message latency while hostsim.exe hangs, 10 s, max / p95",
                      MaxAndP95(hung), "the same with the client well (answering)", MaxAndP95(well),
                      ratio);
    }

}

void Idle(bench::Table& table, testprogram::Program& client, testprogram::Program& responder) {
    // Idle: the responder with the client up and nothing arriving, beside a minimal
    // window with a 100 ms timer on a thread of the bench, over the same 30 s.
    client.Command("reset");
    const bench::TickingWindow timer;
    const double responder0 = bench::ProcessCpuSeconds(responder.Process());
    const double timer0 = timer.CpuSeconds();
    const double t0 = bench::WallSeconds();
    ::Sleep(30000);
    const double wall = bench::WallSeconds() - t0;
    const double responderShare = (bench::ProcessCpuSeconds(responder.Process()) - responder0) / wall * 100;
    const double timerShare = (timer.CpuSeconds() - timer0) / wall * 100;
    table.Add("idle CPU of the responder over 30 s", responderShare, "% of a core",
              "a minimal window with a 100 ms timer", timerShare);

}

QUENWICK_BENCH(50, "responder", [](bench::Table& table) {
    double exeKb = 0, simKb = 0;
    FileSizeText("quenwick.exe", &exeKb);
    FileSizeText("hostsim.exe", &simKb);
    table.AddText("size of the shipped program, quenwick.exe", Ms(exeKb) + " KB", "—", "—", -1);
    table.AddText("size of hostsim.exe", Ms(simKb) + " KB", "—", "—", -1);

    testprogram::Program client, responder;
    if (!client.StartClient() || !responder.Start("quenwick.exe") || !client.Command("wait-responder 30000").empty()) {
        table.AddText("responder figures", "could not start quenwick.exe and hostsim.exe", "—", "—", -1);
        responder.Kill();
        client.Kill();
        return;
    }

    const double trip = ChannelRoundTrip(client);
    const std::vector<double> woken = ReplyLatencies(client);
    ReplyLatency(table, trip, woken);
    Burst(table, client);
    WhileTheClientHangs(table, client);
    Idle(table, client, responder);

    client.Command("desk close");
    if (!responder.WaitForExit(20000)) responder.Kill();
    // The same replies by the tick alone: quenwick.exe with the wake turned off.
    ::SetEnvironmentVariableA("QUENWICK_WAKE", "0");
    testprogram::Program ticking;
    const bool started = ticking.Start("quenwick.exe") && client.Command("wait-responder 30000").empty();
    ::SetEnvironmentVariableA("QUENWICK_WAKE", nullptr);
    if (started) {
        const std::vector<double> ticked = ReplyLatencies(client);
        const auto shown = [](const std::vector<double>& v) {
            return Ms(bench::Median(v)) + " / " + Ms(bench::Percentile(v, 0.95)) + " ms";
        };
        table.AddText("reply latency, median / p95, woken by the client's window events", shown(woken),
                      "the same by the 100 ms tick alone (QUENWICK_WAKE=0)", shown(ticked),
                      bench::Median(ticked) > 0 ? bench::Median(woken) / bench::Median(ticked) : -1);
        client.Command("desk close");
    }
    if (!ticking.WaitForExit(20000)) ticking.Kill();
    client.Command("quit");
    if (!client.WaitForExit(10000)) client.Kill();
});

}  // namespace
