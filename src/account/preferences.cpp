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

bool IsPreferences(HWND window) { return HasCaption(window, L"Preferences", CaptionCase::Blind); }

// Preferences counts as found once it has its four captions and the icon that is
// pressed, counted without wrapping, so a window still being built never passes. Only a
// window that opened for this call counts: one open before is the user's.
bool PreferencesWhole(HWND window, HWND* icon) {
    for (const wchar_t* section : kSections) {
        if (!FindChild(window, "_AOL_Static", nullptr, section)) return false;
    }
    *icon = NthChildOrNone(window, "_AOL_Icon", kMailPreferencesIcon);
    return *icon != nullptr;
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

// The Mail Preferences dialog's ticks set and confirmed. The dialog is found by its
// caption, which may come before its controls. Each tick only once the one before it was
// taken, and the dialog confirmed only when all three were: a half-set dialog is never
// saved.
Outcome TickAndConfirm(HWND dialog) {
    HWND boxes[kCheckboxes] = {};
    HWND confirm = nullptr;
    if (Outcome ready = WaitUntil([&] { return !WindowExists(dialog) || DialogControls(dialog, boxes, &confirm); });
        !ready) {
        return ready.At(L"the Mail Preferences dialog");
    }
    if (!WindowExists(dialog)) return Outcome::Not(NotDone::ClientGone).At(L"the Mail Preferences dialog");
    const struct { int box; WPARAM state; } ticks[] = {{0, 0}, {1, static_cast<WPARAM>(-1)}, {5, 0}};
    for (const auto& tick : ticks) {
        if (Outcome taken = SendToClient(boxes[tick.box], BM_SETCHECK, tick.state, 0).outcome; !taken) {
            return taken.At(L"box " + std::to_wstring(tick.box + 1) + L" of Mail Preferences");
        }
    }
    return ClickControl(confirm).At(L"the dialog's confirm press");
}

}  // namespace

Outcome SetMailPreferences() {
    if (Outcome client = ClientPresent(); !client) return client;
    const HWND mdi = ClientMdi();
    const std::vector<HWND> before = MdiChildrenWhere(mdi, IsPreferences);
    // The client keeps one Preferences window: with the user's open, the popup's entry
    // brings no other, and the user's is never pressed, ticked or closed for them. So the
    // operation stops before it acts.
    if (!before.empty()) {
        return Outcome::StoppedAt(L"the Preferences window", L"one is open already; close it first");
    }
    // The windows this call opens are closed on every way out that is not done: the
    // dialog (its ticks not confirmed) and Preferences.
    OpenedWindow preferences(mdi, IsPreferences);
    // Down three times from the top of the popup reaches the client's Preferences.
    if (Outcome chosen = ChooseToolbarPopup(kPreferencesIcon, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}); !chosen) {
        return chosen;
    }

    HWND icon = nullptr;
    if (Outcome shown = preferences.WaitWhole([&](HWND w) { return PreferencesWhole(w, &icon); },
                                              L"the Preferences window");
        !shown) {
        return shown.At(L"the Preferences window");
    }

    // The icon is pressed about once a second until the dialog shows; the presses end
    // too when Preferences has gone meanwhile, for nothing would ever open the dialog
    // then, when the client does not take a press, and after the most presses. Only a
    // dialog that opened for these presses counts.
    OpenedWindow mailPreferences("_AOL_Modal", L"Mail Preferences");
    HWND dialog = nullptr;
    PressPlan plan;
    plan.what = L"presses of Preferences' Mail icon";
    if (Outcome shown = PressUntil([&] { return ClickControl(icon).At(L"Preferences' Mail icon"); },
                                   [&] {
                                       dialog = mailPreferences.Find();
                                       return dialog || !WindowExists(preferences.Window());
                                   },
                                   plan);
        !shown) {
        return shown;
    }
    if (!dialog) return Outcome::Not(NotDone::ClientGone).At(L"the Preferences window");

    if (Outcome confirmed = TickAndConfirm(dialog); !confirmed) return confirmed;
    mailPreferences.Keep();  // confirmed: the client closes it
    YieldToMessageLoop();
    preferences.Keep();
    return quenwick::CloseWindow(preferences.Window());
}

Result<bool> CanSetParentalControls() {
    // The windows the check opens are closed on every way out, done or not: Parental
    // Controls and the modal window that answers.
    OpenedWindow parental(ClientMdi(), [](HWND w) { return HasCaption(w, L"Parental Controls", CaptionCase::Blind); });
    if (Outcome typed = OpenKeyword(kParentalControlsLink); !typed) return typed;

    HWND icon = nullptr;
    if (Outcome shown = parental.WaitWhole([&](HWND w) { return (icon = FindChild(w, "_AOL_Icon")) != nullptr; },
                                           L"the Parental Controls window");
        !shown) {
        return shown.At(L"the Parental Controls window");
    }
    const HWND window = parental.Window();
    if (Outcome paused = Pause(0); !paused) return paused;

    // Pressed about once a second until a modal window answers with text. The press loop
    // ends too when Parental Controls has gone meanwhile: nothing would answer then.
    // No answer read (the client gone, hung, or never answering): not done. Only a
    // modal window that came for these presses is the answer.
    OpenedWindow answer("_AOL_Modal", nullptr);
    std::wstring text;
    const auto press = [&] { return Click(icon, Delivery::Posted).At(L"Parental Controls' first icon"); };
    const auto answered = [&] {
        text.clear();
        const HWND label = FindChild(answer.Find(), "_AOL_Static");
        if (label) {
            const Result<std::wstring> read = ControlText(label);
            if (read.Done()) text = read.value;
        }
        return (label && !text.empty()) || !WindowExists(window);
    };
    PressPlan plan;
    plan.what = L"presses of Parental Controls' first icon";
    Outcome shown = PressUntil(press, answered, plan);
    if (shown && text.empty()) shown = Outcome::Not(NotDone::ClientGone).At(L"the Parental Controls window");
    if (!shown) return shown;
    ReplaceText(text, L"\n", L"");
    ReplaceText(text, L"\r", L"");
    const bool canSet = text == L"Set Parental Controls";
    answer.Close();
    YieldToMessageLoop();
    parental.Close();
    return Given(canSet);
}

}  // namespace quenwick
