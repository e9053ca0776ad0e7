"""The window handle type of the operations, and a window as a script's look-up lists it."""
from typing import NamedTuple


class Window(int):
    """A window handle as the operations give and take it; Window(0) is no window."""

    def __repr__(self) -> str:
        return "Window(0x%X)" % int(self)


class ChildWindow(NamedTuple):
    """One window as ClientWindowChildren gives it: its handle, class (the server's
    "class"), caption and whether it is visible."""
    window: Window
    class_: str
    caption: str
    visible: bool
