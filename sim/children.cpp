// children.cpp — the client's MDI children: made hidden, built control by control,
// shown finished; only the newest few on screen.
#include "internal.h"

#include <iterator>
#include <list>
#include <memory>
#include <unordered_map>

namespace hostsim {

// The child is created hidden and without a caption; FinishChild gives it its caption
// and shows it once its controls exist, so nobody who looks for it by caption finds it
// half built. Built hidden, its controls cost a tenth of what they cost built on
// screen (each visible control with a border and scroll bar was drawn as it came).
HWND CreateChild(ChildInfo info, int width, int height) {
    MDICREATESTRUCTA create{};
    create.szClass = "AOL Child";
    create.szTitle = "";
    create.hOwner = ClientInstance();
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

}  // namespace hostsim
