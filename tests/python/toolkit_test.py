"""A script's toolkit across processes, against hostsim.exe under Wine: the look-ups, the
lists as lists and the trace, through the server, the Python client and the runner."""
import json
import os
import subprocess
import tempfile
import unittest

from wine_programs import Client, Server, program, request

import quenwick

BOUND = -32005


def for_the_program(path):
    """A path of this machine's as the Windows program under test opens it."""
    return path if os.name == "nt" else "Z:" + path


class ToolkitTest(unittest.TestCase):
    def setUp(self):
        self.client = Client()
        self.client.command("chat-room Lobby")
        self.client.command("chat-members Ann Bob")
        self.client.command("mailbox")
        self.client.command("mail-add page1 01/02 Ann Lunch")
        self.client.command("mail-add page1 01/03 Bob Line one\\nline two")

    def tearDown(self):
        self.client.quit()

    def test_the_server_gives_lists_as_arrays(self):
        server = Server()
        try:
            frame = server.send(request("FindClientWindow", [0, "AOL Frame25", "", 0]))["result"]
            self.assertGreater(frame, 0)
            mdi = server.send(request("FindClientWindow", [frame, "MDIClient", "", 0]))["result"]
            room = server.send(request("FindClientWindow", [mdi, "AOL Child", "*obb", 0]))["result"]
            children = server.send(request("ClientWindowChildren", [room]))["result"]
            self.assertEqual([c["class"] for c in children],
                             ["RICHCNTL", "RICHCNTL", "_AOL_Listbox", "_AOL_Static", "_AOL_Icon"])
            self.assertEqual(children[3]["caption"], "People Here")
            self.assertIs(children[3]["visible"], True)
            self.assertEqual(server.send(request("MailList"))["result"], ["1)   Lunch", "2)   Line one\nline two"])
            self.assertEqual(server.send(request("RoomMembers"))["result"], ["Ann", "Bob"])
            waited = server.send(request("WaitForClientWindow", ["AOL Child", "Never", 1]))
            self.assertEqual(waited["error"]["code"], BOUND)
        finally:
            server.close()

    def test_python_gets_typed_lists_and_writes_a_trace(self):
        trace = tempfile.NamedTemporaryFile(suffix=".txt", delete=False)
        trace.close()
        try:
            with quenwick.Quenwick(command=program("quenwick-run.exe"), trace=for_the_program(trace.name)) as q:
                self.assertEqual(q.MailList(), ["1)   Lunch", "2)   Line one\nline two"])
                room = q.WaitForClientWindow("AOL Child", "Lobby", 5)
                children = q.ClientWindowChildren(room)
                self.assertIsInstance(children[0], quenwick.ChildWindow)
                self.assertEqual(children[2].class_, "_AOL_Listbox")
                self.assertIsInstance(children[2].window, quenwick.Window)
            with open(trace.name, encoding="utf-8") as f:
                lines = f.read()
            for seen in ("call MailList()", "LB_GETCOUNT", "MailList done",
                         'call WaitForClientWindow(className="AOL Child", caption="Lobby", seconds=5)'):
                self.assertIn(seen, lines)
        finally:
            os.unlink(trace.name)
        with self.assertRaises(TypeError):
            quenwick.Quenwick(command=program("quenwick-run.exe"), trace=7)

    def test_the_runner_prints_a_list_a_line_and_json_as_an_array(self):
        plain = subprocess.run(program("quenwick-run.exe") + ["MailList"], capture_output=True)
        self.assertEqual(plain.returncode, 0)
        self.assertEqual(plain.stdout, b"1)   Lunch\r\n2)   Line one\\nline two\r\n")
        asked = subprocess.run(program("quenwick-run.exe") + ["--json", "RoomMembers"], capture_output=True)
        self.assertEqual(json.loads(asked.stdout)["result"], ["Ann", "Bob"])


if __name__ == "__main__":
    unittest.main()
