// log_window.cpp — reading the log: a log line's message whole in a window of the
// program's own, and Ctrl+C on a log line copying it whole.
//
// The message window and the clipboard take the text in UTF-16: the log's list shows a
// line through the code page, cut; these are where a message is read whole, so they
// keep every character the sender wrote.
#include "responder/responder.h"

#include "base/window_object.h"

#include "responder/form1_ids.h"

#include <algorithm>

namespace quenwick {

namespace {

constexpr int kMessageWidth = 480, kMessageHeight = 320;  // at 96 DPI

// A message's line breaks (CR LF, a CR or an LF alone) as the edit control shows them.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' || text[i] == L'\n') {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            out += L"\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::wstring MessageWindowText(const Form1::Record& record) {
    std::wstring text = L"From: " + record.sender + L"\r\nReceived: " + record.when + L"\r\n\r\n" +
                        WithCrLf(record.message);
    if (!record.mark.empty()) text += L"\r\n\r\n" + WithCrLf(record.mark);
    return text;
}

// The message window: a read-only text filling it, in the form's colours.
LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form1* form = WindowObject<Form1>(window, message, lParam);
    switch (message) {
    case WM_SIZE:
        if (HWND text = ::GetDlgItem(window, kMessageTextId)) {
            ::MoveWindow(text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        }
        return 0;
    case WM_SETFOCUS:
        if (HWND text = ::GetDlgItem(window, kMessageTextId)) ::SetFocus(text);
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        if (form) return ControlColour(*form, reinterpret_cast<HDC>(wParam));
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterMessageWindowClass(HINSTANCE instance) {
    RegisterWindowClass(kMessageWindowClass,
                        {MessageWindowProc, instance, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))});
}

// Where a new message window goes: beside the form (which stands at the screen's
// top-left), each one open already moving the next a step down and right, kept on the
// work area.
RECT MessageWindowPlace(const Form1& form) {
    const int width = ::MulDiv(kMessageWidth, form.dpiX, 96), height = ::MulDiv(kMessageHeight, form.dpiY, 96);
    RECT area{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT owner{};
    ::GetWindowRect(form.window, &owner);
    int open = 0;
    for (HWND w = ::FindWindowW(kMessageWindowClass, nullptr); w; w = ::FindWindowExW(nullptr, w, kMessageWindowClass, nullptr)) {
        ++open;
    }
    const int step = ::MulDiv(24, form.dpiY, 96) * (open % 8);
    int left = owner.right + step, top = owner.top + step;
    if (left + width > area.right) left = std::max<int>(area.left, area.right - width);
    if (top + height > area.bottom) top = std::max<int>(area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}

// The clipboard, open for a scope.
class OpenClipboardFor {
public:
    explicit OpenClipboardFor(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenClipboardFor() { if (open_) ::CloseClipboard(); }
    OpenClipboardFor(const OpenClipboardFor&) = delete;
    OpenClipboardFor& operator=(const OpenClipboardFor&) = delete;
    explicit operator bool() const { return open_; }
private:
    bool open_;
};

// Memory for the clipboard: ours until the clipboard takes it.
struct GlobalTraits {
    static HGLOBAL empty() { return nullptr; }
    static bool valid(HGLOBAL h) { return h != nullptr; }
    static void close(HGLOBAL h) { ::GlobalFree(h); }
};
using UniqueGlobal = Unique<HGLOBAL, GlobalTraits>;

}  // namespace

int SelectedLogLine(const Form1& form) {
    return static_cast<int>(::SendMessageA(form.list1, LB_GETCURSEL, 0, 0));
}

bool LogKey(Form1& form, int key) {
    if (key == VK_RETURN) {
        ShowLogMessage(form, SelectedLogLine(form));
        return true;
    }
    if (key == 'C' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
        CopyLogLine(form, SelectedLogLine(form));
        return true;
    }
    return false;
}

const Form1::Record* RecordOfLogLine(const Form1& form, int item) {
    if (item < 0) return nullptr;
    const LRESULT data = ::SendMessageA(form.list1, LB_GETITEMDATA, static_cast<WPARAM>(item), 0);
    if (data == LB_ERR) return nullptr;
    const auto record = static_cast<std::size_t>(data);
    return record < form.records.size() ? &form.records[record] : nullptr;
}

HWND ShowLogMessage(Form1& form, int item) {
    const Form1::Record* record = RecordOfLogLine(form, item);
    if (!record) return nullptr;
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(form.window, GWLP_HINSTANCE));
    RegisterMessageWindowClass(instance);
    const RECT place = MessageWindowPlace(form);
    // Owned by the form: above it, and gone with it.
    HWND window = ::CreateWindowExW(0, kMessageWindowClass, (kMessageWindowCaption + record->sender).c_str(),
                                    WS_OVERLAPPEDWINDOW, place.left, place.top, place.right - place.left,
                                    place.bottom - place.top, form.window, nullptr, instance, &form);
    if (!window) return nullptr;
    RECT client{};
    ::GetClientRect(window, &client);
    HWND text = ::CreateWindowExW(
        0, L"EDIT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
        client.right, client.bottom, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMessageTextId)),
        instance, nullptr);
    if (!text) {
        ::DestroyWindow(window);
        return nullptr;
    }
    ::SendMessageW(text, EM_SETLIMITTEXT, 0, 0);  // no bound on what it holds
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(form.font.get()), FALSE);
    ::SetWindowTextW(text, MessageWindowText(*record).c_str());
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::SetFocus(text);
    return window;
}

bool CopyLogLine(Form1& form, int item) {
    const Form1::Record* record = RecordOfLogLine(form, item);
    if (!record) return false;
    const std::wstring line = record->Line();
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, (line.size() + 1) * sizeof(wchar_t)));
    if (!memory) return false;
    if (auto* copy = static_cast<wchar_t*>(::GlobalLock(memory.get()))) {
        line.copy(copy, line.size());
        copy[line.size()] = L'\0';
        ::GlobalUnlock(memory.get());
    } else {
        return false;
    }
    OpenClipboardFor clipboard(form.window);
    if (!clipboard || !::EmptyClipboard()) return false;
    if (!::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();  // the clipboard's now
    return true;
}

}  // namespace quenwick
