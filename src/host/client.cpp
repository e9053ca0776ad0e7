// client.cpp — reading the client: guarded list and text reads, captions, and its
// memory (the sends themselves are in sends.cpp).
#include "host/client.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace quenwick {

// ---- The client there, answering, and a window there ----------------------------------

bool WindowHung(HWND window) {
    return window && ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId() &&
           ::IsHungAppWindow(window);
}

bool ClientHung() { return WindowHung(ClientFrame()); }

Outcome ClientPresent() { return ClientFrame() ? Outcome() : Outcome::Not(NotDone::NoClient); }

Outcome WindowPresent(HWND window) {
    if (WindowExists(window)) return {};
    wchar_t handle[40];
    std::swprintf(handle, 40, L"window 0x%llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return Outcome::Not(NotDone::ClientGone,
                        window ? std::wstring(handle) + L" is not there (it has closed, or is no window)"
                               : std::wstring(L"no window was given (0 is none)"));
}

// ---- Guarded list reads ----------------------------------------------------------------

Result<int> ListCount(HWND list) {
    const Sent count = SendToClientW(list, LB_GETCOUNT, 0, 0);
    if (!count.Done()) return count.outcome.At(L"the list's count");
    if (count.value == LB_ERR || count.value < 0) return Given(0);
    return Given(static_cast<int>(std::min<LRESULT>(count.value, INT32_MAX)));
}

Result<std::wstring> ListItemText(HWND list, int index) {
    if (index < 0) return Given(std::wstring());
    // List texts are read in UTF-16 (the system converts an ANSI list box's texts for
    // us): Wine hands LB_GETTEXT across processes back as UTF-16 even to SendMessageA,
    // so only the wide call reads the same on Windows and under Wine.
    const WPARAM item = static_cast<WPARAM>(index);
    const std::wstring what = L"the list's item " + std::to_wstring(index);
    const Sent reported = SendToClientW(list, LB_GETTEXTLEN, item, 0);
    if (!reported.Done()) return reported.outcome.At(what);
    // No such item, or an empty one: truly nothing.
    if (reported.value == LB_ERR || reported.value <= 0) return Given(std::wstring());
    const LRESULT n = std::min<LRESULT>(reported.value, TextCap(list));
    // LB_GETTEXT takes no buffer size, so the buffer is made far larger than the length
    // reported (twice it and at least 64K characters): an item that grows between the
    // calls, or a list that under-reports by less than that margin, cannot write past
    // the end. Across processes the system asks the list for the length itself and
    // copies no more than the list gives; within this process (a window of another
    // thread) the list writes into the buffer directly, so the length is asked again
    // just before the copy, which is made only while the item still fits.
    const std::size_t capacity =
        std::max<std::size_t>(static_cast<std::size_t>(n) * 2 + 256, 64 * 1024);
    std::vector<wchar_t> buffer(capacity + 1, L'\0');
    if (IsOwnWindow(list)) {
        const Sent now = SendToClientW(list, LB_GETTEXTLEN, item, 0);
        if (!now.Done()) return now.outcome.At(what);
        if (now.value == LB_ERR || now.value < 0) return Given(std::wstring());
        if (static_cast<std::size_t>(now.value) > capacity) return Given(std::wstring());
    }
    const Sent copied = ReadFromClientW(list, LB_GETTEXT, item, buffer);
    if (!copied.Done()) return copied.outcome.At(what);
    // Gone between the length and the copy: none there now.
    if (copied.value == LB_ERR || copied.value < 0) return Given(std::wstring());
    buffer[capacity] = L'\0';
    // The item's n characters as first reported; a shrunk item leaves NULs.
    const std::size_t got = std::min(static_cast<std::size_t>(copied.value), capacity);
    std::wstring text(buffer.data(), std::min(got, static_cast<std::size_t>(n)));
    text.resize(static_cast<std::size_t>(n), L'\0');
    return Given(std::move(text));
}

Result<LRESULT> ListItemData(HWND list, int index) {
    if (index < 0) return Given<LRESULT>(LB_ERR);
    const Sent data = SendToClientW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
    if (!data.Done()) return NotGiven<LRESULT>(data.outcome.At(L"the list's item data"), LB_ERR);
    return Given(data.value);
}

// ---- The client's memory ---------------------------------------------------------------

ClientMemory::ClientMemory(HWND window) {
    DWORD id = 0;
    if (window) ::GetWindowThreadProcessId(window, &id);
    if (id) process_.reset(::OpenProcess(PROCESS_VM_READ, FALSE, id));
}

void ClientMemory::Read(std::uint64_t address, void* buffer, std::size_t size) const {
    if (!buffer || size == 0) return;
    std::memset(buffer, 0, size);
    if (!process_ || address > UINTPTR_MAX - size) return;  // beyond our own addresses
    SIZE_T got = 0;
    const BOOL ok = ::ReadProcessMemory(process_.get(),
                                        reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)),
                                        buffer, size, &got);
    if (!ok || got != size) std::memset(buffer, 0, size);
}

// ---- Window primitives ---------------------------------------------------------------

Result<std::wstring> WindowCaption(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    return Given(CaptionOf(window));
}

Result<std::wstring> ControlText(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    // Read in UTF-16 with the wide messages: the system converts an ANSI control's text
    // for us. The ANSI WM_GETTEXTLENGTH to another thread's window is not one send under
    // Wine: it asks for the whole text as well, with a send of its own that has no
    // time-out and waits for ever on a hung client.
    const Sent reported = SendToClientW(window, WM_GETTEXTLENGTH, 0, 0);
    if (!reported.Done()) return reported.outcome.At(L"the control's text");
    if (reported.value <= 0) return Given(std::wstring());  // an empty text, truly
    const LRESULT n = std::min<LRESULT>(reported.value, TextCap(window));
    // WM_GETTEXT copies at most wParam characters, so a text that grew since the length
    // was asked is cut, and one that shrank leaves NULs, which are kept as characters.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(n) + 1, L'\0');
    const Sent got = ReadFromClientW(window, WM_GETTEXT, static_cast<WPARAM>(n + 1), buffer);
    if (!got.Done()) return got.outcome.At(L"the control's text");
    buffer[static_cast<std::size_t>(n)] = L'\0';
    return Given(std::wstring(buffer.data(), static_cast<std::size_t>(n)));
}

// An empty list answers LB_ERR for the length: the text is then empty.
Result<std::wstring> FirstListItemText(HWND listBox) {
    if (Outcome there = WindowPresent(listBox); !there) return there;
    return ListItemText(listBox, 0);
}
}  // namespace quenwick
