"""The Python client (clients/python/quenwick) against quenwick-run --serve under Wine."""
import os
import shlex
import stat
import tempfile
import unittest

from wine_programs import BIN, program

import quenwick


class ClientTest(unittest.TestCase):
    def setUp(self):
        self.q = quenwick.Quenwick(command=program("quenwick-run.exe"))

    def tearDown(self):
        self.q.close()

    def test_every_operation_is_a_method(self):
        # The typed methods are the server's operations, name for name and parameter for
        # parameter.
        catalogue = self.q.catalogue()
        self.assertEqual(tuple(op["name"] for op in catalogue), quenwick.OPERATIONS)
        for op in catalogue:
            method = getattr(quenwick.Quenwick, op["name"])
            # The operation's parameters, then the keyword-only timeout and progress.
            self.assertEqual(list(method.__annotations__)[:-3], [p["name"] for p in op["parameters"]], op["name"])
            told = "on_progress" if "progress" in [p["name"] for p in op["parameters"]] else "progress"
            self.assertEqual(list(method.__annotations__)[-3:], ["timeout", told, "return"], op["name"])
        self.assertEqual(len(quenwick.OPERATIONS), 157)
        self.assertIn("Every occurrence of find", self.q.ReplaceText.__doc__)
        self.assertEqual(self.q.ReverseText("stressed"), "desserts")
        self.assertEqual(self.q.LineAt(text="one\rtwo", n=2), "two")
        # A text left by reference is what the method gives.
        self.assertEqual(self.q.ReplaceText("Hi all", "ALL", "there"), "Hi there")
        self.assertIs(self.q.FileExists("Z:\\no\\such\\file"), False)
        # No client: not done, with why.
        with self.assertRaises(quenwick.QuenwickNotDone) as raised:
            self.q.FindInstantMessage()
        self.assertEqual(raised.exception.code, quenwick.NO_CLIENT)
        self.assertEqual(raised.exception.result, 0)
        with self.assertRaises(quenwick.QuenwickNotDone) as raised:
            self.q.ClickControl(0)
        self.assertEqual(raised.exception.code, quenwick.CLIENT_GONE)
        self.assertEqual(self.q.call("quenwick.version")["abi"], 1)
        self.q.notify("ReverseText", ["x"])  # no answer, and the next call is answered
        self.assertEqual(self.q.CharacterAt("abc", 2), "b")

    def test_errors_raise_with_their_codes(self):
        # What a method cannot send goes as a raw line, whose answer is given as it is.
        self.assertEqual(self.q.send_line(b"{oops")["error"]["code"], quenwick.PARSE_ERROR)
        cases = [
            (lambda: self.q.call("NoSuchOperation"), quenwick.METHOD_NOT_FOUND),
            (lambda: self.q.call("LineAt", {"text": "a"}), quenwick.INVALID_PARAMS),
            (lambda: self.q.call("LineAt", {"text": "a", "n": "one"}), quenwick.INVALID_PARAMS),
        ]
        for call, code in cases:
            with self.assertRaises(quenwick.QuenwickError) as raised:
                call()
            self.assertEqual(raised.exception.code, code)
        answer = self.q.send_line('{"jsonrpc": "2.0", "id": 1}')
        self.assertEqual(answer["error"]["code"], quenwick.INVALID_REQUEST)
        with self.assertRaises(quenwick.QuenwickError) as raised:
            self.q.call("LineAt", {"text": "a", "n": 1.5})
        self.assertEqual(raised.exception.data["parameter"], "n")
        # A text the client's code page cannot carry: refused by the server before anything
        # reaches a client (there is none here), naming the parameter and the character.
        with self.assertRaises(quenwick.QuenwickError) as raised:
            self.q.SendInstantMessage("\u015cam", "hi")
        self.assertEqual(raised.exception.code, quenwick.INVALID_PARAMS)
        self.assertEqual((raised.exception.data["parameter"], raised.exception.data["character"],
                          raised.exception.data["position"]), ("screenName", "U+015C", 1))
        # By position and by name at once, as any Python method.
        self.assertEqual(self.q.LineAt("a", n=1), "a")

    def test_closing_ends_the_server(self):
        with quenwick.Quenwick(command=program("quenwick-run.exe")) as other:
            self.assertEqual(other.ReverseText("ab"), "ba")
        self.assertEqual(other._process.returncode, 0)
        with self.assertRaises(quenwick.QuenwickError):
            other.ReverseText("ab")


class FindingTheServerTest(unittest.TestCase):
    def tearDown(self):
        os.environ.pop("QUENWICK_RUN", None)

    def test_quenwick_run_names_the_server_as_users_write_it(self):
        folder = tempfile.mkdtemp(prefix="quenwick run ")
        try:
            # A program at a path with spaces, taken whole (on Windows, quenwick-run.exe itself).
            wrapper = os.path.join(folder, "run quenwick")
            with open(wrapper, "w") as f:
                f.write("#!/bin/sh\nexec %s \"$@\"\n" % " ".join(shlex.quote(w) for w in program("quenwick-run.exe")))
            os.chmod(wrapper, os.stat(wrapper).st_mode | stat.S_IXUSR)
            forms = [
                " ".join(shlex.quote(w) for w in program("quenwick-run.exe")),  # a command line
                wrapper if os.name != "nt" else os.path.join(BIN, "quenwick-run.exe"),  # a path
            ]
            for form in forms:
                with self.subTest(form):
                    os.environ["QUENWICK_RUN"] = form
                    with quenwick.Quenwick() as q:
                        self.assertEqual(q.ReverseText("ab"), "ba")
        finally:
            for name in os.listdir(folder):
                os.remove(os.path.join(folder, name))
            os.rmdir(folder)

    def test_a_server_that_has_ended_says_why(self):
        q = quenwick.Quenwick(command=program("quenwick-run.exe") + ["--bogus"])
        try:
            with self.assertRaises(quenwick.QuenwickError) as raised:
                q.ReverseText("ab")
            message = str(raised.exception)
            self.assertIn("the server has ended (exit status 2)", message)
            self.assertIn("unknown option", message)
            self.assertEqual(raised.exception.data["status"], 2)
        finally:
            q.close()


if __name__ == "__main__":
    unittest.main()
