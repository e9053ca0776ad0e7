// responder.h — the program's window, Form1: an answering machine for the client's
// instant messages. Its timer runs one answer cycle a tick while answering is on.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
    // While answering, the client's window events wake a cycle at once; the tick stays
    // the floor.
    std::unique_ptr<ClientWake> wake;
    // Every incoming window open, by when a cycle first saw it (the oldest is answered
    // first), and how many of its sender's messages are in the log already.
    struct Seen {
        std::uint64_t order = 0;
        std::size_t recorded = 0;
        std::wstring sender;      // as the cycle that took it read it
        bool logs = false;        // its messages are logged (all but the ignored name's)
        std::wstring mark;        // what follows each of its log lines
    };
    std::map<HWND, Seen> seen;
    std::uint64_t nextOrder = 0;
    // The windows done with: answered with their close pending (a client may take its
    // time, or refuse), or refused an answer. None is answered again while it is open.
    std::set<HWND> done;
    // Every message logged, whole, with when it was logged: what "Save messages..."
    // writes and a log line's window shows. Each log line's item data is its record's
    // place here (the list may let its oldest lines go; the records keep them all).
    struct Record {
        std::wstring when;     // local time, ISO 8601 with the offset from UTC
        std::wstring sender;
        std::wstring message;  // never cut
        std::wstring mark;     // what follows it on its log line
        std::wstring Line() const { return sender + L": " + message + mark; }
    };
    std::vector<Record> records;
    // The replies sent to each sender of late, for the reply-loop guard.
    struct Answers {
        std::deque<double> times;  // monotonic clock readings of the replies within the window
        bool held = false;         // not answered until the pause is over
        double heldSince = 0;
    };
    std::map<std::wstring, Answers> answered;

    // ---- Kept for the tests alone: nothing in the program reads it ----
    int cyclesSkipped = 0;  // ticks that fell due while a cycle was still running
};

// Creates Form1 as the window loads: topmost, at the screen's top-left, timer running.
std::unique_ptr<Form1> CreateForm1(HINSTANCE instance);
// The form's cyan on black for one of its controls (or of its message windows): sets
// the colours into dc and gives the brush, as WM_CTLCOLOR... asks.
LRESULT ControlColour(Form1& form, HDC dc);
// One answer cycle: answers, logs and closes the incoming IM window seen longest, if any.
void AnswerCycle(Form1& form);
// The longest one cycle goes on, in seconds: a client that never opens its window, or
// takes no message, cannot hold answering up for longer; the window is tried again.
constexpr double kCycleBoundSeconds = 30.0;
// A log line is cut after this many characters, and the cut marked, in the list only.
constexpr std::size_t kMaxLogLine = 1000;
extern const wchar_t* const kLogCutMark;
// Added to the log line of a sender whose name the code page cannot carry: a reply
// would go to another name, so none is sent and the window is left for the user.
extern const wchar_t* const kNotAnsweredMark;
// Adds one line at the end of the log, "sender: message" (cut and marked there when it
// is too long, the mark after it), and its whole record with the time.
void AddLogLine(Form1& form, const std::wstring& sender, const std::wstring& message,
                const std::wstring& mark = L"");

// ---- Reading the log --------------------------------------------------------------------
// Double-clicking a log line, or Enter on it, shows its message whole in a window of
// the program's own (the sender, the local time, the text; scrolled, selected and
// copied as any text); Ctrl+C on a log line copies the line whole, never the cut one.
// The log's keys, as the window hears of them (Enter from the dialog keys, the others
// from the list): Enter shows the selected line's message, Ctrl+C copies it; true when
// the key was one of these.
bool LogKey(Form1& form, int key);
int SelectedLogLine(const Form1& form);  // the log's selected item, or LB_ERR
// The record of the log's item (its place in the list), or nullptr for none.
const Form1::Record* RecordOfLogLine(const Form1& form, int item);
HWND ShowLogMessage(Form1& form, int item);  // the window shown, nullptr for no such line
bool CopyLogLine(Form1& form, int item);     // false when the clipboard could not be had

// ---- The reply-loop guard ---------------------------------------------------------------
// Two answering machines would answer each other for ever: a sender answered
// kLoopAnswers times within kLoopWindowSeconds is not answered for kLoopPauseSeconds
// (by the clock); their messages are still recorded, with kLoopMark after each, and
// their windows closed. A person writing now and then is answered every time.
constexpr int kLoopAnswers = 5;
constexpr double kLoopWindowSeconds = 60.0;
constexpr double kLoopPauseSeconds = 600.0;
extern const wchar_t* const kLoopMark;
bool LoopHeld(Form1& form, const std::wstring& sender);  // true while paused
void NoteAnswer(Form1& form, const std::wstring& sender);

// ---- Saving the messages -------------------------------------------------------------
// The window's system menu item "Save messages..." (its command identifier).
constexpr UINT kSaveMessagesCommand = 0x0010;
// Writes every record, one a line: its time, a tab and its line, in UTF-8, with the
// sender's line breaks, tabs, backslashes and other control characters written as
// escapes (\r, \n, \t, \\, \xHH, \uHHHH), so no message can make a second entry. The
// file is written beside the target under a name no file has yet (made new, never
// opened over a file), flushed and then moved over it: a failure leaves no half-written
// file, an earlier one whole and no temporary file behind. False on failure.
// What a save that failed met: the system's error code and the file it could not write.
struct SaveFailure {
    DWORD error = ERROR_SUCCESS;
    std::wstring file;
};
bool SaveMessages(const Form1& form, const std::wstring& path, SaveFailure* failure = nullptr);
// SaveMessages, and a box saying so when it fails, with the system's own words for the
// failure and the file that could not be written (what the menu item runs once the
// user has chosen the file).
void SaveMessagesAs(Form1& form, const std::wstring& path);
// The menu item: the standard Save As dialog for a ".txt" file, then SaveMessagesAs.
void ChooseAndSaveMessages(Form1& form);
// One record's text as the file holds it.
std::wstring EscapeRecord(const std::wstring& text);
void StartAnswering(Form1& form);   // Command1, "Start"
void StopAnswering(Form1& form);    // Command2, "Stop"
// The program's message loop, until the window is closed; gives the exit code.
int RunMessageLoop(Form1& form);

// The texts of the window at load.
extern const wchar_t* const kAwayMessage;
extern const wchar_t* const kIgnorePrompt;

}  // namespace quenwick
