// controls.cpp — input to windows: texts set, clicks and keys sent or posted, windows
// closed, hidden and kept on top, the keyword box.
#include "host/controls.h"

#include "host/ansi.h"
#include "host/client.h"
#include "host/tree.h"

#include <vector>

namespace quenwick {

bool SetControlText(HWND window, const std::wstring& text) {
    if (!window) return false;
    bool taken = false;
    SendTextToClient(window, WM_SETTEXT, 0, ToAnsi(text), &taken);
    return taken;
}

namespace {

// A down and an up: the up only once the down was taken. A window that went away on the
// down (a send icon whose window closes as it is pressed) took the input.
bool DownThenUp(HWND window, UINT down, UINT up, WPARAM wParam) {
    if (!window) return false;
    bool taken = false;
    SendToClient(window, down, wParam, 0, &taken);
    if (!taken) return false;
    SendToClient(window, up, wParam, 0, &taken);
    return taken || !::IsWindow(window);
}

}  // namespace

bool ClickControl(HWND window) { return DownThenUp(window, WM_LBUTTONDOWN, WM_LBUTTONUP, 0); }

bool PressSpace(HWND window) { return DownThenUp(window, WM_KEYDOWN, WM_KEYUP, VK_SPACE); }

void PostClick(HWND window) {
    if (!window) return;
    ::PostMessageA(window, WM_LBUTTONDOWN, 0, 0);
    ::PostMessageA(window, WM_LBUTTONUP, 0, 0);
}

void PostKey(HWND window, WORD key) {
    if (!window) return;
    ::PostMessageA(window, WM_KEYDOWN, key, 0);
    ::PostMessageA(window, WM_KEYUP, key, 0);
}

void PostDoubleClick(HWND window) {
    if (window) ::PostMessageA(window, WM_LBUTTONDBLCLK, 0, 0);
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

bool TypeKeyword(const std::wstring& text) {
    HWND box = KeywordBox();
    if (!box) return false;
    bool answered = false;
    SendTextToClient(box, WM_SETTEXT, 0, ToAnsi(text), &answered);
    if (!answered) return false;
    SendToClient(box, WM_CHAR, 32, 0, &answered);
    if (!answered) return false;
    SendToClient(box, WM_CHAR, 13, 0, &answered);
    return answered;
}

void OpenKeyword(const std::wstring& text) { TypeKeyword(text); }

}  // namespace quenwick
