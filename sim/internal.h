// internal.h — what the simulated client's families of windows share: its state, its
// event log, its control classes and the keyword links it answers. Client thread only.
#pragma once
#include "sim/sim.h"

#include <map>
#include <set>

namespace hostsim {

// A family's reaction to one of its icons being pressed (icon numbers count from 1).
using IconHandler = std::function<void(HWND child, int icon)>;

struct ChildInfo {
    std::wstring kind;         // "incoming im", "send im", ...
    std::wstring screenName;   // whom the window is about
    IconHandler onIcon;
};

struct ClientState {
    HWND frame = nullptr;
    HWND mdi = nullptr;
    HWND toolbar = nullptr;
    HWND innerToolbar = nullptr;
    HWND combo = nullptr;
    HWND keyword = nullptr;
    HWND control = nullptr;    // message-only window that runs work for other threads
    std::map<HWND, ChildInfo> children;
    std::vector<SentMessage> sent;
    std::vector<std::wstring> events;
    std::vector<std::wstring> keywords;
    std::set<std::wstring> unreachable;
    int sendWindowDelay = 0;
    int sendWindowIcons = 10;
    int sendDelay = 0;
    bool boxClosesSendWindow = false;
    int boxButtonDelay = 0;
    std::wstring ownScreenName = L"SimUser";
};

ClientState& State();
void Log(const std::wstring& event);

// A window's whole text (its caption, or a control's contents).
std::wstring ReadText(HWND window);

// Control classes (registered once on the client thread).
void RegisterControlClasses(HINSTANCE instance);
HWND CreateRichText(HWND parent, int x, int y, int w, int h, bool readOnly);
HWND CreateAolEdit(HWND parent, int x, int y, int w, int h);
// A row of n "_AOL_Icon" children numbered 1..n, pressed icons reported to the child.
void CreateIconRow(HWND parent, int count, int x, int y);

// An "AOL Child" in the MDI client, with its family's info: created without a caption,
// which FinishChild gives it once its controls are in place.
HWND CreateChild(ChildInfo info, int width, int height);
void FinishChild(HWND child, const std::wstring& caption);
void DestroyChild(HWND child);

// Runs work on the client thread after a delay in ms (0: as soon as the loop turns).
void Later(int milliseconds, std::function<void()> work);

// The client's "America Online" box: a top-level "#32770" with a "Static" and a "Button".
HWND ShowClientBox(const std::wstring& text);

// Keyword links: the first registered prefix that the typed text starts with opens.
using KeywordOpener = std::function<void(const std::wstring& rest)>;
void RegisterKeyword(const std::wstring& prefix, KeywordOpener opener);
void SubmitKeyword(const std::wstring& typed);

// Families of windows.
void RegisterInstantMessageFamily();

}  // namespace hostsim
