#!/usr/bin/env python3
"""Makes what a caller links quenwick.dll with, from the operation table and the C header:

    make-import-libraries.py SOURCE_DIR DLLTOOL i686|x86_64 OUT_DIR

OUT_DIR gets quenwick.def (the DLL's exports as they stand: every name undecorated),
libquenwick.dll.a (MinGW's import library) and quenwick.lib (Visual C++'s). On 32-bit a
caller of quenwick.h asks for the stdcall names (SendInstantMessage@8: WINAPI, 4 bytes a
parameter), so both libraries are made from those names with dlltool's --kill-at, which
binds each to the DLL's undecorated export. Standard library only.
"""
import os
import re
import subprocess
import sys

# The library's own calls beside the operations.
OWN_CALLS = ("QuenwickLastOutcome", "QuenwickCancel", "QuenwickSetTimeLimit", "QuenwickWatch", "QuenwickNextEvent",
             "QuenwickUnwatch")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def exports(source):
    """Every export in the table's order, then the library's own calls."""
    names = re.findall(r"^QW_OP\((\w+),", read(os.path.join(source, "src/abi/operations.inc")), re.M)
    return names + list(OWN_CALLS)


def parameter_bytes(name, header):
    """The bytes a 32-bit stdcall caller pushes for the export as quenwick.h declares it:
    4 a parameter (every parameter is an int32_t, a handle or a pointer)."""
    m = re.search(r"WINAPI\s+" + re.escape(name) + r"\(([^)]*)\)\s*;", header)
    if not m:
        sys.exit("include/quenwick.h declares no export %s" % name)
    parameters = m.group(1).strip()
    if parameters in ("", "void"):
        return 0
    return 4 * len(parameters.split(","))


def main():
    source, dlltool, arch, out = sys.argv[1:5]
    header = read(os.path.join(source, "include/quenwick.h"))
    names = exports(source)
    os.makedirs(out, exist_ok=True)
    plain = os.path.join(out, "quenwick.def")
    with open(plain, "w", encoding="ascii", newline="\n") as f:
        f.write("LIBRARY quenwick.dll\nEXPORTS\n" + "".join("    %s\n" % n for n in names))
    linked = plain
    kill_at = []
    if arch == "i686":
        linked = os.path.join(out, "quenwick-stdcall.def")
        with open(linked, "w", encoding="ascii", newline="\n") as f:
            f.write("LIBRARY quenwick.dll\nEXPORTS\n" +
                    "".join("    %s@%d\n" % (n, parameter_bytes(n, header)) for n in names))
        kill_at = ["--kill-at"]
    else:
        for name in names:
            parameter_bytes(name, header)  # each export declared, on either architecture
    machine = "i386" if arch == "i686" else "i386:x86-64"
    # Made in OUT_DIR by names alone: dlltool names each member after its output's path,
    # which should not carry the build machine's folders into what ships.
    for library in ("libquenwick.dll.a", "quenwick.lib"):
        subprocess.run([dlltool, "--machine", machine, "--input-def", os.path.basename(linked),
                        "--dllname", "quenwick.dll", "--output-lib", library] + kill_at, cwd=out, check=True)
    if linked != plain:
        os.remove(linked)


if __name__ == "__main__":
    main()
