// preferences.cpp — the client's mail preferences and the parental controls check.
#include "account/account.h"
#include "text/text.h"

namespace quenwick {

namespace {

constexpr int kPreferencesIcon = 6;     // of the toolbar, whose popup opens Preferences
constexpr int kMailPreferencesIcon = 3; // of the Preferences window
constexpr int kCheckboxes = 6;
const wchar_t* const kSections[] = {L"General", L"Mail", L"Font", L"Marketing"};
const wchar_t* const kParentalControlsLink = L"aol://4344:1580.prntcon.12263709.564517913";

// Preferences counts as found once it has its four captions and the icon that is
// pressed, counted without wrapping, so a window still being built never passes.
HWND FindPreferences(HWND* icon) {
    HWND window = MdiChildCaptioned(ClientMdi(), L"Preferences", CaptionCase::Blind);
    for (const wchar_t* section : kSections) {
        if (!FindChild(window, "_AOL_Static", nullptr, section)) return nullptr;
    }
    *icon = NthChildOrNone(window, "_AOL_Icon", kMailPreferencesIcon);
    return *icon ? window : nullptr;
}

// The dialog's six boxes and its first icon, each counted without wrapping; false while
// the client is still building it.
bool DialogControls(HWND dialog, HWND (&boxes)[kCheckboxes], HWND* confirm) {
    for (int i = 0; i < kCheckboxes; ++i) {
        boxes[i] = NthChildOrNone(dialog, "_AOL_Checkbox", i + 1);
        if (!boxes[i]) return false;
    }
    *confirm = FindChild(dialog, "_AOL_Icon");
    return *confirm != nullptr;
}

}  // namespace

void SetMailPreferences() {
    // Down three times from the top of the popup reaches the client's Preferences.
    if (!ChooseToolbarPopup(kPreferencesIcon, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})) return;

    HWND preferences = nullptr, icon = nullptr;
    if (!WaitUntil([&] { return (preferences = FindPreferences(&icon)) != nullptr; })) return;

    // The icon is pressed about once a second until the dialog shows; the presses end
    // too when Preferences has gone meanwhile, for nothing would ever open the dialog
    // then, when the client does not take a press, and after the most presses.
    HWND dialog = nullptr;
    if (PressUntil([&] { return ClickControl(icon); },
                   [&] {
                       dialog = FindTopWindow("_AOL_Modal", L"Mail Preferences");
                       return dialog || !WindowExists(preferences);
                   }) != PressEnd::Shown ||
        !dialog) {
        return;
    }

    // The dialog is found by its caption, which may come before its controls.
    HWND boxes[kCheckboxes] = {};
    HWND confirm = nullptr;
    if (!WaitUntil([&] { return !WindowExists(dialog) || DialogControls(dialog, boxes, &confirm); }) ||
        !WindowExists(dialog)) {
        return;
    }
    // Each tick only once the one before it was taken, and the dialog confirmed only
    // when all three were: a half-set dialog is never saved.
    const struct { int box; WPARAM state; } ticks[] = {{0, 0}, {1, static_cast<WPARAM>(-1)}, {5, 0}};
    for (const auto& tick : ticks) {
        bool taken = false;
        SendToClient(boxes[tick.box], BM_SETCHECK, tick.state, 0, &taken);
        if (!taken) return;
    }
    if (!ClickControl(confirm)) return;
    YieldToMessageLoop();
    quenwick::CloseWindow(preferences);
}

bool CanSetParentalControls() {
    OpenKeyword(kParentalControlsLink);

    HWND window = nullptr, icon = nullptr;
    if (!WaitUntil([&] {
            window = MdiChildCaptioned(ClientMdi(), L"Parental Controls", CaptionCase::Blind);
            icon = FindChild(window, "_AOL_Icon");
            return window && icon;
        })) {
        return false;
    }
    Pause(0);

    // Pressed about once a second until a modal window answers with text. The press loop
    // ends too when Parental Controls has gone meanwhile: nothing would answer then.
    // No answer read (the client gone, hung, or never answering): false, the answer
    // for none, and the windows the check opened are closed all the same.
    HWND answer = nullptr;
    std::wstring text;
    const auto closeAll = [&] {
        quenwick::CloseWindow(answer);
        YieldToMessageLoop();
        quenwick::CloseWindow(window);
    };
    const auto press = [&] {
        PostClick(icon);
        return true;  // a posted click: nothing to tell whether it was taken
    };
    const auto answered = [&] {
        answer = FindTopWindow("_AOL_Modal");
        HWND label = FindChild(answer, "_AOL_Static");
        bool read = false;
        text = ReadControlText(label, &read);
        if (!read) text.clear();
        return (answer && label && !text.empty()) || !WindowExists(window);
    };
    if (PressUntil(press, answered) != PressEnd::Shown || text.empty()) {
        closeAll();
        return false;
    }
    ReplaceText(text, L"\n", L"");
    ReplaceText(text, L"\r", L"");
    const bool canSet = text == L"Set Parental Controls";
    closeAll();
    return canSet;
}

}  // namespace quenwick
