// client.h — talking to the client: every send is bounded, every read of its lists and
// texts is guarded, so no answer of another program's (or none) can hold or overrun us.
#pragma once
#include "base/handles.h"

#include <cstdint>
#include <string>

namespace quenwick {

// The longest a send waits for the client to handle a message. A hung client (or one
// that takes longer) is given up on, so our own window never freezes with it.
constexpr unsigned kClientSendTimeoutMs = 1000;
// Sends a message with that bounded wait (SendMessageTimeout, SMTO_ABORTIFHUNG). A send
// that gives up, or a window that is not there, counts as no answer: the result is 0 and
// *answered (when given) false.
LRESULT SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool* answered = nullptr);
LRESULT SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* answered = nullptr);
// The most characters ever read for one text of another program's window (a caption, a
// control's text, a list item): a longer text is read this far, so a hostile client
// cannot push us into exhausting memory. The program's own windows are read whole.
constexpr long kMaxClientText = 1 << 20;
// True for a window of this process (the program's own controls and forms).
bool IsOwnWindow(HWND window);

// Once a send to a window of another thread times out, that thread is taken as hung:
// every later send to it gives up at once (no answer) until it answers a probe, a send
// of WM_NULL bounded by kHungProbeTimeoutMs, tried at most every kHungProbeInterval
// seconds by the clock. So a hung client costs our window one time-out, not one a send.
constexpr double kHungProbeInterval = 0.3;
constexpr unsigned kHungProbeTimeoutMs = 50;
// True while the client is taken as hung (and the probe, when due, gets no answer).
bool ClientHung();

// Every read of a list of the client's goes through these: no answer (LB_ERR, a hung or
// vanished list, a length that changes between two calls) can make a read go past its
// buffer.
int ListCount(HWND list);                         // LB_GETCOUNT; 0 for none or LB_ERR
std::wstring ListItemText(HWND list, int index);  // the item's text; "" when there is none
LRESULT ListItemData(HWND list, int index);       // LB_GETITEMDATA; LB_ERR when none
std::wstring FirstListItemText(HWND listBox);     // a list box's item 0; "" when empty

// The caption the system keeps for a window, read without sending the window a message
// (so a hung client cannot hold us) and without passing through the code page.
std::wstring WindowCaption(HWND window);
std::wstring ControlText(HWND window);       // the control's own text (WM_GETTEXT)
// ControlText that tells, in *answered, whether the control answered (a hung or vanished
// window), which the empty text alone cannot tell from an empty control.
std::wstring ReadControlText(HWND window, bool* answered);

// The process that made a window of the client's, opened for reading only
// (PROCESS_VM_READ and no other right, so it opens wherever reading is allowed) for
// the length of one operation; the handle is closed by its owner on every path.
class ClientMemory {
public:
    explicit ClientMemory(HWND window);
    explicit operator bool() const { return static_cast<bool>(process_); }
    // Exactly `size` bytes from the client's address into `buffer`, or all zero bytes:
    // a read that fails, or copies only part, counts as nothing read.
    void Read(std::uint64_t address, void* buffer, std::size_t size) const;
private:
    UniqueHandle process_;
};

}  // namespace quenwick
