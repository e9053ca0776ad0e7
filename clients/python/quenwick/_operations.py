"""Every operation of the library as a typed method: made by
scripts/operation-reference.py from src/abi/operations.inc and the library's headers,
as docs/operations.md is; do not edit (a test holds it to the table)."""
from typing import Any, List, Optional

from ._window import Window

__version__ = "0.9.0"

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

    def _run(self, method: str, params: List[Any], left: Optional[str] = None) -> Any:
        raise NotImplementedError

    def QuenwickAbiVersion(self) -> int:
        """the ABI's version, 1; raised by a change that breaks a caller"""
        return self._run("QuenwickAbiVersion", [])

    def WindowCaption(self, window: Window) -> str:
        """The caption the system keeps for a window, read without sending the window a message (so a hung client cannot hold us) and without passing through the code page."""
        return self._run("WindowCaption", [window])

    def ControlText(self, window: Window) -> str:
        """The control's own text (WM_GETTEXT)"""
        return self._run("ControlText", [window])

    def FirstListItemText(self, listBox: Window) -> str:
        """A list box's item 0; \"\" when empty"""
        return self._run("FirstListItemText", [listBox])

    def SetControlText(self, window: Window, text: str) -> None:
        """Sets its text (WM_SETTEXT)"""
        self._run("SetControlText", [window, text])

    def ClickControl(self, window: Window) -> None:
        """Left button down, then up (sent)"""
        self._run("ClickControl", [window])

    def PressSpace(self, window: Window) -> None:
        """Space key down, then up (sent)"""
        self._run("PressSpace", [window])

    def CloseWindow(self, window: Window) -> None:
        """Posts WM_CLOSE; returns at once"""
        self._run("CloseWindow", [window])

    def HideWindow(self, window: Window) -> None:
        """Hides it (SW_HIDE)"""
        self._run("HideWindow", [window])

    def UnhideWindow(self, window: Window) -> None:
        """Shows it again (SW_SHOW)"""
        self._run("UnhideWindow", [window])

    def StayOnTop(self, form: Window) -> None:
        """Topmost, neither moved nor resized"""
        self._run("StayOnTop", [form])

    def NotOnTop(self, form: Window) -> None:
        """No longer topmost, neither moved nor resized"""
        self._run("NotOnTop", [form])

    def DragForm(self, form: Window) -> None:
        """Lets the form follow the mouse until release"""
        self._run("DragForm", [form])

    def PressAltSS(self) -> None:
        """Types Alt, then S, then S into the focus"""
        self._run("PressAltSS", [])

    def Pause(self, seconds: int) -> None:
        """Waits whole seconds by the clock, yielding; ends early when the program is quitting."""
        self._run("Pause", [seconds])

    def OpenKeyword(self, text: str) -> None:
        """Types into the keyword box and submits it"""
        self._run("OpenKeyword", [text])

    def RunMenuItem(self, menuPosition: int, itemPosition: int) -> None:
        """Sends the frame the command of the item at those positions of its menu bar (each from 0); a position that holds no command sends whatever identifier the system gives."""
        self._run("RunMenuItem", [menuPosition, itemPosition])

    def RunMenuItemByText(self, text: str) -> None:
        """Runs the first item, menu by menu and item by item, whose text (with its \"&\" marks and shortcut text) holds the text, in any case; nothing when none does."""
        self._run("RunMenuItemByText", [text])

    def ToolbarPopupDown5(self) -> None:
        """Down five times, Return"""
        self._run("ToolbarPopupDown5", [])

    def ToolbarPopupDown4(self) -> None:
        """Down four times, Return"""
        self._run("ToolbarPopupDown4", [])

    def ToolbarPopupUpRight(self) -> None:
        """Up, right, Return"""
        self._run("ToolbarPopupUpRight", [])

    def ToolbarPopupDown2(self) -> None:
        """Down twice, Return"""
        self._run("ToolbarPopupDown2", [])

    def SlideFormDown(self, form: Window) -> None:
        """Slides it down 300 twips a step until Top is past 7,200"""
        self._run("SlideFormDown", [form])

    def SlideFormUp(self, form: Window) -> None:
        """Up, 300 twips a step, until Top is above minus its Height"""
        self._run("SlideFormUp", [form])

    def SlideFormLeft(self, form: Window) -> None:
        """Left, 300 twips a step, until Left is left of minus its Width"""
        self._run("SlideFormLeft", [form])

    def SlideFormRight(self, form: Window) -> None:
        """Right, 300 twips a step, until Left is past the screen's width"""
        self._run("SlideFormRight", [form])

    def ImplodeForm(self, form: Window) -> None:
        """Shrinks the form 10 twips a step to the middle of the screen, height then width, and unloads it (the window is destroyed)."""
        self._run("ImplodeForm", [form])

    def FindInstantMessage(self) -> Window:
        """First incoming IM window, or nullptr"""
        return Window(self._run("FindInstantMessage", []))

    def InstantMessageSender(self) -> str:
        """Caption after its first colon and one more character"""
        return self._run("InstantMessageSender", [])

    def InstantMessageText(self) -> str:
        """The whole conversation"""
        return self._run("InstantMessageText", [])

    def InstantMessageLastLine(self) -> str:
        """After the last tab and one character, less the last"""
        return self._run("InstantMessageLastLine", [])

    def SendInstantMessage(self, screenName: str, message: str) -> None:
        """Opens the Send Instant Message window for the screen name, fills and sends it, and dismisses the client's box if one is raised. A step the client does not take ends it there and its window is closed (nothing is pressed on a window it did not fill); true when the client took the message."""
        self._run("SendInstantMessage", [screenName, message])

    def ReplyInstantMessage(self, reply: str) -> None:
        """Types and sends in the open IM; the send is pressed only once the client took the text."""
        self._run("ReplyInstantMessage", [reply])

    def InstantMessageSenderOf(self, window: Window) -> str:
        """The same operations on a window the caller has found (named \"...Of\"): every read is of that window, whatever the client opens meanwhile (the ones above find the window first, then call these). *answered, when given, is false when the client did not answer the read."""
        return self._run("InstantMessageSenderOf", [window])

    def InstantMessagesOn(self) -> None:
        """Sends \"=)\" to \"$IM_ON\""""
        self._run("InstantMessagesOn", [])

    def InstantMessagesOff(self) -> None:
        """Sends \"=)\" to \"$IM_OFF\""""
        self._run("InstantMessagesOff", [])

    def InstantMessagesOnNamed(self, screenName: str) -> None:
        """Sends \"=)\" to \"$IM_ON, \" and the name"""
        self._run("InstantMessagesOnNamed", [screenName])

    def InstantMessagesOffNamed(self, screenName: str) -> None:
        """Sends \"=)\" to \"$IM_OFF, \" and the name"""
        self._run("InstantMessagesOffNamed", [screenName])

    def IsOnline(self, screenName: str) -> bool:
        """Asks the client through the Send Instant Message window's tenth icon; true when its answer holds \"is online and able to receive\"; false, with the windows it opened closed, when the client gave no answer to read."""
        return self._run("IsOnline", [screenName])

    def SetMailPreferences(self) -> None:
        """Opens Preferences from the toolbar's sixth icon's popup and its Mail Preferences, sets the first and sixth boxes unticked and the second ticked (the others as they were), confirms, and closes Preferences. Returns within the popup bound when no popup shows; a step the client does not take ends it there, never confirming a half-set dialog."""
        self._run("SetMailPreferences", [])

    def CanSetParentalControls(self) -> bool:
        """Opens Parental Controls by its link and presses its first icon until a modal window answers (at most 30 presses); true when the answer, without line breaks, is \"Set Parental Controls\"; false, and its windows closed, when no answer could be read."""
        return self._run("CanSetParentalControls", [])

    def FindMailbox(self) -> Window:
        """The mailbox window; nullptr when none"""
        return Window(self._run("FindMailbox", []))

    def MailCount(self) -> int:
        """Mails in the mailbox's page 1 list"""
        return self._run("MailCount", [])

    def MailCountPage2(self) -> int:
        """Mails in page 2's list"""
        return self._run("MailCountPage2", [])

    def MailCountPage3(self) -> int:
        """Mails in page 3's list"""
        return self._run("MailCountPage3", [])

    def SavedMailCount(self) -> int:
        """Mails in the Incoming/Saved Mail list"""
        return self._run("SavedMailCount", [])

    def OpenMail(self, position: int) -> None:
        """Selects the mail and posts Enter to page 1's list"""
        self._run("OpenMail", [position])

    def OpenMailPage2(self, position: int) -> None:
        """The same in page 2's list"""
        self._run("OpenMailPage2", [position])

    def OpenMailPage3(self, position: int) -> None:
        """The same in page 3's list"""
        self._run("OpenMailPage3", [position])

    def OpenSavedMail(self, position: int) -> None:
        """The same in the Incoming/Saved Mail list"""
        self._run("OpenSavedMail", [position])

    def DeleteMail(self, position: int) -> None:
        """Selects it in page 1 and clicks the 7th icon"""
        self._run("DeleteMail", [position])

    def DeleteSavedMail(self, position: int) -> None:
        """Selects it and clicks that window's 4th icon"""
        self._run("DeleteSavedMail", [position])

    def MailSender(self, position: int) -> str:
        """Page 1 mail's sender; \"\" when there is none"""
        return self._run("MailSender", [position])

    def SavedMailSender(self, position: int) -> str:
        """The same, Incoming/Saved Mail"""
        return self._run("SavedMailSender", [position])

    def MailSubject(self, position: int) -> str:
        """Page 1 mail's subject; \"\" when there is none"""
        return self._run("MailSubject", [position])

    def SavedMailSubject(self, position: int) -> str:
        """The same, Incoming/Saved Mail"""
        return self._run("SavedMailSubject", [position])

    def ListMail(self, listBox: Window) -> None:
        """Appends \"1)   subject\" ... for page 1's mails"""
        self._run("ListMail", [listBox])

    def ListMailPage2(self, listBox: Window) -> None:
        """The same for page 2"""
        self._run("ListMailPage2", [listBox])

    def ListMailPage3(self, listBox: Window) -> None:
        """The same for page 3"""
        self._run("ListMailPage3", [listBox])

    def ListSavedMail(self, listBox: Window) -> None:
        """The same for the Incoming/Saved Mail list"""
        self._run("ListSavedMail", [listBox])

    def DeleteMailFrom(self, screenName: str) -> None:
        """Page 1's mails from the name (any case)"""
        self._run("DeleteMailFrom", [screenName])

    def DeleteMailNotFrom(self, screenName: str) -> None:
        """Page 1's others, up to an empty sender"""
        self._run("DeleteMailNotFrom", [screenName])

    def DeleteDuplicateMail(self, progressForm: Window, progress: bool) -> None:
        """Page 1's repeated mails (same sender and subject, case counts), keeping the first. With `progress`, the form's caption shows the pair being compared; the caption it had is always put back."""
        self._run("DeleteDuplicateMail", [progressForm, progress])

    def DeleteDuplicateSavedMail(self, progressForm: Window, progress: bool) -> None:
        """The same, Incoming/Saved Mail"""
        self._run("DeleteDuplicateSavedMail", [progressForm, progress])

    def FindChatRoom(self) -> Window:
        """First \"AOL Child\" holding a room's four controls"""
        return Window(self._run("FindChatRoom", []))

    def SendChatLine(self, text: str) -> None:
        """One line into the room's send box, then Enter"""
        self._run("SendChatLine", [text])

    def SendChatText(self, text: str) -> None:
        """Every line of the text longer than three characters, cut to 92, one second apart, with a further pause at every fourth line of the text. A line the client does not take ends it there: no later line is sent (so the room never reads the text with a hole). Both give true when the client took every line."""
        self._run("SendChatText", [text])

    def ChatMemberCount(self) -> int:
        """Items in the room's member list; 0 with no room"""
        return self._run("ChatMemberCount", [])

    def EnterRoom21(self, roomName: str) -> None:
        """Types \"aol://2719:21-2-\" and the name"""
        self._run("EnterRoom21", [roomName])

    def EnterRoom2(self, roomName: str) -> None:
        """Types \"aol://2719:2-2-\" and the name"""
        self._run("EnterRoom2", [roomName])

    def EnterRoom61(self, roomName: str) -> None:
        """Types \"aol://2719:61-2-\" and the name"""
        self._run("EnterRoom61", [roomName])

    def WaitForRoom(self, roomName: str) -> None:
        """Waits until the room is captioned with the name (spaces dropped, case ignored) or the client's box shows, and dismisses the box."""
        self._run("WaitForRoom", [roomName])

    def AddRoomMembersToList(self, listBox: Window, includeOwnName: bool) -> None:
        """The room's member names added after the list box's items, the own name left out unless includeOwnName."""
        self._run("AddRoomMembersToList", [listBox, includeOwnName])

    def AddRoomMembersToCombo(self, comboBox: Window, includeOwnName: bool) -> None:
        """The same into a combo box's list, whose text then shows its first item."""
        self._run("AddRoomMembersToCombo", [comboBox, includeOwnName])

    def IgnoreMemberByName(self, screenName: str) -> None:
        """Ignores the first member whose name equals the given one, case ignored; never the own name, and never an entry whose name could not be read."""
        self._run("IgnoreMemberByName", [screenName])

    def IgnoreMemberByIndex(self, position: int) -> None:
        """Opens the member window for the entry at the position (from 0) and ticks its ignore box."""
        self._run("IgnoreMemberByIndex", [position])

    def FindMemberWindow(self) -> Window:
        """First open member window, or nullptr"""
        return Window(self._run("FindMemberWindow", []))

    def ChatLineSender(self, line: str) -> str:
        """Before the first colon; \"\" without one"""
        return self._run("ChatLineSender", [line])

    def ChatLineText(self, line: str) -> str:
        """After the first tab; \"\" without one"""
        return self._run("ChatLineText", [line])

    def OwnScreenName(self) -> str:
        """The name signed on, from the caption of the client's Welcome window; \"\" with none."""
        return self._run("OwnScreenName", [])

    def MemberProfile(self, screenName: str) -> str:
        """The member's profile as the client's Member Profile window shows it, fetched through Get a Member's Profile; \"< No Profile >\" when the client answers with its box, and \"\" when the toolbar's popup did not show or the client did not take the name or the press (the window it opened is closed then too)."""
        return self._run("MemberProfile", [screenName])

    def SendMail(self, recipients: str, subject: str, message: str) -> None:
        """Opens Write Mail from the toolbar, waits until it is ready, fills in recipients, subject and message and presses its send icon; does not wait for the client to send. Only the window its click opens is written into; a field the client does not take ends it there (no later field, no press), and it gives false."""
        self._run("SendMail", [recipients, subject, message])

    def ForwardMail(self, recipients: str, message: str, markSubject: bool) -> None:
        """Forwards the open mail to the recipients with the message, the subject marked \"Nuxley - \" when asked; presses send about once a second (at most 30 times) until the forward window goes (then closes the open mail) or the mail error window shows (then closes nothing). A step the client does not take ends it there, giving false."""
        self._run("ForwardMail", [recipients, message, markSubject])

    def FindComposeWindow(self) -> Window:
        """First \"AOL Child\" with an \"_AOL_Static\" \"Send Now\"; or nullptr"""
        return Window(self._run("FindComposeWindow", []))

    def FindOpenMail(self) -> Window:
        """First one with one \"RICHCNTL\" and no combo or font box; or nullptr"""
        return Window(self._run("FindOpenMail", []))

    def CloseMailWindows(self) -> None:
        """Closes compose windows and open mails until none is left"""
        self._run("CloseMailWindows", [])

    def MailErrorNameCount(self) -> int:
        """The error text's lines less 2; 0 with no window"""
        return self._run("MailErrorNameCount", [])

    def MailErrorName(self, n: int) -> str:
        """The n-th rejected name; \"\" when there is none"""
        return self._run("MailErrorName", [n])

    def ScreenNameExists(self, screenName: str) -> bool:
        """Writes a check mail to \"*\" and the screen name, reads the error window, throws the mail away; true when the error window does not list the name (spaces and case ignored). False too when the check could not be made (the client did not take the mail or answer the read): the windows it opened are closed on that path as well."""
        return self._run("ScreenNameExists", [screenName])

    def ReplaceText(self, text: str, find: str, replacement: str) -> str:
        """Every occurrence of find, in any case, replaced from the left; never searches what it inserts; an empty find changes nothing.

        Gives the text it leaves in `text`."""
        return self._run("ReplaceText", [text, find, replacement], left="text")

    def LineCount(self, text: str) -> int:
        """0 for \"\", else CRs + 1"""
        return self._run("LineCount", [text])

    def LineAt(self, text: str, n: int) -> str:
        """The n-th line without CRs or LFs (\"\" outside 1..LineCount); a text without a CR comes back whole for n = 1, LFs and all."""
        return self._run("LineAt", [text, n])

    def CharacterAt(self, text: str, n: int) -> str:
        """The n-th UTF-16 unit or \"\""""
        return self._run("CharacterAt", [text, n])

    def DoubleCharacters(self, text: str) -> str:
        """Every character twice, pairs whole"""
        return self._run("DoubleCharacters", [text])

    def ReverseText(self, text: str) -> str:
        """The characters last first, pairs whole"""
        return self._run("ReverseText", [text])

    def RemoveSpaces(self, text: str) -> str:
        """Without any space (character 32)

        Gives the text it leaves in `text`."""
        return self._run("RemoveSpaces", [text], left="text")

    def SwapTexts(self, text: str, first: str, second: str) -> str:
        """Each first exchanged for second and each second for first, exactly (case matters), in one pass from the left, so nothing is exchanged back.

        Gives the text it leaves in `text`."""
        return self._run("SwapTexts", [text, first, second], left="text")

    def UnderscoresToCurls(self, text: str) -> str:
        """Runs of three underscores become: the curl _')\\.

        Gives the text it leaves in `text`."""
        return self._run("UnderscoresToCurls", [text], left="text")

    def UnderscoresToCedillas(self, text: str) -> str:
        """Runs of three underscores become: cedillas, inverted marks

        Gives the text it leaves in `text`."""
        return self._run("UnderscoresToCedillas", [text], left="text")

    def UnderscoresToLowQuotes(self, text: str) -> str:
        """Runs of three underscores become: cedillas, low quotes

        Gives the text it leaves in `text`."""
        return self._run("UnderscoresToLowQuotes", [text], left="text")

    def UnderscoresToDashedQuotes(self, text: str) -> str:
        """Runs of three underscores become: a dash and low quotes

        Gives the text it leaves in `text`."""
        return self._run("UnderscoresToDashedQuotes", [text], left="text")

    def UnderscoresToCircumflexes(self, text: str) -> str:
        """Runs of three underscores become: circumflex i's and commas

        Gives the text it leaves in `text`."""
        return self._run("UnderscoresToCircumflexes", [text], left="text")

    def OverlinesToQuotes(self, text: str) -> str:
        """Runs of three overlines (macrons) become: graves, apostrophe, left quote

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToQuotes", [text], left="text")

    def OverlinesToDegrees(self, text: str) -> str:
        """Runs of three overlines (macrons) become: an ordinal and degree signs

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToDegrees", [text], left="text")

    def OverlinesToStars(self, text: str) -> str:
        """Runs of three overlines (macrons) become: a grave and two stars

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToStars", [text], left="text")

    def OverlinesToDegreeTicks(self, text: str) -> str:
        """Runs of three overlines (macrons) become: degrees and apostrophes

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToDegreeTicks", [text], left="text")

    def OverlinesToCurlyQuotes(self, text: str) -> str:
        """Runs of three overlines (macrons) become: right double, left single quotes

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToCurlyQuotes", [text], left="text")

    def OverlinesToOrdinals(self, text: str) -> str:
        """Runs of three overlines (macrons) become: ordinal a's, left single quotes

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToOrdinals", [text], left="text")

    def OverlinesToVee(self, text: str) -> str:
        """Longer runs of overlines become: four: a v between a grave and an acute

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToVee", [text], left="text")

    def OverlinesToBirds(self, text: str) -> str:
        """Longer runs of overlines become: five: a bird \\,/ and a 'v'

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToBirds", [text], left="text")

    def OverlinesToShrug(self, text: str) -> str:
        """Longer runs of overlines become: six: a shrug \\( )/\"

        Gives the text it leaves in `text`."""
        return self._run("OverlinesToShrug", [text], left="text")

    def SlashesToBrackets(self, text: str) -> str:
        """Slashes and brackets: \\ -> ], then / -> [

        Gives the text it leaves in `text`."""
        return self._run("SlashesToBrackets", [text], left="text")

    def SlashesToParentheses(self, text: str) -> str:
        """Slashes and brackets: \\ -> ), then / -> (

        Gives the text it leaves in `text`."""
        return self._run("SlashesToParentheses", [text], left="text")

    def SlashesToBraces(self, text: str) -> str:
        """Slashes and brackets: \\ -> }, then / -> {

        Gives the text it leaves in `text`."""
        return self._run("SlashesToBraces", [text], left="text")

    def BracketsToSlashes(self, text: str) -> str:
        """Slashes and brackets: closing ones -> \\, opening -> /

        Gives the text it leaves in `text`."""
        return self._run("BracketsToSlashes", [text], left="text")

    def BarsToBrokenBars(self, text: str) -> str:
        """Bars: every | a broken bar

        Gives the text it leaves in `text`."""
        return self._run("BarsToBrokenBars", [text], left="text")

    def BarsToSemicolonBars(self, text: str) -> str:
        """Bars: a space beside a bar -> ;

        Gives the text it leaves in `text`."""
        return self._run("BarsToSemicolonBars", [text], left="text")

    def BarsToArrows(self, text: str) -> str:
        """Bars: three spaces beside a bar -> -= / =-

        Gives the text it leaves in `text`."""
        return self._run("BarsToArrows", [text], left="text")

    def BarsToWaves(self, text: str) -> str:
        """Bars: six spaces beside a bar -> --^v^

        Gives the text it leaves in `text`."""
        return self._run("BarsToWaves", [text], left="text")

    def BarOverlinesToTildes(self, text: str) -> str:
        """Bars: bar's two overlines -> ' tilde overline

        Gives the text it leaves in `text`."""
        return self._run("BarOverlinesToTildes", [text], left="text")

    def StrokesToTicks(self, text: str) -> str:
        """Strokes: bars broken, slashes by spaces ticked

        Gives the text it leaves in `text`."""
        return self._run("StrokesToTicks", [text], left="text")

    def SlashesToTicks(self, text: str) -> str:
        """Strokes: slashes by spaces ticked: ,acute and `,

        Gives the text it leaves in `text`."""
        return self._run("SlashesToTicks", [text], left="text")

    def TicksToStrokes(self, text: str) -> str:
        """Strokes: ticks, broken bars, colons undone

        Gives the text it leaves in `text`."""
        return self._run("TicksToStrokes", [text], left="text")

    def StrokesToDots(self, text: str) -> str:
        """Strokes: every stroke as dots and colons

        Gives the text it leaves in `text`."""
        return self._run("StrokesToDots", [text], left="text")

    def FillBeforeStrokes(self, text: str) -> str:
        """Strokes: up to 3 spaces before a stroke -> .:;

        Gives the text it leaves in `text`."""
        return self._run("FillBeforeStrokes", [text], left="text")

    def IndentLines(self, text: str) -> str:
        """A space before every line; yields

        Gives the text it leaves in `text`."""
        return self._run("IndentLines", [text], left="text")

    def DoubleCharactersByLine(self, text: str) -> str:
        """Every line's characters twice"""
        return self._run("DoubleCharactersByLine", [text])

    def DropFirstCharacters(self, text: str) -> str:
        """Every line less its first character (a pair whole)

        Gives the text it leaves in `text`."""
        return self._run("DropFirstCharacters", [text], left="text")

    def MirrorText(self, text: str) -> str:
        """Lines reversed, facing pairs exchanged"""
        return self._run("MirrorText", [text])

    def FlipText(self, text: str) -> str:
        """Lines last first, upper and lower strokes swapped

        Gives the text it leaves in `text`."""
        return self._run("FlipText", [text], left="text")

    def FileExists(self, path: str) -> bool:
        """The existence test: a directory search finds a plain file matching the path, \"*\" and \"?\" included; hidden files, system files and directories don't count; \"\" fails."""
        return self._run("FileExists", [path])

    def FileAttributes(self, path: str) -> int:
        """The file's attribute word (read-only 1, archive 32) when it passes the existence test, otherwise 0. A pattern names no one file and reads 0."""
        return self._run("FileAttributes", [path])

    def SetFileNormal(self, path: str) -> None:
        """No attributes"""
        self._run("SetFileNormal", [path])

    def SetFileHidden(self, path: str) -> None:
        """Hidden, and nothing else"""
        self._run("SetFileHidden", [path])

    def SetFileReadOnly(self, path: str) -> None:
        """Read-only, and nothing else"""
        self._run("SetFileReadOnly", [path])

    def SaveTextBox(self, textBox: Window, path: str) -> None:
        """Its text, then one CR LF"""
        self._run("SaveTextBox", [textBox, path])

    def LoadTextBox(self, textBox: Window, path: str) -> None:
        """The whole file as its text"""
        self._run("LoadTextBox", [textBox, path])

    def SaveListBox(self, path: str, listBox: Window) -> None:
        """One line per item"""
        self._run("SaveListBox", [path, listBox])

    def LoadListBox(self, path: str, listBox: Window) -> None:
        """One item per field"""
        self._run("LoadListBox", [path, listBox])

    def SaveComboBox(self, path: str, comboBox: Window) -> None:
        """Its list, one line per item"""
        self._run("SaveComboBox", [path, comboBox])

    def LoadComboBox(self, path: str, comboBox: Window) -> None:
        """One list item per field"""
        self._run("LoadComboBox", [path, comboBox])

    def SaveListPair(self, path: str, firstList: Window, secondList: Window) -> None:
        """One line per item of the first list: its item, \"*\", the second list's item at the same index (\"\" when it has none)."""
        self._run("SaveListPair", [path, firstList, secondList])

    def LoadListPair(self, path: str, firstList: Window, secondList: Window) -> None:
        """Each field split at its first \"*\": before it to the first list, the rest to the second."""
        self._run("LoadListPair", [path, firstList, secondList])

    def ListBoxText(self, listBox: Window) -> str:
        """The items as \"(a), (b)\"; \"\" when item 0 is empty or there is none."""
        return self._run("ListBoxText", [listBox])

    def ReadIniValue(self, section: str, key: str, path: str) -> str:
        """The value of a key (looked up in lower case) of a section: at most 749 characters, \"\" when the file, section or key is missing."""
        return self._run("ReadIniValue", [section, key, path])

    def WriteIniValue(self, section: str, key: str, value: str, path: str) -> None:
        """Writes the value under the key in capitals. A section, key or value holding a line break would add lines of its own to the file: such a write is refused."""
        self._run("WriteIniValue", [section, key, value, path])

    def PlaySoundFile(self, path: str) -> None:
        """A wave sound in the background, no default"""
        self._run("PlaySoundFile", [path])

    def PlayMediaFile(self, path: str) -> None:
        """Media command \"play\" with the path in quotes"""
        self._run("PlayMediaFile", [path])

    def StopMediaFile(self, path: str) -> None:
        """Media command \"stop\" with the path in quotes"""
        self._run("StopMediaFile", [path])
