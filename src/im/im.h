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

Result<HWND> FindInstantMessage();  // the first incoming IM window, or none (not done only without the client)
// Of the first incoming IM window (not done without the client, without an incoming IM
// window, or when its conversation did not answer):
Result<std::wstring> InstantMessageSender();    // its sender: the caption after the first colon and one more character
Result<std::wstring> InstantMessageText();      // its whole conversation
Result<std::wstring> InstantMessageLastLine();  // its last message: after the last tab and one character, less the last
// Opens the Send Instant Message window for the screen name, fills and sends it, and
// dismisses the client's box if one is raised: then it is refused, in the box's words
// ("Zed is not currently signed on."). Only a window that opened for this call is
// filled; a step the client does not take ends it there and its window is closed
// (nothing is pressed on a window it did not fill).
Result<bool> SendInstantMessage(const std::wstring& screenName, const std::wstring& message);
// (Its result's value, for a C++ caller that stopped it, the responder's cycle: true once
// the client took the send press, so the message may still go out.)


// The same operations on a window the caller has found (named "...Of"): every read is
// of that window, whatever the client opens meanwhile (the ones above find the window
// first, then call these). Not done when the window went away or did not answer.
std::vector<HWND> InstantMessageWindows();  // every incoming IM window, in child order
// The sender of the incoming IM window given: its caption after the first colon and one
// more character; not done when the window is not there.
Result<std::wstring> InstantMessageSenderOf(HWND window);
Result<std::wstring> InstantMessageTextOf(HWND window);
Result<std::wstring> InstantMessageLastLineOf(HWND window);
// Every message of the conversation that `sender` wrote, oldest first, each whole. A
// message starts at a line that begins with the sender, a colon and a tab, and runs to
// the next line that begins with a name, a colon and a tab; it is the text after that
// tab and the one character after it, up to its closing line end, tabs and line breaks
// inside it kept (InstantMessageLastLine's rule, after the last tab, would cut a message
// holding a tab). Lines of others (the member's own replies) are passed over. In a
// conversation where no line begins with the sender's name, the last message whole; in
// one with no such line at all, what InstantMessageLastLine gives.
Result<std::vector<std::wstring>> InstantMessageLinesOf(HWND window, const std::wstring& sender);
// The messages of the conversation `sender` wrote past the first `taken`, oldest first
// (InstantMessageLinesOf's), and `taken` moved past them: each message taken once, whole,
// in order. The answering machine's log and the watch's im events take a window's
// messages this way. Not done, nothing taken, when the window did not answer.
Result<std::vector<std::wstring>> TakeNewInstantMessages(HWND window, const std::wstring& sender,
                                                         std::size_t& taken);
// Types and sends in the open IM; the send is pressed only once the client took the text.
Outcome ReplyInstantMessage(const std::wstring& reply);

// ---- Switches and the online check ----------------------------------------------------
Outcome InstantMessagesOn();    // sends "=)" to "$IM_ON"
Outcome InstantMessagesOff();   // sends "=)" to "$IM_OFF"
Outcome InstantMessagesOnNamed(const std::wstring& screenName);   // sends "=)" to "$IM_ON, " and the name
Outcome InstantMessagesOffNamed(const std::wstring& screenName);  // sends "=)" to "$IM_OFF, " and the name
// Asks the client through the tenth icon of a Send Instant Message window opened for the
// name; true when its answer holds "is online and able to receive". Not done, with the
// windows it opened closed, when the client gave no answer to read, or (a bound) its
// answer did not reach 16 characters within 10 s of its box (never a silent false).
Result<bool> IsOnline(const std::wstring& screenName);

}  // namespace quenwick
