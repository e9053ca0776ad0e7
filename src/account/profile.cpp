// profile.cpp — the signed-on screen name and member profiles.
#include "account/account.h"

namespace quenwick {

namespace {

constexpr wchar_t kWelcome[] = L"Welcome, ";
constexpr std::size_t kWelcomeLength = 9;
constexpr int kProfileIcon = 10;  // the toolbar icon whose popup holds Get a Member's Profile
constexpr wchar_t kNoProfile[] = L"< No Profile >";

}  // namespace

Result<std::wstring> OwnScreenName() {
    if (Outcome client = ClientPresent(); !client) return client;
    std::wstring caption;
    const HWND welcome = FirstMdiChild(ClientMdi(), [&](HWND child) {
        caption = CaptionOf(child);
        return caption.compare(0, kWelcomeLength, kWelcome) == 0;
    });
    if (!welcome) {
        return Outcome::StoppedAt(L"the Welcome window", L"none is open");
    }
    // The name runs to the first "!". A caption without one holds the name up to its
    // end, which is taken whole.
    const std::size_t bang = caption.find(L'!', kWelcomeLength);
    return Given(caption.substr(kWelcomeLength, bang == std::wstring::npos ? std::wstring::npos
                                                                            : bang - kWelcomeLength));
}

Result<std::wstring> MemberProfile(const std::wstring& screenName) {
    const HWND mdi = ClientMdi();
    // Only the windows that open for this call count: a Get a Member's Profile or Member
    // Profile window open before (the user's own, for another member) is never written
    // into, read as the answer or closed. Ours are closed on every way out.
    OpenedWindow asking(mdi, [](HWND w) { return HasCaption(w, L"Get a Member's Profile", CaptionCase::Blind); });
    // Up twice from no highlight lands on the entry second from the bottom, the one that
    // opens Get a Member's Profile. The popup wait is bounded and the cursor is back once
    // the popup has closed, whatever happens.
    if (Outcome chosen = ChooseToolbarPopup(kProfileIcon, {VK_UP, VK_UP, VK_RETURN}); !chosen) {
        return chosen;
    }

    HWND nameBox = nullptr, askIcon = nullptr;
    if (Outcome shown = asking.WaitWhole([&](HWND w) {
            nameBox = FindChild(w, "_AOL_Edit");
            askIcon = FindChild(w, "_AOL_Icon");
            return nameBox && askIcon;
        }, L"the Get a Member's Profile window");
        !shown) {
        return shown.At(L"the Get a Member's Profile window");
    }
    OpenedWindow profile(mdi, [](HWND w) { return HasCaption(w, L"Member Profile", CaptionCase::Blind); });
    const std::vector<HWND> boxesBefore = ClientBoxes();
    // The ask is pressed only for a name the client took; either not taken, and the
    // window opened for it is closed with no profile read.
    Outcome asked = SetControlText(nameBox, screenName).At(L"the member's name");
    if (asked) asked = ClickControl(askIcon).At(L"the profile's ask press");
    if (!asked) return asked;
    YieldToMessageLoop();

    HWND box = nullptr;
    std::wstring text;
    if (Outcome answered = WaitUntil([&] {
            // A profile not read yet is no answer.
            const bool read = profile.Find([&](HWND w) {
                HWND view = FindChild(w, "_AOL_View");
                if (!view) return false;
                const Result<std::wstring> got = ControlText(view);
                text = got.value;
                return got.Done();
            }) != nullptr;
            box = FindBoxButton(L"OK", boxesBefore).box;
            return read || box != nullptr;
        });
        !answered) {
        DismissBoxThatCame(L"OK", boxesBefore);
        return answered.At(L"the client's answer");
    }
    YieldToMessageLoop();
    if (box) {
        // The box is found by its caption while the client may still be making its
        // button: the button is given a moment to come. A box without one stays.
        PressBoxButton(WaitForBoxButton(L"OK", boxesBefore)).Ignore();
        profile.Keep();  // a profile that came beside the box is left for the user to read
        return Given(std::wstring(kNoProfile));
    }
    profile.Close();
    asking.Close();
    return Given(text);
}

}  // namespace quenwick
