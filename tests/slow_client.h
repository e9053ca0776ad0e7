// slow_client.h — a client whose thread is busy inside one message of an operation, for
// the tests that run each acting step of an operation against it in turn: slow (the
// operation waits and ends whole) or past the system's hung test (nothing acts after the
// step the client did not take).
#pragma once
#include "client_fixtures.h"
#include "host/host.h"
#include "sim/sim.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace slowclient {

constexpr int kSlowMs = 1500;  // slow, not hung: waited for
constexpr int kHungMs = 6000;  // past the system's hung test (5 s): given up on

// One acting step: the k-th message of a kind the operation sends (the busy mode's names).
struct Step {
    const char* kind;
    int k;
};

inline std::string Describe(const Step& step, int ms) {
    return std::string(step.kind) + " " + std::to_string(step.k) + " at " + std::to_string(ms) + " ms";
}

// The client on a thread of this process, the operations on the injected clock (a tenth
// of a second a yield) and a yield that lets the client handle what is pending.
class SlowClientTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        InstallTime();
    }

    void InstallTime() {
        auto now = std::make_shared<double>(1000.0);
        quenwick::SetClock([now] { return *now; });
        // A client busy inside a message is given the tenth of a second the yield stands
        // for, never waited for past it: a send to it goes on making passes, as against
        // a real client, until it answers or the system takes it as hung.
        quenwick::SetYield([now] {
            testclient::Pump();
            hostsim::SettleWithin(100);
            *now += 0.1;
        });
    }

    // The client's thread is busy `ms` inside the step's message, from now on.
    static void BusyAt(const Step& step, int ms) {
        Run("busy " + std::string(step.kind) + " " + std::to_string(step.k) + " " + std::to_string(ms));
    }

    // After the operation: true when the spell came, once it is over and the client has
    // handled what it left (a late step, a posted close).
    static bool SpellCameAndWent() {
        if (!AnyEvent(L"busy ")) return false;
        const auto reply = hostsim::Command("wait-event busy over 20000");
        hostsim::Settle();
        testclient::Pump();
        hostsim::Settle();
        return !reply.empty() && reply.back() == "ok";
    }

    static bool AnyEvent(const std::wstring& part) {
        for (const auto& e : hostsim::Events()) {
            if (e.find(part) != std::wstring::npos) return true;
        }
        return false;
    }

    // The events logged after the spell began.
    static std::vector<std::wstring> EventsAfterTheSpell() {
        std::vector<std::wstring> after;
        bool seen = false;
        for (const auto& e : hostsim::Events()) {
            if (seen) after.push_back(e);
            if (e.rfind(L"busy ", 0) == 0 && e != L"busy over") seen = true;
        }
        return after;
    }
};

}  // namespace slowclient
