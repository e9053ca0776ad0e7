// chat.h — the simulated client's chat families seen from a test in the same process:
// the lines the room was sent, with the time each arrived, and the clock that stamps them.
#pragma once
#include "sim/internal.h"

namespace hostsim {

struct ChatLine {
    double time;        // seconds since midnight by the chat clock, when Enter arrived
    std::wstring text;  // what the send box held
};
std::vector<ChatLine> ChatLines();  // oldest first
// The clock that stamps chat lines; an empty function puts the system's clock back. A
// test that injects the program's clock passes the same one here.
void SetChatClock(std::function<double()> clock);

void RegisterChatFamily();     // the room, its member list, the member window, room links
void RegisterProfileFamily();  // Welcome, the profile popup, Get a Member's Profile, Member Profile

}  // namespace hostsim
