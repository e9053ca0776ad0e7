"""Quenwick from Python: the library's operations through `quenwick-run --serve`.

Standard library only. Put this file beside quenwick-run.exe (the package has it there)
or name the program:

    import quenwick
    with quenwick.Quenwick() as q:
        print(q.ReverseText("stressed"))             # by position
        print(q.ReplaceText(text="Hi all", find="all", replacement="there"))  # by name
        window = q.FindInstantMessage()              # 0 when there is none

Each operation of the library is a method of the same name, made from the server's
catalogue (`quenwick.list`); its docstring is the operation's one-line description.
Texts are str, numbers int, truth values bool, windows int (0 for none). An operation
that leaves a text by reference gives that text. A JSON-RPC error raises QuenwickError,
which holds its code, message and data. Closing the object (or leaving the `with`) ends
the server.
"""
import itertools
import json
import os
import subprocess
import threading

__all__ = ["Quenwick", "QuenwickError", "PARSE_ERROR", "INVALID_REQUEST",
           "METHOD_NOT_FOUND", "INVALID_PARAMS"]

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602


class QuenwickError(Exception):
    """A JSON-RPC error from the server, or the server gone."""

    def __init__(self, code, message, data=None):
        super().__init__("%s (%s)%s" % (message, code, ": %s" % json.dumps(data) if data else ""))
        self.code = code
        self.message = message
        self.data = data


class Quenwick:
    """One server, started on creation and ended by close().

    command: the program and its first arguments, as a list; by default quenwick-run.exe
    beside this file (["wine", path] runs it under Wine, as the tests do).
    """

    def __init__(self, command=None):
        if command is None:
            here = os.path.dirname(os.path.abspath(__file__))
            command = [os.path.join(here, "quenwick-run.exe")]
        self._process = subprocess.Popen(list(command) + ["--serve"], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE)
        self._ids = itertools.count(1)
        self._lock = threading.Lock()
        self.operations = {}
        for operation in self.call("quenwick.list"):
            self.operations[operation["name"]] = operation
            setattr(self, operation["name"], self._method(operation))

    def _method(self, operation):
        name = operation["name"]
        left = operation["result"] == "left text"
        ref = next((p["name"] for p in operation["parameters"] if p.get("byReference")), None)

        def method(*args, **kwargs):
            if args and kwargs:
                raise TypeError("%s takes its parameters by position or by name, not both" % name)
            result = self.call(name, kwargs if kwargs else list(args))
            return result[ref] if left else result

        method.__name__ = name
        method.__doc__ = "%s(%s) -> %s\n\n%s" % (
            name, ", ".join("%s: %s" % (p["name"], p["kind"]) for p in operation["parameters"]),
            operation["result"], operation["description"])
        return method

    def send_line(self, line, answered=True):
        """Writes one raw line (str or bytes) and, unless told it gets no answer, gives the
        answer (a dict, or a list for a batch). For what the methods cannot send."""
        with self._lock:
            self._write(line)
            return self._read() if answered else None

    def call(self, method, params=None):
        """Calls a method by its name; gives its result or raises QuenwickError."""
        request = {"jsonrpc": "2.0", "id": next(self._ids), "method": method}
        if params is not None:
            request["params"] = params
        answer = self.send_line(json.dumps(request))
        if "error" in answer:
            error = answer["error"]
            raise QuenwickError(error.get("code"), error.get("message"), error.get("data"))
        return answer["result"]

    def notify(self, method, params=None):
        """Calls a method without an id: the server answers nothing."""
        request = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            request["params"] = params
        self.send_line(json.dumps(request), answered=False)

    def _write(self, line):
        if self._process.poll() is not None:
            raise QuenwickError(None, "the server has ended")
        data = line.encode("utf-8") if isinstance(line, str) else line
        self._process.stdin.write(data + b"\n")
        self._process.stdin.flush()

    def _read(self):
        line = self._process.stdout.readline()
        if not line:
            raise QuenwickError(None, "the server has ended")
        return json.loads(line)

    def close(self):
        """Ends the input; the server answers what it has and ends."""
        if self._process.stdin and not self._process.stdin.closed:
            self._process.stdin.close()
        try:
            self._process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
