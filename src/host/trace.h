// trace.h — a trace of what the library did, for a user to send when something goes
// wrong with their client: each operation's name and arguments, every message it sent to
// the client (the window's class and caption, the message, its parameters, the answer,
// how long it took), every wait (what it waited for, its passes, how it ended) and its
// outcome. UTF-8, a line each, appended to the file the environment's QUENWICK_TRACE
// names (or TraceTo's). Off, each place asks one flag and does nothing else.
#pragma once
#include "base/handles.h"

#include <atomic>
#include <string>

namespace quenwick {

namespace trace_internal {
extern std::atomic<int> g_tracing;  // 1 on, 0 off, -1 not yet read from the environment
bool ReadSetting();
}  // namespace trace_internal

// Whether a trace is being written.
inline bool Tracing() {
    const int on = trace_internal::g_tracing.load(std::memory_order_relaxed);
    return on > 0 || (on < 0 && trace_internal::ReadSetting());
}
// Writes the trace to the file from now on, appended (UTF-8 path); "" ends it. False when
// the file could not be opened (the trace is off then).
bool TraceTo(const std::wstring& path);
// One line of the trace, its time and thread before it; nothing when it is off.
void Trace(const std::string& line);
// A window as the trace names it: its handle, class and caption ("0x1234 _AOL_Edit \"\"").
std::string TracedWindow(HWND window);
// A message's name ("WM_SETTEXT"), or its number in hex.
std::string MessageName(UINT message);

}  // namespace quenwick
