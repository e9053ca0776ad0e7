// controls.cpp — input to windows: texts set, clicks and keys sent or posted, windows
// closed, hidden and shown, keys typed into the focus, the keyword box.
#include "host/controls.h"

#include "host/ansi.h"
#include "host/client.h"
#include "host/operation.h"
#include "host/tree.h"

#include <vector>

namespace quenwick {

Outcome SetControlText(HWND window, const std::wstring& text) {
    return SendTextToClient(window, WM_SETTEXT, 0, ToAnsi(text)).outcome;
}

namespace {

// A posted message: taken once the post was made, never once the caller has stopped.
Outcome Post(HWND window, UINT message, WPARAM wParam) {
    if (Outcome there = WindowPresent(window); !there) return there;
    if (Outcome stop = CallerStop(); !stop) return stop;
    if (!::PostMessageA(window, message, wParam, 0)) return Outcome::Not(NotDone::ClientGone);
    return {};
}

// A down and an up: the up only once the down was taken. (The operation names the step.)
Outcome DownThenUp(HWND window, UINT down, UINT up, WPARAM wParam, Delivery delivery) {
    if (Outcome there = WindowPresent(window); !there) return there;
    if (delivery == Delivery::Posted) {
        if (Outcome posted = Post(window, down, wParam); !posted) return posted;
        return Post(window, up, wParam);
    }
    if (Outcome taken = SendToClient(window, down, wParam, 0).outcome; !taken) return taken;
    // A window that went away once the down was taken (a send icon whose window closes
    // as it is pressed) took the input: the up has nowhere to go.
    const Outcome released = SendToClient(window, up, wParam, 0).outcome;
    if (!released && released.Reason() == NotDone::ClientGone && !WindowExists(window)) return {};
    return released;
}

}  // namespace

Outcome Click(HWND window, Delivery delivery) {
    return DownThenUp(window, WM_LBUTTONDOWN, WM_LBUTTONUP, 0, delivery);
}

Outcome Key(HWND window, WORD key, Delivery delivery) {
    return DownThenUp(window, WM_KEYDOWN, WM_KEYUP, key, delivery);
}

Outcome ClickControl(HWND window) { return Click(window, Delivery::Sent); }

Outcome PressSpace(HWND window) { return Key(window, VK_SPACE, Delivery::Sent); }

Outcome PostDoubleClick(HWND window) { return Post(window, WM_LBUTTONDBLCLK, 0); }

Outcome PostInput(HWND window, UINT message, WPARAM wParam) { return Post(window, message, wParam); }

Outcome CloseWindow(HWND window) { return Post(window, WM_CLOSE, 0); }

Outcome HideWindow(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    ::ShowWindow(window, SW_HIDE);
    return {};
}

Outcome UnhideWindow(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    ::ShowWindow(window, SW_SHOW);
    return {};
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

Outcome OpenKeyword(const std::wstring& text) {
    if (Outcome client = ClientPresent(); !client) return client;
    HWND box = KeywordBox();
    if (!box) return Outcome::StoppedAt(L"the keyword box", L"the toolbar has none");
    if (Outcome set = SendTextToClient(box, WM_SETTEXT, 0, ToAnsi(text)).outcome; !set) {
        return set.At(L"the keyword text");
    }
    if (Outcome space = SendToClient(box, WM_CHAR, 32, 0).outcome; !space) return space.At(L"the keyword's space");
    return SendToClient(box, WM_CHAR, 13, 0).outcome.At(L"the keyword's Return");
}

}  // namespace quenwick
