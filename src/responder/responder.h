// responder.h — the program's window, Form1: an answering machine for the client's
// instant messages. Its timer runs one answer cycle a tick while answering is on.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace quenwick {

// The window's state: its controls, its font and pen, and whether a cycle is running.
struct Form1 {
    HWND window = nullptr;
    HWND text1 = nullptr;     // the away message
    HWND text2 = nullptr;     // the ignore box
    HWND text3 = nullptr;     // the ignore message
    HWND list1 = nullptr;     // the log
    HWND command1 = nullptr;  // Start
    HWND command2 = nullptr;  // Stop
    HWND label4 = nullptr;
    HWND label5 = nullptr;
    UniqueFont font;
    UniqueBrush black;
    UniquePen cyan;
    UniqueIcon bigIcon, smallIcon;
    int dpiX = 96, dpiY = 96;
    bool timerEnabled = false;
    bool cycleRunning = false;
    int cyclesSkipped = 0;  // ticks that fell due while a cycle was still running
    unsigned stops = 0;     // Stop presses: a cycle under way when one comes gives up
    // Every incoming window open, by when a cycle first saw it (the oldest is answered
    // first), and whether its message is in the log already.
    struct Seen {
        std::uint64_t order = 0;
        bool logged = false;
    };
    std::map<HWND, Seen> seen;
    std::uint64_t nextOrder = 0;
    // The windows done with: answered with their close pending (a client may take its
    // time, or refuse), or refused an answer. None is answered again while it is open.
    std::set<HWND> done;
};

// Creates Form1 as the window loads: topmost, at the screen's top-left, timer running.
std::unique_ptr<Form1> CreateForm1(HINSTANCE instance);
// One answer cycle: answers, logs and closes the incoming IM window seen longest, if any.
void AnswerCycle(Form1& form);
// The longest one cycle goes on, in seconds: a client that never opens its window, or
// takes no message, cannot hold answering up for longer; the window is tried again.
constexpr double kCycleBoundSeconds = 30.0;
// A log line is cut after this many characters, and the cut marked.
constexpr std::size_t kMaxLogLine = 1000;
extern const wchar_t* const kLogCutMark;
// Added to the log line of a sender whose name the code page cannot carry: a reply
// would go to another name, so none is sent and the window is left for the user.
extern const wchar_t* const kNotAnsweredMark;
// Adds one line at the end of the log, cut and marked when it is too long.
void AddLogLine(Form1& form, const std::wstring& line);
void StartAnswering(Form1& form);   // Command1, "Start"
void StopAnswering(Form1& form);    // Command2, "Stop"
// The program's message loop, until the window is closed; gives the exit code.
int RunMessageLoop(Form1& form);

// The texts of the window at load.
extern const wchar_t* const kAwayMessage;
extern const wchar_t* const kIgnorePrompt;

}  // namespace quenwick
