// preferences.cpp — the account's settings windows: Preferences (opened from the sixth
// toolbar icon's popup) with its Mail Preferences dialog, and Parental Controls (opened
// by its link) with the modal window that answers its first icon.
#include "internal.h"

namespace hostsim {

namespace {

// Opens settings windows whose contents and timing come from g_settings, which the channel's
// commands change through work run on the client thread. Icon handlers count presses against those
// settings, then open an "_AOL_Modal" window or fill in the text of one already open. CreateModal
// makes such a window hidden and without a caption and adds it to g_modals; FinishModal captions
// and shows it, and WM_DESTROY takes it out again. Open modals are recognised by caption.
// RegisterPreferencesFamily has to run first, since it registers the window class, the keyword and
// the reset.
constexpr int kCheckboxes = 6;
const wchar_t* const kSections[] = {L"General", L"Mail", L"Font", L"Marketing"};
const wchar_t* const kParentalLink = L"aol://4344:1580.prntcon.12263709.564517913";

// What the family can be told (client thread only).
struct Settings {
    std::wstring missingSection;          // a caption Preferences opens without
    int mailPreferencesPresses = 1;       // presses of the third icon that open the dialog
    std::wstring boxes = L"111111";       // the dialog's ticks as it opens
    int parentalPresses = 2;              // presses of the first icon before the answer
    int parentalBlankPresses = 0;         // further presses while its text is still empty
    std::wstring parentalAnswer = L"Set Parental Controls\r\n";
};
Settings g_settings;
// Third-icon presses since Preferences last opened or the last reset, leaving out presses made
// while the dialog is open.
int g_mailPresses = 0;
int g_parentalPressCount = 0;
std::set<HWND> g_modals;  // every "_AOL_Modal" open

// ---- "_AOL_Modal": the client's modal windows ----------------------------------------------

std::wstring Ticks(HWND dialog) {
    std::wstring ticks;
    // One character per checkbox in child order, '1' for a nonzero check state: with just the
    // first and third of six ticked, the result is "101000".
    for (HWND box = ::FindWindowExA(dialog, nullptr, "_AOL_Checkbox", nullptr); box;
         box = ::FindWindowExA(dialog, box, "_AOL_Checkbox", nullptr)) {
        ticks += ::SendMessageA(box, BM_GETCHECK, 0, 0) ? L'1' : L'0';
    }
    return ticks;
}

// Shared by every "_AOL_Modal", so the caption is what tells Mail Preferences from an answer
// window. Its first icon logs the ticks, while the checkboxes still exist, and closes it; other
// presses are just logged.
LRESULT CALLBACK ModalProc(HWND modal, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kIconPressed: {
        const int icon = static_cast<int>(wParam);
        Log(L"pressed icon " + std::to_wstring(icon) + L" of " + ReadText(modal));
        if (icon == 1 && ReadText(modal) == L"Mail Preferences") {
            Log(L"mail preferences saved " + Ticks(modal));
            ::DestroyWindow(modal);
        }
        return 0;
    }
    case WM_CLOSE:
        // Logged first, because the caption cannot be read once the window is destroyed.
        Log(L"closed " + ReadText(modal));
        ::DestroyWindow(modal);
        return 0;
    case WM_DESTROY:
        // Runs however the window ends, by icon, WM_CLOSE or ForgetAll, so a destroyed window's
        // handle does not stay in g_modals.
        g_modals.erase(modal);
        return 0;
    default:
        return ::DefWindowProcW(modal, message, wParam, lParam);
    }
}

// The popup is owned by the frame, so Windows destroys it along with the frame. Returns null on
// failure, which callers check before adding controls.
HWND CreateModal(int width, int height) {
    HWND modal = ::CreateWindowExW(WS_EX_DLGMODALFRAME, L"_AOL_Modal", L"",
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 360, 160, width, height,
                                   State().frame, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (modal) g_modals.insert(modal);
    return modal;
}

// Shown and captioned once its controls exist (or, built in steps, first).
void FinishModal(HWND modal, const std::wstring& caption) {
    ::SetWindowTextW(modal, caption.c_str());
    ::ShowWindow(modal, SW_SHOWNOACTIVATE);
    Log(L"opened " + caption);
}

void BuildModal(HWND modal, const std::wstring& caption, std::vector<std::function<void()>> steps) {
    BuildWindow(modal, std::move(steps), [modal, caption] { FinishModal(modal, caption); });
}

HWND CreateStatic(HWND parent, const std::wstring& text, int x, int y, int w) {
    return ::CreateWindowExW(0, L"_AOL_Static", text.c_str(), WS_CHILD | WS_VISIBLE, x, y, w, 20,
                             parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

// A modal window of any caption whose first "_AOL_Static" holds the text.
HWND OpenAnswerModal(const std::wstring& caption, const std::wstring& text) {
    HWND modal = CreateModal(300, 120);
    if (!modal) return nullptr;
    CreateStatic(modal, text, 10, 10, 270);
    CreateIconRow(modal, 1, 130, 50);
    FinishModal(modal, caption);
    return modal;
}

// ---- Preferences and Mail Preferences -------------------------------------------------------

void OpenMailPreferences() {
    HWND dialog = CreateModal(360, 260);
    if (!dialog) return;
    static const wchar_t* const labels[kCheckboxes] = {
        L"Confirm mail after it has been sent", L"Close mail after it has been sent",
        L"Retain all mail I send in my Personal Filing Cabinet",
        L"Retain all mail I read in my Personal Filing Cabinet",
        L"Use white mail headers", L"Perform a spell check before sending mail"};
    // Copied into the steps, so a mail-prefs-boxes command that comes while the dialog is being
    // built does not change its ticks.
    const std::wstring boxes = g_settings.boxes;
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < kCheckboxes; ++i) {
        steps.push_back([dialog, i, boxes] {
            HWND box = ::CreateWindowExW(0, L"_AOL_Checkbox", labels[i], WS_CHILD | WS_VISIBLE, 10,
                                         10 + i * 26, 330, 20, dialog,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)),
                                         ::GetModuleHandleA(nullptr), nullptr);
            // A string shorter than six leaves the remaining boxes unticked: "101" ticks boxes 0
            // and 2. A character other than '1' means unticked, and those past the sixth are
            // ignored.
            const bool ticked = static_cast<std::size_t>(i) < boxes.size() &&
                                boxes[static_cast<std::size_t>(i)] == L'1';
            SetTicked(box, ticked);
        });
    }
    for (int n = 1; n <= 2; ++n) steps.push_back([dialog, n] { CreateIcon(dialog, n, 10, 170); });
    BuildModal(dialog, L"Mail Preferences", std::move(steps));
}

// Matches by caption, which CreateModal leaves empty, so a dialog counts as open from FinishModal
// on.
HWND FindMailPreferences() {
    for (HWND modal : g_modals) {
        if (ReadText(modal) == L"Mail Preferences") return modal;
    }
    return nullptr;
}

void OnPreferencesIcon(HWND, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Preferences");
    // Returning before the increment keeps other icons, and presses made while the dialog is open,
    // out of the count.
    if (icon != 3 || FindMailPreferences()) return;
    // With a setting of 3, presses 1 and 2 do nothing and the third opens the dialog. The count is
    // not reset here, so after the dialog closes the next press reopens it at once.
    if (++g_mailPresses >= g_settings.mailPreferencesPresses) OpenMailPreferences();
}

HWND FindPreferences() {
    for (auto& child : State().children) {
        if (child.second.kind == L"preferences") return child.first;
    }
    return nullptr;
}

// ---- Parental Controls ------------------------------------------------------------------

HWND FindParentalAnswer() {
    for (HWND modal : g_modals) {
        if (ReadText(modal) == L"Parental Controls Setup") return modal;
    }
    return nullptr;
}

// With parental-presses 2 1, press 1 does nothing, press 2 opens the answer with empty text and
// press 3 fills it in (3 >= 2 + 1). The count runs on after the answer is closed, so the next
// press of the first icon opens a new one straight away.
void OnParentalIcon(HWND, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Parental Controls");
    if (icon != 1) return;
    ++g_parentalPressCount;
    HWND answer = FindParentalAnswer();
    if (!answer) {
        if (g_parentalPressCount < g_settings.parentalPresses) return;
        OpenAnswerModal(L"Parental Controls Setup",
                        g_settings.parentalBlankPresses > 0 ? L"" : g_settings.parentalAnswer);
        return;
    }
    // The answer's text comes once the blank presses are used up.
    if (g_parentalPressCount >= g_settings.parentalPresses + g_settings.parentalBlankPresses) {
        HWND label = ::FindWindowExA(answer, nullptr, "_AOL_Static", nullptr);
        ::SetWindowTextW(label, g_settings.parentalAnswer.c_str());
    }
}

void OpenParentalControls() {
    HWND window = CreateChild({L"parental controls", L"", OnParentalIcon}, 420, 240);
    if (!window) return;
    CreateStatic(window, L"Parental Controls let you decide what each screen name can do.", 8, 10, 390);
    CreateIconRow(window, 3, 8, 170);
    FinishChild(window, L"Parental Controls");
    Log(L"opened Parental Controls");
}

// Has to run before the first CreateModal, which names this class. COLOR_BTNFACE + 1 is the form
// in which Windows takes a system colour as a class brush.
void RegisterClasses() {
    RegisterWideWindowClass(L"_AOL_Modal", ModalProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

void ForgetAll() {
    // Works from a copy because each DestroyWindow sends WM_DESTROY, whose handler erases from
    // g_modals and would invalidate an iterator over it.
    std::vector<HWND> open(g_modals.begin(), g_modals.end());
    for (HWND modal : open) ::DestroyWindow(modal);
    g_modals.clear();
    g_settings = Settings{};
    g_mailPresses = 0;
    g_parentalPressCount = 0;
}

// The commands' lambdas capture locals by reference, so this relies on RunOnClientThread finishing
// the work before it returns.
Reply OnClient(const std::function<void()>& work) {
    RunOnClientThread(work);
    return Reply{"ok"};
}

}  // namespace

void OpenPreferences() {
    if (FindPreferences()) return;
    HWND window = CreateChild({L"preferences", L"", OnPreferencesIcon}, 460, 260);
    if (!window) return;
    std::vector<std::function<void()>> steps;
    int x = 8;
    for (const wchar_t* section : kSections) {
        // Compares text, not pointers, since missingSection is a std::wstring. Case counts, and an
        // empty setting leaves nothing out.
        if (section != g_settings.missingSection) {
            steps.push_back([window, section, x] { CreateStatic(window, section, x, 10, 90); });
        }
        // Advances for a missing section too, so the others keep their places: without Mail, the
        // captions stand at 8, 208 and 308.
        x += 100;
    }
    for (int n = 1; n <= 6; ++n) steps.push_back([window, n] { CreateIcon(window, n, 8, 170); });
    g_mailPresses = 0;
    BuildChild(window, L"Preferences", std::move(steps));
    Log(L"opened Preferences");
}

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply PrefsMissingCommand(const Args& args) {
    const std::wstring caption = Rest(args, 1);
    return OnClient([&] { g_settings.missingSection = caption; });
}

Reply PrefsCompleteCommand(const Args&) {
    // The caption goes on a row of its own, at y 40 below the others at 10. The setting is cleared
    // even when no window is open, so the next Preferences opens with all its sections.
    return OnClient([] {
        HWND window = FindPreferences();
        if (window && !g_settings.missingSection.empty()) {
            CreateStatic(window, g_settings.missingSection, 8, 40, 90);
        }
        g_settings.missingSection.clear();
    });
}

Reply MailPrefsPressesCommand(const Args& args) {
    // A value of 0 or less acts like 1, since the count is already 1 when the first press is
    // compared.
    const int presses = Number(args, 1, 1);
    return OnClient([&] { g_settings.mailPreferencesPresses = presses; });
}

Reply MailPrefsBoxesCommand(const Args& args) {
    const std::wstring boxes = Rest(args, 1);
    return OnClient([&] { g_settings.boxes = boxes; });
}

Reply ParentalPressesCommand(const Args& args) {
    const int presses = Number(args, 1, 2), blank = Number(args, 2, 0);
    return OnClient([&] {
        g_settings.parentalPresses = presses;
        g_settings.parentalBlankPresses = blank;
    });
}

Reply ParentalAnswerCommand(const Args& args) {
    const std::wstring text = Rest(args, 1);
    return OnClient([&] { g_settings.parentalAnswer = text; });
}

Reply ModalCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error modal CAPTION TEXT"};
    const std::wstring caption = FromUtf8(args[1]), text = Rest(args, 2);
    return OnClient([&] { OpenAnswerModal(caption, text); });
}

Reply ModalsCommand(const Args&) {
    std::vector<std::wstring> captions;
    RunOnClientThread([&] {
        // Captions come in the set's own handle order, which need not be the order of opening.
        for (HWND modal : g_modals) captions.push_back(ReadText(modal));
    });
    return Lines(captions);
}

}  // namespace

void RegisterPreferencesFamily() {
    RegisterClasses();
    g_modals.clear();  // any left from a client stopped before
    g_settings = Settings{};
    RegisterKeyword(kParentalLink, [](const std::wstring&) { OpenParentalControls(); });
    // ForgetAll destroys the open modals, unlike the clear above, which drops handles without
    // touching a window.
    RegisterReset(ForgetAll);
    RegisterCommands({
        {"prefs-missing", "prefs-missing CAPTION    Preferences opens without that section's caption",
         PrefsMissingCommand},
        {"prefs-complete", "prefs-complete           the open Preferences gets its missing caption",
         PrefsCompleteCommand},
        {"mail-prefs-presses", "mail-prefs-presses N     Mail Preferences opens at the Nth press",
         MailPrefsPressesCommand},
        {"mail-prefs-boxes", "mail-prefs-boxes 010101  its six ticks as it opens",
         MailPrefsBoxesCommand},
        {"parental-presses", "parental-presses N [B]   the answer shows at the Nth press, its text B presses later",
         ParentalPressesCommand},
        {"parental-answer", "parental-answer TEXT...  the answer's text", ParentalAnswerCommand},
        {"modal", "modal CAPTION TEXT...    an _AOL_Modal window opens with the text",
         ModalCommand},
        {"modals", "modals                   the open _AOL_Modal windows' captions", ModalsCommand},
    });
}

}  // namespace hostsim
