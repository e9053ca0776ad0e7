"""Quenwick from Python: the library's operations through `quenwick-run --serve`.

Standard library only. Install it with pip (`pip install --no-build-isolation
clients/python`, or the `python` folder of the win32 package), then:

    import quenwick
    with quenwick.Quenwick() as q:
        print(q.ReverseText("stressed"))             # by position
        print(q.ReplaceText(text="Hi all", find="all", replacement="there"))  # by name
        window = q.FindInstantMessage()              # Window(0) when there is none
        try:
            q.SendInstantMessage("Bob", "Back soon.", timeout=30)
        except quenwick.QuenwickNotDone as why:      # no client, hung, cancelled, ...
            print("not sent:", why.reason)

Each operation of the library is a typed method of the same name (made at build time
from the operation table, as the operation reference is); its docstring is the
operation's description. Texts are str, numbers int, truth values bool, windows
quenwick.Window (an int; Window(0) for none). An operation that leaves a text by
reference gives that text. Every method takes, by keyword only, `timeout` (seconds:
once they pass the call is cancelled in the server, and QuenwickTimeout raised) and
`progress` (a callable of done, total or None, and what, told how a long operation
comes on). An operation not done raises QuenwickNotDone, which holds why; any other
JSON-RPC error raises QuenwickError, which holds its code, message and data. A
KeyboardInterrupt during a call cancels it in the server first. Closing the object (or
leaving the `with`) ends the server.
"""
import itertools
import json
import os
import queue
import shlex
import shutil
import subprocess
import threading
import time
from typing import Any, Deque, Dict, List, Optional, Sequence, Union

from collections import deque

from ._operations import OPERATIONS, Operations, Progress, __version__
from ._window import Window

__all__ = ["Quenwick", "QuenwickError", "QuenwickNotDone", "QuenwickTimeout", "Window", "OPERATIONS",
           "Progress", "PARSE_ERROR", "INVALID_REQUEST", "METHOD_NOT_FOUND", "INVALID_PARAMS", "NO_CLIENT",
           "CLIENT_HUNG", "CLIENT_GONE", "STEP_NOT_TAKEN", "BOUND_PASSED", "REQUEST_CANCELLED",
           "TIME_LIMIT_PASSED", "BUSY", "__version__"]

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602
# An operation not done, and why.
NO_CLIENT = -32001
CLIENT_HUNG = -32002
CLIENT_GONE = -32003
STEP_NOT_TAKEN = -32004
BOUND_PASSED = -32005
REQUEST_CANCELLED = -32800
TIME_LIMIT_PASSED = -32801
BUSY = -32802
_NOT_DONE = {NO_CLIENT, CLIENT_HUNG, CLIENT_GONE, STEP_NOT_TAKEN, BOUND_PASSED, REQUEST_CANCELLED,
             TIME_LIMIT_PASSED, BUSY}

_PROGRAM = "quenwick-run.exe"
# How long a call cancelled (its timeout passed, or Ctrl+C) is given to be answered.
_CANCEL_GRACE = 30.0
# The longest a wait for the server goes before it looks again (for a Ctrl+C, a time).
_WAIT_SLICE = 0.2
# The lines of the server's standard error kept to say why it ended.
_STDERR_KEPT = 20


class QuenwickError(Exception):
    """A JSON-RPC error from the server, or the server gone."""

    def __init__(self, code: Optional[int], message: str, data: Any = None) -> None:
        super().__init__("%s (%s)%s" % (message, code, ": %s" % json.dumps(data) if data else ""))
        self.code = code
        self.message = message
        self.data = data


class QuenwickNotDone(QuenwickError):
    """An operation that was not done: `reason` says why in words, `step` where it
    stopped (None when there is no step), `result` what the operation gave (its empty
    result), `operation` which it was."""

    def __init__(self, code: Optional[int], message: str, data: Any = None) -> None:
        super().__init__(code, message, data)
        data = data if isinstance(data, dict) else {}
        self.operation: Optional[str] = data.get("operation")
        self.reason: str = data.get("reason", message)
        self.step: Optional[str] = data.get("step")
        self.result: Any = data.get("result")

    def __str__(self) -> str:
        return "%s was not done: %s" % (self.operation or "the operation", self.reason)


class QuenwickTimeout(QuenwickNotDone):
    """The call's time limit passed: the method's `timeout`, or the server's own
    (--timeout). The operation was cancelled; no later step of it acted."""


def _default_command() -> List[str]:
    """quenwick-run.exe as QUENWICK_RUN names it (a path, or a command line such as
    "wine /path/quenwick-run.exe", split as the shell would on POSIX), else beside the
    package (the win32 package has it two folders up, the package's folder and its
    parents are looked in), else on the PATH."""
    named = os.environ.get("QUENWICK_RUN")
    if named:
        # A file of that name is the program itself, spaces in its path and all.
        if os.path.isfile(named):
            return [named]
        words = shlex.split(named, posix=(os.name != "nt"))
        if os.name == "nt":
            words = [w[1:-1] if len(w) > 1 and w[0] == w[-1] == '"' else w for w in words]
        if not words:
            raise QuenwickError(None, "QUENWICK_RUN is set but names no program")
        return words
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in (here, os.path.dirname(here), os.path.dirname(os.path.dirname(here))):
        candidate = os.path.join(folder, _PROGRAM)
        if os.path.isfile(candidate):
            return [candidate]
    found = shutil.which(_PROGRAM)
    if found:
        return [found]
    raise QuenwickError(None, "%s not found: give command=[...] or set QUENWICK_RUN" % _PROGRAM)


def _error_of(error: Dict[str, Any], timed_out: bool = False) -> QuenwickError:
    code = error.get("code")
    message = error.get("message", "")
    data = error.get("data")
    if code == TIME_LIMIT_PASSED or (timed_out and code == REQUEST_CANCELLED):
        return QuenwickTimeout(code, message, data)
    if code in _NOT_DONE:
        return QuenwickNotDone(code, message, data)
    return QuenwickError(code, message, data)


class Quenwick(Operations):
    """One server, started on creation and ended by close().

    command: the program and its first arguments, as a list; by default quenwick-run.exe
    (see _default_command). ["wine", path] runs it under Wine, as the tests do.
    """

    def __init__(self, command: Optional[Sequence[str]] = None) -> None:
        argv = list(command if command is not None else _default_command()) + ["--serve"]
        # The server is not in the terminal's group: a Ctrl+C reaches this program alone,
        # which cancels the call under way in the server instead of ending it.
        options: Dict[str, Any] = {}
        if os.name == "nt":
            options["creationflags"] = getattr(subprocess, "CREATE_NEW_PROCESS_GROUP", 0)
        else:
            options["start_new_session"] = True
        self._process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.PIPE, **options)
        self._ids = itertools.count(1)
        self._lock = threading.Lock()
        self._incoming: "queue.Queue[Optional[Any]]" = queue.Queue()
        self._stderr: Deque[str] = deque(maxlen=_STDERR_KEPT)
        self._ended = False
        self._progress_on = False
        self._reader = threading.Thread(target=self._read_answers, daemon=True)
        self._reader.start()
        self._errors = threading.Thread(target=self._read_errors, daemon=True)
        self._errors.start()

    # ---- What the server writes ----------------------------------------------------------

    def _read_answers(self) -> None:
        assert self._process.stdout is not None
        for line in self._process.stdout:
            try:
                self._incoming.put(json.loads(line))
            except ValueError:
                continue
        self._incoming.put(None)  # the server has ended

    def _read_errors(self) -> None:
        assert self._process.stderr is not None
        for line in self._process.stderr:
            self._stderr.append(line.decode("utf-8", "replace").rstrip("\r\n"))

    def _ended_error(self) -> QuenwickError:
        self._ended = True
        try:
            status = self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            status = None
        self._errors.join(timeout=2)
        said = list(self._stderr)
        message = "the server has ended" + (" (exit status %s)" % status if status is not None else "")
        if said:
            message += "; it said: " + " / ".join(said[-5:])
        return QuenwickError(None, message, {"status": status, "stderr": said})

    def _next(self, until: Optional[float]) -> Any:
        """The next thing the server wrote; queue.Empty when `until` passes first. The
        wait is made in short slices, so a Ctrl+C (KeyboardInterrupt) is taken at once
        wherever the system would hold it back."""
        if self._ended:
            raise self._ended_error()
        while True:
            slice_ = _WAIT_SLICE if until is None else min(_WAIT_SLICE, max(0.0, until - time.monotonic()))
            try:
                item = self._incoming.get(timeout=slice_)
                break
            except queue.Empty:
                if until is not None and time.monotonic() >= until:
                    raise
        if item is None:
            raise self._ended_error()
        return item

    # ---- Calls ----------------------------------------------------------------------------

    def _run(self, method: str, params: List[Any], left: Optional[str] = None,
             timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Any:
        result = self.call(method, params, timeout=timeout, progress=progress)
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
            if not answered:
                return None
            while True:
                item = self._next(None)
                if not (isinstance(item, dict) and item.get("method") == "$/progress"):
                    return item

    def call(self, method: str, params: Union[List[Any], Dict[str, Any], None] = None, *,
             timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Any:
        """Calls a method by its name; gives its result, or raises QuenwickNotDone for an
        operation not done (QuenwickTimeout when `timeout` seconds passed first: the call
        is cancelled in the server) and QuenwickError for any other error."""
        with self._lock:
            if progress is not None and not self._progress_on:
                self._call_locked("quenwick.progress", {"enable": True}, None, None)
                self._progress_on = True
            return self._call_locked(method, params, timeout, progress)

    def _call_locked(self, method: str, params: Union[List[Any], Dict[str, Any], None],
                     timeout: Optional[float], progress: Optional[Progress]) -> Any:
        call_id = next(self._ids)
        request: Dict[str, Any] = {"jsonrpc": "2.0", "id": call_id, "method": method}
        if params is not None:
            request["params"] = params
        self._write(json.dumps(request))
        until = None if timeout is None else time.monotonic() + max(0.0, timeout)
        timed_out = False
        try:
            while True:
                try:
                    item = self._next(until)
                except queue.Empty:
                    # The caller's time passed: cancelled in the server, then answered.
                    timed_out = True
                    self._cancel(call_id)
                    until = time.monotonic() + _CANCEL_GRACE
                    continue
                answer = self._take(item, call_id, progress)
                if answer is not None:
                    break
        except KeyboardInterrupt:
            # Ctrl+C: the server cancels the call (no later step acts) before this ends.
            self._cancel(call_id)
            grace = time.monotonic() + _CANCEL_GRACE
            try:
                while self._take(self._next(grace), call_id, None) is None:
                    pass
            except (queue.Empty, QuenwickError):
                pass
            raise
        if "error" in answer:
            raise _error_of(answer["error"], timed_out)
        return answer["result"]

    def _take(self, item: Any, call_id: int, progress: Optional[Progress]) -> Optional[Dict[str, Any]]:
        """The answer to the call when `item` is it; progress told to the caller."""
        if not isinstance(item, dict):
            return None
        if item.get("method") == "$/progress":
            told = item.get("params") or {}
            if progress is not None and told.get("id") == call_id:
                progress(told.get("done", 0), told.get("total"), told.get("what", ""))
            return None
        if item.get("id") != call_id:
            return None  # the late answer to a call given up on
        return item

    def _cancel(self, call_id: int) -> None:
        self._write(json.dumps({"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": call_id}}))

    def notify(self, method: str, params: Union[List[Any], Dict[str, Any], None] = None) -> None:
        """Calls a method without an id: the server answers nothing."""
        request: Dict[str, Any] = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            request["params"] = params
        self.send_line(json.dumps(request), answered=False)

    def _write(self, line: Union[str, bytes]) -> None:
        if self._ended or self._process.poll() is not None or self._process.stdin is None:
            raise self._ended_error()
        data = line.encode("utf-8") if isinstance(line, str) else line
        try:
            self._process.stdin.write(data + b"\n")
            self._process.stdin.flush()
        except (BrokenPipeError, OSError):
            raise self._ended_error()

    def close(self) -> None:
        """Ends the input; the server answers what it has and ends."""
        if self._process.stdin and not self._process.stdin.closed:
            try:
                self._process.stdin.close()
            except OSError:
                pass
        try:
            self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._ended = True
        self._reader.join(timeout=5)
        self._errors.join(timeout=5)
        for stream in (self._process.stdout, self._process.stderr):
            if stream:
                stream.close()

    def __enter__(self) -> "Quenwick":
        return self

    def __exit__(self, *exc: Any) -> bool:
        self.close()
        return False
