// events.h — a watch's events as every interface gives them: one JSON object an event,
// written one way (the server's $/event, the runner's --watch lines, the DLL's
// QuenwickNextEvent), and the kinds a caller asks for, by their words.
#pragma once
#include "watch/watch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quenwick::abi {

// {"watch": N (when N is not 0), "kind": ..., "time": ..., and the kind's own members}:
// im: window, sender, text; chat: room, caption, sender, text; window: window, class,
// caption, change; client: state; lost: count. A window is its handle as a number.
std::string EventJson(const Event& event, std::int64_t watch = 0);

// The kinds the words name, every kind for none; the first word that names no kind in
// `unknown` (and nothing given back) when one does not.
std::optional<EventKinds> KindsNamed(const std::vector<std::string>& words, std::string& unknown);

}  // namespace quenwick::abi
