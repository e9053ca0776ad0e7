"""The package's build backend (PEP 517), standard library only: a wheel of the quenwick
folder as it stands (with the runner beside this folder, when there is one: the win32
package's), and a source archive of this folder. Nothing is fetched."""
import base64
import hashlib
import io
import os
import re
import tarfile
import zipfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAME = "quenwick"
PACKAGE_FILES = ("__init__.py", "_operations.py", "_window.py", "_events.py", "py.typed")
SOURCE_FILES = ("pyproject.toml", "_build/quenwick_build.py") + tuple(NAME + "/" + f for f in PACKAGE_FILES)


def _licence():
    """The project's licence: LICENSE at the top of the repository (two folders up), or
    LICENSE.txt beside this folder as the win32 package lays them out."""
    for folder in (HERE, os.path.dirname(HERE), os.path.dirname(os.path.dirname(HERE))):
        for name in ("LICENSE", "LICENSE.txt"):
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    return f.read()
    raise RuntimeError("no LICENSE found beside %s or above it" % HERE)


def _version():
    with open(os.path.join(HERE, NAME, "_operations.py"), encoding="utf-8") as f:
        match = re.search(r'^__version__ = "([^"]+)"', f.read(), re.M)
    if not match:
        raise RuntimeError("no __version__ in %s/_operations.py" % NAME)
    return match.group(1)


def _metadata(version):
    return ("Metadata-Version: 2.1\nName: %s\nVersion: %s\n"
            "Summary: Quenwick's client-automation library from Python, through quenwick-run --serve\n"
            "Requires-Python: >=3.8\nLicense: MIT\nLicense-File: LICENSE\nClassifier: Typing :: Typed\n"
            "Classifier: Operating System :: Microsoft :: Windows\n"
            "Classifier: License :: OSI Approved :: MIT License\n" % (NAME, version))


def _record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return "%s,sha256=%s,%d" % (path, digest, len(data))


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


# The runner the package starts, when this folder is the win32 package's python folder:
# quenwick-run.exe beside it. The wheel made there carries it, so the installed package
# starts it with nothing else set.
RUNNER = "quenwick-run.exe"
# The platforms a wheel carrying the runner serves: the runner is a 32-bit Windows
# program, which every Windows runs. Made off Windows (where it runs through Wine, as the
# package's own tests run it), the wheel is for any platform.
WINDOWS_TAGS = "win32.win_amd64.win_arm64"


def _runner():
    """The runner beside this folder, as the win32 package lays them out, or None."""
    path = os.path.join(os.path.dirname(HERE), RUNNER)
    return path if os.path.isfile(path) else None


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    version = _version()
    info = "%s-%s.dist-info" % (NAME, version)
    entries = []
    for name in PACKAGE_FILES:
        with open(os.path.join(HERE, NAME, name), "rb") as f:
            entries.append(("%s/%s" % (NAME, name), f.read()))
    runner = _runner()
    platform = "any"
    if runner:
        with open(runner, "rb") as f:
            entries.append(("%s/%s" % (NAME, RUNNER), f.read()))
        if os.name == "nt":
            platform = WINDOWS_TAGS
    tag = "py3-none-" + platform
    entries.append((info + "/METADATA", _metadata(version).encode()))
    entries.append((info + "/licenses/LICENSE", _licence()))
    entries.append((info + "/WHEEL", ("Wheel-Version: 1.0\nGenerator: quenwick_build\n"
                                      "Root-Is-Purelib: %s\nTag: %s\n"
                                      % ("false" if runner else "true", tag)).encode()))
    record = [_record_line(path, data) for path, data in entries] + [info + "/RECORD,,"]
    entries.append((info + "/RECORD", ("\n".join(record) + "\n").encode()))
    filename = "%s-%s-%s.whl" % (NAME, version, tag)
    with zipfile.ZipFile(os.path.join(wheel_directory, filename), "w", zipfile.ZIP_DEFLATED) as wheel:
        for path, data in entries:
            wheel.writestr(zipfile.ZipInfo(path, date_time=(2026, 1, 1, 0, 0, 0)), data)
    return filename


def build_sdist(sdist_directory, config_settings=None):
    version = _version()
    base = "%s-%s" % (NAME, version)
    filename = base + ".tar.gz"
    with tarfile.open(os.path.join(sdist_directory, filename), "w:gz") as archive:
        for name in SOURCE_FILES:
            archive.add(os.path.join(HERE, name), arcname=base + "/" + name)
        licence = tarfile.TarInfo(base + "/LICENSE")
        licence_data = _licence()
        licence.size = len(licence_data)
        archive.addfile(licence, io.BytesIO(licence_data))
        info = tarfile.TarInfo(base + "/PKG-INFO")
        data = _metadata(version).encode()
        info.size = len(data)
        archive.addfile(info, io.BytesIO(data))
    return filename
