/* quenwick.h — quenwick.dll, the Quenwick library for programs in any language.
 * Copyright (c) 2026 the Quenwick developers; released under the MIT licence (LICENSE).
 *
 * Plain C (and C++). Every export is named as its operation, undecorated, WINAPI.
 *
 * Types: whole numbers, positions, counts and seconds are int32_t; truth values are
 * int32_t, 1 or 0 (any non-zero given counts as true); windows are HWND (NULL for none):
 * windows of the client, or the caller's own list box, combo box, text box or form.
 * Texts are NUL-terminated UTF-16; a NULL text given counts as the empty text.
 *
 * Text results: an operation with a text result ends with (wchar_t* out, int32_t
 * capacity), capacity in characters with the NUL. It returns the result's length
 * without the NUL, and writes the result and a NUL into out only when length < capacity;
 * otherwise out is untouched and the caller calls again with length + 1. out NULL with
 * capacity 0 just asks for the length. A result is never cut.
 *
 * By-reference texts (wchar_t* text, int32_t capacity): the text on the way in, read no
 * further than capacity characters; the result replaces it only when it fits, the same
 * rule, and the caller's text is left untouched otherwise. The operation returns the
 * length of that result.
 *
 * Outcomes: every result keeps its type. Beside it each export sets the calling thread's
 * last error (GetLastError; C#'s SetLastError = true, ctypes' use_last_error): 0 when the
 * operation was done, otherwise one of the QW_NOT_DONE_ codes below (bit 29 set, the
 * system's mark for an application's own codes), and QuenwickLastOutcome gives the reason
 * in words. A result not done is the operation's empty one (0, false, an empty text, no
 * window); a check that could not look never answers a silent "no". The text, file and
 * form operations are always done. A text that goes to the client (a message, a room's
 * name, a keyword, a screen name) holding a character the ANSI code page cannot carry
 * exactly, or an empty screen name, is refused before anything reaches the client: the
 * last error is ERROR_INVALID_PARAMETER, and QuenwickLastOutcome names the parameter,
 * the character (U+XXXX) and its place.
 *
 * Threads: call the library from the thread that owns the caller's windows; its waits
 * yield through that thread's message loop. Operations run one at a time in the process:
 * a call from a second thread waits its turn (its own messages handled meanwhile), and a
 * call made from inside a wait on the same thread (a window procedure of the caller's)
 * is refused at once with QW_NOT_DONE_BUSY and does nothing. QuenwickCancel, from any
 * thread, ends the operation under way at its next wait; QuenwickSetTimeLimit bounds the
 * calling thread's later operations. The library stays loaded once a send to the client
 * has begun or a watch has started (FreeLibrary leaves it), so no thread of it runs on
 * in unloaded code.
 *
 * <commdlg.h> (part of a full <windows.h>) defines ReplaceText as a macro for its
 * ReplaceTextA/W; this header removes that macro, so call those by their A/W names. */
#ifndef QUENWICK_H
#define QUENWICK_H

#include <stdint.h>
#include <wchar.h>
#include <windows.h>

#ifdef ReplaceText
#undef ReplaceText
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Outcomes: the calling thread's last error after each export ------------------ */
#define QW_NOT_DONE_NO_CLIENT   0x20000001u /* no client: no "AOL Frame25" window when it began */
#define QW_NOT_DONE_CLIENT_HUNG 0x20000002u /* the system takes the client as hung */
#define QW_NOT_DONE_CLIENT_GONE 0x20000003u /* the client, or the window acted on, went away */
#define QW_NOT_DONE_STEP        0x20000004u /* a step the client did not take, or what it needs is not there */
#define QW_NOT_DONE_BOUND       0x20000005u /* a bound of the operation's own passed */
#define QW_NOT_DONE_CANCELLED   0x20000006u /* cancelled (QuenwickCancel), or the program is ending */
#define QW_NOT_DONE_TIME_LIMIT  0x20000007u /* the calling thread's time limit passed */
#define QW_NOT_DONE_BUSY        0x20000008u /* called from inside a wait of this thread's own operation */
#define QW_NOT_DONE_REFUSED     0x20000009u /* the client answered that it would not do it (its words in QuenwickLastOutcome) */

/* The library's own calls, beside the operations: they take no turn (they answer while
 * an operation runs) and leave the last error and the last outcome as they were. */
/* The calling thread's last reason as a sentence, by the text-result rule; empty when done. */
int32_t WINAPI QuenwickLastOutcome(wchar_t* out, int32_t capacity);
/* Ends the operation under way at its next wait, from any thread: no later step acts. */
void WINAPI QuenwickCancel(void);
/* The calling thread's limit for each later operation, in milliseconds; 0: none. */
void WINAPI QuenwickSetTimeLimit(int32_t milliseconds);

/* Watching the client: each event once, in the order it happened, taken by the calling
 * thread in its own time (nothing seen is lost between two calls; past 10,000 events
 * not taken one {"kind": "lost", "count": K} stands for those not kept). These set the
 * last error as they say; the last outcome is left as it was. */
/* Starts the calling thread's watch of the kinds named, "im", "chat", "window" and
 * "client" apart by spaces or commas (NULL or "" for every kind), ending its earlier one:
 * 1; 0 with ERROR_INVALID_PARAMETER for a word that names no kind. */
int32_t WINAPI QuenwickWatch(const wchar_t* kinds);
/* The next event of the calling thread's watch as one JSON object ({"kind": "im", "time":
 * ..., "window": ..., "sender": ..., "text": ...}; the reference lists every kind's), by
 * the text-result rule: an event that does not fit stays the next. Waits for it at most
 * timeoutMs (-1: until one comes), its waits yielding through the thread's messages.
 * 0 with WAIT_TIMEOUT when none came, with ERROR_INVALID_STATE without a watch. */
int32_t WINAPI QuenwickNextEvent(int32_t timeoutMs, wchar_t* out, int32_t capacity);
/* Ends the calling thread's watch; the events it had not taken are let go. */
void WINAPI QuenwickUnwatch(void);

/* ---- The library ------------------------------------------------------------- */
int32_t WINAPI QuenwickAbiVersion(void);  /* the ABI's version, 1; raised by a change that breaks a caller */

/* ---- Window primitives ------------------------------------------------------- */
int32_t WINAPI WindowCaption(HWND window, wchar_t* out, int32_t capacity);
int32_t WINAPI ControlText(HWND window, wchar_t* out, int32_t capacity);
int32_t WINAPI FirstListItemText(HWND listBox, wchar_t* out, int32_t capacity);
void WINAPI SetControlText(HWND window, const wchar_t* text);
void WINAPI ClickControl(HWND window);
void WINAPI PressSpace(HWND window);
/* CloseWindow: see the note at the end. */
void WINAPI HideWindow(HWND window);
void WINAPI UnhideWindow(HWND window);
void WINAPI StayOnTop(HWND form);
void WINAPI NotOnTop(HWND form);
void WINAPI DragForm(HWND form);
void WINAPI PressAltSS(void);
void WINAPI Pause(int32_t seconds);
void WINAPI OpenKeyword(const wchar_t* text);

/* ---- A script's look-ups ------------------------------------------------------ */
/* A list result is a text of one entry a line, by the text-result rule; within an entry
 * a backslash is written "\\", a line break "\n" or "\r" and a tab "\t". A child is
 * "WINDOW<TAB>CLASS<TAB>CAPTION<TAB>VISIBLE" (the handle in decimal, VISIBLE 1 or 0). */
HWND WINAPI FindClientWindow(HWND parent, const wchar_t* className, const wchar_t* caption, HWND after);
int32_t WINAPI ClientWindowChildren(HWND window, wchar_t* out, int32_t capacity);
HWND WINAPI WaitForClientWindow(const wchar_t* className, const wchar_t* caption, int32_t seconds);

/* ---- Menu commands and toolbar popups ----------------------------------------- */
void WINAPI RunMenuItem(int32_t menuPosition, int32_t itemPosition);
void WINAPI RunMenuItemByText(const wchar_t* text);
void WINAPI ToolbarPopupDown5(void);
void WINAPI ToolbarPopupDown4(void);
void WINAPI ToolbarPopupUpRight(void);
void WINAPI ToolbarPopupDown2(void);

/* ---- Form effects (on the caller's own top-level window) ------------------------ */
void WINAPI SlideFormDown(HWND form);
void WINAPI SlideFormUp(HWND form);
void WINAPI SlideFormLeft(HWND form);
void WINAPI SlideFormRight(HWND form);
void WINAPI ImplodeForm(HWND form);  /* destroys the window at the end */

/* ---- Instant messages -------------------------------------------------------- */
HWND WINAPI FindInstantMessage(void);
int32_t WINAPI InstantMessageSender(wchar_t* out, int32_t capacity);
int32_t WINAPI InstantMessageText(wchar_t* out, int32_t capacity);
int32_t WINAPI InstantMessageLastLine(wchar_t* out, int32_t capacity);
void WINAPI SendInstantMessage(const wchar_t* screenName, const wchar_t* message);
void WINAPI ReplyInstantMessage(const wchar_t* reply);
int32_t WINAPI InstantMessageSenderOf(HWND window, wchar_t* out, int32_t capacity);
void WINAPI InstantMessagesOn(void);
void WINAPI InstantMessagesOff(void);
void WINAPI InstantMessagesOnNamed(const wchar_t* screenName);
void WINAPI InstantMessagesOffNamed(const wchar_t* screenName);
int32_t WINAPI IsOnline(const wchar_t* screenName);

/* ---- Preferences and parental controls ---------------------------------------- */
void WINAPI SetMailPreferences(void);
int32_t WINAPI CanSetParentalControls(void);

/* ---- Mailbox windows and mail lists ---------------------------------------- */
HWND WINAPI FindMailbox(void);
int32_t WINAPI MailCount(void);
int32_t WINAPI MailCountPage2(void);
int32_t WINAPI MailCountPage3(void);
int32_t WINAPI SavedMailCount(void);
void WINAPI OpenMail(int32_t position);
void WINAPI OpenMailPage2(int32_t position);
void WINAPI OpenMailPage3(int32_t position);
void WINAPI OpenSavedMail(int32_t position);
void WINAPI DeleteMail(int32_t position);
void WINAPI DeleteSavedMail(int32_t position);
int32_t WINAPI MailSender(int32_t position, wchar_t* out, int32_t capacity);
int32_t WINAPI SavedMailSender(int32_t position, wchar_t* out, int32_t capacity);
int32_t WINAPI MailSubject(int32_t position, wchar_t* out, int32_t capacity);
int32_t WINAPI SavedMailSubject(int32_t position, wchar_t* out, int32_t capacity);
void WINAPI ListMail(HWND listBox);
void WINAPI ListMailPage2(HWND listBox);
void WINAPI ListMailPage3(HWND listBox);
void WINAPI ListSavedMail(HWND listBox);
int32_t WINAPI MailList(wchar_t* out, int32_t capacity);
int32_t WINAPI MailListPage2(wchar_t* out, int32_t capacity);
int32_t WINAPI MailListPage3(wchar_t* out, int32_t capacity);
int32_t WINAPI SavedMailList(wchar_t* out, int32_t capacity);

/* ---- Mail clean-up ----------------------------------------------------------- */
void WINAPI DeleteMailFrom(const wchar_t* screenName);
void WINAPI DeleteMailNotFrom(const wchar_t* screenName);
void WINAPI DeleteDuplicateMail(HWND progressForm, int32_t progress);
void WINAPI DeleteDuplicateSavedMail(HWND progressForm, int32_t progress);

/* ---- Chat rooms --------------------------------------------------------------- */
HWND WINAPI FindChatRoom(void);
void WINAPI SendChatLine(const wchar_t* text);
void WINAPI SendChatText(const wchar_t* text);
int32_t WINAPI ChatMemberCount(void);
void WINAPI EnterRoom21(const wchar_t* roomName);
void WINAPI EnterRoom2(const wchar_t* roomName);
void WINAPI EnterRoom61(const wchar_t* roomName);
void WINAPI WaitForRoom(const wchar_t* roomName);
void WINAPI AddRoomMembersToList(HWND listBox, int32_t includeOwnName);
int32_t WINAPI RoomMembers(wchar_t* out, int32_t capacity);
void WINAPI AddRoomMembersToCombo(HWND comboBox, int32_t includeOwnName);
void WINAPI IgnoreMemberByName(const wchar_t* screenName);
void WINAPI IgnoreMemberByIndex(int32_t position);
HWND WINAPI FindMemberWindow(void);
int32_t WINAPI ChatLineSender(const wchar_t* line, wchar_t* out, int32_t capacity);
int32_t WINAPI ChatLineText(const wchar_t* line, wchar_t* out, int32_t capacity);

/* ---- Own screen name and member profile -------------------------------------- */
int32_t WINAPI OwnScreenName(wchar_t* out, int32_t capacity);
int32_t WINAPI MemberProfile(const wchar_t* screenName, wchar_t* out, int32_t capacity);

/* ---- Mail: writing, sending and forwarding; the mail error window ------------- */
void WINAPI SendMail(const wchar_t* recipients, const wchar_t* subject, const wchar_t* message);
void WINAPI ForwardMail(const wchar_t* recipients, const wchar_t* message, int32_t markSubject);
HWND WINAPI FindComposeWindow(void);
HWND WINAPI FindOpenMail(void);
void WINAPI CloseMailWindows(void);
int32_t WINAPI MailErrorNameCount(void);
int32_t WINAPI MailErrorName(int32_t n, wchar_t* out, int32_t capacity);
int32_t WINAPI ScreenNameExists(const wchar_t* screenName);

/* ---- Text utilities ---------------------------------------------------------- */
int32_t WINAPI ReplaceText(wchar_t* text, int32_t capacity, const wchar_t* find, const wchar_t* replacement);
int32_t WINAPI LineCount(const wchar_t* text);
int32_t WINAPI LineAt(const wchar_t* text, int32_t n, wchar_t* out, int32_t capacity);
int32_t WINAPI CharacterAt(const wchar_t* text, int32_t n, wchar_t* out, int32_t capacity);
int32_t WINAPI DoubleCharacters(const wchar_t* text, wchar_t* out, int32_t capacity);
int32_t WINAPI ReverseText(const wchar_t* text, wchar_t* out, int32_t capacity);
int32_t WINAPI RemoveSpaces(wchar_t* text, int32_t capacity);
int32_t WINAPI SwapTexts(wchar_t* text, int32_t capacity, const wchar_t* first, const wchar_t* second);

/* ---- Text stylers ------------------------------------------------------------ */
int32_t WINAPI UnderscoresToCurls(wchar_t* text, int32_t capacity);
int32_t WINAPI UnderscoresToCedillas(wchar_t* text, int32_t capacity);
int32_t WINAPI UnderscoresToLowQuotes(wchar_t* text, int32_t capacity);
int32_t WINAPI UnderscoresToDashedQuotes(wchar_t* text, int32_t capacity);
int32_t WINAPI UnderscoresToCircumflexes(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToQuotes(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToDegrees(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToStars(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToDegreeTicks(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToCurlyQuotes(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToOrdinals(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToVee(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToBirds(wchar_t* text, int32_t capacity);
int32_t WINAPI OverlinesToShrug(wchar_t* text, int32_t capacity);
int32_t WINAPI SlashesToBrackets(wchar_t* text, int32_t capacity);
int32_t WINAPI SlashesToParentheses(wchar_t* text, int32_t capacity);
int32_t WINAPI SlashesToBraces(wchar_t* text, int32_t capacity);
int32_t WINAPI BracketsToSlashes(wchar_t* text, int32_t capacity);
int32_t WINAPI BarsToBrokenBars(wchar_t* text, int32_t capacity);
int32_t WINAPI BarsToSemicolonBars(wchar_t* text, int32_t capacity);
int32_t WINAPI BarsToArrows(wchar_t* text, int32_t capacity);
int32_t WINAPI BarsToWaves(wchar_t* text, int32_t capacity);
int32_t WINAPI BarOverlinesToTildes(wchar_t* text, int32_t capacity);
int32_t WINAPI StrokesToTicks(wchar_t* text, int32_t capacity);
int32_t WINAPI SlashesToTicks(wchar_t* text, int32_t capacity);
int32_t WINAPI TicksToStrokes(wchar_t* text, int32_t capacity);
int32_t WINAPI StrokesToDots(wchar_t* text, int32_t capacity);
int32_t WINAPI FillBeforeStrokes(wchar_t* text, int32_t capacity);

/* ---- Line transforms --------------------------------------------------------- */
int32_t WINAPI IndentLines(wchar_t* text, int32_t capacity);
int32_t WINAPI DoubleCharactersByLine(const wchar_t* text, wchar_t* out, int32_t capacity);
int32_t WINAPI DropFirstCharacters(wchar_t* text, int32_t capacity);
int32_t WINAPI MirrorText(const wchar_t* text, wchar_t* out, int32_t capacity);
int32_t WINAPI FlipText(wchar_t* text, int32_t capacity);

/* ---- Files, lists, INI values and sounds ------------------------------------- */
int32_t WINAPI FileExists(const wchar_t* path);
int32_t WINAPI FileAttributes(const wchar_t* path);
void WINAPI SetFileNormal(const wchar_t* path);
void WINAPI SetFileHidden(const wchar_t* path);
void WINAPI SetFileReadOnly(const wchar_t* path);
void WINAPI SaveTextBox(HWND textBox, const wchar_t* path);
void WINAPI LoadTextBox(HWND textBox, const wchar_t* path);
void WINAPI SaveListBox(const wchar_t* path, HWND listBox);
void WINAPI LoadListBox(const wchar_t* path, HWND listBox);
void WINAPI SaveComboBox(const wchar_t* path, HWND comboBox);
void WINAPI LoadComboBox(const wchar_t* path, HWND comboBox);
void WINAPI SaveListPair(const wchar_t* path, HWND firstList, HWND secondList);
void WINAPI LoadListPair(const wchar_t* path, HWND firstList, HWND secondList);
int32_t WINAPI ListBoxText(HWND listBox, wchar_t* out, int32_t capacity);
int32_t WINAPI ReadIniValue(const wchar_t* section, const wchar_t* key, const wchar_t* path, wchar_t* out, int32_t capacity);
void WINAPI WriteIniValue(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* path);
void WINAPI PlaySoundFile(const wchar_t* path);
void WINAPI PlayMediaFile(const wchar_t* path);
void WINAPI StopMediaFile(const wchar_t* path);

/* CloseWindow (posts WM_CLOSE to the window and returns at once) is exported under its
 * own name, "CloseWindow", but <windows.h> already declares user32's CloseWindow (which
 * minimizes a window), so it is not declared here beside that one. Take it with
 *     QuenwickCloseWindow closeWindow =
 *         (QuenwickCloseWindow)GetProcAddress(library, "CloseWindow");
 * or, to call it by name, rename user32's while <windows.h> is read:
 *     #define CloseWindow User32CloseWindow
 *     #include <windows.h>
 *     #undef CloseWindow
 *     #define QUENWICK_CLOSEWINDOW
 *     #include "quenwick.h"                                                            */
typedef void(WINAPI* QuenwickCloseWindow)(HWND window);
#ifdef QUENWICK_CLOSEWINDOW
void WINAPI CloseWindow(HWND window);
#endif

#ifdef __cplusplus
}
#endif

#endif /* QUENWICK_H */
