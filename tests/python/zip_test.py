"""What a user downloads, tried as they take it: the build's release package made with
CPack, unpacked into an empty folder, and used with only what it holds. A C program
(the README's) is built against the package's header and import library with MinGW and
run against the simulated client; Visual C++'s import library names what a caller of
the header asks for; and (in the win32 package) the Python package is installed with pip
from the package's python folder into a fresh virtual environment and makes a first call
with nothing else set."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

from wine_programs import BIN, SOURCE, Client

BUILD = os.path.dirname(BIN)
ARCH = os.environ.get("QUENWICK_ARCH", "i686")
SYSTEM = "win32" if ARCH == "i686" else "win64"


def readme_c_example():
    """The README's C program, as it stands there."""
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"A C program.*?```c\n(.*?)```", text, re.S)
    assert found, "the README has no C example"
    return found.group(1)


def tool(name):
    return "%s-w64-mingw32-%s" % (ARCH, name)


class ZipTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        made = os.path.join(cls.work, "made")
        subprocess.run(["cpack", "-G", "ZIP", "-B", made], cwd=BUILD, check=True, stdout=subprocess.DEVNULL)
        zips = [name for name in os.listdir(made) if name.endswith("-%s.zip" % SYSTEM)]
        assert len(zips) == 1, os.listdir(made)
        cls.unpacked = os.path.join(cls.work, "quenwick")
        os.mkdir(cls.unpacked)
        with zipfile.ZipFile(os.path.join(made, zips[0])) as package:
            package.extractall(cls.unpacked)
        cls.files = sorted(os.listdir(cls.unpacked))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_the_readme_c_program_links_with_the_package_alone_and_runs(self):
        with open(os.path.join(self.unpacked, "first.c"), "w", encoding="utf-8") as f:
            f.write(readme_c_example())
        # The include and library folders are the package's alone: nothing of the build.
        built = subprocess.run([tool("gcc"), "first.c", "-I.", "-L.", "-lquenwick", "-o", "first.exe"],
                               cwd=self.unpacked, capture_output=True, text=True)
        self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
        client = Client()
        try:
            client.command("im Bob hello there")
            ran = subprocess.run(["wine", "first.exe"], cwd=self.unpacked, capture_output=True, timeout=120)
            out = ran.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            self.assertEqual(ran.returncode, 0, out + ran.stderr.decode("utf-8", "replace"))
            self.assertIn("Bob said: hello there\n", out)
            self.assertEqual(client.command("sent"), ["Bob\tBack soon."])
        finally:
            client.quit()

    def test_visual_cpp_import_library_names_what_a_caller_asks_for(self):
        symbols = subprocess.run([tool("nm"), "quenwick.lib"], cwd=self.unpacked, capture_output=True,
                                 text=True, check=True).stdout
        # A 32-bit caller of the header asks for the stdcall name; a 64-bit one the name.
        asked = ["_SendInstantMessage@8", "_QuenwickCancel@0", "_ReplaceText@16"] if ARCH == "i686" else \
            ["SendInstantMessage", "QuenwickCancel", "ReplaceText"]
        imported = set(re.findall(r" I __imp_(\S+)", symbols))
        for name in asked:
            self.assertIn(name, imported)
        self.assertNotIn("work", symbols.split("\n")[1])  # no build folder in its members' names
        with open(os.path.join(self.unpacked, "quenwick.def"), encoding="ascii") as f:
            exports = f.read().split()
        self.assertIn("SendInstantMessage", exports)  # the DLL's own names, undecorated
        self.assertFalse([e for e in exports if "@" in e])

    @unittest.skipUnless(SYSTEM == "win32", "the Python package is in the win32 package")
    def test_pip_installs_the_python_folder_and_the_package_finds_its_runner(self):
        venv = os.path.join(self.work, "venv")
        subprocess.run([sys.executable, "-m", "venv", venv], check=True)
        python = os.path.join(venv, "bin", "python")
        # As the package's text says, from its folder: pip install ./python (.\python on Windows).
        subprocess.run([python, "-m", "pip", "install", "-q", "--no-index", "./python"], cwd=self.unpacked,
                       check=True)
        script = ("import quenwick\n"
                  "with quenwick.Quenwick() as q:\n"
                  "    print(q.ReverseText('stressed'))\n")
        environment = {k: v for k, v in os.environ.items() if k not in ("QUENWICK_RUN", "PYTHONPATH")}
        used = subprocess.run([python, "-c", script], cwd=self.work, capture_output=True, text=True,
                              env=environment, timeout=120)
        self.assertEqual(used.returncode, 0, used.stdout + used.stderr)
        self.assertEqual(used.stdout.strip(), "desserts")


if __name__ == "__main__":
    unittest.main()
