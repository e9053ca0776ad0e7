// form1.cpp — the responder's window: its controls laid out from twips at the screen's
// real DPI, its colours and lines, its timer (each tick runs one answer cycle, which is
// answer_cycle.cpp's) and its commands, keys and system menu item.
#include "responder/responder.h"

#include "base/window_object.h"
#include "im/im.h"
#include "responder/form1_ids.h"

namespace quenwick {

const wchar_t* const kAwayMessage =
    L"Sorry, i am currently away \r\n"
    L"from my computer. i will get \r\n"
    L"back to you A.S.A.P. This will \r\n"
    L"automatically record your \r\n"
    L"message so please leave a message.\r\n";
const wchar_t* const kIgnorePrompt = L"Person you want to ignore.";

namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 100;
constexpr UINT kWakeMessage = WM_APP + 1;  // the client's window events (host/wake.h)
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kIconResource = 1;

// The window's table, in twips. Its Left and Top (1530, 1935) are not used: the window
// loads at the screen's top-left corner.
constexpr int kClientWidth = 5310, kClientHeight = 2655;

struct ControlLayout {
    int id;
    HWND Form1::*slot;  // where the form keeps the control
    const char* className;
    DWORD style;
    int left, top, width, height;
};

// Creation order is the tab order: Text1, Text2, Text3, List1, Command1, Command2.
const ControlLayout kControls[] = {
    {kText1Id, &Form1::text1, "EDIT",
     WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 120, 360, 2535, 1095},
    {kText2Id, &Form1::text2, "EDIT", WS_TABSTOP | ES_AUTOHSCROLL, 3000, 1680, 2175, 315},
    {kText3Id, &Form1::text3, "EDIT",
     WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL, 2880, 360, 2295, 1095},
    {kList1Id, &Form1::list1, "LISTBOX",
     WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT, 120, 1680,
     2655, 900},
    {kCommand1Id, &Form1::command1, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 3000, 2160, 975, 375},
    {kCommand2Id, &Form1::command2, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 4200, 2160, 975, 375},
    {kLabel5Id, &Form1::label5, "STATIC", SS_LEFT, 720, 0, 1575, 255},
    {kLabel4Id, &Form1::label4, "STATIC", SS_LEFT, 3360, 0, 1215, 255},
};

struct LineLayout {
    int x1, y1, x2, y2;
};

// Line1 to Line10: the frame and the panes.
const LineLayout kLines[] = {
    {0, 0, 5280, 0},       {5280, 0, 5280, 2640},    {0, 0, 0, 2640},
    {0, 2640, 5280, 2640}, {0, 1560, 5280, 1560},    {2880, 1560, 2880, 2640},
    {2760, 0, 2760, 1560}, {4080, 2040, 4080, 2640}, {2880, 2040, 5280, 2040},
    {0, 240, 5280, 240},
};

int TwipsX(const Form1& form, int twips) { return ::MulDiv(twips, form.dpiX, 1440); }
int TwipsY(const Form1& form, int twips) { return ::MulDiv(twips, form.dpiY, 1440); }

void OnPaint(Form1& form) {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(form.window, &ps);
    SelectedObject pen(dc, form.cyan.get());
    for (const LineLayout& line : kLines) {
        const int x1 = TwipsX(form, line.x1), y1 = TwipsY(form, line.y1);
        const int x2 = TwipsX(form, line.x2), y2 = TwipsY(form, line.y2);
        ::MoveToEx(dc, x1, y1, nullptr);
        ::LineTo(dc, x2, y2);
        ::SetPixel(dc, x2, y2, kCyan);  // the end point belongs to the line too
    }
    ::EndPaint(form.window, &ps);
}

HWND CreateControl(HINSTANCE instance, Form1& form, const ControlLayout& c) {
    HWND control = ::CreateWindowExA(
        c.className[0] == 'E' || c.className[0] == 'L' ? WS_EX_CLIENTEDGE : 0, c.className, "",
        WS_CHILD | WS_VISIBLE | c.style, TwipsX(form, c.left), TwipsY(form, c.top),
        TwipsX(form, c.width), TwipsY(form, c.height), form.window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(form.font.get()), FALSE);
    return control;
}

// Form_Load's controls: made in the window's WM_CREATE, in the tab order, with their
// texts, and the system menu's one addition.
void OnCreate(Form1& form, const CREATESTRUCTA& create) {
    // The one addition to the window: its system menu can save what was recorded.
    if (HMENU system = ::GetSystemMenu(form.window, FALSE)) {
        ::AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(system, MF_STRING, kSaveMessagesCommand, "Save messages...");
    }
    for (const ControlLayout& c : kControls) form.*c.slot = CreateControl(create.hInstance, form, c);
    SetControlText(form.label5, L"im answer message").Ignore();
    SetControlText(form.label4, L"ignore message").Ignore();
    SetControlText(form.text1, kAwayMessage).Ignore();
    SetControlText(form.text2, kIgnorePrompt).Ignore();
    ::SendMessageA(form.text2, EM_LIMITTEXT, 16, 0);  // limits typing only
    SetControlText(form.command1, L"Start").Ignore();
    SetControlText(form.command2, L"Stop").Ignore();
}

// A cycle, for a tick of Timer1 or a wake by the client. One that falls due while a cycle
// waits inside the client does not start a second cycle: the incoming window the first
// one answers is still open, and a second cycle would answer it again.
void RunCycle(Form1& form) {
    if (form.cycleRunning) {
        ++form.cyclesSkipped;
        return;
    }
    form.cycleRunning = true;
    AnswerCycle(form);
    form.cycleRunning = false;
}

void OnTimer(Form1& form, UINT_PTR timer) {
    if (timer == kTimer1) RunCycle(form);
}

void OnWake(Form1& form) {
    if (form.wake) form.wake->Taken();
    if (form.timerEnabled) RunCycle(form);
}

void OnCommand(Form1& form, int id, int code) {
    if (id == kList1Id && code == LBN_DBLCLK) {
        ShowLogMessage(form, SelectedLogLine(form));
        return;
    }
    // Enter, which the dialog keys turn into IDOK: on the log it reads the line.
    if (id == IDOK && ::GetFocus() == form.list1) {
        LogKey(form, VK_RETURN);
        return;
    }
    if (code != BN_CLICKED) return;
    if (id == kCommand1Id) StartAnswering(form);
    if (id == kCommand2Id) StopAnswering(form);
}

// True when the system command was the form's own (Save messages...).
bool OnSysCommand(Form1& form, WPARAM command) {
    if ((command & 0xFFF0) != kSaveMessagesCommand) return false;
    ChooseAndSaveMessages(form);
    return true;
}

void OnActivate(Form1& form, WPARAM state) {
    if (LOWORD(state) != WA_INACTIVE && !::GetFocus()) ::SetFocus(form.text1);
}

void OnDestroy(Form1& form) {
    ::KillTimer(form.window, kTimer1);
    form.timerEnabled = false;
    form.wake.reset();
    CancelOperation();  // a cycle under way ends at its next pass: the window is going
    ::PostQuitMessage(0);
}

void OnNcDestroy(Form1& form) { form.window = nullptr; }

LRESULT CALLBACK Form1Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form1* form = WindowObject<Form1>(window, message, lParam);
    if (!form) return ::DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCCREATE) form->window = window;
    switch (message) {
    case WM_CREATE:
        OnCreate(*form, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_PAINT:
        OnPaint(*form);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        return ControlColour(*form, reinterpret_cast<HDC>(wParam));
    case WM_TIMER:
        OnTimer(*form, wParam);
        return 0;
    case kWakeMessage:
        OnWake(*form);
        return 0;
    case WM_COMMAND:
        OnCommand(*form, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_VKEYTOITEM:  // a key on the log: -2 when it was ours, -1 for the list's own
        if (reinterpret_cast<HWND>(lParam) == form->list1) return LogKey(*form, LOWORD(wParam)) ? -2 : -1;
        break;
    case WM_SYSCOMMAND:
        if (OnSysCommand(*form, wParam)) return 0;
        break;
    case WM_ACTIVATE:
        OnActivate(*form, wParam);
        break;
    case WM_DESTROY:
        OnDestroy(*form);
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy(*form);
        break;
    default:
        break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

void RegisterForm1Class(HINSTANCE instance, Form1& form) {
    RegisterWindowClass(kForm1Class, {Form1Proc, instance, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)),
                                      form.bigIcon.get(), form.smallIcon.get()});
}

// The form's font, brush, pen and icons, at the screen's DPI.
void LoadResources(HINSTANCE instance, Form1& form) {
    {
        WindowDC screen(nullptr);
        form.dpiX = ::GetDeviceCaps(screen.get(), LOGPIXELSX);
        form.dpiY = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    // Arial 8.25 points, regular.
    form.font.reset(::CreateFontA(-::MulDiv(825, form.dpiY, 7200), 0, 0, 0, FW_NORMAL, FALSE,
                                  FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, "Arial"));
    form.black.reset(::CreateSolidBrush(kBlack));
    form.cyan.reset(::CreatePen(PS_SOLID, 1, kCyan));
    form.bigIcon.reset(static_cast<HICON>(::LoadImageA(
        instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
        ::GetSystemMetrics(SM_CYICON), 0)));
    form.smallIcon.reset(static_cast<HICON>(::LoadImageA(
        instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
        ::GetSystemMetrics(SM_CYSMICON), 0)));
}

}  // namespace

LRESULT ControlColour(Form1& form, HDC dc) {
    ::SetTextColor(dc, kCyan);
    ::SetBkColor(dc, kBlack);
    return reinterpret_cast<LRESULT>(form.black.get());
}

std::unique_ptr<Form1> CreateForm1(HINSTANCE instance) {
    auto form = std::make_unique<Form1>();
    LoadResources(instance, *form);
    RegisterForm1Class(instance, *form);

    // Fixed single border, a minimize button and a close box, no maximize button.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, TwipsX(*form, kClientWidth), TwipsY(*form, kClientHeight)};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    // The window loads topmost, at the screen's top-left corner: both given at its creation
    // (what StayOnTop and a move to 0, 0 would make of it), because StayOnTop's SetWindowPos
    // activates, and activating the window while it is still hidden took about 20 ms under
    // Wine before anything could be seen; created so, it is activated once, as it is shown.
    // The form's pointer goes with the creation, attached at WM_NCCREATE.
    if (!::CreateWindowExA(WS_EX_TOPMOST, kForm1Class, ToAnsi(kForm1Caption).c_str(), style, 0, 0,
                           frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                           instance, form.get())) {
        form->window = nullptr;
        return form;
    }
    StartAnswering(*form);
    ::ShowWindow(form->window, SW_SHOWNORMAL);
    ::UpdateWindow(form->window);
    ::SetFocus(form->text1);
    ::SendMessageA(form->text1, EM_SETSEL, 0, 0);
    return form;
}

void StartAnswering(Form1& form) {
    if (!form.window) return;
    ::SetTimer(form.window, kTimer1, kTimer1Interval, nullptr);
    form.timerEnabled = true;
    if (!form.wake) form.wake = std::make_unique<ClientWake>(form.window, kWakeMessage);
}

void StopAnswering(Form1& form) {
    if (!form.window) return;
    ::KillTimer(form.window, kTimer1);
    form.timerEnabled = false;
    form.wake.reset();
    // A cycle waiting on the client gives up at its next pass, so Start begins afresh.
    CancelOperation();
}

int RunMessageLoop(Form1& form) {
    SetMessageFilter([&form](MSG& message) {
        return form.window && ::IsDialogMessageA(form.window, &message) != FALSE;
    });
    MSG message;
    int code = 0;
    for (;;) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) { code = static_cast<int>(message.wParam); break; }
        if (got < 0) break;
        DispatchOneMessage(message);
    }
    SetMessageFilter(nullptr);
    return code;
}

}  // namespace quenwick
