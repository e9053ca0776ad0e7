// client.h — talking to the client: every send is waited for without holding our own
// window and says whether the client took it, every read of its lists and texts is
// guarded, so no answer of another program's (or none) can hold or overrun us.
#pragma once
#include "base/handles.h"
#include "host/outcome.h"
#include "host/tree.h"  // IsOwnWindow, TextCap, CaptionOf

#include <cstdint>
#include <string>
#include <vector>

namespace quenwick {

// A send's answer: what the client gave, and whether it took the message (done) or why
// not. Not done, the answer is 0. A result like every other (a type of its own only so
// that its name, a noun, can stand beside Delivery::Sent).
struct [[nodiscard]] Sent : Result<LRESULT> {
    using Result<LRESULT>::Result;
};

// Keeps the module the library runs in loaded for the program's life, from the first
// thread of the library's own on (a sender, the watcher): FreeLibrary then leaves it, so
// no such thread runs on in unloaded code.
void PinLibrary();

// A send to the client is the synchronous send it stands for: it is waited for as long
// as the client is there and working, however slow, while the calling thread goes on
// handling its own messages (the send itself is made on a sender thread of ours, whose
// wait is a pass of the program's one wait, so the program's window never waits for the
// client). It ends by the client's answer, a handling that destroys its own window
// included (the client took it); and it is given up on only when the caller stops
// (CallerStop: a cancel, the time limit, the program's end) or the system's own hung test
// takes the window's thread as hung (IsHungAppWindow: Windows counts a thread that has
// taken no message for 5 seconds as hung): ClientHung, at the step it was given. A
// thread taken as hung is sent nothing at all (ClientHung), nor is a window not there
// (ClientGone), nor anything once the caller has stopped. A send given up on may still be
// handled by the client later, so the operation that made it acts no further. Nothing is
// remembered from one send to the next: a client that answers again is sent to again.
// lParam carries no pointer: a message with a text or a buffer goes through the calls
// below, which hand the client a copy of their own.
Sent SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
Sent SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A send whose lParam is a text (WM_SETTEXT, LB_ADDSTRING, ...), ANSI or UTF-16.
Sent SendTextToClient(HWND window, UINT message, WPARAM wParam, const std::string& text);
Sent SendTextToClientW(HWND window, UINT message, WPARAM wParam, const std::wstring& text);
// A send whose lParam is room for the client to write in (WM_GETTEXT, LB_GETTEXT): what
// it wrote is copied into `buffer` once it has answered, never after a give-up.
Sent ReadFromClientW(HWND window, UINT message, WPARAM wParam, std::vector<wchar_t>& buffer);

// True while the system's own hung test (IsHungAppWindow) takes the window's thread as
// hung; never for a window of the calling thread.
bool WindowHung(HWND window);
// True while it takes the client's thread (its frame's) as hung.
bool ClientHung();
// Whether the client is there, asked at an operation's start: NoClient without its frame.
// (A hung client is found by the operation's first send or wait.)
Outcome ClientPresent();
// Whether a window given to an operation is there: ClientGone, naming it, when not.
Outcome WindowPresent(HWND window);


// Every read of a list of the client's goes through these: no answer (LB_ERR, a hung or
// vanished list, a length that changes between two calls) can make a read go past its
// buffer, and a list that did not answer is never read as an empty one.
Result<int> ListCount(HWND list);                     // LB_GETCOUNT; 0 for LB_ERR
Result<std::wstring> ListItemText(HWND list, int index);  // the item's text; "" when there is none
Result<LRESULT> ListItemData(HWND list, int index);   // LB_GETITEMDATA; LB_ERR when none
Result<std::wstring> FirstListItemText(HWND listBox);  // a list box's item 0; "" when empty

// The caption the system keeps for a window, read without sending the window a message
// (so a hung client cannot hold us) and without passing through the code page; not done
// for a window that is not there.
Result<std::wstring> WindowCaption(HWND window);
// The control's own text (WM_GETTEXT); not done when the control did not answer (a hung
// or vanished window), which an empty text alone cannot tell from an empty control.
Result<std::wstring> ControlText(HWND window);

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
