// sim.h — the simulated client: real Win32 windows with the classes, captions and
// behaviour that the program expects of the client, for the demo and the tests.
//
// It runs on a thread of its own, inside a test process or as hostsim.exe. Every
// window is created and driven on that thread; the functions here hand their work
// to it and wait. Its command channel (Command) is the same in both settings and
// is described in sim/README.md.
#pragma once
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include "base/unicode.h"

#include <functional>
#include <string>
#include <vector>

namespace hostsim {

// ---- Life ------------------------------------------------------------------------
void Start();   // starts the client's thread and its frame; returns when they exist
void Stop();    // closes every window and ends the thread
void Reset();   // closes every child window, forgets what was sent and logged
// Runs work on the client's thread and waits for it to finish.
void RunOnClientThread(const std::function<void()>& work);
// Lets the client handle every message waiting for it (a posted icon press, say).
void Settle();
// The same, waiting at most this many ms for the client to get to it: a client busy
// inside a message (the hostile modes) is left to its work. True when it got there.
bool SettleWithin(int milliseconds);

// ---- The command channel -----------------------------------------------------------
// One command line in, the reply lines out (the last reply line is "ok" or "error ...").
std::vector<std::string> Command(const std::string& line);

// ---- Replaying a capture of quenwick-spy's ------------------------------------------
// Builds the capture's windows in the client (the channel's "replay FILE"); the reply
// lines, the last of which is "ok" or "error ...".
std::vector<std::string> ReplayFile(const std::string& path);

// ---- Incoming instant messages ----------------------------------------------------
// Opens an incoming IM window from a screen name, or adds the message to the one open.
HWND DeliverInstantMessage(const std::wstring& from, const std::wstring& message);
// Opens an "AOL Child" with any caption and conversation text (odd captions in tests).
HWND OpenChildWindow(const std::wstring& caption, const std::wstring& conversation,
                     int icons = 10);
int OpenInstantMessageCount();

// ---- What the client was asked to do ----------------------------------------------
struct SentMessage {
    std::wstring to;
    std::wstring text;
};
std::vector<SentMessage> SentMessages();   // every instant message the client sent
std::vector<std::wstring> Events();        // the event log, oldest first
std::vector<std::wstring> Keywords();      // every keyword or link typed and submitted

// ---- Behaviour switches -----------------------------------------------------------
void SetUnreachable(const std::wstring& screenName, bool unreachable);
// How long the Send Instant Message window takes to open, in ms; -1: it never opens.
void SetSendWindowDelay(int milliseconds);
// How many icons the Send Instant Message window has (the ninth sends).
void SetSendWindowIcons(int count);
// How long the client takes to handle the send click before it closes the window or
// raises its box, in ms.
void SetSendDelay(int milliseconds);
// Whether the client, raising its box for an unreachable recipient, also closes the
// Send Instant Message window itself at the same moment.
void SetBoxClosesSendWindow(bool closes);
// How long after the "America Online" box shows its button is added, in ms (0: at once).
void SetBoxButtonDelay(int milliseconds);
// Every window the client opens from now on (an "AOL Child", a modal window, a toolbar
// made anew) is shown with its caption first and gets its controls one by one, this many
// ms apart, as a real client busy with the network builds them (0: all at once).
void SetBuildStep(int milliseconds);
// The member answers every instant message the client sends them, this many ms later,
// with the text, as another answering machine would (ms below 0: no longer).
void SetAutoAnswer(const std::wstring& screenName, int milliseconds, const std::wstring& text);
// The client's child window ignores WM_CLOSE from now on (it logs "refused to close ...").
void MakeStubborn(HWND window);

// ---- Writing mail -----------------------------------------------------------------
struct SentMail {
    std::wstring to;        // the recipients as written
    std::wstring copies;    // the second field, as the client filled it or it was left
    std::wstring subject;
    std::wstring message;
    bool forwarded = false;
};
std::vector<SentMail> SentMails();   // every mail the client sent or forwarded
// A name the client rejects in a mail's recipients ("*" always is), compared without
// spaces or case; the error window lists it as given here.
void SetMailUnknown(const std::wstring& screenName, bool unknown);
// Write Mail and forward windows get their controls one by one, this many ms apart, the
// font box last (0: all at once).
void SetComposeBuildStep(int milliseconds);
void SetComposeIcons(int count);      // how many icons they have (14; Write Mail's 14th sends)
void SetForwardPresses(int presses);  // the forward sends on this press of its 12th icon
// What the forward window puts before the mail's subject ("Fwd: ", five characters).
void SetForwardPrefix(const std::wstring& prefix);
// Opens an "Error" window whose "_AOL_View" holds the text.
HWND OpenMailErrorWindow(const std::wstring& text);
// Opens a received mail for reading (the open-mail window; its 7th icon forwards).
HWND OpenMailToRead(const std::wstring& sender, const std::wstring& subject,
                    const std::wstring& body);
// Opens a window that looks partly like a mail window: "two texts", "text and combo",
// "text and font box", "statics" (statics with captions near "Send Now") or "six icons"
// (one text, no formatting controls, too few icons to forward).
HWND OpenMailDecoy(const std::wstring& kind);

// ---- Looking at the client -------------------------------------------------------
HWND Frame();
HWND MdiClient();
HWND KeywordEdit();

// Text conversions of the channel (UTF-8 on the wire): the shared ones.
using quenwick::FromUtf8;
using quenwick::ToUtf8;

// ---- Commands added by a program built on the client ---------------------------------
// hostsim.exe adds the desk (support/desk.cpp), which drives and watches the responder;
// the client itself knows nothing of it. A command added before Start is registered at
// every start, after the client's own. The handler gets the line's words (the verb
// first) and gives the reply lines, the last of which is "ok" or "error ...".
using CommandHandler = std::function<std::vector<std::string>(const std::vector<std::string>& words)>;
void AddCommand(const char* verb, const char* usage, CommandHandler run);
// Helpers for command handlers.
std::string Escape(const std::wstring& text);                          // UTF-8 with C escapes
std::wstring Rest(const std::vector<std::string>& args, std::size_t from);  // words from `from` on
int Number(const std::vector<std::string>& args, std::size_t i, int fallback);
// Polls (not on the client thread) until a condition holds or the time-out (ms) runs out.
bool WaitFor(int timeoutMs, const std::function<bool()>& ready);

}  // namespace hostsim
