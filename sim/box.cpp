// box.cpp — the client's "America Online" box: a real dialog made from a template in
// memory, its button pressed by the space key as the client's are.
#include "internal.h"

namespace hostsim {

namespace {

int g_boxButtonDelay = 0;  // ms the box's button comes after the box (box-button-delay)

// A client button pressed by the space key going down and then up, whether or not it
// has the focus or the mouse capture (the system's button needs both, which a window of
// another thread cannot count on keeping). The press goes to its parent as a click of
// its control id.
WNDPROC g_buttonProc = nullptr;

// Each space key the button gets is logged with how it came: "space down posted to OK",
// "space up sent to OK" (sent from another thread, or posted to the queue).
void LogSpace(HWND button, const wchar_t* edge) {
    wchar_t caption[64] = {};
    ::GetWindowTextW(button, caption, 64);
    Log(std::wstring(L"space ") + edge + (::InSendMessage() ? L" sent to " : L" posted to ") + caption);
}

LRESULT CALLBACK SpaceButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_SPACE) {
        LogSpace(button, message == WM_KEYDOWN ? L"down" : L"up");
    }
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
    const int buttonDelay = withButton ? (g_boxButtonDelay > 0 ? g_boxButtonDelay : 0) : -1;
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
    HWND box = ::CreateDialogIndirectParamA(ClientInstance(), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()),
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
                                            ClientInstance(), nullptr);
            SubclassSpaceButton(button);
        });
    }
    Log(L"box America Online: " + text);
    return box;
}

void SetBoxButtonDelay(int milliseconds) {
    RunOnClientThread([&] { g_boxButtonDelay = milliseconds; });
}

void CloseClientBoxes() {
    for (HWND box = ::FindWindowA("#32770", "America Online"); box;
         box = ::FindWindowA("#32770", "America Online")) {
        ::DestroyWindow(box);
    }
    g_boxButtonDelay = 0;
}

}  // namespace hostsim
