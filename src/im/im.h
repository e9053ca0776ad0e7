// im.h — the client's instant-message windows: finding the incoming one, reading its
// sender and messages, sending a new message and replying to the open one.
#pragma once
#include "host/host.h"

#include <functional>
#include <string>
#include <vector>

namespace quenwick {

// The keyword that opens the Send Instant Message window, the screen name after it.
constexpr const wchar_t* kSendInstantMessageLink = L"aol://9293:";

HWND FindInstantMessage();            // first incoming IM window, or nullptr
std::wstring InstantMessageSender();  // caption after its first colon and one more character
std::wstring InstantMessageText();    // the whole conversation
std::wstring InstantMessageLastLine();  // after the last tab and one character, less the last
// Opens the Send Instant Message window for the screen name, fills and sends it, and
// dismisses the client's box if one is raised. A step the client does not take ends it
// there and its window is closed (nothing is pressed on a window it did not fill);
// true when the client took the message.
bool SendInstantMessage(const std::wstring& screenName, const std::wstring& message);

// The same operations on a window the caller has found (named "...Of"): every read is
// of that window, whatever the client opens meanwhile (the ones above find the window
// first, then call these). *answered, when given, is false when the client did not answer the read.
std::vector<HWND> InstantMessageWindows();  // every incoming IM window, in child order
std::wstring InstantMessageSenderOf(HWND window);
std::wstring InstantMessageTextOf(HWND window, bool* answered = nullptr);
std::wstring InstantMessageLastLineOf(HWND window, bool* answered = nullptr);
// Every message of the conversation that `sender` wrote, oldest first, each whole. A
// message starts at a line that begins with the sender, a colon and a tab, and runs to
// the next line that begins with a name, a colon and a tab; it is the text after that
// tab and the one character after it, up to its closing line end, tabs and line breaks
// inside it kept (InstantMessageLastLine's rule, after the last tab, would cut a message
// holding a tab). Lines of others (the member's own replies) are passed over. In a
// conversation where no line begins with the sender's name, the last message whole; in
// one with no such line at all, what InstantMessageLastLine gives.
std::vector<std::wstring> InstantMessageLinesOf(HWND window, const std::wstring& sender,
                                                bool* answered = nullptr);
// SendInstantMessage whose waits also end once giveUp() is true. Gives true when the
// client took the message or raised its box (dismissed); false when it gave up: the
// client did not answer, went away, or giveUp() said so. *pressed, when given, is true
// once the client has taken the send press: after that the message may still go out,
// however the send ends.
bool SendInstantMessageUnless(const std::wstring& screenName, const std::wstring& message,
                              const std::function<bool()>& giveUp, bool* pressed = nullptr);
// Types and sends in the open IM; the send is pressed only once the client took the text.
bool ReplyInstantMessage(const std::wstring& reply);

// ---- Switches and the online check ----------------------------------------------------
void InstantMessagesOn();    // sends "=)" to "$IM_ON"
void InstantMessagesOff();   // sends "=)" to "$IM_OFF"
void InstantMessagesOnNamed(const std::wstring& screenName);   // sends "=)" to "$IM_ON, " and the name
void InstantMessagesOffNamed(const std::wstring& screenName);  // sends "=)" to "$IM_OFF, " and the name
// Asks the client through the Send Instant Message window's tenth icon; true when its
// answer holds "is online and able to receive"; false, with the windows it opened
// closed, when the client gave no answer to read.
bool IsOnline(const std::wstring& screenName);

}  // namespace quenwick
