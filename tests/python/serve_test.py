"""quenwick-run --serve under Wine, driven by CPython through pipes: the protocol the
server speaks is the same on Windows."""
import json
import os
import subprocess
import unittest

from wine_programs import Client, Server, program, request

PARSE_ERROR, INVALID_REQUEST, METHOD_NOT_FOUND, INVALID_PARAMS = -32700, -32600, -32601, -32602


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.server = Server()

    def tearDown(self):
        if self.server.process.poll() is None:
            self.server.close()

    def assertError(self, answer, code, id=None):
        self.assertEqual(answer["jsonrpc"], "2.0")
        self.assertEqual(answer["id"], id)
        self.assertEqual(answer["error"]["code"], code, answer)

    def test_operations_by_position_and_by_name(self):
        self.assertEqual(self.server.send(request("ReverseText", ["stressed"]))["result"], "desserts")
        self.assertEqual(self.server.send(request("LineCount", {"text": "a\rb\rc"}))["result"], 3)
        self.assertIs(self.server.send(request("FileExists", ["Z:\\no\\such\\file.txt"]))["result"], False)
        # Texts outside the code page and the ASCII range go through whole, in UTF-8.
        self.assertEqual(self.server.send(request("DoubleCharacters", ["\u015c\u00e9"]))["result"],
                         "\u015c\u015c\u00e9\u00e9")

    def test_a_by_reference_text_comes_back_beside_its_return_value(self):
        answer = self.server.send(request("ReplaceText", {"text": "Hello World", "find": "WORLD",
                                                          "replacement": "there"}, id="r1"))
        self.assertEqual(answer["id"], "r1")
        self.assertEqual(answer["result"], {"value": 11, "text": "Hello there"})
        # Longer than the first buffer the call is given: asked again with room for it.
        long_text = "ab" * 40000
        answer = self.server.send(request("ReplaceText", [long_text, "a", "xyz"]))
        self.assertEqual(answer["result"]["text"], long_text.replace("a", "xyz"))

    def test_the_catalogue_is_the_table(self):
        catalogue = self.server.send(request("quenwick.list"))["result"]
        listed = subprocess.run(program("quenwick-run.exe") + ["--list"], stdout=subprocess.PIPE,
                                check=True).stdout.decode().split("\r\n")
        table = [line.split(" ") for line in listed if line]
        self.assertEqual([op["name"] for op in catalogue], [words[0] for words in table])
        for op, words in zip(catalogue, table):
            parameters = [w.split(":")[0] for w in words[1:] if w != "->" and ":" in w]
            self.assertEqual([p["name"] for p in op["parameters"]], parameters, op["name"])
            self.assertTrue(op["description"], op["name"])
        self.assertEqual(len(catalogue), 157)
        version = self.server.send(request("quenwick.version"))["result"]
        self.assertEqual(version["abi"], 1)
        self.assertRegex(version["version"], r"^\d+\.\d+\.\d+$")

    def test_each_error_code(self):
        self.assertError(self.server.send(b"{not json\n"), PARSE_ERROR)
        self.assertError(self.server.send({"jsonrpc": "2.0", "method": 1, "id": 4}), INVALID_REQUEST, 4)
        self.assertError(self.server.send({"jsonrpc": "1.0", "method": "LineCount", "id": 5}),
                         INVALID_REQUEST, 5)
        self.assertError(self.server.send(request("NoSuchOperation", [], id=6)), METHOD_NOT_FOUND, 6)
        cases = [
            (["a", 1.5], "n", "whole number"),           # LineAt text:text n:number
            (["a"], None, "takes 2 parameter(s), 1 given"),
            ({"text": "a"}, "n", "missing"),
            ({"text": "a", "n": 1, "m": 2}, "m", "no such parameter"),
            ([7, 1], "text", "must be a text"),
            (["a", 2 ** 40], "n", "whole number"),
        ]
        for params, parameter, reason in cases:
            answer = self.server.send(request("LineAt", params, id=7))
            self.assertError(answer, INVALID_PARAMS, 7)
            self.assertIn(reason, answer["error"]["data"]["reason"], params)
            self.assertEqual(answer["error"]["data"].get("parameter"), parameter, params)
        answer = self.server.send(request("FileExists", [True], id=8))
        self.assertIn("must be a text", answer["error"]["data"]["reason"])
        answer = self.server.send(request("ClickControl", [-1], id=9))
        self.assertIn("window handle", answer["error"]["data"]["reason"])

    def test_a_batch_and_notifications(self):
        answer = self.server.send([
            request("ReverseText", ["ab"], id=1),
            {"jsonrpc": "2.0", "method": "ReverseText", "params": ["cd"]},  # a notification
            1,
            request("NoSuchOperation", id=2),
        ])
        self.assertEqual(len(answer), 3)
        self.assertEqual(answer[0], {"jsonrpc": "2.0", "id": 1, "result": "ba"})
        self.assertError(answer[1], INVALID_REQUEST)
        self.assertError(answer[2], METHOD_NOT_FOUND, 2)
        self.assertError(self.server.send([]), INVALID_REQUEST)
        # Notifications get no answer, not even for their own errors; a batch of them none
        # at all: the next answer is the next request's.
        self.server.write(json.dumps({"jsonrpc": "2.0", "method": "NoSuchOperation"}).encode() + b"\n")
        self.server.write(json.dumps([{"jsonrpc": "2.0", "method": "LineCount", "params": ["x"]}]).encode() + b"\n")
        self.assertEqual(self.server.send(request("LineCount", ["x\ry"], id=3))["result"], 2)

    def test_a_20_mb_line_gets_its_error_and_what_follows_is_answered(self):
        big = b'{"jsonrpc":"2.0","id":1,"method":"ReverseText","params":["' + b"x" * (20 << 20) + b'"]}\n'
        self.server.write(big + json.dumps(request("ReverseText", ["ok"], id=2)).encode() + b"\n")
        answer = self.server.answer()
        self.assertError(answer, INVALID_REQUEST)
        self.assertIn("longer than", answer["error"]["data"]["reason"])
        self.assertEqual(self.server.answer()["result"], "ko")

    def test_a_line_of_exactly_16_mib_is_answered_with_either_line_end(self):
        # The bound counts the line, not its end: LF and CR LF alike; one byte more is
        # refused.
        head, tail = b'{"jsonrpc":"2.0","id":1,"method":"LineCount","params":["', b'"]}'
        for end in (b"\n", b"\r\n"):
            for extra, answered in ((0, True), (1, False)):
                line = head + b"x" * ((16 << 20) - len(head) - len(tail) + extra) + tail
                self.server.write(line + end + json.dumps(request("ReverseText", ["ok"], id=2)).encode() + b"\n")
                answer = self.server.answer()
                if answered:
                    self.assertEqual(answer["result"], 1, (end, extra))
                else:
                    self.assertError(answer, INVALID_REQUEST)
                self.assertEqual(self.server.answer()["result"], "ko")

    def test_nesting_is_bounded_and_every_next_request_is_answered(self):
        def nested(levels):  # levels of arrays around a number
            return b"[" * levels + b"1" + b"]" * levels

        def line(member, value):
            fields = {b"id": b"3", b"params": b'["a"]'}
            fields[member] = value
            return (b'{"jsonrpc":"2.0","method":"ReverseText"' +
                    b"".join(b',"' + k + b'":' + v for k, v in fields.items()) + b"}")

        # The request object is one level and its params a second: params [X] with X
        # nested k deep hold 2 + k levels; 512 are taken as they are, one more is not.
        cases = [
            (line(b"params", b"[" + nested(510) + b"]"), INVALID_PARAMS, 3, "must be a text"),
            (line(b"params", b"[" + nested(511) + b"]"), INVALID_PARAMS, 3, "nested deeper than 512"),
            (line(b"params", b'{"text":' + nested(100000) + b"}"), INVALID_PARAMS, 3, "nested deeper than 512"),
            (line(b"params", b"[" + nested(1000000) + b"]"), INVALID_PARAMS, 3, "nested deeper than 512"),
            (line(b"id", nested(511)), INVALID_REQUEST, None, "id must be"),
            (line(b"id", nested(512)), INVALID_REQUEST, None, "nested deeper than 512"),
            (line(b"id", nested(1000000)), INVALID_REQUEST, None, "nested deeper than 512"),
            (line(b"extra", nested(100000)), INVALID_REQUEST, 3, "nested deeper than 512"),
            (nested(512), INVALID_REQUEST, None, "not an object"),           # a batch of one
            (nested(513), INVALID_REQUEST, None, "nested deeper than 512"),
            (nested(1000000), INVALID_REQUEST, None, "nested deeper than 512"),
        ]
        for text, code, id, reason in cases:
            self.server.write(text + b"\n" + json.dumps(request("ReverseText", ["ok"], id=2)).encode() + b"\n")
            answer = self.server.answer()
            if isinstance(answer, list):  # a whole line of arrays is a batch
                self.assertEqual(len(answer), 1)
                answer = answer[0]
            self.assertError(answer, code, id)
            self.assertIn(reason, answer["error"]["data"]["reason"], text[:80])
            if code == INVALID_PARAMS:
                self.assertEqual(answer["error"]["data"]["parameter"], "text")
            self.assertEqual(self.server.answer()["result"], "ko", text[:80])

    def test_a_text_holding_u0000_is_refused_never_cut(self):
        cases = [
            ("ReverseText", ["ab\u0000cd"], "text"),
            ("RemoveSpaces", ["a b\u0000c d"], "text"),                  # by reference
            ("ReplaceText", {"text": "abc", "find": "\u0000", "replacement": "x"}, "find"),
            ("SwapTexts", ["abc", "a", "b\u0000"], "second"),
            ("FileExists", ["C:\\a.txt\u0000.exe"], "path"),
        ]
        for method, params, parameter in cases:
            answer = self.server.send(request(method, params, id=4))
            self.assertError(answer, INVALID_PARAMS, 4)
            self.assertEqual(answer["error"]["data"]["parameter"], parameter, method)
            self.assertIn("U+0000", answer["error"]["data"]["reason"], method)

    def test_characters_outside_the_bmp_stay_whole(self):
        smile, high = "\U0001F600", "\ud83d"
        cases = [
            ("ReverseText", ["a" + smile + "b"], "b" + smile + "a"),
            ("MirrorText", ["(" + smile + "\r\nx" + smile], smile + ")\r\n" + smile + "x"),
            ("FlipText", ["a" + smile + "\r\nb"], {"text": "b\r\na" + smile, "value": 6}),
            ("DoubleCharacters", [smile + "a"], smile + smile + "aa"),
            ("DoubleCharactersByLine", [smile + "\r\n" + smile], smile * 2 + "\r\n" + smile * 2),
            ("DropFirstCharacters", [smile + "b\r\nc"], {"text": "b\r\n", "value": 3}),
            ("LineCount", [smile], 1),
            # Positions count UTF-16 units: the second is the pair's first half, given back
            # as its escape, the very unit.
            ("CharacterAt", ["a" + smile, 2], high),
        ]
        for method, params, expected in cases:
            self.assertEqual(self.server.send(request(method, params, id=5))["result"], expected, method)
        self.server.write(json.dumps(request("CharacterAt", ["a" + smile, 3], id=6)).encode() + b"\n")
        self.assertIn(b'"result":"\\ude00"', self.server.process.stdout.readline())

    def test_invalid_utf8_is_a_parse_error(self):
        self.assertError(self.server.send(b'{"jsonrpc":"2.0","id":1,"method":"ReverseText","params":["\xff\xfe"]}\n'),
                         PARSE_ERROR)
        self.assertEqual(self.server.send(request("ReverseText", ["\u00e9a"], id=2))["result"], "a\u00e9")

    def test_input_that_ends_mid_line(self):
        # Every answer to what came before is written; a last line without its end is
        # taken as it stands (here a whole request), and the server ends cleanly.
        self.server.write(json.dumps(request("ReverseText", ["ab"], id=1)).encode() + b"\n" +
                          json.dumps(request("ReverseText", ["cd"], id=2)).encode())
        self.server.process.stdin.close()
        self.assertEqual(self.server.answer()["result"], "ba")
        self.assertEqual(self.server.answer()["result"], "dc")
        self.assertIsNone(self.server.answer())
        self.assertEqual(self.server.close(), 0)

    def test_a_cut_last_line_is_a_parse_error_and_the_server_ends(self):
        self.server.write(json.dumps(request("ReverseText", ["ab"], id=1)).encode() + b"\n" +
                          b'{"jsonrpc":"2.0","id":2,"meth')
        self.server.process.stdin.close()
        self.assertEqual(self.server.answer()["result"], "ba")
        self.assertError(self.server.answer(), PARSE_ERROR)
        self.assertIsNone(self.server.answer())
        self.assertEqual(self.server.close(), 0)

    def test_lines_sent_during_a_long_call_are_answered_in_order(self):
        lines = "\r".join("line %d" % i for i in range(200000))
        self.server.write(json.dumps(request("FlipText", [lines], id=1)).encode() + b"\n" +
                          b"\xff\n" +
                          b"".join(json.dumps(request("ReverseText", [str(i)], id=10 + i)).encode() + b"\n"
                                   for i in range(50)))
        self.assertEqual(self.server.answer()["id"], 1)
        self.assertError(self.server.answer(), PARSE_ERROR)
        for i in range(50):
            self.assertEqual(self.server.answer(), {"jsonrpc": "2.0", "id": 10 + i, "result": str(i)[::-1]})

    @unittest.skipIf(os.name == "nt", "reads the server's memory from /proc, under Wine")
    def test_10000_requests_with_the_servers_memory_flat(self):
        def burst(first, count):
            # Written a batch of lines at a time, each answer read in turn.
            for start in range(first, first + count, 100):
                self.server.write(b"".join(json.dumps(request("ReplaceText", ["abc %d" % i, "b", "B"], id=i)).encode() + b"\n"
                                           for i in range(start, start + 100)))
                for i in range(start, start + 100):
                    self.assertEqual(self.server.answer()["id"], i)
        burst(0, 1000)
        before = self.server.resident_kb()
        burst(1000, 9000)
        after = self.server.resident_kb()
        self.assertIsNotNone(before)
        self.assertLess(after - before, 2048, "resident memory grew from %d KB to %d KB" % (before, after))


class ServeAgainstTheClientTest(unittest.TestCase):
    def test_an_instant_message_is_answered_through_the_server(self):
        client = Client()
        server = Server()
        try:
            self.assertEqual(server.send(request("FindInstantMessage"))["result"], 0)
            client.command("im Alice hello there")
            window = server.send(request("FindInstantMessage"))["result"]
            self.assertNotEqual(window, 0)
            self.assertEqual(server.send(request("InstantMessageSenderOf", [window]))["result"], "Alice")
            self.assertEqual(server.send(request("InstantMessageLastLine"))["result"], "hello there")
            self.assertIsNone(server.send(request("ReplyInstantMessage", ["back soon"]))["result"])
            client.command("wait-sent 1 20000")
            self.assertEqual(client.command("sent"), ["Alice\tback soon"])
        finally:
            server.close()
            client.quit()


if __name__ == "__main__":
    unittest.main()
