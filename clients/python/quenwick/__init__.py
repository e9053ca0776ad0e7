"""Quenwick from Python: the library's operations through `quenwick-run --serve`.

Standard library only. Install it with pip (`pip install --no-build-isolation
clients/python`, or the `python` folder of the win32 package), then:

    import quenwick
    with quenwick.Quenwick() as q:
        print(q.ReverseText("stressed"))             # by position
        print(q.ReplaceText(text="Hi all", find="all", replacement="there"))  # by name
        window = q.FindInstantMessage()              # Window(0) when there is none

Each operation of the library is a typed method of the same name (made at build time
from the operation table, as the operation reference is); its docstring is the
operation's description. Texts are str, numbers int, truth values bool, windows
quenwick.Window (an int; Window(0) for none). An operation that leaves a text by
reference gives that text. A JSON-RPC error raises QuenwickError, which holds its code,
message and data. Closing the object (or leaving the `with`) ends the server.
"""
import itertools
import json
import os
import shutil
import subprocess
import threading
from typing import Any, Dict, List, Optional, Sequence, Union

from ._operations import OPERATIONS, Operations, __version__
from ._window import Window

__all__ = ["Quenwick", "QuenwickError", "Window", "OPERATIONS", "PARSE_ERROR", "INVALID_REQUEST",
           "METHOD_NOT_FOUND", "INVALID_PARAMS", "__version__"]

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602

_PROGRAM = "quenwick-run.exe"


class QuenwickError(Exception):
    """A JSON-RPC error from the server, or the server gone."""

    def __init__(self, code: Optional[int], message: str, data: Any = None) -> None:
        super().__init__("%s (%s)%s" % (message, code, ": %s" % json.dumps(data) if data else ""))
        self.code = code
        self.message = message
        self.data = data


def _default_command() -> List[str]:
    """quenwick-run.exe as QUENWICK_RUN names it, else beside the package (the win32
    package has it two folders up, the package's folder and its parents are looked in),
    else on the PATH."""
    named = os.environ.get("QUENWICK_RUN")
    if named:
        return [named]
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in (here, os.path.dirname(here), os.path.dirname(os.path.dirname(here))):
        candidate = os.path.join(folder, _PROGRAM)
        if os.path.isfile(candidate):
            return [candidate]
    found = shutil.which(_PROGRAM)
    if found:
        return [found]
    raise QuenwickError(None, "%s not found: give command=[...] or set QUENWICK_RUN" % _PROGRAM)


class Quenwick(Operations):
    """One server, started on creation and ended by close().

    command: the program and its first arguments, as a list; by default quenwick-run.exe
    (see _default_command). ["wine", path] runs it under Wine, as the tests do.
    """

    def __init__(self, command: Optional[Sequence[str]] = None) -> None:
        self._process = subprocess.Popen(list(command if command is not None else _default_command()) + ["--serve"],
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._ids = itertools.count(1)
        self._lock = threading.Lock()

    def _run(self, method: str, params: List[Any], left: Optional[str] = None) -> Any:
        result = self.call(method, params)
        return result[left] if left is not None else result

    def catalogue(self) -> List[Dict[str, Any]]:
        """The server's own list of its operations (quenwick.list)."""
        result: List[Dict[str, Any]] = self.call("quenwick.list")
        return result

    def send_line(self, line: Union[str, bytes], answered: bool = True) -> Any:
        """Writes one raw line (str or bytes) and, unless told it gets no answer, gives the
        answer (a dict, or a list for a batch). For what the methods cannot send."""
        with self._lock:
            self._write(line)
            return self._read() if answered else None

    def call(self, method: str, params: Union[List[Any], Dict[str, Any], None] = None) -> Any:
        """Calls a method by its name; gives its result or raises QuenwickError."""
        request: Dict[str, Any] = {"jsonrpc": "2.0", "id": next(self._ids), "method": method}
        if params is not None:
            request["params"] = params
        answer = self.send_line(json.dumps(request))
        if "error" in answer:
            error = answer["error"]
            raise QuenwickError(error.get("code"), error.get("message"), error.get("data"))
        return answer["result"]

    def notify(self, method: str, params: Union[List[Any], Dict[str, Any], None] = None) -> None:
        """Calls a method without an id: the server answers nothing."""
        request: Dict[str, Any] = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            request["params"] = params
        self.send_line(json.dumps(request), answered=False)

    def _write(self, line: Union[str, bytes]) -> None:
        if self._process.poll() is not None or self._process.stdin is None:
            raise QuenwickError(None, "the server has ended")
        data = line.encode("utf-8") if isinstance(line, str) else line
        self._process.stdin.write(data + b"\n")
        self._process.stdin.flush()

    def _read(self) -> Any:
        assert self._process.stdout is not None
        line = self._process.stdout.readline()
        if not line:
            raise QuenwickError(None, "the server has ended")
        return json.loads(line)

    def close(self) -> None:
        """Ends the input; the server answers what it has and ends."""
        if self._process.stdin and not self._process.stdin.closed:
            self._process.stdin.close()
        try:
            self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        if self._process.stdout:
            self._process.stdout.close()

    def __enter__(self) -> "Quenwick":
        return self

    def __exit__(self, *exc: Any) -> bool:
        self.close()
        return False
