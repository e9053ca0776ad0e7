// detail.h — what the instant-message operations share among themselves.
#pragma once
#include "host/host.h"

#include <string>

namespace quenwick::im_internal {

// A "Send Instant Message" window, its caption compared as the system's look-up does.
bool IsSendWindow(HWND window);

// The Send Instant Message window opened for a screen name: its message box and its
// `icon`th icon (counted without wrapping: a window still being built has fewer).
struct SendWindow {
    HWND box = nullptr;
    HWND icon = nullptr;
};
// Types the keyword link for the name and waits for the window that opens for it (never
// one open before), until it holds both; `opened`, the caller's (made for IsSendWindow
// before this call), closes it on every way out unless kept.
Outcome OpenSendWindow(OpenedWindow& opened, const std::wstring& screenName, int icon, SendWindow& found);

}  // namespace quenwick::im_internal
