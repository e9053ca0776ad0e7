// host.cpp — the window tree look-ups and the window primitives.
#include "host/host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace quenwick {

namespace {

std::function<double()>& ClockHook() { static std::function<double()> hook; return hook; }
std::function<void()>& YieldHook() { static std::function<void()> hook; return hook; }
std::function<bool(MSG&)>& MessageFilter() { static std::function<bool(MSG&)> f; return f; }
bool g_quitRequested = false;
std::uint64_t g_waitPasses = 0;

}  // namespace

// ---- Texts -------------------------------------------------------------------------

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    // No best-fit mapping: a character the code page lacks becomes the default character
    // ("?"), never a look-alike ("\u015Cam" must not become "Sam", another member).
    const int needed = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size,
                                             nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), size, &out[0], needed,
                          nullptr, nullptr);
    return out;
}

bool SurvivesAnsi(const std::wstring& text) { return FromAnsi(ToAnsi(text)) == text; }

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT32_MAX / 4));
    const int needed = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, &out[0], needed, nullptr, nullptr);
    return out;
}

std::wstring FromAnsi(const char* bytes, std::size_t count) {
    if (!bytes || count == 0) return {};
    const int size = static_cast<int>(std::min<std::size_t>(count, INT32_MAX / 4));
    const int needed = ::MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring out(static_cast<std::size_t>(needed), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes, size, &out[0], needed);
    return out;
}

std::wstring FromAnsi(const std::string& bytes) { return FromAnsi(bytes.data(), bytes.size()); }

// ---- The window tree -----------------------------------------------------------------

HWND FindChild(HWND parent, const char* className, HWND after, const wchar_t* caption) {
    if (!parent) return nullptr;  // a search under "no window" must not search the desktop
    if (caption) {
        const std::string ansi = ToAnsi(caption);
        return ::FindWindowExA(parent, after, className, ansi.c_str());
    }
    return ::FindWindowExA(parent, after, className, nullptr);
}

HWND NthChild(HWND parent, const char* className, int n) {
    HWND child = nullptr;
    for (int i = 0; i < n; ++i) child = FindChild(parent, className, child);
    return child;
}

HWND NthChildOrNone(HWND parent, const char* className, int n) {
    HWND child = nullptr;
    for (int i = 0; i < n; ++i) {
        child = FindChild(parent, className, child);
        if (!child) return nullptr;
    }
    return child;
}

HWND FindTopWindow(const char* className, const wchar_t* caption) {
    if (caption) {
        const std::string ansi = ToAnsi(caption);
        return ::FindWindowA(className, ansi.c_str());
    }
    return ::FindWindowA(className, nullptr);
}

HWND ClientFrame() { return FindTopWindow("AOL Frame25"); }

HWND ClientMdi() { return FindChild(ClientFrame(), "MDIClient"); }

HWND KeywordBox() {
    HWND toolbar = FindChild(ClientFrame(), "AOL Toolbar");
    HWND inner = FindChild(toolbar, "_AOL_Toolbar");
    HWND combo = FindChild(inner, "_AOL_Combobox");
    return FindChild(combo, "Edit");
}

HWND ToolbarIcon(int n) {
    HWND toolbar = FindChild(ClientFrame(), "AOL Toolbar");
    // Counted without wrapping: a toolbar still being built has no n-th icon yet, and
    // the chain's wrap would press another icon in its place.
    return NthChildOrNone(FindChild(toolbar, "_AOL_Toolbar"), "_AOL_Icon", n);
}

// ---- Talking to the client -----------------------------------------------------------

namespace {

// The client's thread once a send to it has timed out: nothing more is sent to that
// thread until it answers a probe, so a hung client costs one time-out, not one a send.
struct HungClient {
    DWORD thread = 0;        // 0: no client is taken as hung
    double lastProbe = 0;    // clock reading of the last probe
};
HungClient g_hung;

// Looks at a hung client: a short bounded send of nothing at all, at most once every
// kHungProbeInterval seconds (by the injected clock); true once the client answers it.
bool ProbeAnswers(HWND window) {
    // A clock that went back (midnight, or a test's clock put in) probes at once.
    const double now = ClockSeconds();
    if (now >= g_hung.lastProbe && now - g_hung.lastProbe < kHungProbeInterval) return false;
    g_hung.lastProbe = now;
    DWORD_PTR ignored = 0;
    if (!::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kHungProbeTimeoutMs,
                               &ignored)) {
        return false;
    }
    g_hung.thread = 0;
    return true;
}

template <typename Send>
LRESULT SendBounded(Send send, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    bool* answered) {
    if (answered) *answered = false;
    if (!window) return 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
    if (thread && thread == g_hung.thread && !ProbeAnswers(window)) return 0;
    DWORD_PTR result = 0;
    const LRESULT ok = send(window, message, wParam, lParam, SMTO_ABORTIFHUNG,
                            kClientSendTimeoutMs, &result);
    if (!ok) {
        // A window of another thread that is still there did not answer in time: its
        // thread is taken as hung. (A window that has gone is no hang.)
        if (thread && thread != ::GetCurrentThreadId() && ::IsWindow(window)) {
            g_hung.thread = thread;
            g_hung.lastProbe = ClockSeconds();
        }
        return 0;
    }
    if (answered) *answered = true;
    return static_cast<LRESULT>(result);
}

}  // namespace

LRESULT SendToClient(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* answered) {
    return SendBounded(::SendMessageTimeoutA, window, message, wParam, lParam, answered);
}

LRESULT SendToClientW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool* answered) {
    return SendBounded(::SendMessageTimeoutW, window, message, wParam, lParam, answered);
}

bool ClientHung() {
    if (!g_hung.thread) return false;
    HWND frame = ClientFrame();
    // The hung client has gone (or another has come): nothing is hung any more.
    if (!frame || ::GetWindowThreadProcessId(frame, nullptr) != g_hung.thread) {
        g_hung.thread = 0;
        return false;
    }
    return !ProbeAnswers(frame);
}

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return window && ::GetWindowThreadProcessId(window, &process) &&
           process == ::GetCurrentProcessId();
}

namespace {

// A control of another program's may report any length; nothing larger than the cap is
// ever allocated for one of its texts (a reported length past it is taken as the cap).
// The program's own controls are read whole: what it saves or copies of them is never
// cut; they are bounded only by what one allocation can hold.
LRESULT TextCap(HWND window) {
    return IsOwnWindow(window) ? static_cast<LRESULT>(INT32_MAX / 4) : kMaxClientText;
}

}  // namespace

// ---- Guarded list reads ----------------------------------------------------------------

int ListCount(HWND list) {
    bool answered = false;
    const LRESULT count = SendToClientW(list, LB_GETCOUNT, 0, 0, &answered);
    if (!answered || count == LB_ERR || count < 0) return 0;
    return static_cast<int>(std::min<LRESULT>(count, INT32_MAX));
}

std::wstring ListItemText(HWND list, int index) {
    if (!list || index < 0) return {};
    // List texts are read in UTF-16 (the system converts an ANSI list box's texts for
    // us): Wine hands LB_GETTEXT across processes back as UTF-16 even to SendMessageA,
    // so only the wide call reads the same on Windows and under Wine.
    const WPARAM item = static_cast<WPARAM>(index);
    bool answered = false;
    const LRESULT reported = SendToClientW(list, LB_GETTEXTLEN, item, 0, &answered);
    if (!answered || reported == LB_ERR || reported <= 0) return {};
    const LRESULT n = std::min(reported, TextCap(list));
    // LB_GETTEXT takes no buffer size, so the buffer is made far larger than the length
    // reported (twice it and at least 64K characters): an item that grows between the
    // calls, or a list that under-reports by less than that margin, cannot write past
    // the end. Across processes the system asks the list for the length itself and
    // copies no more than the list gives; within this process (a window of another
    // thread) the list writes into the buffer directly, so the length is asked again
    // just before the copy, which is made only while the item still fits.
    const std::size_t capacity =
        std::max<std::size_t>(static_cast<std::size_t>(n) * 2 + 256, 64 * 1024);
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[capacity + 1]);
    buffer[0] = L'\0';
    if (IsOwnWindow(list)) {
        const LRESULT now = SendToClientW(list, LB_GETTEXTLEN, item, 0, &answered);
        if (!answered || now == LB_ERR || now < 0 || static_cast<std::size_t>(now) > capacity) return {};
    }
    const LRESULT copied = SendToClientW(list, LB_GETTEXT, item,
                                         reinterpret_cast<LPARAM>(buffer.get()), &answered);
    if (!answered || copied == LB_ERR || copied < 0) return {};
    buffer[capacity] = L'\0';
    // The item's n characters as first reported; a shrunk item leaves NULs.
    const std::size_t got = std::min(static_cast<std::size_t>(copied), capacity);
    std::wstring text(buffer.get(), std::min(got, static_cast<std::size_t>(n)));
    text.resize(static_cast<std::size_t>(n), L'\0');
    return text;
}

LRESULT ListItemData(HWND list, int index) {
    if (!list || index < 0) return LB_ERR;
    bool answered = false;
    const LRESULT data = SendToClientW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0, &answered);
    return answered ? data : LB_ERR;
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

std::wstring WindowCaption(HWND window) {
    if (!window) return {};
    // The caption the system keeps, read without a message to the window (GetWindowText
    // and GetWindowTextLength send WM_GETTEXT / WM_GETTEXTLENGTH to a window of this
    // process, and the length query to any window, which waits for ever on a hung
    // client), and in UTF-16, so no character is mapped to a look-alike on the way. The
    // buffer grows until the caption fits, up to the cap on client texts.
    const std::size_t cap = static_cast<std::size_t>(TextCap(window));
    std::size_t capacity = 256;
    for (;;) {
        std::vector<wchar_t> buffer(capacity + 1, L'\0');
        const int got = ::InternalGetWindowText(window, buffer.data(), static_cast<int>(capacity + 1));
        if (got <= 0) return {};
        const std::size_t n = std::min(static_cast<std::size_t>(got), capacity);
        if (n < capacity || capacity >= cap) return std::wstring(buffer.data(), n);
        capacity = std::min<std::size_t>(capacity * 8, cap);
    }
}

std::wstring ControlText(HWND window) { return ReadControlText(window, nullptr); }

std::wstring ReadControlText(HWND window, bool* answered) {
    if (answered) *answered = false;
    if (!window) return {};
    // Read in UTF-16 with the wide messages: the system converts an ANSI control's text
    // for us. The ANSI WM_GETTEXTLENGTH to another thread's window is not one send under
    // Wine: it asks for the whole text as well, with a send of its own that has no
    // time-out and waits for ever on a hung client.
    bool gotLength = false;
    const LRESULT reported = SendToClientW(window, WM_GETTEXTLENGTH, 0, 0, &gotLength);
    if (!gotLength) return {};
    if (reported <= 0) {
        if (answered) *answered = true;  // an empty text, truly
        return {};
    }
    const LRESULT n = std::min(reported, TextCap(window));
    // WM_GETTEXT copies at most wParam characters, so a text that grew since the length
    // was asked is cut, and one that shrank leaves NULs, which are kept as characters.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(n) + 1, L'\0');
    bool gotText = false;
    SendToClientW(window, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                  reinterpret_cast<LPARAM>(buffer.data()), &gotText);
    if (!gotText) return {};
    if (answered) *answered = true;
    buffer[static_cast<std::size_t>(n)] = L'\0';
    return std::wstring(buffer.data(), static_cast<std::size_t>(n));
}

// An empty list answers LB_ERR for the length: the text is then empty.
std::wstring FirstListItemText(HWND listBox) { return ListItemText(listBox, 0); }

void SetControlText(HWND window, const std::wstring& text) {
    if (!window) return;
    const std::string ansi = ToAnsi(text);
    SendToClient(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ansi.c_str()));
}

void ClickControl(HWND window) {
    if (!window) return;
    SendToClient(window, WM_LBUTTONDOWN, 0, 0);
    SendToClient(window, WM_LBUTTONUP, 0, 0);
}

void PressSpace(HWND window) {
    if (!window) return;
    SendToClient(window, WM_KEYDOWN, VK_SPACE, 0);
    SendToClient(window, WM_KEYUP, VK_SPACE, 0);
}

void CloseWindow(HWND window) {
    if (!window) return;
    ::PostMessageA(window, WM_CLOSE, 0, 0);
}

void HideWindow(HWND window) {
    if (window) ::ShowWindow(window, SW_HIDE);
}

void UnhideWindow(HWND window) {
    if (window) ::ShowWindow(window, SW_SHOW);
}

void StayOnTop(HWND form) {
    if (form) ::SetWindowPos(form, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void NotOnTop(HWND form) {
    if (form) ::SetWindowPos(form, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void DragForm(HWND form) {
    ::ReleaseCapture();
    if (form) ::SendMessageA(form, WM_SYSCOMMAND, 0xF012, 0);
}

namespace {

void AddKey(std::vector<INPUT>& keys, WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    keys.push_back(input);
}

}  // namespace

void PressAltSS() {
    // The keystroke texts "%", "S", "S", each handed over without waiting for it to be
    // handled. The lone "%" becomes a press and release of Alt; "S", a capital, is
    // Shift held around the S key.
    std::vector<INPUT> keys;
    AddKey(keys, VK_MENU, false);
    AddKey(keys, VK_MENU, true);
    for (int i = 0; i < 2; ++i) {
        AddKey(keys, VK_SHIFT, false);
        AddKey(keys, 'S', false);
        AddKey(keys, 'S', true);
        AddKey(keys, VK_SHIFT, true);
    }
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void OpenKeyword(const std::wstring& text) {
    HWND box = KeywordBox();
    if (!box) return;
    SetControlText(box, text);
    SendToClient(box, WM_CHAR, 32, 0);
    SendToClient(box, WM_CHAR, 13, 0);
}

// ---- The clock and the message loop -------------------------------------------------

double ClockSeconds() {
    if (ClockHook()) return ClockHook()();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1000.0;
}

void SetClock(std::function<double()> clock) { ClockHook() = std::move(clock); }

// Only a reading far below the start is the next day's: the system's clock can step back
// a moment, and that is no time at all, not a day gone by (which would end a bounded
// wait at once).
double SecondsSince(double start) {
    double now = ClockSeconds();
    if (now < start - 43200.0) now += 86400.0;
    return now < start ? 0.0 : now - start;
}

void SetYield(std::function<void()> yield) { YieldHook() = std::move(yield); }

void SetMessageFilter(std::function<bool(MSG&)> filter) { MessageFilter() = std::move(filter); }

void DispatchOneMessage(MSG& message) {
    if (MessageFilter() && MessageFilter()(message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

bool QuitRequested() { return g_quitRequested; }

void ClearQuitRequest() { g_quitRequested = false; }

int ScreenWidthTwips() {
    WindowDC screen(nullptr);
    return ::MulDiv(::GetSystemMetrics(SM_CXSCREEN), 1440, ::GetDeviceCaps(screen.get(), LOGPIXELSX));
}

int ScreenHeightTwips() {
    WindowDC screen(nullptr);
    return ::MulDiv(::GetSystemMetrics(SM_CYSCREEN), 1440, ::GetDeviceCaps(screen.get(), LOGPIXELSY));
}

namespace {

double g_lastPump = -1;  // when the queue was last looked at, by the performance counter

double CounterSeconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Handles every pending message, the program's quit message left for its own loop.
void PumpMessages() {
    g_lastPump = CounterSeconds();
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Leave it for the program's own loop, and let every wait give up.
            g_quitRequested = true;
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchOneMessage(message);
    }
}

}  // namespace

// Looking at the queue is a round trip to the system (tens of µs under Wine), which a
// loop yielding once per item paid per item: a yield within a millisecond of the last
// look returns at once, so loops pay for one look a millisecond and whatever is
// posted meanwhile is handled at most a millisecond later. A wait's pass always looks.
void YieldToMessageLoop() {
    if (YieldHook()) {
        YieldHook()();
        return;
    }
    constexpr double kLookInterval = 0.001;
    const double now = CounterSeconds();
    if (g_lastPump >= 0 && now >= g_lastPump && now - g_lastPump < kLookInterval) return;
    PumpMessages();
}

void YieldNow() {
    if (YieldHook()) {
        YieldHook()();
        return;
    }
    PumpMessages();
}

std::uint64_t WaitPassCount() { return g_waitPasses; }

void WaitPass() {
    ++g_waitPasses;
    if (!YieldHook()) {
        ::MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        PumpMessages();
        return;
    }
    YieldToMessageLoop();
}

namespace {

bool Wait(const std::function<bool()>& ready, double bound) {
    const HWND frame = ClientFrame();
    const double start = ClockSeconds();
    for (;;) {
        if (ready()) return true;
        if (QuitRequested()) return false;
        if (!frame || !::IsWindow(frame)) return false;
        if (ClientHung()) return false;  // given up on at once, as a client gone is
        if (bound >= 0 && SecondsSince(start) >= bound) return false;
        WaitPass();
    }
}

}  // namespace

bool WaitUntil(const std::function<bool()>& ready) { return Wait(ready, -1.0); }

bool WaitUntilWithin(const std::function<bool()>& ready, double seconds) {
    return Wait(ready, seconds < 0 ? 0 : seconds);
}

// ---- The client's toolbar popups ------------------------------------------------------

namespace {

// Holds the cursor in the screen's bottom-right corner for a scope, and puts it back
// where it was at the end of it, whatever path leaves it.
class ParkedCursor {
public:
    ParkedCursor() {
        hadPosition_ = ::GetCursorPos(&saved_) != FALSE;
        // The screen's size in twips used as pixels: at or beyond the corner, where the
        // system holds the cursor.
        ::SetCursorPos(ScreenWidthTwips(), ScreenHeightTwips());
    }
    ~ParkedCursor() {
        if (hadPosition_) ::SetCursorPos(saved_.x, saved_.y);
    }
    ParkedCursor(const ParkedCursor&) = delete;
    ParkedCursor& operator=(const ParkedCursor&) = delete;
private:
    POINT saved_{};
    bool hadPosition_ = false;
};

// The system may keep hidden menu windows about; the popup is the one shown.
// Only a popup of the client's own process counts: the keys are never posted to
// another program's menu.
HWND VisiblePopup() {
    DWORD client = 0;
    if (!::GetWindowThreadProcessId(ClientFrame(), &client) || !client) return nullptr;
    for (HWND popup = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); popup;
         popup = ::FindWindowExA(nullptr, popup, "#32768", nullptr)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(popup, &owner);
        if (owner == client && ::IsWindowVisible(popup)) return popup;
    }
    return nullptr;
}

}  // namespace

bool ChooseToolbarPopup(int icon, const std::vector<WORD>& keys, double boundSeconds) {
    // A toolbar still being built gets the popup's bound to bring its icon.
    HWND button = nullptr;
    if (!WaitUntilWithin([&] { return (button = ToolbarIcon(icon)) != nullptr; }, boundSeconds)) {
        return false;
    }
    ParkedCursor cursor;
    ::PostMessageA(button, WM_LBUTTONDOWN, 0, 0);
    ::PostMessageA(button, WM_LBUTTONUP, 0, 0);
    // The popup may never show (the client not running, or busy): the wait yields and ends
    // after a bound, so a popup that never shows cannot freeze the program.
    HWND popup = nullptr;
    if (!WaitUntilWithin([&] { return (popup = VisiblePopup()) != nullptr; }, boundSeconds)) {
        return false;
    }
    for (WORD key : keys) {
        ::PostMessageA(popup, WM_KEYDOWN, key, 0);
        ::PostMessageA(popup, WM_KEYUP, key, 0);
    }
    // The cursor goes back only once the popup has closed, so it cannot land on it.
    WaitUntilWithin([&] { return !::IsWindow(popup) || !::IsWindowVisible(popup); }, boundSeconds);
    return true;
}

namespace {

// The nearest whole number, a half going to the even neighbour (100.5 → 100, 101.5 → 102).
double RoundHalfEven(double value) {
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5) return whole + 1;
    if (fraction < 0.5) return whole;
    return std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
}

}  // namespace

void Pause(std::int32_t seconds) {
    const double start = RoundHalfEven(ClockSeconds());
    for (;;) {
        double now = ClockSeconds();
        // The clock starts again at 0 at midnight. A reading far below the start is
        // taken as the next day's, so a pause across midnight ends as long after its
        // start as one by day would.
        if (now < start - 43200.0) now += 86400.0;
        if (now - start >= static_cast<double>(seconds)) return;
        if (QuitRequested()) return;
        WaitPass();
    }
}

}  // namespace quenwick
