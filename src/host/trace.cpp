// trace.cpp — the trace's file and its lines.
#include "host/trace.h"

#include "base/io.h"
#include "base/threads.h"
#include "base/unicode.h"
#include "host/ansi.h"
#include "host/loop.h"
#include "host/tree.h"

#include <cstdio>

namespace quenwick {

namespace trace_internal {
std::atomic<int> g_tracing{-1};
}  // namespace trace_internal

namespace {

SlimLock g_lock;
UniqueHandle& TraceFile() {
    static UniqueHandle* file = new UniqueHandle();  // let go at the program's end
    return *file;
}

bool Open(const std::wstring& path) {
    TraceFile().reset();
    if (path.empty()) return false;
    HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    TraceFile().reset(file);
    return true;
}

}  // namespace

bool trace_internal::ReadSetting() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"QUENWICK_TRACE", path, MAX_PATH);
    bool on = false;
    {
        Locked held(g_lock);
        if (g_tracing.load() < 0) {
            on = length > 0 && length < MAX_PATH && Open(path);
            g_tracing.store(on ? 1 : 0);
        } else {
            on = g_tracing.load() > 0;
        }
    }
    return on;
}

bool TraceTo(const std::wstring& path) {
    Locked held(g_lock);
    const bool on = Open(path);
    trace_internal::g_tracing.store(on ? 1 : 0);
    return on || path.empty();
}

void Trace(const std::string& line) {
    if (!Tracing()) return;
    char head[64];
    std::snprintf(head, sizeof head, "%.3f [%lu] ", MonotonicSeconds(), static_cast<unsigned long>(::GetCurrentThreadId()));
    const std::string whole = std::string(head) + line + "\r\n";
    Locked held(g_lock);
    if (TraceFile()) WriteAll(TraceFile().get(), whole);
}

std::string TracedWindow(HWND window) {
    const std::string name = ToUtf8(ClassOf(window));
    char handle[32];
    std::snprintf(handle, sizeof handle, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    std::string caption = ToUtf8(CaptionOf(window));
    if (caption.size() > 80) caption = caption.substr(0, 80) + "...";
    return std::string(handle) + " " + (name.empty() ? "?" : name) + " \"" + caption + "\"";
}

std::string MessageName(UINT message) {
    static const struct { UINT message; const char* name; } kNames[] = {
        {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_CLOSE, "WM_CLOSE"}, {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {BM_SETCHECK, "BM_SETCHECK"},
        {BM_GETCHECK, "BM_GETCHECK"}, {BM_CLICK, "BM_CLICK"}, {LB_GETCOUNT, "LB_GETCOUNT"},
        {LB_GETTEXT, "LB_GETTEXT"}, {LB_GETTEXTLEN, "LB_GETTEXTLEN"}, {LB_SETCURSEL, "LB_SETCURSEL"},
        {LB_GETCURSEL, "LB_GETCURSEL"}, {LB_GETITEMDATA, "LB_GETITEMDATA"}, {LB_ADDSTRING, "LB_ADDSTRING"},
        {CB_ADDSTRING, "CB_ADDSTRING"}, {CB_GETCOUNT, "CB_GETCOUNT"}, {CB_SETCURSEL, "CB_SETCURSEL"},
        {WM_MDIDESTROY, "WM_MDIDESTROY"}, {WM_MDIGETACTIVE, "WM_MDIGETACTIVE"},
    };
    for (const auto& known : kNames) {
        if (known.message == message) return known.name;
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

}  // namespace quenwick
