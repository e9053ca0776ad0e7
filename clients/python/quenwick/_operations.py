"""Every operation of the library as a typed method: made by
scripts/operation-reference.py from src/abi/operations.inc and the library's headers,
as docs/operations.md is; do not edit (a test holds it to the table)."""
from typing import Any, Callable, List, Optional

from ._window import ChildWindow, Window

__version__ = "1.0.0"

# Why an operation was not done: the server's error code of each reason, and the
# exception raised for it, by its name (src/host/reasons.inc).
NO_CLIENT = -32001
CLIENT_HUNG = -32002
CLIENT_GONE = -32003
STEP_NOT_TAKEN = -32004
BOUND_PASSED = -32005
REQUEST_CANCELLED = -32800
TIME_LIMIT_PASSED = -32801
BUSY = -32802
REFUSED = -32006
NOT_DONE_CODES = (NO_CLIENT, CLIENT_HUNG, CLIENT_GONE, STEP_NOT_TAKEN, BOUND_PASSED, REQUEST_CANCELLED, TIME_LIMIT_PASSED, BUSY, REFUSED)
NOT_DONE_EXCEPTIONS = {NO_CLIENT: "QuenwickNotDone", CLIENT_HUNG: "QuenwickNotDone", CLIENT_GONE: "QuenwickNotDone", STEP_NOT_TAKEN: "QuenwickNotDone", BOUND_PASSED: "QuenwickNotDone", REQUEST_CANCELLED: "QuenwickNotDone", TIME_LIMIT_PASSED: "QuenwickTimeout", BUSY: "QuenwickNotDone", REFUSED: "QuenwickRefused"}

# Each operation's parameters, a letter a parameter: t a text, r a text by reference,
# n a whole number, b a truth value, w a window; checked before a request is written.
SIGNATURES = {
    "QuenwickAbiVersion": "",
    "WindowCaption": "w",
    "ControlText": "w",
    "FirstListItemText": "w",
    "SetControlText": "wt",
    "ClickControl": "w",
    "PressSpace": "w",
    "CloseWindow": "w",
    "HideWindow": "w",
    "UnhideWindow": "w",
    "StayOnTop": "w",
    "NotOnTop": "w",
    "DragForm": "w",
    "PressAltSS": "",
    "Pause": "n",
    "OpenKeyword": "t",
    "FindClientWindow": "wttw",
    "ClientWindowChildren": "w",
    "WaitForClientWindow": "ttn",
    "RunMenuItem": "nn",
    "RunMenuItemByText": "t",
    "ToolbarPopupDown5": "",
    "ToolbarPopupDown4": "",
    "ToolbarPopupUpRight": "",
    "ToolbarPopupDown2": "",
    "SlideFormDown": "w",
    "SlideFormUp": "w",
    "SlideFormLeft": "w",
    "SlideFormRight": "w",
    "ImplodeForm": "w",
    "FindInstantMessage": "",
    "InstantMessageSender": "",
    "InstantMessageText": "",
    "InstantMessageLastLine": "",
    "SendInstantMessage": "tt",
    "ReplyInstantMessage": "t",
    "InstantMessageSenderOf": "w",
    "InstantMessagesOn": "",
    "InstantMessagesOff": "",
    "InstantMessagesOnNamed": "t",
    "InstantMessagesOffNamed": "t",
    "IsOnline": "t",
    "SetMailPreferences": "",
    "CanSetParentalControls": "",
    "FindMailbox": "",
    "MailCount": "",
    "MailCountPage2": "",
    "MailCountPage3": "",
    "SavedMailCount": "",
    "OpenMail": "n",
    "OpenMailPage2": "n",
    "OpenMailPage3": "n",
    "OpenSavedMail": "n",
    "DeleteMail": "n",
    "DeleteSavedMail": "n",
    "MailSender": "n",
    "SavedMailSender": "n",
    "MailSubject": "n",
    "SavedMailSubject": "n",
    "ListMail": "w",
    "ListMailPage2": "w",
    "ListMailPage3": "w",
    "ListSavedMail": "w",
    "MailList": "",
    "MailListPage2": "",
    "MailListPage3": "",
    "SavedMailList": "",
    "DeleteMailFrom": "t",
    "DeleteMailNotFrom": "t",
    "DeleteDuplicateMail": "wb",
    "DeleteDuplicateSavedMail": "wb",
    "FindChatRoom": "",
    "SendChatLine": "t",
    "SendChatText": "t",
    "ChatMemberCount": "",
    "EnterRoom21": "t",
    "EnterRoom2": "t",
    "EnterRoom61": "t",
    "WaitForRoom": "t",
    "AddRoomMembersToList": "wb",
    "RoomMembers": "",
    "AddRoomMembersToCombo": "wb",
    "IgnoreMemberByName": "t",
    "IgnoreMemberByIndex": "n",
    "FindMemberWindow": "",
    "ChatLineSender": "t",
    "ChatLineText": "t",
    "OwnScreenName": "",
    "MemberProfile": "t",
    "SendMail": "ttt",
    "ForwardMail": "ttb",
    "FindComposeWindow": "",
    "FindOpenMail": "",
    "CloseMailWindows": "",
    "MailErrorNameCount": "",
    "MailErrorName": "n",
    "ScreenNameExists": "t",
    "ReplaceText": "rtt",
    "LineCount": "t",
    "LineAt": "tn",
    "CharacterAt": "tn",
    "DoubleCharacters": "t",
    "ReverseText": "t",
    "RemoveSpaces": "r",
    "SwapTexts": "rtt",
    "UnderscoresToCurls": "r",
    "UnderscoresToCedillas": "r",
    "UnderscoresToLowQuotes": "r",
    "UnderscoresToDashedQuotes": "r",
    "UnderscoresToCircumflexes": "r",
    "OverlinesToQuotes": "r",
    "OverlinesToDegrees": "r",
    "OverlinesToStars": "r",
    "OverlinesToDegreeTicks": "r",
    "OverlinesToCurlyQuotes": "r",
    "OverlinesToOrdinals": "r",
    "OverlinesToVee": "r",
    "OverlinesToBirds": "r",
    "OverlinesToShrug": "r",
    "SlashesToBrackets": "r",
    "SlashesToParentheses": "r",
    "SlashesToBraces": "r",
    "BracketsToSlashes": "r",
    "BarsToBrokenBars": "r",
    "BarsToSemicolonBars": "r",
    "BarsToArrows": "r",
    "BarsToWaves": "r",
    "BarOverlinesToTildes": "r",
    "StrokesToTicks": "r",
    "SlashesToTicks": "r",
    "TicksToStrokes": "r",
    "StrokesToDots": "r",
    "FillBeforeStrokes": "r",
    "IndentLines": "r",
    "DoubleCharactersByLine": "t",
    "DropFirstCharacters": "r",
    "MirrorText": "t",
    "FlipText": "r",
    "FileExists": "t",
    "FileAttributes": "t",
    "SetFileNormal": "t",
    "SetFileHidden": "t",
    "SetFileReadOnly": "t",
    "SaveTextBox": "wt",
    "LoadTextBox": "wt",
    "SaveListBox": "tw",
    "LoadListBox": "tw",
    "SaveComboBox": "tw",
    "LoadComboBox": "tw",
    "SaveListPair": "tww",
    "LoadListPair": "tww",
    "ListBoxText": "w",
    "ReadIniValue": "ttt",
    "WriteIniValue": "tttt",
    "PlaySoundFile": "t",
    "PlayMediaFile": "t",
    "StopMediaFile": "t",
}

# A call's progress: how many done, of how many (None: not known), and what.
Progress = Callable[[int, Optional[int], str], None]

# The operations, in the table's order.
OPERATIONS = (
    "QuenwickAbiVersion",
    "WindowCaption",
    "ControlText",
    "FirstListItemText",
    "SetControlText",
    "ClickControl",
    "PressSpace",
    "CloseWindow",
    "HideWindow",
    "UnhideWindow",
    "StayOnTop",
    "NotOnTop",
    "DragForm",
    "PressAltSS",
    "Pause",
    "OpenKeyword",
    "FindClientWindow",
    "ClientWindowChildren",
    "WaitForClientWindow",
    "RunMenuItem",
    "RunMenuItemByText",
    "ToolbarPopupDown5",
    "ToolbarPopupDown4",
    "ToolbarPopupUpRight",
    "ToolbarPopupDown2",
    "SlideFormDown",
    "SlideFormUp",
    "SlideFormLeft",
    "SlideFormRight",
    "ImplodeForm",
    "FindInstantMessage",
    "InstantMessageSender",
    "InstantMessageText",
    "InstantMessageLastLine",
    "SendInstantMessage",
    "ReplyInstantMessage",
    "InstantMessageSenderOf",
    "InstantMessagesOn",
    "InstantMessagesOff",
    "InstantMessagesOnNamed",
    "InstantMessagesOffNamed",
    "IsOnline",
    "SetMailPreferences",
    "CanSetParentalControls",
    "FindMailbox",
    "MailCount",
    "MailCountPage2",
    "MailCountPage3",
    "SavedMailCount",
    "OpenMail",
    "OpenMailPage2",
    "OpenMailPage3",
    "OpenSavedMail",
    "DeleteMail",
    "DeleteSavedMail",
    "MailSender",
    "SavedMailSender",
    "MailSubject",
    "SavedMailSubject",
    "ListMail",
    "ListMailPage2",
    "ListMailPage3",
    "ListSavedMail",
    "MailList",
    "MailListPage2",
    "MailListPage3",
    "SavedMailList",
    "DeleteMailFrom",
    "DeleteMailNotFrom",
    "DeleteDuplicateMail",
    "DeleteDuplicateSavedMail",
    "FindChatRoom",
    "SendChatLine",
    "SendChatText",
    "ChatMemberCount",
    "EnterRoom21",
    "EnterRoom2",
    "EnterRoom61",
    "WaitForRoom",
    "AddRoomMembersToList",
    "RoomMembers",
    "AddRoomMembersToCombo",
    "IgnoreMemberByName",
    "IgnoreMemberByIndex",
    "FindMemberWindow",
    "ChatLineSender",
    "ChatLineText",
    "OwnScreenName",
    "MemberProfile",
    "SendMail",
    "ForwardMail",
    "FindComposeWindow",
    "FindOpenMail",
    "CloseMailWindows",
    "MailErrorNameCount",
    "MailErrorName",
    "ScreenNameExists",
    "ReplaceText",
    "LineCount",
    "LineAt",
    "CharacterAt",
    "DoubleCharacters",
    "ReverseText",
    "RemoveSpaces",
    "SwapTexts",
    "UnderscoresToCurls",
    "UnderscoresToCedillas",
    "UnderscoresToLowQuotes",
    "UnderscoresToDashedQuotes",
    "UnderscoresToCircumflexes",
    "OverlinesToQuotes",
    "OverlinesToDegrees",
    "OverlinesToStars",
    "OverlinesToDegreeTicks",
    "OverlinesToCurlyQuotes",
    "OverlinesToOrdinals",
    "OverlinesToVee",
    "OverlinesToBirds",
    "OverlinesToShrug",
    "SlashesToBrackets",
    "SlashesToParentheses",
    "SlashesToBraces",
    "BracketsToSlashes",
    "BarsToBrokenBars",
    "BarsToSemicolonBars",
    "BarsToArrows",
    "BarsToWaves",
    "BarOverlinesToTildes",
    "StrokesToTicks",
    "SlashesToTicks",
    "TicksToStrokes",
    "StrokesToDots",
    "FillBeforeStrokes",
    "IndentLines",
    "DoubleCharactersByLine",
    "DropFirstCharacters",
    "MirrorText",
    "FlipText",
    "FileExists",
    "FileAttributes",
    "SetFileNormal",
    "SetFileHidden",
    "SetFileReadOnly",
    "SaveTextBox",
    "LoadTextBox",
    "SaveListBox",
    "LoadListBox",
    "SaveComboBox",
    "LoadComboBox",
    "SaveListPair",
    "LoadListPair",
    "ListBoxText",
    "ReadIniValue",
    "WriteIniValue",
    "PlaySoundFile",
    "PlayMediaFile",
    "StopMediaFile",
)


class Operations:
    """The operations, each a method of its name; quenwick.Quenwick runs them."""

    def _run(self, method: str, params: List[Any], left: Optional[str] = None,
             timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Any:
        raise NotImplementedError

    def QuenwickAbiVersion(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """the ABI's version, 1; raised by a change that breaks a caller

        Returns an int."""
        return self._run("QuenwickAbiVersion", [], timeout=timeout, progress=progress)

    def WindowCaption(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The caption the system keeps for a window, read without sending the window a message (so a hung client cannot hold us) and without passing through the code page; not done for a window that is not there.

        Returns a str.

        Raises QuenwickNotDone when it was not done: the client (or the window acted on) went away."""
        return self._run("WindowCaption", [window], timeout=timeout, progress=progress)

    def ControlText(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The control's own text (WM_GETTEXT); not done when the control did not answer (a hung or vanished window), which an empty text alone cannot tell from an empty control.

        Returns a str.

        Raises QuenwickNotDone when it was not done: the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("ControlText", [window], timeout=timeout, progress=progress)

    def FirstListItemText(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """A list box's item 0; \"\" when empty

        Returns a str.

        Raises QuenwickNotDone when it was not done: the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("FirstListItemText", [listBox], timeout=timeout, progress=progress)

    def SetControlText(self, window: Window, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sets its text (WM_SETTEXT)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("SetControlText", [window, text], timeout=timeout, progress=progress)

    def ClickControl(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Left button down, then up (sent)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ClickControl", [window], timeout=timeout, progress=progress)

    def PressSpace(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Space key down, then up (sent)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("PressSpace", [window], timeout=timeout, progress=progress)

    def CloseWindow(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Posts WM_CLOSE; returns at once

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client (or the window acted on) went away; cancelled."""
        self._run("CloseWindow", [window], timeout=timeout, progress=progress)

    def HideWindow(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Hides it (SW_HIDE)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client (or the window acted on) went away."""
        self._run("HideWindow", [window], timeout=timeout, progress=progress)

    def UnhideWindow(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Shows it again (SW_SHOW)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: the client (or the window acted on) went away."""
        self._run("UnhideWindow", [window], timeout=timeout, progress=progress)

    def StayOnTop(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Topmost, neither moved nor resized

        Returns None: it gives nothing but its outcome."""
        self._run("StayOnTop", [form], timeout=timeout, progress=progress)

    def NotOnTop(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """No longer topmost, neither moved nor resized

        Returns None: it gives nothing but its outcome."""
        self._run("NotOnTop", [form], timeout=timeout, progress=progress)

    def DragForm(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Lets the form follow the mouse until release

        Returns None: it gives nothing but its outcome."""
        self._run("DragForm", [form], timeout=timeout, progress=progress)

    def PressAltSS(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types Alt, then S, then S into the focus

        Returns None: it gives nothing but its outcome."""
        self._run("PressAltSS", [], timeout=timeout, progress=progress)

    def Pause(self, seconds: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Waits whole seconds by the clock, yielding; ends early, not done, when the caller cancels, its time limit passes or the program is ending.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("Pause", [seconds], timeout=timeout, progress=progress)

    def OpenKeyword(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types the text into the client's keyword box and submits it (the text set, a space, Return, each sent): not done without the client, or at the first of them not taken (a link half typed opens nothing, and waiting for its window would be waiting for nothing).

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("OpenKeyword", [text], timeout=timeout, progress=progress)

    def FindClientWindow(self, parent: Window, className: str, caption: str, after: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The first window of the class with the caption after `after` (0: the first) among the direct children of `parent`, or with `parent` 0 among the client's top-level windows (its frame and its boxes); 0 when there is none.

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return Window(self._run("FindClientWindow", [parent, className, caption, after], timeout=timeout, progress=progress))

    def ClientWindowChildren(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[ChildWindow]:
        """Every direct child of the window, in child order: its handle, class, caption and whether it is visible.

        Returns a list of ChildWindow (window, class_, caption, visible).

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return [ChildWindow(Window(c["window"]), c["class"], c["caption"], c["visible"])
                for c in self._run("ClientWindowChildren", [window], timeout=timeout, progress=progress)]

    def WaitForClientWindow(self, className: str, caption: str, seconds: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """Waits, yielding, until a window of the class with the caption is one of the client's top-level windows or MDI children, and gives it; not done (a bound) when none came within `seconds` (or the caller's time limit, whichever ends first).

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return Window(self._run("WaitForClientWindow", [className, caption, seconds], timeout=timeout, progress=progress))

    def RunMenuItem(self, menuPosition: int, itemPosition: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sends the frame the command of the item at those positions of its menu bar (each from 0); a position that holds no command sends whatever identifier the system gives. Not done without the client, or when the frame did not take the command.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("RunMenuItem", [menuPosition, itemPosition], timeout=timeout, progress=progress)

    def RunMenuItemByText(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Runs the first item, menu by menu and item by item, whose text (with its \"&\" marks and shortcut text) holds the text, in any case; nothing when none does (done: no item had it). Not done when the frame's menu bar could not be read, as is so under Wine for another program's.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("RunMenuItemByText", [text], timeout=timeout, progress=progress)

    def ToolbarPopupDown5(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Down five times, Return

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ToolbarPopupDown5", [], timeout=timeout, progress=progress)

    def ToolbarPopupDown4(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Down four times, Return

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ToolbarPopupDown4", [], timeout=timeout, progress=progress)

    def ToolbarPopupUpRight(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Up, right, Return

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ToolbarPopupUpRight", [], timeout=timeout, progress=progress)

    def ToolbarPopupDown2(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Down twice, Return

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ToolbarPopupDown2", [], timeout=timeout, progress=progress)

    def SlideFormDown(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Slides it down 300 twips a step until Top is past 7,200

        Returns None: it gives nothing but its outcome."""
        self._run("SlideFormDown", [form], timeout=timeout, progress=progress)

    def SlideFormUp(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Up, 300 twips a step, until Top is above minus its Height

        Returns None: it gives nothing but its outcome."""
        self._run("SlideFormUp", [form], timeout=timeout, progress=progress)

    def SlideFormLeft(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Left, 300 twips a step, until Left is left of minus its Width

        Returns None: it gives nothing but its outcome."""
        self._run("SlideFormLeft", [form], timeout=timeout, progress=progress)

    def SlideFormRight(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Right, 300 twips a step, until Left is past the screen's width

        Returns None: it gives nothing but its outcome."""
        self._run("SlideFormRight", [form], timeout=timeout, progress=progress)

    def ImplodeForm(self, form: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Shrinks the form 10 twips a step to the middle of the screen, height then width, and unloads it (the window is destroyed).

        Returns None: it gives nothing but its outcome."""
        self._run("ImplodeForm", [form], timeout=timeout, progress=progress)

    def FindInstantMessage(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The first incoming IM window, or none (not done only without the client)

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindInstantMessage", [], timeout=timeout, progress=progress))

    def InstantMessageSender(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Of the first incoming IM window (not done without the client, without an incoming IM window, or when its conversation did not answer): its sender: the caption after the first colon and one more character

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client (or the window acted on) went away; a step not taken, or what it needs not there."""
        return self._run("InstantMessageSender", [], timeout=timeout, progress=progress)

    def InstantMessageText(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Of the first incoming IM window (not done without the client, without an incoming IM window, or when its conversation did not answer): its whole conversation

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("InstantMessageText", [], timeout=timeout, progress=progress)

    def InstantMessageLastLine(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Of the first incoming IM window (not done without the client, without an incoming IM window, or when its conversation did not answer): its last message: after the last tab and one character, less the last

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("InstantMessageLastLine", [], timeout=timeout, progress=progress)

    def SendInstantMessage(self, screenName: str, message: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Opens the Send Instant Message window for the screen name, fills and sends it, and dismisses the client's box if one is raised: then it is refused, in the box's words (\"Zed is not currently signed on.\"). Only a window that opened for this call is filled; a step the client does not take ends it there and its window is closed (nothing is pressed on a window it did not fill).

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("SendInstantMessage", [screenName, message], timeout=timeout, progress=progress)

    def ReplyInstantMessage(self, reply: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types and sends in the open IM; the send is pressed only once the client took the text.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ReplyInstantMessage", [reply], timeout=timeout, progress=progress)

    def InstantMessageSenderOf(self, window: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The sender of the incoming IM window given: its caption after the first colon and one more character; not done when the window is not there.

        Returns a str.

        Raises QuenwickNotDone when it was not done: the client (or the window acted on) went away."""
        return self._run("InstantMessageSenderOf", [window], timeout=timeout, progress=progress)

    def InstantMessagesOn(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sends \"=)\" to \"$IM_ON\"

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("InstantMessagesOn", [], timeout=timeout, progress=progress)

    def InstantMessagesOff(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sends \"=)\" to \"$IM_OFF\"

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("InstantMessagesOff", [], timeout=timeout, progress=progress)

    def InstantMessagesOnNamed(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sends \"=)\" to \"$IM_ON, \" and the name

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("InstantMessagesOnNamed", [screenName], timeout=timeout, progress=progress)

    def InstantMessagesOffNamed(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Sends \"=)\" to \"$IM_OFF, \" and the name

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("InstantMessagesOffNamed", [screenName], timeout=timeout, progress=progress)

    def IsOnline(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> bool:
        """Asks the client through the tenth icon of a Send Instant Message window opened for the name; true when its answer holds \"is online and able to receive\". Not done, with the windows it opened closed, when the client gave no answer to read, or (a bound) its answer did not reach 16 characters within 10 s of its box (never a silent false).

        Returns True or False.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("IsOnline", [screenName], timeout=timeout, progress=progress)

    def SetMailPreferences(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Opens Preferences from the toolbar's sixth icon's popup and its Mail Preferences, sets the first and sixth boxes unticked and the second ticked (the others as they were), confirms, and closes Preferences. Returns within the popup bound when no popup shows; a step the client does not take ends it there, never confirming a half-set dialog. With a Preferences window open already (the user's: the client keeps one), it does nothing and is not done.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("SetMailPreferences", [], timeout=timeout, progress=progress)

    def CanSetParentalControls(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> bool:
        """Opens Parental Controls by its link and presses its first icon until a modal window answers (at most 30 presses); true when the answer, without line breaks, is \"Set Parental Controls\". Not done, and its windows closed, when no answer could be read.

        Returns True or False.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("CanSetParentalControls", [], timeout=timeout, progress=progress)

    def FindMailbox(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The mailbox window, or none (not done only without the client)

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindMailbox", [], timeout=timeout, progress=progress))

    def MailCount(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """Mails in the mailbox's page 1 list

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailCount", [], timeout=timeout, progress=progress)

    def MailCountPage2(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """Mails in page 2's list

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailCountPage2", [], timeout=timeout, progress=progress)

    def MailCountPage3(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """Mails in page 3's list

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailCountPage3", [], timeout=timeout, progress=progress)

    def SavedMailCount(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """Mails in the Incoming/Saved Mail list

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("SavedMailCount", [], timeout=timeout, progress=progress)

    def OpenMail(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Selects the mail and posts Enter to page 1's list

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("OpenMail", [position], timeout=timeout, progress=progress)

    def OpenMailPage2(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same in page 2's list

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("OpenMailPage2", [position], timeout=timeout, progress=progress)

    def OpenMailPage3(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same in page 3's list

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("OpenMailPage3", [position], timeout=timeout, progress=progress)

    def OpenSavedMail(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same in the Incoming/Saved Mail list

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("OpenSavedMail", [position], timeout=timeout, progress=progress)

    def DeleteMail(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Selects it in page 1 and clicks the 7th icon

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("DeleteMail", [position], timeout=timeout, progress=progress)

    def DeleteSavedMail(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Selects it and clicks that window's 4th icon

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("DeleteSavedMail", [position], timeout=timeout, progress=progress)

    def MailSender(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Page 1 mail's sender

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailSender", [position], timeout=timeout, progress=progress)

    def SavedMailSender(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The same, Incoming/Saved Mail

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("SavedMailSender", [position], timeout=timeout, progress=progress)

    def MailSubject(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Page 1 mail's subject

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailSubject", [position], timeout=timeout, progress=progress)

    def SavedMailSubject(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The same, Incoming/Saved Mail

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("SavedMailSubject", [position], timeout=timeout, progress=progress)

    def ListMail(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Appends \"1)   subject\" ... for page 1's mails

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ListMail", [listBox], timeout=timeout, progress=progress)

    def ListMailPage2(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same for page 2

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ListMailPage2", [listBox], timeout=timeout, progress=progress)

    def ListMailPage3(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same for page 3

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ListMailPage3", [listBox], timeout=timeout, progress=progress)

    def ListSavedMail(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same for the Incoming/Saved Mail list

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("ListSavedMail", [listBox], timeout=timeout, progress=progress)

    def MailList(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[str]:
        """Page 1's \"1)   subject\" entries, in order

        Returns a list of str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailList", [], timeout=timeout, progress=progress)

    def MailListPage2(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[str]:
        """The same for page 2

        Returns a list of str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailListPage2", [], timeout=timeout, progress=progress)

    def MailListPage3(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[str]:
        """The same for page 3

        Returns a list of str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailListPage3", [], timeout=timeout, progress=progress)

    def SavedMailList(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[str]:
        """The same for the Incoming/Saved Mail list

        Returns a list of str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("SavedMailList", [], timeout=timeout, progress=progress)

    def DeleteMailFrom(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Page 1's mails from the name (any case)

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("DeleteMailFrom", [screenName], timeout=timeout, progress=progress)

    def DeleteMailNotFrom(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Page 1's others, up to an empty sender

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("DeleteMailNotFrom", [screenName], timeout=timeout, progress=progress)

    def DeleteDuplicateMail(self, progressForm: Window, progress: bool, *, timeout: Optional[float] = None, on_progress: Optional[Progress] = None) -> None:
        """Page 1's repeated mails (same sender and subject, case counts), keeping the first. With `progress`, the form's caption shows the pair being compared; the caption it had is always put back.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed).

        Its progress callable is given as `on_progress`."""
        self._run("DeleteDuplicateMail", [progressForm, progress], timeout=timeout, progress=on_progress)

    def DeleteDuplicateSavedMail(self, progressForm: Window, progress: bool, *, timeout: Optional[float] = None, on_progress: Optional[Progress] = None) -> None:
        """The same, Incoming/Saved Mail

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed).

        Its progress callable is given as `on_progress`."""
        self._run("DeleteDuplicateSavedMail", [progressForm, progress], timeout=timeout, progress=on_progress)

    def FindChatRoom(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The first \"AOL Child\" holding a room's four controls, or none (not done only without the client).

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindChatRoom", [], timeout=timeout, progress=progress))

    def SendChatLine(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """One line into the room's send box, then Enter; not done without a room.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("SendChatLine", [text], timeout=timeout, progress=progress)

    def SendChatText(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Every line of the text longer than three characters, cut to 92, one second apart, with a further pause at every fourth line of the text. A line the client does not take ends it there: no later line is sent (so the room never reads the text with a hole). Not done without a room (an empty text is done at once, nothing to send).

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("SendChatText", [text], timeout=timeout, progress=progress)

    def ChatMemberCount(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """The items in the room's member list; 0, not done, with no room.

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("ChatMemberCount", [], timeout=timeout, progress=progress)

    def EnterRoom21(self, roomName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types \"aol://2719:21-2-\" and the name

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("EnterRoom21", [roomName], timeout=timeout, progress=progress)

    def EnterRoom2(self, roomName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types \"aol://2719:2-2-\" and the name

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("EnterRoom2", [roomName], timeout=timeout, progress=progress)

    def EnterRoom61(self, roomName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Types \"aol://2719:61-2-\" and the name

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("EnterRoom61", [roomName], timeout=timeout, progress=progress)

    def WaitForRoom(self, roomName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Waits until the room is captioned with the name (spaces dropped, case ignored) or the client's box shows, and dismisses the box: a box without the room is the client refusing, in the box's words. No time-out of its own: a room that never opens is waited for until the caller's time limit or cancel.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("WaitForRoom", [roomName], timeout=timeout, progress=progress)

    def AddRoomMembersToList(self, listBox: Window, includeOwnName: bool, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The room's member names added after the list box's items, the own name left out unless includeOwnName. Not done without a room, its member list or the client's memory, or once the list did not answer (the names read before stay added).

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("AddRoomMembersToList", [listBox, includeOwnName], timeout=timeout, progress=progress)

    def RoomMembers(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> List[str]:
        """Every name of the room's member list, the own name too, in list order, as a list: whole, or not done with none.

        Returns a list of str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("RoomMembers", [], timeout=timeout, progress=progress)

    def AddRoomMembersToCombo(self, comboBox: Window, includeOwnName: bool, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The same into a combo box's list, whose text then shows its first item.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("AddRoomMembersToCombo", [comboBox, includeOwnName], timeout=timeout, progress=progress)

    def IgnoreMemberByName(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Ignores the first member whose name equals the given one, case ignored; never the own name, and never an entry whose name could not be read. Not done when the room has no such member.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("IgnoreMemberByName", [screenName], timeout=timeout, progress=progress)

    def IgnoreMemberByIndex(self, position: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Opens the member window for the entry at the position (from 0) and ticks its ignore box: only the window that opened for its double-click, never one open before. Not done for a position the list does not hold.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("IgnoreMemberByIndex", [position], timeout=timeout, progress=progress)

    def FindMemberWindow(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """First open member window, or none

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindMemberWindow", [], timeout=timeout, progress=progress))

    def ChatLineSender(self, line: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Before the first colon; \"\" without one

        Returns a str."""
        return self._run("ChatLineSender", [line], timeout=timeout, progress=progress)

    def ChatLineText(self, line: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """After the first tab; \"\" without one

        Returns a str."""
        return self._run("ChatLineText", [line], timeout=timeout, progress=progress)

    def OwnScreenName(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The name signed on, from the caption of the client's Welcome window; \"\", not done, with none open.

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; a step not taken, or what it needs not there."""
        return self._run("OwnScreenName", [], timeout=timeout, progress=progress)

    def MemberProfile(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The member's profile as the client's Member Profile window shows it, fetched through Get a Member's Profile; \"< No Profile >\" when the client answers with its box. Only the windows and the box that came for this call are written into, read and closed. Not done (\"\") when the toolbar's popup did not show or the client did not take the name or the press (the window it opened is closed then too).

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MemberProfile", [screenName], timeout=timeout, progress=progress)

    def SendMail(self, recipients: str, subject: str, message: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Opens Write Mail from the toolbar, waits until it is ready, fills in recipients, subject and message and presses its send icon, then waits (60 s at most) for the client to send it (its window gone) or to refuse it with a mail error window (then it is refused, in that window's words, and both windows are closed, the mail thrown away). Only the window its click opens is written into; a field the client does not take ends it there (no later field, no press), and the mail is thrown away.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("SendMail", [recipients, subject, message], timeout=timeout, progress=progress)

    def ForwardMail(self, recipients: str, message: str, markSubject: bool, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Forwards the open mail to the recipients with the message, the subject marked \"Nuxley - \" when asked; presses send about once a second (at most 30 times) until the forward window goes (then closes the open mail) or a mail error window shows (then it is refused, in that window's words: the error window and the forward are closed, the open mail stays). A step the client does not take ends it there, the forward thrown away.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed; the client refused (QuenwickTimeout when the time limit passed; QuenwickRefused when the client refused)."""
        self._run("ForwardMail", [recipients, message, markSubject], timeout=timeout, progress=progress)

    def FindComposeWindow(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The first \"AOL Child\" with an \"_AOL_Static\" \"Send Now\"; or none.

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindComposeWindow", [], timeout=timeout, progress=progress))

    def FindOpenMail(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Window:
        """The first one with one \"RICHCNTL\" and no combo or font box; or none.

        Returns a Window (Window(0) for none).

        Raises QuenwickNotDone when it was not done: no client."""
        return Window(self._run("FindOpenMail", [], timeout=timeout, progress=progress))

    def CloseMailWindows(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Closes compose windows and open mails until none is left; not done when the caller stops first, or the client goes or hangs.

        Returns None: it gives nothing but its outcome.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        self._run("CloseMailWindows", [], timeout=timeout, progress=progress)

    def MailErrorNameCount(self, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """Of the mail error window (not done with none, or when its text did not answer): the number of names: its text's lines less 2

        Returns an int.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailErrorNameCount", [], timeout=timeout, progress=progress)

    def MailErrorName(self, n: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Of the mail error window (not done with none, or when its text did not answer): the n-th rejected name (not done for n outside the list)

        Returns a str.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("MailErrorName", [n], timeout=timeout, progress=progress)

    def ScreenNameExists(self, screenName: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> bool:
        """Writes a check mail to \"*\" and the screen name, reads the error window that came for it, throws the mail away; true when the error window does not list the name (spaces and case ignored). Not done when the check could not be made (the client did not take the mail or answer the read): the windows it opened are closed on that path as well.

        Returns True or False.

        Raises QuenwickNotDone when it was not done: no client; the client hung; the client (or the window acted on) went away; a step not taken, or what it needs not there; a bound of its own passed; cancelled; the time limit passed (QuenwickTimeout when the time limit passed)."""
        return self._run("ScreenNameExists", [screenName], timeout=timeout, progress=progress)

    def ReplaceText(self, text: str, find: str, replacement: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Every occurrence of find, in any case, replaced from the left; never searches what it inserts; an empty find changes nothing.

        Returns the text it leaves in `text` (a str)."""
        return self._run("ReplaceText", [text, find, replacement], left="text", timeout=timeout, progress=progress)

    def LineCount(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """0 for \"\", else CRs + 1

        Returns an int."""
        return self._run("LineCount", [text], timeout=timeout, progress=progress)

    def LineAt(self, text: str, n: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The n-th line without CRs or LFs (\"\" outside 1..LineCount); a text without a CR comes back whole for n = 1, LFs and all.

        Returns a str."""
        return self._run("LineAt", [text, n], timeout=timeout, progress=progress)

    def CharacterAt(self, text: str, n: int, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The n-th UTF-16 unit or \"\"

        Returns a str."""
        return self._run("CharacterAt", [text, n], timeout=timeout, progress=progress)

    def DoubleCharacters(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Every character twice, pairs whole

        Returns a str."""
        return self._run("DoubleCharacters", [text], timeout=timeout, progress=progress)

    def ReverseText(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The characters last first, pairs whole

        Returns a str."""
        return self._run("ReverseText", [text], timeout=timeout, progress=progress)

    def RemoveSpaces(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Without any space (character 32)

        Returns the text it leaves in `text` (a str)."""
        return self._run("RemoveSpaces", [text], left="text", timeout=timeout, progress=progress)

    def SwapTexts(self, text: str, first: str, second: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Each first exchanged for second and each second for first, exactly (case matters), in one pass from the left, so nothing is exchanged back.

        Returns the text it leaves in `text` (a str)."""
        return self._run("SwapTexts", [text, first, second], left="text", timeout=timeout, progress=progress)

    def UnderscoresToCurls(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three underscores become: the curl _')\\.

        Returns the text it leaves in `text` (a str)."""
        return self._run("UnderscoresToCurls", [text], left="text", timeout=timeout, progress=progress)

    def UnderscoresToCedillas(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three underscores become: cedillas, inverted marks

        Returns the text it leaves in `text` (a str)."""
        return self._run("UnderscoresToCedillas", [text], left="text", timeout=timeout, progress=progress)

    def UnderscoresToLowQuotes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three underscores become: cedillas, low quotes

        Returns the text it leaves in `text` (a str)."""
        return self._run("UnderscoresToLowQuotes", [text], left="text", timeout=timeout, progress=progress)

    def UnderscoresToDashedQuotes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three underscores become: a dash and low quotes

        Returns the text it leaves in `text` (a str)."""
        return self._run("UnderscoresToDashedQuotes", [text], left="text", timeout=timeout, progress=progress)

    def UnderscoresToCircumflexes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three underscores become: circumflex i's and commas

        Returns the text it leaves in `text` (a str)."""
        return self._run("UnderscoresToCircumflexes", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToQuotes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: graves, apostrophe, left quote

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToQuotes", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToDegrees(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: an ordinal and degree signs

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToDegrees", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToStars(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: a grave and two stars

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToStars", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToDegreeTicks(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: degrees and apostrophes

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToDegreeTicks", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToCurlyQuotes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: right double, left single quotes

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToCurlyQuotes", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToOrdinals(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Runs of three overlines (macrons) become: ordinal a's, left single quotes

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToOrdinals", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToVee(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Longer runs of overlines become: four: a v between a grave and an acute

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToVee", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToBirds(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Longer runs of overlines become: five: a bird \\,/ and a 'v'

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToBirds", [text], left="text", timeout=timeout, progress=progress)

    def OverlinesToShrug(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Longer runs of overlines become: six: a shrug \\( )/\"

        Returns the text it leaves in `text` (a str)."""
        return self._run("OverlinesToShrug", [text], left="text", timeout=timeout, progress=progress)

    def SlashesToBrackets(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Slashes and brackets: \\ -> ], then / -> [

        Returns the text it leaves in `text` (a str)."""
        return self._run("SlashesToBrackets", [text], left="text", timeout=timeout, progress=progress)

    def SlashesToParentheses(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Slashes and brackets: \\ -> ), then / -> (

        Returns the text it leaves in `text` (a str)."""
        return self._run("SlashesToParentheses", [text], left="text", timeout=timeout, progress=progress)

    def SlashesToBraces(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Slashes and brackets: \\ -> }, then / -> {

        Returns the text it leaves in `text` (a str)."""
        return self._run("SlashesToBraces", [text], left="text", timeout=timeout, progress=progress)

    def BracketsToSlashes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Slashes and brackets: closing ones -> \\, opening -> /

        Returns the text it leaves in `text` (a str)."""
        return self._run("BracketsToSlashes", [text], left="text", timeout=timeout, progress=progress)

    def BarsToBrokenBars(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Bars: every | a broken bar

        Returns the text it leaves in `text` (a str)."""
        return self._run("BarsToBrokenBars", [text], left="text", timeout=timeout, progress=progress)

    def BarsToSemicolonBars(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Bars: a space beside a bar -> ;

        Returns the text it leaves in `text` (a str)."""
        return self._run("BarsToSemicolonBars", [text], left="text", timeout=timeout, progress=progress)

    def BarsToArrows(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Bars: three spaces beside a bar -> -= / =-

        Returns the text it leaves in `text` (a str)."""
        return self._run("BarsToArrows", [text], left="text", timeout=timeout, progress=progress)

    def BarsToWaves(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Bars: six spaces beside a bar -> --^v^

        Returns the text it leaves in `text` (a str)."""
        return self._run("BarsToWaves", [text], left="text", timeout=timeout, progress=progress)

    def BarOverlinesToTildes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Bars: bar's two overlines -> ' tilde overline

        Returns the text it leaves in `text` (a str)."""
        return self._run("BarOverlinesToTildes", [text], left="text", timeout=timeout, progress=progress)

    def StrokesToTicks(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Strokes: bars broken, slashes by spaces ticked

        Returns the text it leaves in `text` (a str)."""
        return self._run("StrokesToTicks", [text], left="text", timeout=timeout, progress=progress)

    def SlashesToTicks(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Strokes: slashes by spaces ticked: ,acute and `,

        Returns the text it leaves in `text` (a str)."""
        return self._run("SlashesToTicks", [text], left="text", timeout=timeout, progress=progress)

    def TicksToStrokes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Strokes: ticks, broken bars, colons undone

        Returns the text it leaves in `text` (a str)."""
        return self._run("TicksToStrokes", [text], left="text", timeout=timeout, progress=progress)

    def StrokesToDots(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Strokes: every stroke as dots and colons

        Returns the text it leaves in `text` (a str)."""
        return self._run("StrokesToDots", [text], left="text", timeout=timeout, progress=progress)

    def FillBeforeStrokes(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Strokes: up to 3 spaces before a stroke -> .:;

        Returns the text it leaves in `text` (a str)."""
        return self._run("FillBeforeStrokes", [text], left="text", timeout=timeout, progress=progress)

    def IndentLines(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """A space before every line; yields

        Returns the text it leaves in `text` (a str)."""
        return self._run("IndentLines", [text], left="text", timeout=timeout, progress=progress)

    def DoubleCharactersByLine(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Every line's characters twice

        Returns a str."""
        return self._run("DoubleCharactersByLine", [text], timeout=timeout, progress=progress)

    def DropFirstCharacters(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Every line less its first character (a pair whole)

        Returns the text it leaves in `text` (a str)."""
        return self._run("DropFirstCharacters", [text], left="text", timeout=timeout, progress=progress)

    def MirrorText(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Lines reversed, facing pairs exchanged

        Returns a str."""
        return self._run("MirrorText", [text], timeout=timeout, progress=progress)

    def FlipText(self, text: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """Lines last first, upper and lower strokes swapped

        Returns the text it leaves in `text` (a str)."""
        return self._run("FlipText", [text], left="text", timeout=timeout, progress=progress)

    def FileExists(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> bool:
        """The existence test: true when a directory search finds a plain file matching the path, \"*\" and \"?\" included; hidden files, system files and directories don't count; false for \"\".

        Returns True or False."""
        return self._run("FileExists", [path], timeout=timeout, progress=progress)

    def FileAttributes(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> int:
        """The file's attribute word (read-only 1, archive 32) when it passes the existence test, otherwise 0. A pattern names no one file and reads 0.

        Returns an int."""
        return self._run("FileAttributes", [path], timeout=timeout, progress=progress)

    def SetFileNormal(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """No attributes

        Returns None: it gives nothing but its outcome."""
        self._run("SetFileNormal", [path], timeout=timeout, progress=progress)

    def SetFileHidden(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Hidden, and nothing else

        Returns None: it gives nothing but its outcome."""
        self._run("SetFileHidden", [path], timeout=timeout, progress=progress)

    def SetFileReadOnly(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Read-only, and nothing else

        Returns None: it gives nothing but its outcome."""
        self._run("SetFileReadOnly", [path], timeout=timeout, progress=progress)

    def SaveTextBox(self, textBox: Window, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Its text, then one CR LF

        Returns None: it gives nothing but its outcome."""
        self._run("SaveTextBox", [textBox, path], timeout=timeout, progress=progress)

    def LoadTextBox(self, textBox: Window, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """The whole file as its text

        Returns None: it gives nothing but its outcome."""
        self._run("LoadTextBox", [textBox, path], timeout=timeout, progress=progress)

    def SaveListBox(self, path: str, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """One line per item

        Returns None: it gives nothing but its outcome."""
        self._run("SaveListBox", [path, listBox], timeout=timeout, progress=progress)

    def LoadListBox(self, path: str, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """One item per field

        Returns None: it gives nothing but its outcome."""
        self._run("LoadListBox", [path, listBox], timeout=timeout, progress=progress)

    def SaveComboBox(self, path: str, comboBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Its list, one line per item

        Returns None: it gives nothing but its outcome."""
        self._run("SaveComboBox", [path, comboBox], timeout=timeout, progress=progress)

    def LoadComboBox(self, path: str, comboBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """One list item per field

        Returns None: it gives nothing but its outcome."""
        self._run("LoadComboBox", [path, comboBox], timeout=timeout, progress=progress)

    def SaveListPair(self, path: str, firstList: Window, secondList: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """One line per item of the first list: its item, \"*\", the second list's item at the same index (\"\" when it has none).

        Returns None: it gives nothing but its outcome."""
        self._run("SaveListPair", [path, firstList, secondList], timeout=timeout, progress=progress)

    def LoadListPair(self, path: str, firstList: Window, secondList: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Each field split at its first \"*\": before it to the first list, the rest to the second.

        Returns None: it gives nothing but its outcome."""
        self._run("LoadListPair", [path, firstList, secondList], timeout=timeout, progress=progress)

    def ListBoxText(self, listBox: Window, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The items as \"(a), (b)\"; \"\" when item 0 is empty or there is none.

        Returns a str."""
        return self._run("ListBoxText", [listBox], timeout=timeout, progress=progress)

    def ReadIniValue(self, section: str, key: str, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> str:
        """The value of a key (looked up in lower case) of a section: at most 749 characters, \"\" when the file, section or key is missing.

        Returns a str."""
        return self._run("ReadIniValue", [section, key, path], timeout=timeout, progress=progress)

    def WriteIniValue(self, section: str, key: str, value: str, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Writes the value under the key in capitals. A section, key or value holding a line break would add lines of its own to the file: such a write is refused.

        Returns None: it gives nothing but its outcome."""
        self._run("WriteIniValue", [section, key, value, path], timeout=timeout, progress=progress)

    def PlaySoundFile(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """A wave sound in the background, no default

        Returns None: it gives nothing but its outcome."""
        self._run("PlaySoundFile", [path], timeout=timeout, progress=progress)

    def PlayMediaFile(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Media command \"play\" with the path in quotes

        Returns None: it gives nothing but its outcome."""
        self._run("PlayMediaFile", [path], timeout=timeout, progress=progress)

    def StopMediaFile(self, path: str, *, timeout: Optional[float] = None, progress: Optional[Progress] = None) -> None:
        """Media command \"stop\" with the path in quotes

        Returns None: it gives nothing but its outcome."""
        self._run("StopMediaFile", [path], timeout=timeout, progress=progress)
