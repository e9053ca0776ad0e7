// responder.h — the program's window, Form1: an answering machine for the client's
// instant messages. Its timer runs one answer cycle a tick while answering is on.
#pragma once
#include "host/host.h"

#include <memory>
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
    HWND closing = nullptr;  // the incoming window last answered, whose close is pending
};

// Creates Form1 as the window loads: topmost, at the screen's top-left, timer running.
std::unique_ptr<Form1> CreateForm1(HINSTANCE instance);
// One answer cycle: answers, logs and closes the first incoming IM window, if any.
void AnswerCycle(Form1& form);
void StartAnswering(Form1& form);   // Command1, "Start"
void StopAnswering(Form1& form);    // Command2, "Stop"
// The program's message loop, until the window is closed; gives the exit code.
int RunMessageLoop(Form1& form);

// The texts of the window at load.
extern const wchar_t* const kAwayMessage;
extern const wchar_t* const kIgnorePrompt;

}  // namespace quenwick
