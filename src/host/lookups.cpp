// lookups.cpp — a script's look-ups over the client's windows.
#include "host/lookups.h"

#include "host/ansi.h"
#include "host/client.h"
#include "host/loop.h"
#include "host/operation.h"
#include "host/tree.h"

#include <algorithm>

namespace quenwick {

namespace {

struct Search {
    DWORD process = 0, thread = 0;
    bool ownProcess = false;
    std::vector<HWND> found;
};

BOOL CALLBACK TakeClientWindow(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<Search*>(data);
    DWORD process = 0;
    const DWORD thread = ::GetWindowThreadProcessId(window, &process);
    if (process == search.process && (!search.ownProcess || thread == search.thread)) search.found.push_back(window);
    return TRUE;
}

bool CaptionMatches(HWND window, const std::wstring& caption) {
    if (caption.empty()) return true;
    const std::wstring text = CaptionOf(window);
    if (caption[0] == L'*') return text.find(caption.substr(1)) != std::wstring::npos;
    return text == caption;
}

bool ClassMatches(HWND window, const std::wstring& className) {
    return className.empty() || ::lstrcmpiA(ToAnsi(ClassOf(window)).c_str(), ToAnsi(className).c_str()) == 0;
}

}  // namespace

std::vector<HWND> ClientTopWindows() {
    const HWND frame = ClientFrame();
    if (!frame) return {};
    Search search;
    search.thread = ::GetWindowThreadProcessId(frame, &search.process);
    search.ownProcess = search.process == ::GetCurrentProcessId();
    ::EnumWindows(TakeClientWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ClientWindows() {
    std::vector<HWND> windows = ClientTopWindows();
    for (HWND child : MdiChildren(ClientMdi())) windows.push_back(child);
    return windows;
}

Result<HWND> FindClientWindow(HWND parent, const std::wstring& className, const std::wstring& caption, HWND after) {
    if (Outcome client = ClientPresent(); !client) return client;
    if (parent) {
        if (Outcome there = WindowPresent(parent); !there) return there.At(L"the parent window");
        const std::string ansiClass = ToAnsi(className);
        // The system's own look-up by class after the child given, the caption then held
        // to the rule above (the system's compares it case-blind, and whole).
        for (HWND child = ::FindWindowExA(parent, after, className.empty() ? nullptr : ansiClass.c_str(), nullptr);
             child; child = ::FindWindowExA(parent, child, className.empty() ? nullptr : ansiClass.c_str(), nullptr)) {
            if (CaptionMatches(child, caption)) return Given(child);
        }
        return Given(static_cast<HWND>(nullptr));
    }
    const std::vector<HWND> windows = ClientTopWindows();
    auto from = windows.begin();
    if (after) {
        from = std::find(windows.begin(), windows.end(), after);
        if (from == windows.end()) return Given(static_cast<HWND>(nullptr));  // after a window not the client's: none
        ++from;
    }
    for (auto it = from; it != windows.end(); ++it) {
        if (ClassMatches(*it, className) && CaptionMatches(*it, caption)) return Given(*it);
    }
    return Given(static_cast<HWND>(nullptr));
}

Result<std::vector<ChildWindow>> ClientWindowChildren(HWND window) {
    if (Outcome there = WindowPresent(window); !there) return there;
    std::vector<ChildWindow> children;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back({child, ClassOf(child), CaptionOf(child), ::IsWindowVisible(child) != FALSE});
    }
    return Given(std::move(children));
}

Result<HWND> WaitForClientWindow(const std::wstring& className, const std::wstring& caption, std::int32_t seconds) {
    if (Outcome client = ClientPresent(); !client) return client;
    HWND found = nullptr;
    const double start = MonotonicSeconds();
    const auto came = [&] {
        Progress(static_cast<std::int64_t>(SecondsSince(start)), seconds, L"seconds waited for the window");
        for (HWND window : ClientWindows()) {
            if (ClassMatches(window, className) && CaptionMatches(window, caption)) {
                found = window;
                return true;
            }
        }
        return false;
    };
    const std::wstring what = L"no such window came within " + std::to_wstring(seconds) + L" s";
    if (Outcome waited = WaitUntilWithin(came, std::max(0, seconds), what); !waited) {
        return waited.At(L"the window waited for");
    }
    return Given(found);
}

}  // namespace quenwick
