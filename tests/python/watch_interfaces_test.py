"""The watch across processes, against hostsim.exe under Wine: the server's
quenwick.watch and $/event, the Python client's watch (with calls made from inside it),
and the runner's --watch; each kind once, in order, with the same names everywhere."""
import json
import subprocess
import time
import unittest
import unittest.mock

from wine_programs import Client, Server, program, request

import quenwick


def events_until(server, count, seconds=20):
    """The $/event params the server writes, until `count` have come."""
    told = []
    end = time.monotonic() + seconds
    while len(told) < count and time.monotonic() < end:
        got = server.answer()
        if got is None:
            break
        if got.get("method") == "$/event":
            told.append(got["params"])
    return told


class ServerWatchTest(unittest.TestCase):
    def setUp(self):
        self.server = Server()
        self.client = None

    def tearDown(self):
        self.server.close()
        if self.client:
            self.client.quit()

    def test_each_kind_comes_as_an_event_of_its_watch(self):
        watch = self.server.send(request("quenwick.watch", {"events": ["im", "chat", "client"]}))["result"]["watch"]
        self.client = Client()
        self.assertEqual(events_until(self.server, 1)[0], {"watch": watch, "kind": "client", "state": "started",
                                                           "time": unittest.mock.ANY})
        self.client.command("chat-room Lobby")
        self.client.command("im Bob hello there")
        self.client.command("chat-say Ann hi all")
        im, chat = events_until(self.server, 2)
        self.assertEqual((im["kind"], im["sender"], im["text"]), ("im", "Bob", "hello there"))
        self.assertGreater(im["window"], 0)
        self.assertEqual((chat["kind"], chat["caption"], chat["sender"], chat["text"]),
                         ("chat", "Lobby", "Ann", "hi all"))
        self.assertRegex(chat["time"], r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$")
        # Calls go on between the events, and the watch ends when asked.
        self.assertEqual(self.server.send(request("ReverseText", ["ab"], id=2))["result"], "ba")
        ended = self.server.send(request("quenwick.unwatch", {"watch": watch}, id=3))
        self.assertEqual(ended["result"], {"watch": watch, "ended": True})
        self.client.command("im Bob gone")
        self.assertEqual(self.server.send(request("ReverseText", ["cd"], id=4))["result"], "dc")

    def test_a_watch_asked_wrongly_is_refused(self):
        for params in ({"events": ["im", "mail"]}, {"events": "im"}, {"kinds": ["im"]}):
            error = self.server.send(request("quenwick.watch", params))["error"]
            self.assertEqual(error["code"], quenwick.INVALID_PARAMS, params)
        error = self.server.send(request("quenwick.unwatch", {"watch": 99}))["error"]
        self.assertEqual(error["code"], quenwick.INVALID_PARAMS)


class ClientWatchTest(unittest.TestCase):
    def setUp(self):
        self.client = Client()
        self.q = quenwick.Quenwick(command=program("quenwick-run.exe"))

    def tearDown(self):
        self.q.close()
        self.client.quit()

    def test_typed_events_with_calls_made_inside_the_loop(self):
        self.client.command("chat-room Lobby")
        with self.q.watch("im", "chat", timeout=20) as events:
            self.client.command("im Bob one")
            seen = []
            for event in events:
                seen.append(event)
                if isinstance(event, quenwick.InstantMessage):
                    # A call from inside the loop: the client's window is the event's.
                    self.assertEqual(self.q.FindInstantMessage(), event.window)
                    self.client.command("chat-say Ann two")
                if isinstance(event, quenwick.ChatLine):
                    break
        self.assertEqual([type(e).__name__ for e in seen], ["InstantMessage", "ChatLine"])
        self.assertEqual((seen[0].sender, seen[0].text), ("Bob", "one"))
        self.assertEqual((seen[1].caption, seen[1].sender, seen[1].text), ("Lobby", "Ann", "two"))

    def test_the_wait_for_the_next_event_has_its_timeout(self):
        with self.q.watch("window") as events:
            started = time.monotonic()
            self.assertIsNone(events.next(timeout=0.5))
            self.assertLess(time.monotonic() - started, 5)
            self.client.command("chat-room Lobby")
            opened = events.next(timeout=20)
            self.assertIsInstance(opened, quenwick.WindowEvent)
            self.assertEqual((opened.class_, opened.change), ("AOL Child", "opened"))
        with self.assertRaises(ValueError):
            self.q.watch("mail")


class RunnerWatchTest(unittest.TestCase):
    def test_events_are_lines_of_json_until_the_timeout(self):
        client = Client()
        try:
            runner = subprocess.Popen(program("quenwick-run.exe") + ["--watch", "--timeout", "8", "im"],
                                      stdout=subprocess.PIPE)
            time.sleep(3)  # the watch has begun
            client.command("im Bob hello")
            line = runner.stdout.readline()
            self.assertEqual(runner.wait(timeout=60), 0)
            runner.stdout.close()
        finally:
            client.quit()
        event = json.loads(line)
        self.assertEqual((event["kind"], event["sender"], event["text"]), ("im", "Bob", "hello"))

    def test_a_kind_of_no_event_is_a_usage_error(self):
        done = subprocess.run(program("quenwick-run.exe") + ["--watch", "mail"], capture_output=True)
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"no kind of event", done.stderr)


if __name__ == "__main__":
    unittest.main()
