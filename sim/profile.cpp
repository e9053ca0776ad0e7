// profile.cpp — the client's account windows: the Welcome window ("Welcome, NAME!"), the
// toolbar's tenth icon with its popup menu, the Get a Member's Profile window it opens,
// and the Member Profile window (or the box, for a name without a profile).
#include "internal.h"
#include "sim/chat.h"

namespace hostsim {

namespace {

// Opens the account windows on channel commands or icon presses, and looks up member profiles that
// a command has stored. The popup's Get a Member's Profile entry opens the ask window; OnAskIcon
// then reads the name typed there and answers with a profile window, a box or both. The profiles
// and the boxToo flag share one ProfileState, which commands change through RunOnClientThread and
// reset replaces with an empty one. Each window is first made by CreateChild, then given its
// controls and caption through BuildChild.
constexpr int kProfileIcon = 10;

// Keys have to go through quenwick::LowerCase, as ProfileCommand and OnAskIcon both do: a profile
// stored for "Ann" is kept under "ann" and found for "ANN".
struct ProfileState {
    std::map<std::wstring, std::wstring> profiles;  // by screen name, case ignored
    bool boxToo = false;  // an answer with a profile also raises the box
};

ProfileState& Profiles() {
    static ProfileState state;
    return state;
}


// Sets the own screen name before the window is made, so it changes even if CreateChild fails. For
// Ann the caption is "Welcome, Ann!", or "Welcome, Ann" when bang is false.
void OpenWelcome(const std::wstring& name, bool bang) {
    State().ownScreenName = name;
    HWND window = CreateChild(ChildInfo{L"welcome", name, nullptr}, 400, 200);
    if (!window) return;
    std::vector<std::function<void()>> steps{[window] {
        ::CreateWindowExA(0, "_AOL_Static", "You have mail.", WS_CHILD | WS_VISIBLE, 10, 10, 200,
                          18, window, nullptr, nullptr, nullptr);
    }};
    AddIconSteps(steps, window, 4, 10, 40);
    BuildChild(window, L"Welcome, " + name + (bang ? L"!" : L""), std::move(steps));
    Log(L"opened Welcome " + name);
}

// The step holds its own copy of the text, so replacing or resetting the stored profile does not
// alter a window still being built.
void OpenMemberProfile(const std::wstring& name, const std::wstring& text) {
    HWND window = CreateChild(ChildInfo{L"member profile", name, nullptr}, 420, 280);
    if (!window) return;
    std::vector<std::function<void()>> steps{[window, text] {
        HWND view = ::CreateWindowExA(0, "_AOL_View", "",
                                      WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                                      8, 8, 390, 200, window, nullptr, nullptr, nullptr);
        ::SetWindowTextW(view, text.c_str());
    }};
    AddIconSteps(steps, window, 2, 8, 216);
    BuildChild(window, L"Member Profile", std::move(steps));
    Log(L"opened Member Profile " + name);
}

// The first icon asks for the profile of the name typed.
void OnAskIcon(HWND window, int icon) {
    Log(L"pressed icon " + std::to_wstring(icon) + L" of Get a Member's Profile");
    if (icon != 1) return;
    const std::wstring name = ReadText(::FindWindowExA(window, nullptr, "_AOL_Edit", nullptr));
    auto it = Profiles().profiles.find(quenwick::LowerCase(name));
    // A known name opens its profile and stops there, unless boxToo lets it go on to the box as
    // well. An unknown name gets the box alone, showing the name as typed.
    if (it != Profiles().profiles.end()) {
        OpenMemberProfile(name, it->second);
        if (!Profiles().boxToo) return;
    }
    ShowClientBox(name + L" does not have a profile.");
}

void OpenAskWindow() {
    HWND window = CreateChild(ChildInfo{L"get profile", L"", OnAskIcon}, 360, 140);
    if (!window) return;
    std::vector<std::function<void()>> steps{
        [window] {
            ::CreateWindowExA(0, "_AOL_Static", "Screen name:", WS_CHILD | WS_VISIBLE, 8, 12, 90, 18,
                              window, nullptr, nullptr, nullptr);
        },
        [window] { CreateAolEdit(window, 100, 10, 220, 22); },
    };
    AddIconSteps(steps, window, 2, 100, 44);
    BuildChild(window, L"Get a Member's Profile", std::move(steps));
    Log(L"opened Get a Member's Profile");
}

}  // namespace

// ---- The channel's commands ----------------------------------------------------------

namespace {

Reply WelcomeCommand(const Args& args) {
    const std::wstring name = Rest(args, 1);
    RunOnClientThread([&] { OpenWelcome(name, true); });
    return Reply{"ok"};
}

Reply WelcomeNoBangCommand(const Args& args) {
    const std::wstring name = Rest(args, 1);
    RunOnClientThread([&] { OpenWelcome(name, false); });
    return Reply{"ok"};
}

Reply ProfileCommand(const Args& args) {
    if (args.size() < 2) return Reply{"error profile NAME TEXT"};
    const std::wstring name = quenwick::LowerCase(FromUtf8(args[1])), text = Rest(args, 2);
    // Assigning through the lowered key means a second command for the same name, in other case
    // too, replaces the earlier text.
    RunOnClientThread([&] { Profiles().profiles[name] = text; });
    return Reply{"ok"};
}

Reply ProfileBoxTooCommand(const Args& args) {
    const bool too = Number(args, 1, 1) != 0;
    RunOnClientThread([too] { Profiles().boxToo = too; });
    return Reply{"ok"};
}

}  // namespace

void RegisterProfileFamily() {
    // Up twice from no highlight reaches the entry second from the bottom.
    RegisterToolbarIcon(kProfileIcon, [] {
        // Of these four entries that is Get a Member's Profile, so adding or removing one below it
        // would change what two Ups reach.
        ShowPopupMenu({
            {L"Locate a Member Online", nullptr, {}},
            {L"Member Directory", nullptr, {}},
            {L"Get a Member's Profile", OpenAskWindow, {}},
            {L"My Profile", nullptr, {}},
        });
    });
    RegisterReset([] { Profiles() = ProfileState{}; });

    RegisterCommands({
        {"welcome", "welcome NAME...          opens \"Welcome, NAME!\" and signs NAME on",
         WelcomeCommand},
        {"welcome-no-bang", "welcome-no-bang NAME...  the same captioned \"Welcome, NAME\" (no \"!\")",
         WelcomeNoBangCommand},
        {"profile", "profile NAME TEXT...     NAME's profile (other names have none)",
         ProfileCommand},
        {"profile-box-too", "profile-box-too 1|0      a profile shown also raises the box",
         ProfileBoxTooCommand},
    });
}

}  // namespace hostsim
