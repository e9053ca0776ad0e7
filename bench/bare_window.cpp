// bare-window.exe — the floor of a window program's start: a window of the responder's
// size with a 100 ms timer and nothing else, shown at once. The start rows of the bench
// measure quenwick.exe beside it.
#include <windows.h>

namespace {

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = BareProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "QuenwickBareWindow";
    ::RegisterClassExA(&wc);
    HWND window = ::CreateWindowExA(0, wc.lpszClassName, "bare", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 0,
                                    360, 200, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ::SetTimer(window, 1, 100, nullptr);
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::UpdateWindow(window);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
    return 0;
}
