// opened.cpp — the windows an operation opened, closed when it ends not done.
#include "host/opened.h"

#include "host/client.h"
#include "host/loop.h"
#include "host/operation.h"
#include "host/tree.h"

namespace quenwick {

// Posted, so clean-up never waits on the client: a client hung now closes the window
// once it answers again, and one that never does is left as it is.
void CloseOwnWindow(HWND window) {
    if (WindowExists(window)) ::PostMessageA(window, WM_CLOSE, 0, 0);
}

void DismissOwnBox(const BoxButton& box) {
    if (!box.button || !WindowExists(box.button)) return;
    ::PostMessageA(box.button, WM_KEYDOWN, VK_SPACE, 0);
    ::PostMessageA(box.button, WM_KEYUP, VK_SPACE, 0);
}

void DismissBoxThatCame(const wchar_t* label, const std::vector<HWND>& before) {
    BoxButton box;
    if (WaitToCleanUp([&] {
            box = FindBoxButton(label, before);
            return box.button != nullptr || box.box == nullptr;
        }, kBoxButtonBoundSeconds)) {
        DismissOwnBox(box);
    }
}

bool WaitToCleanUp(const std::function<bool()>& ready, double seconds) {
    const HWND frame = ClientFrame();
    const double start = MonotonicSeconds();
    for (;;) {
        if (ready()) return true;
        if (QuitRequested() || !WindowExists(frame) || WindowHung(frame) || SecondsSince(start) >= seconds) {
            return false;
        }
        WaitPass();
    }
}

OpenedWindow::OpenedWindow(HWND mdi, Test is, Closer close)
    : mdi_(mdi), is_(std::move(is)), before_(MdiChildrenWhere(mdi, is_)), close_(std::move(close)) {}

OpenedWindow::OpenedWindow(const char* className, const wchar_t* caption, Closer close)
    : className_(className),
      caption_(caption ? caption : L""),
      anyCaption_(caption == nullptr),
      before_(TopWindows(className, caption)),
      close_(std::move(close)) {}

OpenedWindow::~OpenedWindow() {
    if (!kept_ && window_) close_(window_);
}

HWND OpenedWindow::Find(const Test& ready) {
    if (!window_) {
        window_ = className_ ? NewTopWindow(className_, anyCaption_ ? nullptr : caption_.c_str(), before_)
                             : NewMdiChild(mdi_, is_, before_);
    }
    if (!window_ || !WindowExists(window_)) return nullptr;
    return !ready || ready(window_) ? window_ : nullptr;
}

Outcome OpenedWindow::WaitWhole(const Test& ready, const std::wstring& what) {
    double came = -1;
    bool late = false;
    Outcome waited = WaitUntil([&] {
        if (Find(ready)) return true;
        if (window_ && came < 0) came = MonotonicSeconds();
        late = came >= 0 && SecondsSince(came) >= kWholeBoundSeconds;
        return late;
    });
    if (waited && late) {
        waited = Outcome::Not(NotDone::Bound, what + L" came but was not whole within " +
                                                  std::to_wstring(static_cast<int>(kWholeBoundSeconds)) + L" s");
    }
    return waited;
}

void OpenedWindow::Close() {
    if (!kept_ && window_) close_(window_);
    kept_ = true;
}

}  // namespace quenwick
