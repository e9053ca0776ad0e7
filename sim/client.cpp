// client.cpp — the simulated client's thread, its frame with the MDI client and the
// toolbar's keyword box, its "America Online" box, and the state the others share.
#include "internal.h"
#include "sim/chat.h"
#include "mail.h"

#include <condition_variable>
#include <cstdio>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace hostsim {

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr UINT kRunLater = WM_APP + 2;  // wParam: the delayed work's number
constexpr UINT_PTR kLaterTimerBase = 1000;

HINSTANCE g_instance = nullptr;
std::thread g_thread;
DWORD g_threadId = 0;
ClientState* g_state = nullptr;
// Delayed work by its number, and the pool timer that keeps its delay (none for work
// due at once).
struct LaterWork {
    std::function<void()> work;
    HANDLE timer = nullptr;
};
std::map<UINT_PTR, LaterWork> g_later;
UINT_PTR g_nextLater = kLaterTimerBase;
HWND g_controlWindow = nullptr;  // read by the pool timers' callbacks

// A pool thread's callback: only posts the work's number to the client thread.
void CALLBACK LaterDue(PVOID number, BOOLEAN) {
    ::PostMessageA(g_controlWindow, kRunLater, reinterpret_cast<UINT_PTR>(number), 0);
}

// Forgets every delayed work not yet run; a pool callback under way is waited for, so
// none posts after this (a message already posted finds nothing and does nothing).
void CancelLater() {
    for (auto& later : g_later) {
        if (later.second.timer) ::DeleteTimerQueueTimer(nullptr, later.second.timer, INVALID_HANDLE_VALUE);
    }
    g_later.clear();
}

struct KeywordEntry {
    std::wstring prefix;
    KeywordOpener opener;
};
std::vector<KeywordEntry>& KeywordTable() {
    static std::vector<KeywordEntry> table;
    return table;
}

std::map<int, std::function<void()>>& ToolbarTable() {
    static std::map<int, std::function<void()>> table;
    return table;
}

std::vector<std::function<void()>>& ResetTable() {
    static std::vector<std::function<void()>> table;
    return table;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// ---- The frame -----------------------------------------------------------------------

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        const int width = LOWORD(lParam);
        const int height = HIWORD(lParam);
        if (State().toolbar) ::MoveWindow(State().toolbar, 0, 0, width, 40, TRUE);
        if (State().mdi) ::MoveWindow(State().mdi, 0, 40, width, height > 40 ? height - 40 : 0, TRUE);
        return 0;
    }
    case WM_CLOSE:
        return 0;  // the client stays up until the simulation stops it
    default:
        return ::DefFrameProcA(window, State().mdi, message, wParam, lParam);
    }
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && State().innerToolbar && window == State().toolbar) {
        ::MoveWindow(State().innerToolbar, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    }
    if (message == kIconPressed && window == State().innerToolbar) {
        const int icon = static_cast<int>(wParam);
        Log(L"pressed toolbar icon " + std::to_wstring(icon));
        auto it = ToolbarTable().find(icon);
        if (it != ToolbarTable().end() && it->second) {
            auto onPress = it->second;
            onPress();
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// The keyword box is a real "Edit". Enter opens what was typed; the space that comes
// before it lands where the caret is (at the start after WM_SETTEXT), so spaces at
// either end are not part of the keyword.
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK KeywordProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && wParam == 13) {
        std::wstring typed = ReadText(window);
        while (!typed.empty() && (typed.back() == L' ' || typed.back() == L'\t')) typed.pop_back();
        const std::size_t first = typed.find_first_not_of(L" \t");
        typed.erase(0, first == std::wstring::npos ? typed.size() : first);
        ::SetWindowTextW(window, L"");
        SubmitKeyword(typed);
        return 0;
    }
    return ::CallWindowProcA(g_editProc, window, message, wParam, lParam);
}

// The control window: work handed over by other threads, and delayed work.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        (*reinterpret_cast<const std::function<void()>*>(lParam))();
        return 0;
    }
    if (message == kRunLater) {
        auto it = g_later.find(wParam);
        if (it != g_later.end()) {
            // The callback has posted, so the timer may go without waiting for it.
            if (it->second.timer) ::DeleteTimerQueueTimer(nullptr, it->second.timer, nullptr);
            auto work = std::move(it->second.work);
            g_later.erase(it);
            work();
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClass(const char* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = proc;
    wc.hInstance = g_instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    ::RegisterClassExA(&wc);
}

void CreateClientWindows() {
    ClientState& s = State();
    RegisterClass("AOL Frame25", FrameProc, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    RegisterClass("AOL Toolbar", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterClass("_AOL_Toolbar", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterClass("_AOL_Combobox", PlainProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    RegisterClass("HostSimControl", ControlProc, nullptr);
    RegisterControlClasses(g_instance);

    s.control = ::CreateWindowExA(0, "HostSimControl", "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, g_instance, nullptr);
    g_controlWindow = s.control;
    CreateFrame();
    StartChannel();
    RegisterInstantMessageFamily();
    RegisterMailboxFamily();
    RegisterComposeFamily();
    RegisterChatFamily();
    RegisterProfileFamily();
    RegisterMenuFamily();
    RegisterPreferencesFamily();
    RegisterOnlineFamily();
    RegisterReplayFamily();
    RegisterFaultFamily();
}

}  // namespace

// The frame, its toolbar with the keyword box, and the MDI client (again after a
// vanish: the classes and the control window stay).
void CreateFrame() {
    ClientState& s = State();
    s.frame = ::CreateWindowExA(0, "AOL Frame25", "America Online",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 300, 40, 900, 640,
                                nullptr, nullptr, g_instance, nullptr);
    s.toolbar = ::CreateWindowExA(0, "AOL Toolbar", "", WS_CHILD | WS_VISIBLE, 0, 0, 900, 40,
                                  s.frame, nullptr, g_instance, nullptr);
    s.innerToolbar = ::CreateWindowExA(0, "_AOL_Toolbar", "", WS_CHILD | WS_VISIBLE, 0, 0, 900,
                                       40, s.toolbar, nullptr, g_instance, nullptr);
    // A client starting again (after a vanish) builds its toolbar in steps too.
    std::vector<std::function<void()>> steps;
    for (int i = 1; i <= kToolbarIcons; ++i) {
        steps.push_back([i] { CreateIcon(State().innerToolbar, i, 8, 7); });
    }
    steps.push_back([] {
        ClientState& state = State();
        state.combo = ::CreateWindowExA(0, "_AOL_Combobox", "", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                        420, 8, 300, 24, state.innerToolbar, nullptr, g_instance,
                                        nullptr);
        state.keyword = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2,
                                          2, 294, 20, state.combo, nullptr, g_instance, nullptr);
        AdoptKeywordBox(state.keyword);
    });
    BuildWindow(s.innerToolbar, std::move(steps), nullptr);

    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 50000;
    // Every child style as given, so a child can be built hidden (CreateChild).
    s.mdi = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                                  MDIS_ALLCHILDSTYLES,
                              0, 40, 900, 560, s.frame, nullptr, g_instance, &ccs);
    ::ShowWindow(s.frame, SW_SHOWNOACTIVATE);
    ::UpdateWindow(s.frame);
}

namespace {

void ThreadMain(std::mutex* m, std::condition_variable* ready, bool* done) {
    g_threadId = ::GetCurrentThreadId();
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue
    CreateClientWindows();
    {
        std::lock_guard<std::mutex> lock(*m);
        *done = true;
    }
    ready->notify_all();
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool OnClientThread() { return ::GetCurrentThreadId() == g_threadId; }

}  // namespace

ClientState& State() { return *g_state; }

double ClientMilliseconds() {
    static LARGE_INTEGER start = [] { LARGE_INTEGER t; ::QueryPerformanceCounter(&t); return t; }();
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

void AdoptKeywordBox(HWND edit) {
    State().keyword = edit;
    g_editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeywordProc)));
}

void Log(const std::wstring& event) {
    State().events.push_back(event);
    State().eventTimes.push_back(ClientMilliseconds());
    // HOSTSIM_TRACE=1 prints the event log as it is written, for debugging.
    static const bool trace = ::GetEnvironmentVariableA("HOSTSIM_TRACE", nullptr, 0) > 0;
    if (trace) {
        std::fprintf(stderr, "hostsim: %s\n", ToUtf8(event).c_str());
        std::fflush(stderr);
    }
}

std::wstring ReadText(HWND window) {
    const int n = ::GetWindowTextLengthW(window);
    if (n <= 0) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = ::GetWindowTextW(window, &text[0], n + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void Start() {
    if (g_state) return;
    // The frame of a client whose process has just ended can stay on the desktop for a
    // moment; since the client is found by class, this one starts once that has gone.
    for (int i = 0; i < 500 && ::FindWindowA("AOL Frame25", nullptr); ++i) ::Sleep(10);
    g_instance = ::GetModuleHandleA(nullptr);
    g_state = new ClientState();
    std::mutex m;
    std::condition_variable ready;
    bool done = false;
    g_thread = std::thread(ThreadMain, &m, &ready, &done);
    std::unique_lock<std::mutex> lock(m);
    ready.wait(lock, [&] { return done; });
}

void Stop() {
    if (!g_state) return;
    RunOnClientThread([] {
        ClientState& s = State();
        for (auto it = s.children.begin(); it != s.children.end();) {
            HWND child = (it++)->first;
            ::DestroyWindow(child);
        }
        CancelLater();
        ::DestroyWindow(s.frame);
        ::DestroyWindow(s.control);
        g_controlWindow = nullptr;
        ::PostQuitMessage(0);
    });
    g_thread.join();
    KeywordTable().clear();
    ToolbarTable().clear();
    ResetTable().clear();
    ClearCommands();
    ForgetReplay();
    delete g_state;
    g_state = nullptr;
}

void RunOnClientThread(const std::function<void()>& work) {
    if (!g_state) return;
    if (OnClientThread()) {
        work();
        return;
    }
    ::SendMessageA(State().control, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}

// The work runs from a posted message. The thread takes posted messages before any
// repainting, where a timer's message would come only after every pending paint: with
// a thousand windows to repaint, a 0 ms timer waited seconds. The delay is kept by a
// pool timer that only posts.
void Later(int milliseconds, std::function<void()> work) {
    const UINT_PTR id = g_nextLater++;
    LaterWork& later = g_later[id];
    later.work = std::move(work);
    if (milliseconds <= 0 ||
        !::CreateTimerQueueTimer(&later.timer, nullptr, LaterDue, reinterpret_cast<PVOID>(id),
                                 static_cast<DWORD>(milliseconds), 0, WT_EXECUTEONLYONCE)) {
        later.timer = nullptr;
        ::PostMessageA(State().control, kRunLater, id, 0);
    }
}

void Reset() {
    RunOnClientThread([] {
        ClientState& s = State();
        std::vector<HWND> open;
        for (auto& child : s.children) open.push_back(child.first);
        for (HWND child : open) DestroyChild(child);
        for (HWND box = ::FindWindowA("#32770", "America Online"); box;
             box = ::FindWindowA("#32770", "America Online")) {
            ::DestroyWindow(box);
        }
        CancelLater();
        s.buildStep = 0;
        s.sent.clear();
        s.events.clear();
        s.eventTimes.clear();
        s.keywords.clear();
        s.unreachable.clear();
        s.sendWindowDelay = 0;
        s.sendWindowIcons = 10;
        s.sendDelay = 0;
        s.boxClosesSendWindow = false;
        s.boxButtonDelay = 0;
        s.popupsSuppressed = false;
        ::SetWindowTextA(s.keyword, "");
        for (auto& reset : ResetTable()) reset();
    });
}

void RegisterReset(std::function<void()> reset) { ResetTable().push_back(std::move(reset)); }

// ---- The toolbar and its popups ---------------------------------------------------------

void RegisterToolbarIcon(int icon, std::function<void()> onPress) {
    ToolbarTable()[icon] = std::move(onPress);
}

void ShowPopupMenu(const std::vector<PopupEntry>& entries) {
    if (State().popupsSuppressed) {
        Log(L"popup kept from showing");
        return;
    }
    // Every entry that can be chosen, submenus' included, by its command (index + 1).
    std::vector<const PopupEntry*> choosable;
    std::function<HMENU(const std::vector<PopupEntry>&)> build =
        [&](const std::vector<PopupEntry>& list) {
            HMENU built = ::CreatePopupMenu();
            for (const PopupEntry& entry : list) {
                if (entry.label == L"-") {
                    ::AppendMenuW(built, MF_SEPARATOR, 0, nullptr);
                } else if (!entry.submenu.empty()) {
                    ::AppendMenuW(built, MF_POPUP, reinterpret_cast<UINT_PTR>(build(entry.submenu)),
                                  entry.label.c_str());
                } else {
                    choosable.push_back(&entry);
                    ::AppendMenuW(built, MF_STRING, choosable.size(), entry.label.c_str());
                }
            }
            return built;
        };
    HMENU menu = build(entries);
    if (!menu) return;
    Log(L"popup shown");
    RECT r{};
    ::GetWindowRect(State().innerToolbar, &r);
    // The frame is made the foreground window so the menu closes when it loses focus.
    ::SetForegroundWindow(State().frame);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, r.left + 40, r.bottom,
        0, State().frame, nullptr));
    ::DestroyMenu(menu);
    if (chosen == 0 || chosen > choosable.size()) {
        Log(L"popup closed with no choice");
        return;
    }
    const PopupEntry& entry = *choosable[chosen - 1];
    Log(L"popup chose " + entry.label);
    if (entry.action) entry.action();
}

// ---- Keyword links ------------------------------------------------------------------

void RegisterKeyword(const std::wstring& prefix, KeywordOpener opener) {
    KeywordTable().push_back({prefix, std::move(opener)});
}

void SubmitKeyword(const std::wstring& typed) {
    State().keywords.push_back(typed);
    Log(L"keyword " + typed);
    for (const KeywordEntry& entry : KeywordTable()) {
        if (StartsWith(typed, entry.prefix)) {
            entry.opener(typed.substr(entry.prefix.size()));
            return;
        }
    }
}

// ---- The "America Online" box -------------------------------------------------------

namespace {

// A client button pressed by the space key going down and then up, whether or not it
// has the focus or the mouse capture (the system's button needs both, which a window of
// another thread cannot count on keeping). The press goes to its parent as a click of
// its control id.
WNDPROC g_buttonProc = nullptr;
LRESULT CALLBACK SpaceButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        ::SetPropA(button, "space", reinterpret_cast<HANDLE>(1));
        return 0;
    }
    if (message == WM_KEYUP && wParam == VK_SPACE) {
        if (::RemovePropA(button, "space")) {
            ::PostMessageA(::GetParent(button), WM_COMMAND,
                           MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                           reinterpret_cast<LPARAM>(button));
        }
        return 0;
    }
    if (message == WM_DESTROY) ::RemovePropA(button, "space");
    return ::CallWindowProcA(g_buttonProc, button, message, wParam, lParam);
}

}  // namespace

void SubclassSpaceButton(HWND button) {
    g_buttonProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpaceButtonProc)));
}

namespace {

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        if (HWND button = ::GetDlgItem(box, IDOK)) SubclassSpaceButton(button);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            Log(L"box dismissed");
            ::DestroyWindow(box);
        }
        return TRUE;
    case WM_CLOSE:
        Log(L"box dismissed");
        ::DestroyWindow(box);
        return TRUE;
    default:
        return FALSE;
    }
}

// A dialog template in memory: the box, its text and its OK button.
void Append(std::vector<WORD>& t, const std::wstring& s) {
    for (wchar_t c : s) t.push_back(static_cast<WORD>(c));
    t.push_back(0);
}

void AlignDword(std::vector<WORD>& t) {
    if (t.size() % 2) t.push_back(0);
}

void AppendItem(std::vector<WORD>& t, DWORD style, short x, short y, short cx, short cy,
                WORD id, WORD atom, const std::wstring& text) {
    AlignDword(t);
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x; item.y = y; item.cx = cx; item.cy = cy; item.id = id;
    const WORD* raw = reinterpret_cast<const WORD*>(&item);
    t.insert(t.end(), raw, raw + sizeof(item) / sizeof(WORD));
    t.push_back(0xFFFF);
    t.push_back(atom);
    Append(t, text);
    t.push_back(0);  // no creation data
}

}  // namespace

HWND ShowClientBox(const std::wstring& text, bool withButton) {
    std::vector<WORD> t;
    DLGTEMPLATE dialog{};
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_SETFONT;
    // A box can be found by its caption before its button exists; with a button delay
    // the button comes that much later, as on a busy desktop.
    const int buttonDelay = withButton ? (State().boxButtonDelay > 0 ? State().boxButtonDelay : 0) : -1;
    dialog.cdit = buttonDelay != 0 ? 1 : 2;
    dialog.x = 80; dialog.y = 60; dialog.cx = 220; dialog.cy = 70;
    const WORD* raw = reinterpret_cast<const WORD*>(&dialog);
    t.insert(t.end(), raw, raw + sizeof(dialog) / sizeof(WORD));
    t.push_back(0);  // no menu
    t.push_back(0);  // the dialog class
    Append(t, L"America Online");
    t.push_back(8);
    Append(t, L"MS Shell Dlg");
    if (buttonDelay == 0) AppendItem(t, BS_DEFPUSHBUTTON | WS_TABSTOP, 85, 48, 50, 14, IDOK, 0x0080, L"OK");
    AppendItem(t, SS_LEFT, 8, 8, 204, 36, 0xFFFF, 0x0082, text);
    HWND box = ::CreateDialogIndirectParamA(g_instance, reinterpret_cast<LPCDLGTEMPLATEA>(t.data()),
                                            nullptr, BoxProc, 0);
    if (box && buttonDelay > 0) {
        Later(buttonDelay, [box] {
            if (!::IsWindow(box)) return;
            RECT r{85, 48, 85 + 50, 48 + 14};
            ::MapDialogRect(box, &r);
            HWND button = ::CreateWindowExA(0, "Button", "OK",
                                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                            r.left, r.top, r.right - r.left, r.bottom - r.top, box,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)),
                                            g_instance, nullptr);
            SubclassSpaceButton(button);
        });
    }
    Log(L"box America Online: " + text);
    return box;
}

// ---- Children -----------------------------------------------------------------------

// The child is created hidden and without a caption; FinishChild gives it its caption
// and shows it once its controls exist, so nobody who looks for it by caption finds it
// half built. Built hidden, its controls cost a tenth of what they cost built on
// screen (each visible control with a border and scroll bar was drawn as it came).
HWND CreateChild(ChildInfo info, int width, int height) {
    MDICREATESTRUCTA create{};
    create.szClass = "AOL Child";
    create.szTitle = "";
    create.hOwner = g_instance;
    create.x = CW_USEDEFAULT;
    create.y = CW_USEDEFAULT;
    create.cx = width;
    create.cy = height;
    create.style = WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    HWND child = reinterpret_cast<HWND>(
        ::SendMessageA(State().mdi, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    if (child) State().children[child] = std::move(info);
    return child;
}

namespace {

// The finished children, oldest first, and where each stands in that order. Only the
// newest kShownChildren are on screen; older ones stay open behind them, hidden. The
// system works out what each shown window can show from every shown window above it,
// so a thousand overlapping windows on screen made each open or close take seconds;
// the program never asks whether a window is visible, only what it is.
constexpr std::size_t kShownChildren = 16;
std::list<HWND> g_finished;
std::unordered_map<HWND, std::list<HWND>::iterator> g_finishedAt;

// The child kShownChildren places back from the newest: the newest hidden one.
HWND NewestHidden() {
    if (g_finished.size() <= kShownChildren) return nullptr;
    auto it = g_finished.end();
    std::advance(it, -static_cast<long>(kShownChildren) - 1);
    return *it;
}

}  // namespace

// The child is shown on top without being made the active one: activating redraws the
// frames of two windows and nothing here needs an active child.
void FinishChild(HWND child, const std::wstring& caption) {
    // Set as it stands: through the child's ANSI procedure a name outside the code page
    // would be mapped to a look-alike before anyone read it.
    ::DefWindowProcW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
    if (!g_finishedAt.count(child)) {
        g_finishedAt[child] = g_finished.insert(g_finished.end(), child);
        if (HWND older = NewestHidden()) ::ShowWindow(older, SW_HIDE);
    }
    // The newest child comes first in the child order, as the client keeps them (a child
    // built hidden would otherwise stay where it was made).
    ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

namespace {
void BuildNext(HWND window, std::shared_ptr<std::vector<std::function<void()>>> steps,
               std::size_t next, int step);
}  // namespace

// A real client busy with the network makes a window, then its controls one after the
// other, over many messages; someone who looks meanwhile finds the window with the
// first of its controls, each made at the end of the child order as it comes.
void BuildWindow(HWND window, std::vector<std::function<void()>> steps,
                 const std::function<void()>& finish) {
    const int step = State().buildStep;
    if (step <= 0 || !window) {
        for (const auto& make : steps) make();
        if (finish) finish();
        return;
    }
    if (finish) finish();
    BuildNext(window, std::make_shared<std::vector<std::function<void()>>>(std::move(steps)), 0, step);
}

namespace {

// One chain of steps, so the controls come in order; a window gone meanwhile (closed,
// or a reset) gets no more.
void BuildNext(HWND window, std::shared_ptr<std::vector<std::function<void()>>> steps,
               std::size_t next, int step) {
    if (next >= steps->size()) return;
    Later(step, [window, steps, next, step] {
        if (!::IsWindow(window)) return;
        (*steps)[next]();
        BuildNext(window, steps, next + 1, step);
    });
}

}  // namespace

void BuildChild(HWND child, const std::wstring& caption, std::vector<std::function<void()>> steps) {
    BuildWindow(child, std::move(steps), [child, caption] { FinishChild(child, caption); });
}

void ChildGone(HWND child) {
    State().children.erase(child);
    auto at = g_finishedAt.find(child);
    if (at == g_finishedAt.end()) return;
    // A shown child gone: the newest hidden one takes its place on screen.
    const bool wasShown = ::IsWindowVisible(child) != FALSE;
    g_finished.erase(at->second);
    g_finishedAt.erase(at);
    if (wasShown) {
        auto it = g_finished.end();
        if (g_finished.size() >= kShownChildren) {
            std::advance(it, -static_cast<long>(kShownChildren));
            if (::IsWindow(*it) && !::IsWindowVisible(*it)) ::ShowWindow(*it, SW_SHOWNA);
        }
    }
}

void DestroyChild(HWND child) {
    if (State().children.count(child)) ::SendMessageA(State().mdi, WM_MDIDESTROY,
                                                      reinterpret_cast<WPARAM>(child), 0);
}

// ---- Looking at the client -----------------------------------------------------------

HWND Frame() { return g_state ? State().frame : nullptr; }
HWND MdiClient() { return g_state ? State().mdi : nullptr; }
HWND KeywordEdit() { return g_state ? State().keyword : nullptr; }

std::vector<SentMessage> SentMessages() {
    std::vector<SentMessage> out;
    RunOnClientThread([&] { out = State().sent; });
    return out;
}

std::vector<std::wstring> Events() {
    std::vector<std::wstring> out;
    RunOnClientThread([&] { out = State().events; });
    return out;
}

std::vector<std::wstring> Keywords() {
    std::vector<std::wstring> out;
    RunOnClientThread([&] { out = State().keywords; });
    return out;
}

void SetUnreachable(const std::wstring& screenName, bool unreachable) {
    RunOnClientThread([&] {
        if (unreachable) State().unreachable.insert(screenName);
        else State().unreachable.erase(screenName);
    });
}

void SetSendWindowDelay(int milliseconds) {
    RunOnClientThread([&] { State().sendWindowDelay = milliseconds; });
}

void SetSendWindowIcons(int count) {
    RunOnClientThread([&] { State().sendWindowIcons = count; });
}

void SetSendDelay(int milliseconds) {
    RunOnClientThread([&] { State().sendDelay = milliseconds; });
}

void SetBoxClosesSendWindow(bool closes) {
    RunOnClientThread([&] { State().boxClosesSendWindow = closes; });
}

void SetBoxButtonDelay(int milliseconds) {
    RunOnClientThread([&] { State().boxButtonDelay = milliseconds; });
}

void SetBuildStep(int milliseconds) {
    RunOnClientThread([&] { State().buildStep = milliseconds; });
}

}  // namespace hostsim
