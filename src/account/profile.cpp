// profile.cpp — the signed-on screen name and member profiles.
#include "account/account.h"

namespace quenwick {

namespace {

constexpr wchar_t kWelcome[] = L"Welcome, ";
constexpr std::size_t kWelcomeLength = 9;
constexpr int kProfileIcon = 10;  // the toolbar icon whose popup holds Get a Member's Profile
constexpr wchar_t kNoProfile[] = L"< No Profile >";

}  // namespace

std::wstring OwnScreenName() {
    std::wstring caption;
    const HWND welcome = FirstMdiChild(ClientMdi(), [&](HWND child) {
        caption = WindowCaption(child);
        return caption.compare(0, kWelcomeLength, kWelcome) == 0;
    });
    if (!welcome) return {};
    // The name runs to the first "!". A caption without one holds the name up to its
    // end, which is taken whole.
    const std::size_t bang = caption.find(L'!', kWelcomeLength);
    return caption.substr(kWelcomeLength, bang == std::wstring::npos ? std::wstring::npos
                                                                      : bang - kWelcomeLength);
}

std::wstring MemberProfile(const std::wstring& screenName) {
    // Up twice from no highlight lands on the entry second from the bottom, the one that
    // opens Get a Member's Profile. The popup wait is bounded and the cursor is back once
    // the popup has closed, whatever happens.
    if (!ChooseToolbarPopup(kProfileIcon, {VK_UP, VK_UP, VK_RETURN})) return {};

    HWND asking = nullptr, nameBox = nullptr, askIcon = nullptr;
    if (!WaitUntil([&] {
            asking = MdiChildCaptioned(ClientMdi(), L"Get a Member's Profile", CaptionCase::Blind);
            nameBox = FindChild(asking, "_AOL_Edit");
            askIcon = FindChild(asking, "_AOL_Icon");
            return asking && nameBox && askIcon;
        })) {
        return {};
    }
    // The ask is pressed only for a name the client took; either not taken, and the
    // window opened for it is closed with no profile read.
    if (!SetControlText(nameBox, screenName) || !ClickControl(askIcon)) {
        quenwick::CloseWindow(asking);
        return {};
    }
    YieldToMessageLoop();

    HWND profile = nullptr, box = nullptr;
    std::wstring text;
    if (!WaitUntil([&] {
            profile = MdiChildCaptioned(ClientMdi(), L"Member Profile", CaptionCase::Blind);
            HWND view = FindChild(profile, "_AOL_View");
            bool read = false;
            if (profile && view) text = ReadControlText(view, &read);
            if (!read) profile = nullptr;  // a profile not read yet is no answer
            box = FindBoxButton(L"OK").box;
            return profile != nullptr || box != nullptr;
        })) {
        quenwick::CloseWindow(asking);
        return {};
    }
    YieldToMessageLoop();
    if (box) {
        // The box is found by its caption while the client may still be making its
        // button: the button is given a moment to come. A box without one stays.
        PressBoxButton(WaitForBoxButton(L"OK"));
        quenwick::CloseWindow(asking);
        return kNoProfile;
    }
    quenwick::CloseWindow(profile);
    quenwick::CloseWindow(asking);
    return text;
}

}  // namespace quenwick
