// menus.cpp — the frame's menu bar, whose commands the frame logs as it receives them,
// and the popups of the toolbar's third and sixth icons.
#include "internal.h"

namespace hostsim {

namespace {

// A menu of the bar: its title and its items ("-" a separator). An item's command is
// 100 × (menu position + 1) + item position + 1, so "command 203" is menu 1, item 2.
struct BarMenu {
    std::wstring title;
    std::vector<std::wstring> items;
};

std::vector<BarMenu> DefaultBar() {
    return {
        {L"&File", {L"&New\tCtrl+N", L"&Open...\tCtrl+O", L"&Save\tCtrl+S", L"Save &As...", L"-",
                    L"E&xit"}},
        {L"&Edit", {L"&Undo\tCtrl+Z", L"Cu&t\tCtrl+X", L"&Copy\tCtrl+C", L"&Paste\tCtrl+V"}},
        {L"&Members", {L"&Preferences", L"Member &Directory", L"Get a Member's &Profile\tCtrl+G"}},
        {L"&Window", {L"&Cascade", L"&Tile", L"Preferences"}},
    };
}

void SetBar(const std::vector<BarMenu>& menus) {
    HMENU bar = ::CreateMenu();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        HMENU menu = ::CreatePopupMenu();
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            const std::wstring& item = menus[m].items[i];
            if (item == L"-") ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            else ::AppendMenuW(menu, MF_STRING, 100 * (m + 1) + i + 1, item.c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), menus[m].title.c_str());
    }
    HMENU old = ::GetMenu(State().frame);
    ::SetMenu(State().frame, bar);
    if (old) ::DestroyMenu(old);
    ::DrawMenuBar(State().frame);
}

// The frame's commands: a menu's (lParam 0) is logged with its identifier.
WNDPROC g_frameProc = nullptr;
LRESULT CALLBACK MenuFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && lParam == 0 && LOWORD(wParam) < 50000) {
        Log(L"command " + std::to_wstring(static_cast<unsigned long>(wParam)));
        return 0;
    }
    return ::CallWindowProcA(g_frameProc, frame, message, wParam, lParam);
}

// "TITLE=ITEM|ITEM|..." to a menu.
BarMenu ParseMenu(const std::wstring& line) {
    BarMenu menu;
    const std::size_t equals = line.find(L'=');
    menu.title = line.substr(0, equals);
    if (equals == std::wstring::npos) return menu;
    std::wstring rest = line.substr(equals + 1);
    for (std::size_t start = 0;;) {
        const std::size_t bar = rest.find(L'|', start);
        menu.items.push_back(rest.substr(start, bar == std::wstring::npos ? bar : bar - start));
        if (bar == std::wstring::npos) break;
        start = bar + 1;
    }
    return menu;
}

// The third icon's popup. Its entries do nothing but be logged as chosen; the last opens
// a submenu (the way to it is up from the bottom, then right).
std::vector<PopupEntry> ThirdIconEntries() {
    return {
        {L"Download Manager", nullptr, {}},
        {L"Favorite Places", nullptr, {}},
        {L"Personal Filing Cabinet", nullptr, {}},
        {L"Offline Mail", nullptr, {}},
        {L"Log Manager", nullptr, {}},
        {L"My Files", nullptr, {{L"Open File", nullptr, {}}, {L"Saved Files", nullptr, {}}}},
    };
}

// The sixth icon's popup: the account's windows.
std::vector<PopupEntry> SixthIconEntries() {
    return {
        {L"Passwords", nullptr, {}},
        {L"Billing", nullptr, {}},
        {L"Preferences", [] { OpenPreferences(); }, {}},
        {L"Parental Controls", nullptr, {}},
        {L"Screen Names", nullptr, {}},
    };
}

}  // namespace

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply MenuBarCommand(const Args& args) {
    std::vector<BarMenu> menus;
    for (std::size_t i = 1; i < args.size(); ++i) menus.push_back(ParseMenu(FromUtf8(args[i])));
    RunOnClientThread([&] { SetBar(menus); });
    return Reply{"ok"};
}

}  // namespace

void RegisterMenuFamily() {
    g_frameProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        State().frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuFrameProc)));
    SetBar(DefaultBar());
    RegisterReset([] { SetBar(DefaultBar()); });
    RegisterToolbarIcon(3, [] { ShowPopupMenu(ThirdIconEntries()); });
    RegisterToolbarIcon(6, [] { ShowPopupMenu(SixthIconEntries()); });
    RegisterCommands({
        {"menu-bar", "menu-bar TITLE=ITEM|ITEM... ...  replaces the menu bar (\"-\" a separator)",
         MenuBarCommand},
    });
}

}  // namespace hostsim
