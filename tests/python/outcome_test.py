"""Outcomes over the server, the Python client and the runner, against hostsim.exe under
Wine: each reason an operation can end not done answers its JSON-RPC error, raises its
exception, or ends the runner with status 3; a cancel reaches the request under way or
one still in line; progress is told to a caller who asked for it."""
import json
import os
import signal
import subprocess
import threading
import sys
import time
import unittest

from wine_programs import Client, Server, program, request, windows_pids

import quenwick

NO_CLIENT, CLIENT_HUNG, CLIENT_GONE, STEP, BOUND, REFUSED = -32001, -32002, -32003, -32004, -32005, -32006
CANCELLED, TIME_LIMIT = -32800, -32801


def later(seconds, action):
    """Runs the action on a thread of its own after a while (the caller meanwhile waits
    on its call)."""
    timer = threading.Timer(seconds, action)
    timer.start()
    return timer


def wait_hung(client):
    """Until the system takes the client as hung (five seconds of its thread taking no
    message)."""
    client.command("freeze 9000")
    time.sleep(5.5)


class ServerOutcomeTest(unittest.TestCase):
    def setUp(self):
        self.client = None
        self.server = Server()

    def tearDown(self):
        self.server.close()
        if self.client:
            self.client.command("unhang")
            self.client.quit()

    def start_client(self):
        self.client = Client()

    def not_done(self, answer, code, words):
        self.assertIn("error", answer, answer)
        error = answer["error"]
        self.assertEqual(error["code"], code, answer)
        self.assertIn(words, error["data"]["reason"], answer)
        self.assertIn("operation", error["data"])
        self.assertIn("result", error["data"])
        return error["data"]

    def test_each_reason_answers_its_error(self):
        # Without the client: no client, and the operation's empty result beside it.
        data = self.not_done(self.server.send(request("ScreenNameExists", ["Bob"])), NO_CLIENT, "no client")
        self.assertIs(data["result"], False)
        self.start_client()
        c = self.client
        cases = [
            ("a bound passed", lambda: c.command("popup-never 1"), request("ToolbarPopupDown2"), None,
             BOUND, "no popup menu showed"),
            ("the client gone", None, request("WaitForRoom", ["Nowhere"]),
             lambda: c.command("vanish -1"), CLIENT_GONE, "went away"),
            ("the client hung inside a send", lambda: (c.command("chat-room Lobby"), c.command("busy settext 1 6000")),
             request("SendChatLine", ["hello"]), None, CLIENT_HUNG, "not responding"),
            ("a step not taken", None, request("SendChatLine", ["hello"]), None, STEP, "stopped at"),
            ("refused", lambda: c.command("unreachable Zed"), request("SendInstantMessage", ["Zed", "hi"]), None,
             REFUSED, "the client answered: Zed is not currently signed on."),
            ("the client hung", lambda: (c.command("chat-room Lobby"), wait_hung(c)),
             request("SendChatLine", ["hello"]), None, CLIENT_HUNG, "not responding"),
            ("cancelled while waiting for a window", None, request("WaitForRoom", ["Nowhere"], id=7),
             lambda: self.server.notify("$/cancelRequest", {"id": 7}), CANCELLED, "cancelled"),
            ("cancelled during a pause", None, request("Pause", [100], id=8),
             lambda: self.server.notify("$/cancelRequest", {"id": 8}), CANCELLED, "cancelled"),
        ]
        for name, setup, call, meanwhile, code, words in cases:
            with self.subTest(name):
                c.command("reset")
                if setup:
                    setup()
                timer = later(1.0, meanwhile) if meanwhile else None
                data = self.not_done(self.server.send(call), code, words)
                if timer:
                    timer.join()
                c.command("unhang")
                if code == CLIENT_HUNG:
                    c.command("wait-event %s over 10000" % ("busy" if "busy" in name or "send" in name else "freeze"))
        # The server answers on: the cancels and the errors left nothing behind.
        self.assertEqual(self.server.send(request("ReverseText", ["ab"]))["result"], "ba")

    def test_a_request_cancelled_in_line_is_answered_without_running(self):
        self.start_client()
        self.server.write(b"".join(json.dumps(r).encode() + b"\n" for r in [
            request("Pause", [2], id=1),
            request("EnterRoom2", ["Lobby"], id=2),
            {"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": 2}},
            {"jsonrpc": "2.0", "method": "$/cancelRequest", "params": {"id": 99}},  # unknown: nothing
            request("ReverseText", ["ab"], id=3),
        ]))
        self.assertIsNone(self.server.answer_to(1)["result"])
        data = self.not_done(self.server.answer_to(2), CANCELLED, "did not run")
        self.assertEqual(data["operation"], "EnterRoom2")
        self.assertEqual(self.server.answer_to(3)["result"], "ba")
        self.assertEqual(self.client.command("keywords"), [])  # the room's link was never typed
        # A cancel of a request answered already does nothing either.
        self.server.notify("$/cancelRequest", {"id": 3})
        self.assertEqual(self.server.send(request("ReverseText", ["cd"], id=4))["result"], "dc")

    def test_the_time_limit_of_every_call(self):
        self.start_client()
        limited = Server("--timeout", "0.5")
        try:
            started = time.monotonic()
            self.not_done(limited.send(request("WaitForRoom", ["Nowhere"])), TIME_LIMIT,
                          "the time limit of 500 ms passed")
            self.assertLess(time.monotonic() - started, 20)
            self.assertEqual(limited.send(request("ReverseText", ["ab"]))["result"], "ba")
            # The limit counts from the line's reading: a call that waited behind another
            # past its limit acts on nothing when its turn comes.
            limited.write(b"".join(json.dumps(r).encode() + b"\n" for r in [
                request("Pause", [5], id=20), request("EnterRoom2", ["Lobby"], id=21)]))
            self.not_done(limited.answer_to(20), TIME_LIMIT, "the time limit of 500 ms passed")
            self.not_done(limited.answer_to(21), TIME_LIMIT, "the time limit of 500 ms passed")
            self.assertEqual(self.client.command("keywords"), [])
        finally:
            limited.close()

    def test_progress_is_told_to_a_caller_who_asked(self):
        self.assertEqual(self.server.send(request("quenwick.progress", {"enable": True}))["result"],
                         {"enable": True})
        self.server.write(json.dumps(request("Pause", [2], id=5)).encode() + b"\n")
        notes = []
        self.assertIsNone(self.server.answer_to(5, notes)["result"])
        self.assertTrue(notes, "no $/progress")
        for note in notes:
            self.assertEqual(note["id"], 5)
            self.assertEqual(note["total"], 2)
            self.assertIn("pausing", note["what"])
        self.assertLessEqual(len(notes), 25 + 1)  # at most ten a second (Pause(2) lasts up to 2.5 s)
        # Not asked: not told.
        self.assertEqual(self.server.send(request("quenwick.progress", [False]))["result"], {"enable": False})
        self.server.write(json.dumps(request("Pause", [1], id=6)).encode() + b"\n")
        notes = []
        self.server.answer_to(6, notes)
        self.assertEqual(notes, [])


class ClientOutcomeTest(unittest.TestCase):
    def setUp(self):
        self.client = Client()
        self.q = quenwick.Quenwick(command=program("quenwick-run.exe"))

    def tearDown(self):
        self.q.close()
        self.client.quit()

    def test_the_clients_refusal_raises_with_its_words(self):
        self.client.command("unreachable Zed")
        with self.assertRaises(quenwick.QuenwickRefused) as raised:
            self.q.SendInstantMessage("Zed", "hi")
        self.assertEqual(raised.exception.code, quenwick.REFUSED)
        self.assertIn("the client answered: Zed is not currently signed on.", raised.exception.reason)

    def test_not_done_raises_with_why(self):
        self.client.command("popup-never 1")
        with self.assertRaises(quenwick.QuenwickNotDone) as raised:
            self.q.ToolbarPopupDown2()
        self.assertEqual(raised.exception.code, quenwick.BOUND_PASSED)
        self.assertEqual(raised.exception.operation, "ToolbarPopupDown2")
        self.assertIn("no popup menu showed", raised.exception.reason)
        self.assertIn("ToolbarPopupDown2 was not done", str(raised.exception))
        with self.assertRaises(quenwick.QuenwickNotDone) as raised:
            self.q.MailCount()
        self.assertEqual((raised.exception.code, raised.exception.result), (quenwick.STEP_NOT_TAKEN, 0))
        self.assertIn("mailbox", raised.exception.step)

    def test_a_timeout_cancels_the_call_in_the_server(self):
        started = time.monotonic()
        with self.assertRaises(quenwick.QuenwickTimeout) as raised:
            self.q.WaitForRoom("Nowhere", timeout=1.0)
        # A limit passed is the time limit's, never a cancel.
        self.assertEqual(raised.exception.code, quenwick.TIME_LIMIT_PASSED)
        self.assertLess(time.monotonic() - started, 20)
        # The server is not still waiting for the room: it answers at once.
        self.assertEqual(self.q.ReverseText("ab", timeout=10), "ba")
        # The server's own limit raises the same exception.
        with quenwick.Quenwick(command=program("quenwick-run.exe") + ["--timeout", "0.5"]) as limited:
            with self.assertRaises(quenwick.QuenwickTimeout) as raised:
                limited.WaitForRoom("Nowhere")
            self.assertEqual(raised.exception.code, quenwick.TIME_LIMIT_PASSED)

    def test_a_keyboard_interrupt_cancels_the_call_in_the_server_first(self):
        later(1.0, lambda: os.kill(os.getpid(), signal.SIGINT))  # what Ctrl+C sends
        with self.assertRaises(KeyboardInterrupt):
            self.q.WaitForRoom("Nowhere")
        self.assertEqual(self.q.ReverseText("ab", timeout=10), "ba")
        self.q.EnterRoom2("Lobby", timeout=10)
        self.assertEqual(self.client.command("keywords"), ["aol://2719:2-2-Lobby"])

    def test_progress_is_told_to_the_callable(self):
        told = []
        self.q.Pause(1, progress=lambda done, total, what: told.append((done, total, what)))
        self.assertTrue(told)
        self.assertTrue(all(total == 1 and "pausing" in what for _, total, what in told), told)
        # It ends at its total, and no value is told twice.
        self.assertEqual(told[-1][:2], (1, 1), told)
        self.assertEqual(len(set(told)), len(told), told)
        self.assertEqual(self.q.ReverseText("ab"), "ba")

    def test_a_raising_progress_callable_cancels_the_call_then_reaches_the_caller(self):
        def progress(done, total, what):
            raise LookupError("the caller's own")

        started = time.monotonic()
        with self.assertRaises(LookupError):
            self.q.Pause(30, progress=progress)
        self.assertLess(time.monotonic() - started, 10)
        # The pause was ended in the server: the next call is answered at once.
        started = time.monotonic()
        self.assertEqual(self.q.ReverseText("ab"), "ba")
        self.assertLess(time.monotonic() - started, 2)

    def test_a_limit_counts_the_wait_for_another_call_of_the_client(self):
        behind = threading.Thread(target=lambda: self.q.Pause(3))
        behind.start()
        time.sleep(0.5)
        started = time.monotonic()
        with self.assertRaises(quenwick.QuenwickTimeout) as raised:
            self.q.ReverseText("ab", timeout=1)
        self.assertLess(time.monotonic() - started, 2.0)
        self.assertEqual(raised.exception.code, quenwick.TIME_LIMIT_PASSED)
        self.assertIn("did not run", raised.exception.reason)
        behind.join()

    def test_every_call_of_a_client_has_its_limit_unless_it_gives_its_own(self):
        self.assertEqual(quenwick.DEFAULT_TIMEOUT, 60.0)
        with quenwick.Quenwick(command=program("quenwick-run.exe"), timeout=0.5) as limited:
            with self.assertRaises(quenwick.QuenwickTimeout):
                limited.WaitForRoom("Nowhere")
            limited.Pause(1, timeout=5)  # its own limit wins
            limited.Pause(1, timeout=0)  # 0: no limit, as --timeout 0
        self.assertEqual(self.client.command("keywords"), [])


class ArgumentCheckTest(unittest.TestCase):
    """What a call is given is checked before a request is written: nothing reaches the
    server, which is not even started here."""

    def setUp(self):
        self.q = quenwick.Quenwick(command=[sys.executable, "-c", "import sys; sys.stdin.read()"])
        self.written = []
        self.q._write = self.written.append  # type: ignore[method-assign]

    def tearDown(self):
        self.q.close()

    def test_each_wrong_argument_is_refused_before_anything_is_sent(self):
        cases = [
            (lambda: self.q.ReverseText(5), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.LineAt("a", "one"), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.LineAt("a", 1.5), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.LineAt("a", True), TypeError),
            (lambda: self.q.LineAt("a", 2 ** 31), ValueError),
            (lambda: self.q.ClickControl(-1), ValueError),  # type: ignore[arg-type]
            (lambda: self.q.DeleteDuplicateMail(0, 1), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.FileExists("a\0b"), ValueError),
            (lambda: self.q.call("LineAt", ["a"]), TypeError),
            (lambda: self.q.call("LineAt", "a"), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.ReverseText("a", timeout="30"), TypeError),  # type: ignore[arg-type]
            (lambda: self.q.ReverseText("a", timeout=True), TypeError),
            (lambda: self.q.ReverseText("a", timeout=-1), ValueError),
            (lambda: self.q.ReverseText("a", timeout=float("nan")), ValueError),
            (lambda: self.q.ReverseText("a", progress="tell me"), TypeError),  # type: ignore[arg-type]
            (lambda: quenwick.Quenwick(command=[], timeout="5"), TypeError),  # type: ignore[arg-type]
        ]
        for call, error in cases:
            with self.assertRaises(error):
                call()
        self.assertEqual(self.written, [])


class RunnerOutcomeTest(unittest.TestCase):
    def test_ctrl_c_cancels_the_operation_and_exits_3(self):
        client = Client()
        try:
            done = subprocess.run(program("quenwick-run.exe") + ["EnterRoom2", "Lobby"], capture_output=True,
                                  timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            runner = subprocess.Popen(program("quenwick-run.exe") + ["WaitForRoom", "Nowhere"],
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            time.sleep(3)
            for pid in windows_pids("quenwick-run.exe", "WaitForRoom"):
                os.kill(pid, signal.SIGINT)  # what a terminal's Ctrl+C sends
            out, err = runner.communicate(timeout=60)
            self.assertEqual(runner.returncode, 3, err)
            self.assertIn(b"WaitForRoom was not done: cancelled: interrupted", err)
        finally:
            client.quit()


if __name__ == "__main__":
    unittest.main()
