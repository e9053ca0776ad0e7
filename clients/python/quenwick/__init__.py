"""Quenwick from Python: the library's operations through `quenwick-run --serve`.

Standard library only. Install it with pip (`pip install --no-build-isolation
clients/python` from the sources, or `pip install .\\python` from the unpacked win32
package, whose quenwick-run.exe it then carries), then:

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
reference gives that text. Every method takes, by keyword only, `timeout` (seconds,
counted from the call: once they pass the call is ended in the server, and
QuenwickTimeout raised; 0 for no limit; by default the client's, `Quenwick(timeout=...)`,
which is DEFAULT_TIMEOUT, 60 s, unless given) and `progress` (a callable of done, total
or None, and what, told how a long operation comes on; an exception it raises cancels
the call in the server and then reaches the caller). The arguments, `timeout` and
`progress` are checked before anything is sent (TypeError, ValueError). An operation
not done raises QuenwickNotDone, which holds why (QuenwickRefused when the client said
no, in its own words); any other JSON-RPC error raises QuenwickError, which holds its
code, message and data (-32602 for a text the client cannot carry). A
KeyboardInterrupt during a call cancels it in the server first. Closing the object (or
leaving the `with`) ends the server.

The client's events, as they happen, each once and in order:

    with quenwick.Quenwick() as q, q.watch("im", "chat") as events:
        for event in events:                         # InstantMessage, ChatLine, ...
            if isinstance(event, quenwick.InstantMessage):
                q.SendInstantMessage(event.sender, "Back soon.")
"""
import itertools
import json
import math
import os
import queue
import shlex
import shutil
import subprocess
import threading
import time
from typing import Any, Deque, Dict, List, Optional, Sequence, Union

from collections import deque

from ._operations import (OPERATIONS, Operations, Progress, __version__, NOT_DONE_CODES, NOT_DONE_EXCEPTIONS,
                          SIGNATURES, NO_CLIENT, CLIENT_HUNG, CLIENT_GONE, STEP_NOT_TAKEN, BOUND_PASSED,
                          REQUEST_CANCELLED, TIME_LIMIT_PASSED, BUSY, REFUSED)
from ._events import (EVENT_KINDS, ChatLine, ClientEvent, Event, InstantMessage, LostEvents, Watch,
                      WindowEvent)
from ._window import ChildWindow, Window

__all__ = ["Quenwick", "QuenwickError", "QuenwickNotDone", "QuenwickTimeout", "QuenwickRefused", "Window",
           "OPERATIONS", "Progress", "PARSE_ERROR", "INVALID_REQUEST", "METHOD_NOT_FOUND", "INVALID_PARAMS",
           "NO_CLIENT", "CLIENT_HUNG", "CLIENT_GONE", "STEP_NOT_TAKEN", "BOUND_PASSED", "REQUEST_CANCELLED",
           "TIME_LIMIT_PASSED", "BUSY", "REFUSED", "DEFAULT_TIMEOUT", "__version__", "Watch", "Event",
           "InstantMessage", "ChatLine", "WindowEvent", "ClientEvent", "LostEvents", "EVENT_KINDS", "ChildWindow"]

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602
# An operation not done, and why: the codes (NO_CLIENT ... REFUSED) come from the one list
# of the reasons, as the server's do.
_NOT_DONE = set(NOT_DONE_CODES)

# Every call's time limit unless the client or the call gives another, in seconds. Like
# pywinauto's Timings (a default each wait has, which a call can override), it is there so
# that a script never hangs silently on a client that answers but never as expected; it is
# long enough for any one operation of a working client (a send, a mail, a room), and a
# long walk (a clean-up of a large mailbox, a long chat text) is given more with
# timeout=SECONDS, or none with timeout=0.
DEFAULT_TIMEOUT = 60.0

_PROGRAM = "quenwick-run.exe"
# How long a call cancelled (its timeout passed, or Ctrl+C) is given to be answered.
_CANCEL_GRACE = 30.0
# The longest a wait for the server goes before it looks again (for a Ctrl+C, a time).
_WAIT_SLICE = 0.2
# The lines of the server's standard error kept to say why it ended.
_STDERR_KEPT = 20
# The bounds of a whole number parameter (the library's are 32-bit).
_INT32 = (-2 ** 31, 2 ** 31 - 1)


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
    """The call's time limit passed: the method's `timeout`, the client's, or the server's
    own (--timeout), counted from the call, its wait for its turn included. The operation
    was cancelled; no later step of it acted."""


class QuenwickRefused(QuenwickNotDone):
    """The client answered that it would not do it: `reason` holds its own words (the
    text of its box or error window)."""


_EXCEPTIONS = {"QuenwickNotDone": QuenwickNotDone, "QuenwickTimeout": QuenwickTimeout,
               "QuenwickRefused": QuenwickRefused}
# Every exception the list of the reasons names is one of this package's.
if not set(NOT_DONE_EXCEPTIONS.values()) <= set(_EXCEPTIONS):
    raise ImportError("quenwick: an exception the reasons' list names is missing from the package")


def _time_limit(timeout: Any, name: str = "timeout") -> Optional[float]:
    """A time limit in seconds as given (a number, 0 or None for none); TypeError or
    ValueError for anything else, before anything is sent."""
    if timeout is None:
        return None
    if isinstance(timeout, bool) or not isinstance(timeout, (int, float)):
        raise TypeError("%s must be a number of seconds (0 for no limit) or None, not %r" % (name, timeout))
    if math.isnan(timeout) or timeout < 0:
        raise ValueError("%s must be 0 or more seconds (0 for no limit), not %r" % (name, timeout))
    return None if timeout == 0 or math.isinf(timeout) else float(timeout)


def _check_arguments(method: str, params: Union[List[Any], Dict[str, Any], None]) -> None:
    """Each argument of an operation of the table checked against its parameter's kind,
    before the request is written: TypeError or ValueError naming the parameter."""
    letters = SIGNATURES.get(method)
    if letters is None or params is None or isinstance(params, dict):
        return  # by name, or not an operation of the table: the server checks
    if len(params) != len(letters):
        raise TypeError("%s takes %d argument(s), %d given" % (method, len(letters), len(params)))
    for place, (letter, value) in enumerate(zip(letters, params), start=1):
        where = "%s's argument %d" % (method, place)
        if letter in "tr":
            if not isinstance(value, str):
                raise TypeError("%s must be a str, not %s" % (where, type(value).__name__))
            if "\0" in value:
                raise ValueError("%s holds U+0000, which no text given to an operation can hold" % where)
        elif letter == "b":
            if not isinstance(value, bool):
                raise TypeError("%s must be a bool, not %s" % (where, type(value).__name__))
        else:
            if isinstance(value, bool) or not isinstance(value, int):
                raise TypeError("%s must be an int, not %s" % (where, type(value).__name__))
            low, high = (0, 2 ** 64 - 1) if letter == "w" else _INT32
            if not low <= value <= high:
                raise ValueError("%s must be from %d to %d, not %d" % (where, low, high, value))


def _default_command() -> List[str]:
    """quenwick-run.exe as QUENWICK_RUN names it (a path, or a command line such as
    "wine /path/quenwick-run.exe", split as the shell would on POSIX), else the one the
    package carries (installed from the win32 package's python folder), else beside the
    package (the package's folder's parents: the sources, or the win32 package
    unpacked), else on the PATH. Off Windows a program found so is run through Wine."""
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
            return _run_as_found(candidate)
    found = shutil.which(_PROGRAM)
    if found:
        return _run_as_found(found)
    raise QuenwickError(None, "%s not found: give command=[...] or set QUENWICK_RUN" % _PROGRAM)


def _run_as_found(path: str) -> List[str]:
    """The command that runs a Windows program found on disk: itself on Windows, through
    Wine elsewhere (when there is a Wine)."""
    if os.name != "nt" and shutil.which("wine"):
        return ["wine", path]
    return [path]


def _error_of(error: Dict[str, Any]) -> QuenwickError:
    code = error.get("code")
    message = error.get("message", "")
    data = error.get("data")
    if code in _NOT_DONE:
        return _EXCEPTIONS[NOT_DONE_EXCEPTIONS[code]](code, message, data)
    return QuenwickError(code, message, data)


def _timed_out(timeout: float, what: str) -> QuenwickTimeout:
    """The time limit passed on this side, before the server could say so."""
    return QuenwickTimeout(TIME_LIMIT_PASSED, "Time limit passed",
                           {"reason": "the time limit of %g s passed %s" % (timeout, what), "result": None})


class Quenwick(Operations):
    """One server, started on creation and ended by close().

    command: the program and its first arguments, as a list; by default quenwick-run.exe
    (see _default_command). ["wine", path] runs it under Wine, as the tests do.
    timeout: every call's time limit in seconds unless the call gives its own
    (DEFAULT_TIMEOUT, 60 s, by default; 0 or None for none).
    trace: a file the server appends a trace of what the operations do to (each call and
    its arguments, every message sent to the client and its answer, every wait, the
    outcome; UTF-8, a line each), to send when something goes wrong with a client.
    """

    def __init__(self, command: Optional[Sequence[str]] = None, timeout: Optional[float] = DEFAULT_TIMEOUT,
                 trace: Optional[str] = None) -> None:
        self._timeout = _time_limit(timeout)
        if trace is not None and (not isinstance(trace, str) or not trace):
            raise TypeError("trace must be a file's path (a str) or None, not %r" % (trace,))
        argv = list(command if command is not None else _default_command()) + ["--serve"]
        if trace is not None:
            argv += ["--trace", trace]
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
        # Each watch's events, by its number: the reader puts them aside as they come, so
        # calls and their answers go on between them.
        self._watches: Dict[int, "queue.Queue[Dict[str, Any]]"] = {}
        self._watches_lock = threading.Lock()
        self._reader = threading.Thread(target=self._read_answers, daemon=True)
        self._reader.start()
        self._errors = threading.Thread(target=self._read_errors, daemon=True)
        self._errors.start()

    # ---- What the server writes ----------------------------------------------------------

    def _read_answers(self) -> None:
        assert self._process.stdout is not None
        for line in self._process.stdout:
            try:
                item = json.loads(line)
            except ValueError:
                continue
            if isinstance(item, dict) and item.get("method") == "$/event":
                told = item.get("params") or {}
                self._events_of(told.get("watch")).put(told)
                continue
            self._incoming.put(item)
        self._incoming.put(None)  # the server has ended

    def _read_errors(self) -> None:
        assert self._process.stderr is not None
        for line in self._process.stderr:
            self._stderr.append(line.decode("utf-8", "replace").rstrip("\r\n"))

    def _events_of(self, number: Any) -> "queue.Queue[Dict[str, Any]]":
        with self._watches_lock:
            return self._watches.setdefault(number, queue.Queue())

    def _check_running(self) -> None:
        if self._ended or self._process.poll() is not None:
            raise self._ended_error()

    # ---- Watching --------------------------------------------------------------------------

    def watch(self, *kinds: str, timeout: Optional[float] = None) -> Watch:
        """A watch of the client's events of the kinds named ("im", "chat", "window",
        "client"; every kind when none is named), from now on: a context manager and an
        iterator of typed events (InstantMessage, ChatLine, WindowEvent, ClientEvent, and
        LostEvents where a reader too slow lost some), each waited for at most `timeout`
        seconds (None: for as long as it takes)."""
        for kind in kinds:
            if kind not in EVENT_KINDS:
                raise ValueError("no kind of event %r: the kinds are %s" % (kind, ", ".join(EVENT_KINDS)))
        if timeout is not None:
            _time_limit(timeout)
        number = self.call("quenwick.watch", {"events": list(kinds)})["watch"]
        return Watch(self, number, self._events_of(number), timeout)

    def _unwatch(self, number: int) -> None:
        if not self._ended and self._process.poll() is None:
            self.call("quenwick.unwatch", {"watch": number})
        with self._watches_lock:
            self._watches.pop(number, None)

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
        operation not done (QuenwickTimeout once its time limit passed: `timeout` seconds,
        else the client's, counted from this call, its wait for another call's end
        included; QuenwickRefused when the client said no) and QuenwickError for any other
        error. `timeout=0` is no limit, as the runner's --timeout 0 is. The arguments,
        `timeout` and `progress` are checked before anything is sent."""
        limit = self._timeout if timeout is None else _time_limit(timeout)
        if progress is not None and not callable(progress):
            raise TypeError("progress must be a callable of (done, total, what) or None, not %r" % (progress,))
        if params is not None and not isinstance(params, (list, tuple, dict)):
            raise TypeError("params must be a list, a dict or None, not %s" % type(params).__name__)
        params = list(params) if isinstance(params, tuple) else params
        _check_arguments(method, params)
        until = None if limit is None else time.monotonic() + limit
        # The wait for another thread's call counts against this one's limit.
        if not self._lock.acquire(timeout=-1 if until is None else max(0.0, until - time.monotonic())):
            raise _timed_out(limit or 0.0, "while it waited for another call of this client to end; it did not run")
        try:
            if progress is not None and not self._progress_on:
                self._call_locked("quenwick.progress", {"enable": True}, None, None, None)
                self._progress_on = True
            return self._call_locked(method, params, until, limit, progress)
        finally:
            self._lock.release()

    def _call_locked(self, method: str, params: Union[List[Any], Dict[str, Any], None],
                     until: Optional[float], limit: Optional[float], progress: Optional[Progress]) -> Any:
        call_id = next(self._ids)
        request: Dict[str, Any] = {"jsonrpc": "2.0", "id": call_id, "method": method}
        if params is not None:
            request["params"] = params
        self._write(json.dumps(request))
        cancelled = False
        raised: Optional[BaseException] = None
        try:
            while True:
                try:
                    item = self._next(until)
                except queue.Empty:
                    # The limit passed: the server ends the call as the time limit's (it
                    # answers -32801), then answers it.
                    self._cancel(call_id, time_limit=True)
                    until = time.monotonic() + _CANCEL_GRACE
                    continue
                try:
                    answer = self._take(item, call_id, progress)
                except Exception as error:  # the caller's progress callable raised
                    if cancelled:
                        continue
                    raised, cancelled = error, True
                    self._cancel(call_id)
                    until = time.monotonic() + _CANCEL_GRACE
                    continue
                if answer is not None:
                    break
        except queue.Empty:
            # The server did not answer within the grace: the callable's error, or the limit.
            if raised is not None:
                raise raised
            raise _timed_out(limit or 0.0, "and the server did not answer its cancel")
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
        if raised is not None:
            raise raised  # the call was cancelled in the server and has been answered
        if "error" in answer:
            raise _error_of(answer["error"])
        return answer["result"]

    def _take(self, item: Any, call_id: int, progress: Optional[Progress]) -> Optional[Dict[str, Any]]:
        """The answer to the call when `item` is it; progress told to the caller (whose
        callable's exception goes out of here)."""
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

    def _cancel(self, call_id: int, time_limit: bool = False) -> None:
        params: Dict[str, Any] = {"id": call_id}
        if time_limit:
            params["reason"] = "time limit"  # ended as the time limit's, -32801
        self._write(json.dumps({"jsonrpc": "2.0", "method": "$/cancelRequest", "params": params}))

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
