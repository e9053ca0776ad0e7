"""The Python package as a user gets it: installed with pip into a fresh virtual
environment from clients/python (no package index), type-checked by mypy, and used
against quenwick-run --serve under Wine."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from wine_programs import BIN, SOURCE, program

PACKAGE = os.path.join(SOURCE, "clients", "python")

RIGHT = '''
import quenwick
q = quenwick.Quenwick(command=[])
text: str = q.ReverseText("stressed")
count: int = q.LineCount(text="a\\rb")
exists: bool = q.FileExists("C:\\\\x")
window: quenwick.Window = q.FindInstantMessage()
q.ClickControl(window)
left: str = q.ReplaceText("Hi all", "all", "there")
q.SendInstantMessage("Bob", "hi", timeout=2.5, progress=lambda done, total, what: None)
try:
    q.WaitForRoom("Lobby", timeout=1)
except quenwick.QuenwickTimeout as late:
    reason: str = late.reason
except quenwick.QuenwickNotDone as why:
    step: str = why.step or ""
'''
WRONG = '''
import quenwick
q = quenwick.Quenwick(command=[])
q.ReverseText(5)
q.ReverseText("a", timeout="soon")
'''

USE = '''
import sys
import quenwick
with quenwick.Quenwick(command=sys.argv[1:]) as q:
    assert q.ReverseText("stressed") == "desserts"
    assert q.ReplaceText("Hi all", "ALL", "there") == "Hi there"
    try:
        q.FindInstantMessage(timeout=10)
    except quenwick.QuenwickNotDone as not_done:  # no client here
        assert not_done.code == quenwick.NO_CLIENT and not_done.result == 0, not_done
    else:
        raise AssertionError("no QuenwickNotDone")
    assert "Every occurrence of find" in (quenwick.Quenwick.ReplaceText.__doc__ or "")
    names = [operation["name"] for operation in q.catalogue()]
    assert tuple(names) == quenwick.OPERATIONS, "the methods are the server's operations"
    try:
        q.FileExists("C:\\\\a\\u0000b")
    except ValueError:
        pass  # refused before it was sent
    else:
        raise AssertionError("no ValueError")
    try:
        q.SendInstantMessage("\\u015cam", "hi")
    except quenwick.QuenwickError as error:
        assert error.code == quenwick.INVALID_PARAMS and error.data["parameter"] == "screenName", error
    else:
        raise AssertionError("no QuenwickError")
print("used", quenwick.__version__)
'''


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        cls.venv = os.path.join(cls.work, "venv")
        subprocess.run([sys.executable, "-m", "venv", cls.venv], check=True)
        folder = "Scripts" if os.name == "nt" else "bin"
        cls.python = os.path.join(cls.venv, folder, "python")
        # Installed from a copy laid out as the win32 package lays it out (its python folder,
        # LICENSE.txt beside it): the source stays clean.
        cls.source = os.path.join(cls.work, "python")
        shutil.copytree(PACKAGE, cls.source, ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copyfile(os.path.join(os.path.dirname(os.path.dirname(PACKAGE)), "LICENSE"),
                        os.path.join(cls.work, "LICENSE.txt"))
        subprocess.run([cls.python, "-m", "pip", "install", "-q", "--no-build-isolation", "--no-index",
                        cls.source], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def run_in_venv(self, script, *arguments):
        path = os.path.join(self.work, "script.py")
        with open(path, "w") as f:
            f.write(script)
        # Run from elsewhere than the source, so only the installed package can be found.
        return subprocess.run([self.python, path] + list(arguments), cwd=self.work, capture_output=True,
                              text=True, env=dict(os.environ, PYTHONPATH=""))

    def mypy(self, script):
        path = os.path.join(self.work, "sample.py")
        with open(path, "w") as f:
            f.write(script)
        return subprocess.run(["mypy", "--no-incremental", "--python-executable", self.python, path],
                              cwd=self.work, capture_output=True, text=True)

    def test_the_installed_package_is_typed(self):
        right = self.mypy(RIGHT)
        self.assertEqual(right.returncode, 0, right.stdout + right.stderr)
        wrong = self.mypy(WRONG)
        self.assertNotEqual(wrong.returncode, 0, wrong.stdout)
        self.assertIn('Argument 1 to "ReverseText"', wrong.stdout)
        self.assertIn('"int"; expected "str"', wrong.stdout)
        self.assertIn('Argument "timeout" to "ReverseText"', wrong.stdout)

    def test_the_installed_package_against_the_server(self):
        used = self.run_in_venv(USE, *program("quenwick-run.exe"))
        self.assertEqual(used.returncode, 0, used.stdout + used.stderr)
        self.assertIn("used ", used.stdout)


if __name__ == "__main__":
    unittest.main()
