"""The window handle type of the operations."""


class Window(int):
    """A window handle as the operations give and take it; Window(0) is no window."""

    def __repr__(self) -> str:
        return "Window(0x%X)" % int(self)
