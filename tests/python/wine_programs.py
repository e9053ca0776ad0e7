"""The programs of a build, run under Wine from CPython on the test machine.

QUENWICK_BIN names the build's bin folder (ctest sets it); Wine's prefix and screen are
the ones the test runs in (scripts/isolated.sh)."""
import json
import os
import subprocess
import sys

BIN = os.environ.get("QUENWICK_BIN", "")
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "clients", "python"))


def program(name):
    """The command that runs a program of the build: itself on Windows, under Wine elsewhere."""
    path = os.path.join(BIN, name)
    return [path] if os.name == "nt" else ["wine", path]


class Server:
    """quenwick-run --serve with its input and output ours, a line at a time."""

    def __init__(self, *options):
        self.process = subprocess.Popen(program("quenwick-run.exe") + ["--serve"] + list(options),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def write(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send(self, request):
        """One request (a dict, a list, or raw bytes) and its line's answer."""
        self.write(request if isinstance(request, bytes) else json.dumps(request).encode() + b"\n")
        return self.answer()

    def answer(self):
        line = self.process.stdout.readline()
        return json.loads(line) if line else None

    def notify(self, method, params):
        """A notification (no id): nothing is answered."""
        self.write(json.dumps({"jsonrpc": "2.0", "method": method, "params": params}).encode() + b"\n")

    def answer_to(self, id, notes=None):
        """The answer with that id, the $/progress notifications before it kept in `notes`."""
        while True:
            got = self.answer()
            if got is None or got.get("id") == id and "method" not in got:
                return got
            if notes is not None and got.get("method") == "$/progress":
                notes.append(got["params"])

    def close(self):
        """Ends the input; the exit status once the server has ended."""
        if not self.process.stdin.closed:
            self.process.stdin.close()
        status = self.process.wait(timeout=60)
        self.process.stdout.close()
        return status

    def resident_kb(self):
        """The server's resident memory: the Windows process of quenwick-run.exe that
        runs in this test's Wine prefix."""
        for pid in windows_pids("quenwick-run.exe", "--serve"):
            try:
                with open("/proc/%d/status" % pid) as f:
                    for line in f:
                        if line.startswith("VmRSS:"):
                            return int(line.split()[1])
            except OSError:
                continue
        return None


def windows_pids(name, *words):
    """The processes of this test's Wine prefix whose command line names the program and
    holds the words: a 64-bit program is started apart from the `wine` that asked for it."""
    prefix = os.environ.get("WINEPREFIX", "").encode()
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmdline = f.read()
            with open("/proc/%s/environ" % pid, "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if name.encode() not in cmdline or b"start.exe" in cmdline:
            continue
        if not all(w.encode() in cmdline for w in words):
            continue
        if prefix and b"WINEPREFIX=" + prefix not in environ:
            continue
        found.append(int(pid))
    return found


def request(method, params=None, id=1):
    r = {"jsonrpc": "2.0", "id": id, "method": method}
    if params is not None:
        r["params"] = params
    return r


class Client:
    """hostsim.exe, the simulated client, driven through its command channel."""

    def __init__(self):
        self.process = subprocess.Popen(program("hostsim.exe"), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        assert self._line() == "hostsim ready"

    def _line(self):
        return self.process.stdout.readline().decode("utf-8", "replace").rstrip("\r\n")

    def command(self, line):
        """The reply's lines before its "ok"; raises on "error ..."."""
        self.process.stdin.write(line.encode("utf-8") + b"\n")
        self.process.stdin.flush()
        reply = []
        while True:
            got = self._line()
            if got == "ok":
                return reply
            if got.startswith("error") or not got:
                raise AssertionError("hostsim: %s: %s" % (line, got or "the channel closed"))
            reply.append(got)

    def quit(self):
        self.process.stdin.write(b"quit\n")
        self.process.stdin.close()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.process.stdout.close()
