// odd_ims.cpp — instant messages whose windows behave oddly: one that refuses to close
// (stubborn-im) and one whose conversation holds a huge text (huge-im).
#include "internal.h"

#include <algorithm>
#include <map>

namespace hostsim {

namespace {

// The windows that refuse WM_CLOSE, with their own procedure.
std::map<HWND, WNDPROC>& Stubborn() {
    static std::map<HWND, WNDPROC> windows;
    return windows;
}

LRESULT CALLBACK StubbornProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = Stubborn().find(window);
    if (it == Stubborn().end()) return ::DefMDIChildProcA(window, message, wParam, lParam);
    const WNDPROC base = it->second;
    if (message == WM_CLOSE) {
        Log(L"refused to close " + ReadText(window));
        return 0;
    }
    if (message == WM_NCDESTROY) Stubborn().erase(window);
    return ::CallWindowProcA(base, window, message, wParam, lParam);
}

// A conversation that holds a huge text: the control answers for it itself (an edit
// control takes minutes to lay out a few hundred thousand characters), and shows less.
std::map<HWND, std::pair<std::wstring, WNDPROC>>& HugeTexts() {
    static std::map<HWND, std::pair<std::wstring, WNDPROC>> texts;
    return texts;
}

LRESULT CALLBACK HugeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = HugeTexts().find(window);
    if (it == HugeTexts().end()) return ::DefWindowProcW(window, message, wParam, lParam);
    const std::wstring& text = it->second.first;
    const WNDPROC base = it->second.second;
    if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
    if (message == WM_GETTEXT) {
        if (wParam == 0 || !lParam) return 0;
        const std::size_t n = std::min(static_cast<std::size_t>(wParam) - 1, text.size());
        wchar_t* out = reinterpret_cast<wchar_t*>(lParam);
        text.copy(out, n);
        out[n] = L'\0';
        return static_cast<LRESULT>(n);
    }
    if (message == WM_NCDESTROY) HugeTexts().erase(window);
    return ::CallWindowProcW(base, window, message, wParam, lParam);
}

void DeliverHuge(const std::wstring& from, int chars) {
    const std::wstring word = L"huge ";
    std::wstring text;
    text.reserve(static_cast<std::size_t>(chars > 0 ? chars : 0));
    for (int i = 0; i < chars; ++i) text += word[static_cast<std::size_t>(i) % word.size()];
    HWND window = DeliverInstantMessage(from, L"(a huge message)");
    HWND conversation = ::FindWindowExA(window, nullptr, "RICHCNTL", nullptr);
    if (!conversation || HugeTexts().count(conversation)) return;
    const WNDPROC base = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        conversation, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HugeProc)));
    HugeTexts()[conversation] = {from + L":\t " + text + L"\r", base};
    Log(L"huge message from " + from + L": " + std::to_wstring(chars) + L" characters");
}

}  // namespace

void MakeStubborn(HWND window) {
    RunOnClientThread([&] {
        if (!window || Stubborn().count(window)) return;
        Stubborn()[window] = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
            window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StubbornProc)));
    });
}

namespace {

Reply StubbornImCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error stubborn-im NAME TEXT"};
    const std::wstring from = FromUtf8(args[1]), text = Rest(args, 2);
    RunOnClientThread([&] { MakeStubborn(DeliverInstantMessage(from, text)); });
    return Reply{"ok"};
}

Reply HugeImCommand(const Args& args) {
    if (args.size() < 3) return Reply{"error huge-im NAME CHARS"};
    const int chars = Number(args, 2, 0);
    const std::wstring from = FromUtf8(args[1]);
    RunOnClientThread([&] { DeliverHuge(from, chars); });
    return Reply{"ok"};
}

}  // namespace

void RegisterOddImFamily() {
    RegisterCommands({
        {"stubborn-im", "stubborn-im NAME TEXT...  a message from NAME whose window ignores WM_CLOSE",
         StubbornImCommand},
        {"huge-im", "huge-im NAME CHARS        a message of CHARS characters from NAME",
         HugeImCommand},
    });
}

}  // namespace hostsim
