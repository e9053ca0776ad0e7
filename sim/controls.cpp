// controls.cpp — the client's control classes, each registered here and nowhere else:
// "RICHCNTL", "_AOL_Edit", "_AOL_Static" and "_AOL_View" (texts), "_AOL_Icon" (the
// client's buttons), "_AOL_Checkbox" (a tick), "_AOL_Fontcombo" and "_AOL_Glyph" (plain
// windows) and the "AOL Child" MDI child.
#include "internal.h"

#include <string>

namespace hostsim {

namespace {

// Superclass fills these with the system class's own procedure before the new class is registered,
// so they are set by the time a window's first message comes. Each class has its own variable and
// its own small procedure, as the procedure must know which base to call.
WNDPROC g_richBase = nullptr;
WNDPROC g_aolEditBase = nullptr;

// The base is reached through CallWindowProcA and not called directly, because Windows may hand
// out a procedure value that is a handle and not a plain function address.
LRESULT CALLBACK RichProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_richBase, window, message, wParam, lParam);
}

LRESULT CALLBACK AolEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_aolEditBase, window, message, wParam, lParam);
}

WNDPROC g_staticBase = nullptr;
LRESULT CALLBACK AolStaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_staticBase, window, message, wParam, lParam);
}

WNDPROC g_listBase = nullptr;
LRESULT CALLBACK ListboxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcA(g_listBase, window, message, wParam, lParam);
}

// "_AOL_View": a text the window keeps (WM_SETTEXT, WM_GETTEXT) and shows.
LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    // BeginPaint also marks the window as drawn; without it Windows would go on sending WM_PAINT.
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(view, &ps);
        RECT r;
        ::GetClientRect(view, &r);
        ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
        const std::wstring text = ReadText(view);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_WORDBREAK);
        ::EndPaint(view, &ps);
        return 0;
    }
    // The default procedure stores the new text but does not redraw the client area, so the view
    // is invalidated after it. The default's result goes back to the sender unchanged.
    if (message == WM_SETTEXT) {
        const LRESULT done = ::DefWindowProcA(view, message, wParam, lParam);
        ::InvalidateRect(view, nullptr, TRUE);
        return done;
    }
    return ::DefWindowProcA(view, message, wParam, lParam);
}

// The tick, kept as a property of the box.
constexpr const char* kTicked = "ticked";

// A click does not change the tick. It only posts kCheckboxPressed to the parent with the box's
// handle in lParam; the tick changes through SetTicked, called here for BM_SETCHECK.
LRESULT CALLBACK CheckboxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case BM_GETCHECK:
        return IsTicked(box) ? BST_CHECKED : BST_UNCHECKED;
    // Any value but 0 ticks the box, so BST_INDETERMINATE (2) is read back as BST_CHECKED.
    case BM_SETCHECK:
        SetTicked(box, wParam != 0);
        return 0;
    case WM_LBUTTONDOWN:
        ::SetPropA(box, "pressed", reinterpret_cast<HANDLE>(1));
        return 0;
    case WM_LBUTTONUP:
        // RemovePropA hands back what was stored, or null, so one call both tests for the earlier
        // button-down and clears it. An up without a down posts nothing.
        if (::RemovePropA(box, "pressed")) {
            ::PostMessageA(::GetParent(box), kCheckboxPressed, 0, reinterpret_cast<LPARAM>(box));
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(box, &ps);
        RECT tick{2, 2, 16, 16};
        ::DrawFrameControl(dc, &tick, DFC_BUTTON, DFCS_BUTTONCHECK | (IsTicked(box) ? DFCS_CHECKED : 0));
        RECT text;
        ::GetClientRect(box, &text);
        // The tick ends at x = 16, which leaves four pixels before the label.
        text.left = 20;
        const std::wstring label = ReadText(box);
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextW(dc, label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        ::EndPaint(box, &ps);
        return 0;
    }
    // Properties are to be removed before their window is gone; the break still lets the default
    // procedure see the message.
    case WM_DESTROY:
        ::RemovePropA(box, kTicked);
        ::RemovePropA(box, "pressed");
        break;
    default:
        break;
    }
    // The class is registered through the Unicode call, so texts arrive as UTF-16. The ANSI
    // default would take "Hello" for a string that ends after the "H".
    return ::DefWindowProcW(box, message, wParam, lParam);
}


// A class that behaves as one of the system's under another name.
void Superclass(HINSTANCE instance, const char* system, const char* name, WNDPROC proc,
                WNDPROC* base) {
    // The whole class description is copied, since the system's procedure counts on its own style
    // and extra window bytes. The old procedure must be saved before proc replaces it, or the new
    // one would have nothing to pass messages to.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    ::GetClassInfoExA(nullptr, system, &wc);
    *base = wc.lpfnWndProc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.lpszClassName = name;
    ::RegisterClassExA(&wc);
}

// An icon: pressed by a button-down and released by a button-up over it, as the client's
// are. The press is reported to the window that holds it after the up, by a posted
// message, so the one who clicked is never held up by what the press opens.

int IconNumber(HWND icon) {
    // The property, when set, wins over the control ID. A stored 0 looks the same as no property
    // and falls through to the ID.
    if (HANDLE number = ::GetPropA(icon, kIconNumberProperty)) {
        return static_cast<int>(reinterpret_cast<INT_PTR>(number));
    }
    return ::GetDlgCtrlID(icon);
}

LRESULT CALLBACK IconProc(HWND icon, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        ::SetPropA(icon, "pressed", reinterpret_cast<HANDLE>(1));
        return 0;
    case WM_LBUTTONUP:
        if (::RemovePropA(icon, "pressed")) {
            HWND parent = ::GetParent(icon);
            const int number = IconNumber(icon);
            auto it = State().children.find(parent);
            if (it != State().children.end() && it->second.inPress) {
                PressHandler handler = it->second.inPress;
                if (handler(parent, number)) return 0;  // the icon may be gone with its window
            }
            ::PostMessageA(parent, kIconPressed, static_cast<WPARAM>(number), 0);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(icon, &ps);
        RECT r;
        ::GetClientRect(icon, &r);
        ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        ::DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        const std::string label = std::to_string(IconNumber(icon));
        ::SetBkMode(dc, TRANSPARENT);
        ::DrawTextA(dc, label.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::EndPaint(icon, &ps);
        return 0;
    }
    case WM_DESTROY:
        ::RemovePropA(icon, "pressed");
        ::RemovePropA(icon, kIconNumberProperty);
        return 0;
    default:
        return ::DefWindowProcA(icon, message, wParam, lParam);
    }
}

LRESULT CALLBACK ChildProc(HWND child, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kIconPressed: {
        // Looked up with find, so a child that is not registered is ignored and gets no entry.
        auto it = State().children.find(child);
        if (it != State().children.end() && it->second.onIcon) {
            // The handler is copied first: it may close this very child, and the copy lives on if
            // the entry goes while it runs.
            IconHandler handler = it->second.onIcon;
            handler(child, static_cast<int>(wParam));
        }
        return 0;
    }
    case WM_CLOSE: {
        // Logged before the default procedure destroys the window, while its caption can still be
        // read.
        Log(L"closed " + ReadText(child));
        break;
    }
    case WM_DESTROY:
        ChildGone(child);
        break;
    default:
        break;
    }
    // MDI children need DefMDIChildProc even for messages handled above: it does the closing, the
    // activation and the sizing within the MDI client.
    return ::DefMDIChildProcA(child, message, wParam, lParam);
}

// Set by RegisterControlClasses and used by the Create functions below, so the classes must be
// registered before a control is made.
HINSTANCE g_instance = nullptr;

}  // namespace

void RegisterControlClasses(HINSTANCE instance) {
    g_instance = instance;
    Superclass(instance, "EDIT", "RICHCNTL", RichProc, &g_richBase);
    Superclass(instance, "EDIT", "_AOL_Edit", AolEditProc, &g_aolEditBase);
    Superclass(instance, "STATIC", "_AOL_Static", AolStaticProc, &g_staticBase);
    Superclass(instance, "LISTBOX", "_AOL_Listbox", ListboxProc, &g_listBase);
    // Windows takes a system colour plus one in place of a brush; the one keeps colour 0 apart
    // from "no brush".
    const HBRUSH face = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterWindowClass("_AOL_View", ViewProc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    RegisterWideWindowClass(L"_AOL_Checkbox", CheckboxProc, face);  // its procedure is Unicode
    RegisterWindowClass("_AOL_Fontcombo", ::DefWindowProcA,
                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    RegisterWindowClass("_AOL_Glyph", ::DefWindowProcA, face);

    // Icons are registered by hand because RegisterWindowClass gives the arrow cursor and these
    // have the hand. They need no background brush, as IconProc fills the whole area itself.
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_HAND);
    wc.lpfnWndProc = IconProc;
    wc.lpszClassName = "_AOL_Icon";
    ::RegisterClassExA(&wc);

    RegisterWindowClass("AOL Child", ChildProc, face);
}

namespace {

// A class with the arrow cursor, by the ANSI or the Unicode registration.
template <typename WindowClass, typename Char>
void RegisterArrowClass(ATOM(WINAPI* registerClass)(const WindowClass*), const Char* name,
                        WNDPROC proc, HBRUSH background) {
    WindowClass wc{};
    wc.cbSize = sizeof(wc);
    wc.hInstance = ClientInstance();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    registerClass(&wc);  // already there on a second start: kept
}

}  // namespace

void RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background) {
    RegisterArrowClass(::RegisterClassExA, name, proc, background);
}

void RegisterWideWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background) {
    RegisterArrowClass(::RegisterClassExW, name, proc, background);
}

// The tick is the mere presence of the property; the 1 stored in it has no meaning of its own.
bool IsTicked(HWND box) { return ::GetPropA(box, kTicked) != nullptr; }

void SetTicked(HWND box, bool ticked) {
    if (ticked) ::SetPropA(box, kTicked, reinterpret_cast<HANDLE>(1));
    else ::RemovePropA(box, kTicked);
    ::InvalidateRect(box, nullptr, TRUE);
}

HWND CreateRichText(HWND parent, int x, int y, int w, int h, bool readOnly) {
    // No scroll bar: drawing one cost several times the rest of a window (the text
    // still scrolls with the caret).
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL;
    // Read-only stops typing, but WM_SETTEXT still changes the text.
    if (readOnly) style |= ES_READONLY;
    return ::CreateWindowExA(0, "RICHCNTL", "", style, x, y, w, h, parent, nullptr, g_instance,
                             nullptr);
}

HWND CreateAolEdit(HWND parent, int x, int y, int w, int h) {
    return ::CreateWindowExA(0, "_AOL_Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                             x, y, w, h, parent, nullptr, g_instance, nullptr);
}

// Numbers start at 1 and icons stand 30 pixels apart, 26 wide: with x = 10, icon 3 covers 70 to
// 96. For a child window the menu argument is the control ID, which is where IconNumber finds the
// number again.
HWND CreateIcon(HWND parent, int number, int x, int y) {
    return ::CreateWindowExA(0, "_AOL_Icon", "", WS_CHILD | WS_VISIBLE, x + (number - 1) * 30, y,
                             26, 26, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(number)),
                             g_instance, nullptr);
}

void CreateIconRow(HWND parent, int count, int x, int y) {
    for (int i = 1; i <= count; ++i) CreateIcon(parent, i, x, y);
}

// Makes the same row as CreateIconRow, one step per icon, for the caller to run later. Everything
// is captured by value, since i is gone by the time a step runs.
void AddIconSteps(std::vector<std::function<void()>>& steps, HWND parent, int count, int x, int y) {
    for (int i = 1; i <= count; ++i) steps.push_back([parent, i, x, y] { CreateIcon(parent, i, x, y); });
}

}  // namespace hostsim
