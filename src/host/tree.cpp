// tree.cpp — look-ups in the window tree: captions read, children by class and caption,
// counted with and without wrapping, the client's frame and its fixed places.
#include "host/tree.h"

#include "host/ansi.h"

#include <climits>
#include <vector>

#include <algorithm>

namespace quenwick {

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return window && ::GetWindowThreadProcessId(window, &process) && process == ::GetCurrentProcessId();
}

std::wstring ClassOf(HWND window) {
    char name[256] = {};
    if (window) ::GetClassNameA(window, name, sizeof name);
    return FromAnsi(name);
}

long TextCap(HWND window) { return IsOwnWindow(window) ? INT32_MAX / 4 : kMaxClientText; }

std::wstring CaptionOf(HWND window) {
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


HWND FindTopWindow(const char* className, const wchar_t* caption, HWND after) {
    if (caption) {
        const std::string ansi = ToAnsi(caption);
        return ::FindWindowExA(nullptr, after, className, ansi.c_str());
    }
    return ::FindWindowExA(nullptr, after, className, nullptr);
}

std::vector<HWND> TopWindows(const char* className, const wchar_t* caption) {
    std::vector<HWND> windows;
    for (HWND w = FindTopWindow(className, caption); w; w = FindTopWindow(className, caption, w)) {
        windows.push_back(w);
    }
    return windows;
}

HWND NewTopWindow(const char* className, const wchar_t* caption, const std::vector<HWND>& before) {
    for (HWND w = FindTopWindow(className, caption); w; w = FindTopWindow(className, caption, w)) {
        if (std::find(before.begin(), before.end(), w) == before.end()) return w;
    }
    return nullptr;
}

bool WindowExists(HWND window) { return window && ::IsWindow(window); }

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
HWND FirstMdiChild(HWND mdi, const std::function<bool(HWND)>& passes) {
    for (HWND child = FindChild(mdi, "AOL Child"); child; child = FindChild(mdi, "AOL Child", child)) {
        if (passes(child)) return child;
    }
    return nullptr;
}

std::vector<HWND> MdiChildren(HWND mdi) {
    std::vector<HWND> children;
    for (HWND child = FindChild(mdi, "AOL Child"); child; child = FindChild(mdi, "AOL Child", child)) {
        children.push_back(child);
    }
    return children;
}

std::vector<HWND> MdiChildrenWhere(HWND mdi, const std::function<bool(HWND)>& passes) {
    std::vector<HWND> children;
    for (HWND child : MdiChildren(mdi)) {
        if (passes(child)) children.push_back(child);
    }
    return children;
}

HWND NewMdiChild(HWND mdi, const std::function<bool(HWND)>& passes,
                 const std::vector<HWND>& before) {
    return FirstMdiChild(mdi, [&](HWND child) {
        return std::find(before.begin(), before.end(), child) == before.end() && passes(child);
    });
}

bool HasCaption(HWND window, const wchar_t* caption, CaptionCase match) {
    if (!window || !caption) return false;
    const std::wstring text = CaptionOf(window);
    if (match == CaptionCase::Exact) return text == caption;
    // Ordinal and case-blind, as the system's own look-up by caption compares, never by
    // the user's language.
    return ::CompareStringOrdinal(text.data(), static_cast<int>(text.size()), caption, -1, TRUE) ==
           CSTR_EQUAL;
}

HWND ChildCaptioned(HWND parent, const char* className, const wchar_t* caption,
                    CaptionCase match) {
    if (match == CaptionCase::Blind) return FindChild(parent, className, nullptr, caption);
    for (HWND child = FindChild(parent, className); child;
         child = FindChild(parent, className, child)) {
        if (HasCaption(child, caption, match)) return child;
    }
    return nullptr;
}

HWND MdiChildCaptioned(HWND mdi, const wchar_t* caption, CaptionCase match) {
    return ChildCaptioned(mdi, "AOL Child", caption, match);
}

HWND ClientBox() { return FindTopWindow("#32770", L"America Online"); }

}  // namespace quenwick
