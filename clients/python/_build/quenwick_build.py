"""The package's build backend (PEP 517), standard library only: a wheel of the quenwick
folder as it stands, and a source archive of this folder. Nothing is fetched."""
import base64
import hashlib
import io
import os
import re
import tarfile
import zipfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NAME = "quenwick"
PACKAGE_FILES = ("__init__.py", "_operations.py", "_window.py", "py.typed")
SOURCE_FILES = ("pyproject.toml", "_build/quenwick_build.py") + tuple(NAME + "/" + f for f in PACKAGE_FILES)


def _version():
    with open(os.path.join(HERE, NAME, "_operations.py"), encoding="utf-8") as f:
        match = re.search(r'^__version__ = "([^"]+)"', f.read(), re.M)
    if not match:
        raise RuntimeError("no __version__ in %s/_operations.py" % NAME)
    return match.group(1)


def _metadata(version):
    return ("Metadata-Version: 2.1\nName: %s\nVersion: %s\n"
            "Summary: Quenwick's client-automation library from Python, through quenwick-run --serve\n"
            "Requires-Python: >=3.8\nClassifier: Typing :: Typed\n"
            "Classifier: Operating System :: Microsoft :: Windows\n" % (NAME, version))


def _record_line(path, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return "%s,sha256=%s,%d" % (path, digest, len(data))


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    version = _version()
    info = "%s-%s.dist-info" % (NAME, version)
    entries = []
    for name in PACKAGE_FILES:
        with open(os.path.join(HERE, NAME, name), "rb") as f:
            entries.append(("%s/%s" % (NAME, name), f.read()))
    entries.append((info + "/METADATA", _metadata(version).encode()))
    entries.append((info + "/WHEEL", b"Wheel-Version: 1.0\nGenerator: quenwick_build\n"
                                     b"Root-Is-Purelib: true\nTag: py3-none-any\n"))
    record = [_record_line(path, data) for path, data in entries] + [info + "/RECORD,,"]
    entries.append((info + "/RECORD", ("\n".join(record) + "\n").encode()))
    filename = "%s-%s-py3-none-any.whl" % (NAME, version)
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
        info = tarfile.TarInfo(base + "/PKG-INFO")
        data = _metadata(version).encode()
        info.size = len(data)
        archive.addfile(info, io.BytesIO(data))
    return filename
