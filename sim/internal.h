// internal.h — what the simulated client's families of windows share: its state, its
// event log, its control classes and the keyword links it answers. Client thread only.
#pragma once
#include "sim/sim.h"
#include "base/nth_child.h"

#include <map>
#include <set>

namespace hostsim {

// A family's reaction to one of its icons being pressed (icon numbers count from 1).
using IconHandler = std::function<void(HWND child, int icon)>;

// A family's reaction inside an icon's own press (its WM_LBUTTONUP, before the press
// returns to whoever sent it); true when the press was handled there, and no report of
// it is posted. The window may be gone when it returns.
using PressHandler = std::function<bool(HWND child, int icon)>;

struct ChildInfo {
    std::wstring kind;         // "incoming im", "send im", ...
    std::wstring screenName;   // whom the window is about
    IconHandler onIcon;
    PressHandler inPress = nullptr;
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
    std::vector<std::wstring> events;
    std::vector<double> eventTimes;        // when each event was logged, ms from start
    std::vector<std::wstring> keywords;
    std::wstring ownScreenName = L"SimUser";
    bool popupsSuppressed = false;          // the toolbar's popups do not show
    int buildStep = 0;                      // ms between a window's controls (0: at once)
    RECT framePlace{300, 40, 1200, 680};     // where the frame is, and comes back after a vanish
};

// What the families share; each family keeps its own state in its own file.
ClientState& State();
HINSTANCE ClientInstance();
void Log(const std::wstring& event);   // with the time, for "events-timed"
double ClientMilliseconds();           // ms since the client first asked

// A window's whole text (its caption, or a control's contents).
std::wstring ReadText(HWND window);

// Control classes, every one registered once, in controls.cpp, on the client thread:
// "RICHCNTL", "_AOL_Edit", "_AOL_Static", "_AOL_Icon", "_AOL_Checkbox", "_AOL_View" (a
// read-only text of many lines), "_AOL_Fontcombo", "_AOL_Glyph" and "AOL Child".
void RegisterControlClasses(HINSTANCE instance);
// A window class of a family's own (its windows, not controls): ANSI, or Unicode for a
// procedure that takes its texts in UTF-16.
void RegisterWindowClass(const char* name, WNDPROC proc, HBRUSH background);
void RegisterWideWindowClass(const wchar_t* name, WNDPROC proc, HBRUSH background);
HWND CreateRichText(HWND parent, int x, int y, int w, int h, bool readOnly);
HWND CreateAolEdit(HWND parent, int x, int y, int w, int h);
// A row of n "_AOL_Icon" children numbered 1..n, pressed icons reported to the child.
void CreateIconRow(HWND parent, int count, int x, int y);
// The row's icon number n alone (a row made one icon a build step).
HWND CreateIcon(HWND parent, int number, int x, int y);

// An "AOL Child" in the MDI client, with its family's info: created hidden and without
// a caption; FinishChild gives it its caption and shows it on top once its controls
// are in place. Only the newest few children are on screen; older ones stay open,
// hidden behind them (client.cpp says why).
HWND CreateChild(ChildInfo info, int width, int height);
void FinishChild(HWND child, const std::wstring& caption);
// How every family builds a window's controls, one step a control (or a few that
// belong together). Without a build step set (the channel's build-step) every step runs
// at once and then `finish` (which gives the window its caption and shows it); with one,
// `finish` runs first and the steps follow one by one, the build step apart, each
// control made at the end of the child order, as a real client busy with the network
// builds its windows.
void BuildWindow(HWND window, std::vector<std::function<void()>> steps,
                 const std::function<void()>& finish);
// BuildWindow for an "AOL Child", finished by FinishChild with the caption.
void BuildChild(HWND child, const std::wstring& caption, std::vector<std::function<void()>> steps);
// One step for each icon of a row of `count` (CreateIconRow, an icon a step).
void AddIconSteps(std::vector<std::function<void()>>& steps, HWND parent, int count, int x, int y);
// Forgets a child that is being destroyed (its WM_DESTROY).
void ChildGone(HWND child);
void DestroyChild(HWND child);

// Runs work on the client thread after a delay in ms (0: as soon as the loop turns).
void Later(int milliseconds, std::function<void()> work);

// The client's "America Online" box: a top-level "#32770" with a "Static" and a "Button"
// (without the "Button" when withButton is false).
HWND ShowClientBox(const std::wstring& text, bool withButton = true);
void CloseClientBoxes();  // every box closed, the button delay forgotten (reset)
// Makes a "Button" of the client's pressable by the space key going down and then up,
// as the client's box buttons are: the press reaches its parent as a click of its id.
void SubclassSpaceButton(HWND button);

// Keyword links: the first registered prefix that the typed text starts with opens.
using KeywordOpener = std::function<void(const std::wstring& rest)>;
void RegisterKeyword(const std::wstring& prefix, KeywordOpener opener);
void SubmitKeyword(const std::wstring& typed);

// ---- The toolbar ----------------------------------------------------------------------
// The toolbar holds kToolbarIcons "_AOL_Icon" children, numbered from 1 in child order.
// A family says what pressing one does; an icon without a reaction only logs the press.
constexpr int kToolbarIcons = 12;
void RegisterToolbarIcon(int icon, std::function<void()> onPress);

// ---- Popup menus ------------------------------------------------------------------------
// A real popup menu ("#32768", TrackPopupMenu) over the frame. The entry chosen, by the
// mouse or the menu keys, is logged ("popup chose LABEL") and its action run once the
// menu has closed. While popups are suppressed (the channel's popup-never) a request to
// show one is logged and nothing shows.
struct PopupEntry {
    std::wstring label;           // "-" makes a separator
    std::function<void()> action;
    std::vector<PopupEntry> submenu;  // entries of the submenu this entry opens, if any
};
void ShowPopupMenu(const std::vector<PopupEntry>& entries);

// Message an icon posts to the window that holds it once it has been pressed (down,
// then up over it); wParam is the icon's number.
constexpr UINT kIconPressed = WM_APP + 20;
// Message an "_AOL_Checkbox" posts to its parent once it has been pressed (down, then up
// over it); lParam is the box. The parent says what a press does: a box itself only
// holds its tick (BM_GETCHECK, BM_SETCHECK, any nonzero ticking).
constexpr UINT kCheckboxPressed = WM_APP + 21;
bool IsTicked(HWND box);
void SetTicked(HWND box, bool ticked);

// ---- The command channel ------------------------------------------------------------------
using Args = std::vector<std::string>;
using Reply = std::vector<std::string>;
// One channel command: its verb, the usage line "help" shows, and what it does. The
// handler gets the whole line's words (the verb first) and gives the reply lines, the
// last of which is "ok" or "error ...".
struct CommandEntry {
    const char* verb;
    const char* usage;
    std::function<Reply(const Args&)> run;
};
// Each family registers its commands from its own file when the client starts; "help"
// lists them in the order registered.
void RegisterCommands(std::vector<CommandEntry> entries);

void StartChannel();   // registers the channel's own commands (client start)
void ClearCommands();  // forgets every command (client stop)

// Helpers for command handlers.
// (Escape, Rest, Number and WaitFor are in sim.h.)
Reply Lines(const std::vector<std::wstring>& lines);       // escaped lines, then "ok"

// What a family forgets on "reset" (run on the client thread, after every child window
// is closed).
void RegisterReset(std::function<void()> reset);

// ---- Replaying a capture -------------------------------------------------------------
// How the model takes over a replayed window that it models: a rule names the window by
// its class and its parent's class (both without regard to case; "" for a top-level
// window, "*" for any parent) and a test of its caption (empty: any caption; a rule with
// a test wins over one without). `existing`, when given, names the model's own window to
// reuse (its children are replaced by the captured ones) instead of building a new one;
// `adopt` is given the window once it and its children are built. Families register
// their rules from their own files, as sim/im.cpp does.
struct ReplayModel {
    std::string className;
    std::string parentClass;
    std::function<bool(const std::wstring& caption)> caption;
    std::function<HWND()> existing;
    std::function<void(HWND window)> adopt;
};
void RegisterReplayModel(ReplayModel model);
void ForgetReplay();   // forgets the rules and the replay's classes (client stop)
// Makes an "Edit" the keyword box: Enter opens what was typed in it.
void AdoptKeywordBox(HWND edit);
// A property that gives an icon its number when that is not its control id (icons
// replayed from a capture keep the ids they were captured with).
constexpr const char* kIconNumberProperty = "icon number";

// Families of windows.
void RegisterInstantMessageFamily();
void RegisterMenuFamily();         // the frame's menu bar, the toolbar's third and sixth icons
void RegisterPreferencesFamily();  // Preferences, Mail Preferences, Parental Controls
void RegisterOnlineFamily();       // the Send Instant Message window's online check
void RegisterChatFamily();         // the room, its member list, the member window, room links
void RegisterChatTalk();           // others' lines in the room, a conversation that keeps its last lines
std::vector<HWND> OpenRooms();     // every chat room open, in no order
// A line said in the room ("Name:<TAB>Text" and its line break) at its conversation's end.
void AppendToConversation(HWND room, const std::wstring& sender, const std::wstring& text);
void RegisterProfileFamily();      // Welcome, the profile popup, Get a Member's Profile, Member Profile
// The Send Instant Message window's tenth icon: the client's answer whether its
// recipient is online, in an "America Online" box.
void AnswerOnlineCheck(HWND sendWindow);
// Opens the Preferences window (the sixth toolbar icon's popup does).
void OpenPreferences();
void RegisterReplayFamily();
// The hostile mode: hangs, a client that vanishes, races, stubborn windows, huge texts.
void RegisterFaultFamily();
void RegisterFloodFamily();  // the soak's flood (flood.cpp)
void RegisterOddImFamily();  // the stubborn and the huge messages (odd_ims.cpp)
// Creates the frame with its toolbar and MDI client (at start, and after a vanish).
void CreateFrame();
void RegisterFrameClasses();  // the frame's, the toolbars' and the keyword combo's (start)
void ForgetFrame();           // the keyword links and toolbar reactions (stop)
void PlaceFrame(const RECT& place);  // moves and sizes the frame (client thread)
// Whether sends to the screen name raise the box (the IM family's "unreachable").
bool IsUnreachable(const std::wstring& screenName);

}  // namespace hostsim
