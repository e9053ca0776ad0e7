"""The README's first script and runner session, and sim/README's example session of the
simulated client alone, taken from the pages as they stand and run: each prints what its
page says it prints."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from wine_programs import BIN, SOURCE

README = os.path.join(SOURCE, "README.md")


def block_after(marker):
    """The fenced block that follows the README's `<!-- quick start: MARKER -->` line."""
    with open(README, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"<!-- quick start: %s -->\n```[a-z]*\n(.*?)^```$" % re.escape(marker), text, re.S | re.M)
    if not m:
        raise AssertionError("README.md has no quick start block %r" % marker)
    return m.group(1)


def session_steps(transcript):
    """A console transcript's commands ("$ " lines), each with the lines it prints."""
    steps = []
    for line in transcript.splitlines():
        if line.startswith("$ "):
            steps.append((line[2:], []))
        else:
            steps[-1][1].append(line)
    return steps


class QuickStartTest(unittest.TestCase):
    def setUp(self):
        # A folder laid out as the repository's top, the build's programs where the README
        # names them: what a script leaves behind (scene.txt, hostsim.log) stays out of
        # the source.
        self.work = tempfile.mkdtemp(prefix="quick-start-")
        os.makedirs(os.path.join(self.work, "build", "i686"))
        os.symlink(BIN, os.path.join(self.work, "build", "i686", "bin"))
        os.makedirs(os.path.join(self.work, "clients"))
        os.symlink(os.path.join(SOURCE, "clients", "python"), os.path.join(self.work, "clients", "python"))

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.work])

    def run_in_work(self, command, **kwargs):
        env = dict(os.environ, PYTHONPATH=os.path.join(self.work, "clients", "python"),
                   PYTHONDONTWRITEBYTECODE="1")
        return subprocess.run(command, cwd=self.work, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=240, **kwargs)

    def test_the_python_script_prints_what_the_readme_says(self):
        with open(os.path.join(self.work, "first.py"), "w", encoding="utf-8") as f:
            f.write(block_after("python"))
        done = self.run_in_work([sys.executable, "first.py"])
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.splitlines(), block_after("python output").splitlines())

    def test_the_runner_session_prints_what_the_readme_says(self):
        steps = session_steps(block_after("runner"))
        self.assertGreater(len(steps), 5)
        # One shell runs every command in turn (its background job too); a line after
        # each marks where the command's output ends.
        marker = "@@ quick start step done @@"
        script = "exec 2>&1\n" + "".join("%s\necho '%s'\n" % (command, marker) for command, _ in steps)
        done = self.run_in_work(["bash", "-c", script])
        outputs = done.stdout.replace("\r\n", "\n").split(marker + "\n")
        self.assertEqual(len(outputs), len(steps) + 1, done.stdout)
        for (command, expected), output in zip(steps, outputs):
            with self.subTest(command):
                self.assertEqual(output.splitlines(), expected)


class SimulatedClientSessionTest(unittest.TestCase):
    def test_the_example_session_prints_what_sim_readme_says(self):
        with open(os.path.join(SOURCE, "sim", "README.md"), encoding="utf-8") as f:
            text = f.read()
        m = re.search(r"<!-- sim example: alone -->\n```\n(.*?)^```$", text, re.S | re.M)
        self.assertIsNotNone(m, "sim/README.md has no example session")
        session = m.group(1)
        typed = "".join(line[2:] + "\n" for line in session.splitlines() if line.startswith("> "))
        done = subprocess.run(["wine", os.path.join(BIN, "hostsim.exe"), "--echo"], input=typed,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout.replace("\r\n", "\n"), session)


if __name__ == "__main__":
    unittest.main()
