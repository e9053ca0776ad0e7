// chat.h — the simulated client's chat families seen from a test in the same process:
// the lines the room was sent, with the time each arrived, and the clock that stamps them.
#pragma once
#include "sim/sim.h"

#include <functional>
#include <string>
#include <vector>

namespace hostsim {

struct ChatLine {
    double time;        // seconds since midnight by the chat clock, when Enter arrived
    std::wstring text;  // what the send box held
};
std::vector<ChatLine> ChatLines();  // oldest first
// The clock that stamps chat lines; an empty function puts the system's clock back. A
// test that injects the program's clock passes the same one here.
void SetChatClock(std::function<double()> clock);

}  // namespace hostsim
