// frame.cpp — the client's frame: its toolbar with the twelve icons and the keyword box,
// the MDI client, the keyword links the box opens and the toolbar's popup menus.
#include "internal.h"

namespace hostsim {

namespace {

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


}  // namespace

void RegisterFrameClasses() {
    RegisterWindowClass("AOL Frame25", FrameProc, reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1));
    RegisterWindowClass("AOL Toolbar", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterWindowClass("_AOL_Toolbar", PlainProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    RegisterWindowClass("_AOL_Combobox", PlainProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void ForgetFrame() {
    KeywordTable().clear();
    ToolbarTable().clear();
}

// The frame, its toolbar with the keyword box, and the MDI client (again after a
// vanish: the classes and the control window stay).
void CreateFrame() {
    ClientState& s = State();
    const RECT& place = s.framePlace;
    s.frame = ::CreateWindowExA(0, "AOL Frame25", "America Online",
                                WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                                place.right - place.left, place.bottom - place.top,
                                nullptr, nullptr, ClientInstance(), nullptr);
    s.toolbar = ::CreateWindowExA(0, "AOL Toolbar", "", WS_CHILD | WS_VISIBLE, 0, 0, 900, 40,
                                  s.frame, nullptr, ClientInstance(), nullptr);
    s.innerToolbar = ::CreateWindowExA(0, "_AOL_Toolbar", "", WS_CHILD | WS_VISIBLE, 0, 0, 900,
                                       40, s.toolbar, nullptr, ClientInstance(), nullptr);
    // A client starting again (after a vanish) builds its toolbar in steps too.
    std::vector<std::function<void()>> steps;
    for (int i = 1; i <= kToolbarIcons; ++i) {
        steps.push_back([i] { CreateIcon(State().innerToolbar, i, 8, 7); });
    }
    steps.push_back([] {
        ClientState& state = State();
        state.combo = ::CreateWindowExA(0, "_AOL_Combobox", "", WS_CHILD | WS_VISIBLE | WS_BORDER,
                                        420, 8, 300, 24, state.innerToolbar, nullptr, ClientInstance(),
                                        nullptr);
        state.keyword = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 2,
                                          2, 294, 20, state.combo, nullptr, ClientInstance(), nullptr);
        AdoptKeywordBox(state.keyword);
    });
    BuildWindow(s.innerToolbar, std::move(steps), nullptr);

    CLIENTCREATESTRUCT ccs{};
    ccs.idFirstChild = 50000;
    // Every child style as given, so a child can be built hidden (CreateChild).
    s.mdi = ::CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL |
                                  MDIS_ALLCHILDSTYLES,
                              0, 40, 900, 560, s.frame, nullptr, ClientInstance(), &ccs);
    ::ShowWindow(s.frame, SW_SHOWNOACTIVATE);
    ::UpdateWindow(s.frame);
}

void PlaceFrame(const RECT& place) {
    ClientState& s = State();
    s.framePlace = place;
    if (s.frame) {
        ::SetWindowPos(s.frame, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void AdoptKeywordBox(HWND edit) {
    State().keyword = edit;
    g_editProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(KeywordProc)));
}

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

}  // namespace hostsim
