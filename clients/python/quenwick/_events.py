"""A watch of the client: its events as typed records, taken in order (Quenwick.watch)."""
import queue
import time
from dataclasses import dataclass
from typing import TYPE_CHECKING, Any, Dict, Iterator, Optional, Union

from ._window import Window

if TYPE_CHECKING:  # pragma: no cover
    from . import Quenwick

# The kinds a watch may ask for, as the server names them.
EVENT_KINDS = ("im", "chat", "window", "client")


@dataclass(frozen=True)
class InstantMessage:
    """A message an incoming instant-message window received, whole."""
    window: Window
    sender: str
    text: str
    time: str
    kind: str = "im"


@dataclass(frozen=True)
class ChatLine:
    """A line said in the open chat room, split as ChatLineSender and ChatLineText split it."""
    room: Window
    caption: str
    sender: str
    text: str
    time: str
    kind: str = "chat"


@dataclass(frozen=True)
class WindowEvent:
    """A window of the client's opened, closed or recaptioned (change). class_ is the
    window's class (the server's "class")."""
    window: Window
    class_: str
    caption: str
    change: str
    time: str
    kind: str = "window"


@dataclass(frozen=True)
class ClientEvent:
    """The client started, ended, hung, or answering again (state)."""
    state: str
    time: str
    kind: str = "client"


@dataclass(frozen=True)
class LostEvents:
    """The reader fell so far behind that `count` events were not kept, here."""
    count: int
    time: str
    kind: str = "lost"


Event = Union[InstantMessage, ChatLine, WindowEvent, ClientEvent, LostEvents]


def event_of(told: Dict[str, Any]) -> Optional[Event]:
    """The record of a $/event's params; None for a kind this package does not know."""
    kind = told.get("kind")
    when = told.get("time", "")
    if kind == "im":
        return InstantMessage(Window(told.get("window", 0)), told.get("sender", ""), told.get("text", ""), when)
    if kind == "chat":
        return ChatLine(Window(told.get("room", 0)), told.get("caption", ""), told.get("sender", ""),
                        told.get("text", ""), when)
    if kind == "window":
        return WindowEvent(Window(told.get("window", 0)), told.get("class", ""), told.get("caption", ""),
                           told.get("change", ""), when)
    if kind == "client":
        return ClientEvent(told.get("state", ""), when)
    if kind == "lost":
        return LostEvents(int(told.get("count", 0)), when)
    return None


class Watch:
    """A watch of the server's: a context manager (leaving it ends the watch) and an
    iterator of its events in order, each waited for at most `timeout` seconds (None: for
    as long as it takes; iteration ends when none came in time). Calls of the client may
    be made while it runs, from inside the loop too: its events are kept meanwhile."""

    def __init__(self, client: "Quenwick", number: int, events: "queue.Queue[Dict[str, Any]]",
                 timeout: Optional[float]) -> None:
        self.number = number
        self._client = client
        self._events = events
        self._timeout = timeout
        self._ended = False

    def next(self, timeout: Optional[float] = None) -> Optional[Event]:
        """The next event, waited for at most `timeout` seconds (None: until one comes);
        None when none came in time. Ctrl+C is taken at once."""
        until = None if timeout is None else time.monotonic() + timeout
        while True:
            slice_ = 0.2 if until is None else min(0.2, max(0.0, until - time.monotonic()))
            try:
                event = event_of(self._events.get(timeout=slice_))
            except queue.Empty:
                if until is not None and time.monotonic() >= until:
                    return None
                self._client._check_running()
                continue
            if event is not None:
                return event

    def __iter__(self) -> Iterator[Event]:
        return self

    def __next__(self) -> Event:
        event = self.next(self._timeout)
        if event is None:
            raise StopIteration
        return event

    def close(self) -> None:
        """Ends the watch in the server; what it had not told is let go."""
        if self._ended:
            return
        self._ended = True
        self._client._unwatch(self.number)

    def __enter__(self) -> "Watch":
        return self

    def __exit__(self, *exc: Any) -> bool:
        self.close()
        return False
