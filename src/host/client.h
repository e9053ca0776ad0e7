// client.h — talking to the client: every send is waited for without holding our own
// window, every read of its lists and texts is guarded, so no answer of another
// program's (or none) can hold or overrun us.
#pragma once
#include "base/handles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quenwick {

// A send to the client is the synchronous send it stands for: it is waited for as long
// as the client is there and working, however slow, while the calling thread goes on
// handling its own messages (the send itself is made on a sender thread of ours, so the
// program's window never waits for the client). It is given up on, and counts as not
// taken, only when its window is gone (or none was given), when the program is quitting,
// or when the system's own hung test takes the window's thread as hung (IsHungAppWindow:
// Windows counts a thread that has taken no message for 5 seconds as hung); a thread
// taken as hung is sent nothing at all. A send given up on may still be handled by the
// client later, so the operation that made it acts no further. Nothing is remembered
// from one send to the next: a client that answers again is sent to again.
// *answered (when given) tells whether the client took it; the result is 0 when not.
// lParam carries no pointer: a message with a text or a buffer goes through the calls
// below, which hand the client a copy of their own.
LRESULT SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                     bool* answered = nullptr);
LRESULT SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool* answered = nullptr);
// A send whose lParam is a text (WM_SETTEXT, LB_ADDSTRING, ...), ANSI or UTF-16.
LRESULT SendTextToClient(HWND window, UINT message, WPARAM wParam, const std::string& text,
                         bool* answered = nullptr);
LRESULT SendTextToClientW(HWND window, UINT message, WPARAM wParam, const std::wstring& text,
                          bool* answered = nullptr);
// A send whose lParam is room for the client to write in (WM_GETTEXT, LB_GETTEXT): what
// it wrote is copied into `buffer` once it has answered, never after a give-up.
LRESULT ReadFromClientW(HWND window, UINT message, WPARAM wParam, std::vector<wchar_t>& buffer,
                        bool* answered = nullptr);

// True while the system's own hung test (IsHungAppWindow) takes the client's thread (its
// frame's) as hung.
bool ClientHung();

// The most characters ever read for one text of another program's window (a caption, a
// control's text, a list item): a longer text is read this far, so a hostile client
// cannot push us into exhausting memory. The program's own windows are read whole.
constexpr long kMaxClientText = 1 << 20;
// True for a window of this process (the program's own controls and forms).
bool IsOwnWindow(HWND window);

// Every read of a list of the client's goes through these: no answer (LB_ERR, a hung or
// vanished list, a length that changes between two calls) can make a read go past its
// buffer.
int ListCount(HWND list);                         // LB_GETCOUNT; 0 for none or LB_ERR
std::wstring ListItemText(HWND list, int index,   // the item's text; "" when there is none
                         bool* answered = nullptr);  // (*answered: the list answered)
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
