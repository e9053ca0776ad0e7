#!/usr/bin/env python3
"""Holds the shipped programs to the oldest Windows they name: Windows 7 (6.1).

    check-windows-version.py BIN_DIR [PROGRAM...]

Reads each program's PE header and imports (standard library only): its operating
system and subsystem versions must both be 6.1, so an older Windows refuses the program
plainly ("not a valid Win32 application") instead of failing at start on a missing entry
point; and no import may be one that Windows 7 lacks: an API set (api-ms-win-..., Windows 8
on), a DLL of a later Windows, or a function on the list of the later ones. Exits 1 with
one line a finding, 0 when every program holds."""
import os
import struct
import sys

VERSION = (6, 1)
NAMED = "Windows 7"
# Functions a later Windows brought, by the DLL that has them (a short list of the ones a
# compiler's runtime or a careless call reaches for).
LATER_FUNCTIONS = {
    "kernel32.dll": {"GetSystemTimePreciseAsFileTime", "CreateFile2", "GetCurrentThreadStackLimits",
                     "WaitOnAddress", "WakeByAddressSingle", "WakeByAddressAll", "GetOverlappedResultEx",
                     "CopyFile2", "SetThreadDescription", "GetThreadDescription", "PrefetchVirtualMemory",
                     "GetProcessMitigationPolicy", "SetProcessMitigationPolicy", "DiscardVirtualMemory",
                     "OfferVirtualMemory", "ReclaimVirtualMemory", "GetFirmwareType",
                     "CreateFileMappingFromApp", "MapViewOfFileFromApp", "GetPackageFamilyName",
                     "GetCurrentPackageId", "SetDefaultDllDirectories"},
    "user32.dll": {"GetDpiForWindow", "GetDpiForSystem", "SetProcessDpiAwarenessContext",
                   "SetThreadDpiAwarenessContext", "EnableNonClientDpiScaling", "AdjustWindowRectExForDpi",
                   "GetSystemMetricsForDpi", "GetPointerInfo", "GetPointerType", "EnableMouseInPointer",
                   "IsImmersiveProcess"},
}
LATER_DLLS = {"shcore.dll", "api-ms-win-core-synch-l1-2-0.dll", "combase.dll", "ucrtbase.dll",
              "vcruntime140.dll", "msvcp140.dll"}


def read_pe(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"MZ":
        raise ValueError("not a PE file")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("no PE signature")
    sections_count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    wide = magic == 0x20B
    os_major, os_minor = struct.unpack_from("<HH", data, optional + 40)
    sub_major, sub_minor = struct.unpack_from("<HH", data, optional + 48)
    directories = optional + (112 if wide else 96)
    import_rva, _ = struct.unpack_from("<II", data, directories + 8)
    sections = []
    table = optional + optional_size
    for i in range(sections_count):
        at = table + 40 * i
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, at + 8)
        sections.append((virtual_address, max(virtual_size, raw_size), raw_pointer))

    def offset(rva):
        for address, size, raw in sections:
            if address <= rva < address + size:
                return rva - address + raw
        raise ValueError("address %#x in no section" % rva)

    def string(rva):
        at = offset(rva)
        return data[at:data.index(b"\0", at)].decode("ascii", "replace")

    imports = {}
    at = offset(import_rva) if import_rva else None
    while at is not None:
        lookup, _, _, name_rva, thunks = struct.unpack_from("<IIIII", data, at)
        if not name_rva:
            break
        dll = string(name_rva).lower()
        names = imports.setdefault(dll, [])
        entry = offset(lookup or thunks)
        step = 8 if wide else 4
        while True:
            value = struct.unpack_from("<Q" if wide else "<I", data, entry)[0]
            if not value:
                break
            by_ordinal = value & (1 << (63 if wide else 31))
            if not by_ordinal:
                names.append(string((value & 0x7FFFFFFF) + 2))
            entry += step
        at += 20
    return (os_major, os_minor), (sub_major, sub_minor), imports


def main():
    folder = sys.argv[1]
    programs = sys.argv[2:] or ["quenwick.exe", "quenwick-run.exe", "quenwick-spy.exe", "quenwick.dll"]
    findings = []
    for name in programs:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            if name.endswith(".exe") and name != "quenwick.dll":
                continue  # the 64-bit build ships the library alone
            findings.append("%s: not built" % name)
            continue
        os_version, subsystem, imports = read_pe(path)
        for what, version in (("operating system", os_version), ("subsystem", subsystem)):
            if version != VERSION:
                findings.append("%s: %s version %d.%d, not %d.%d (%s)" % ((name, what) + version + VERSION + (NAMED,)))
        for dll, functions in sorted(imports.items()):
            if dll.startswith("api-ms-win-") or dll in LATER_DLLS:
                findings.append("%s: imports %s, which %s lacks" % (name, dll, NAMED))
            for function in functions:
                if function in LATER_FUNCTIONS.get(dll, ()):
                    findings.append("%s: imports %s!%s, which %s lacks" % (name, dll, function, NAMED))
    for finding in findings:
        print(finding)
    if not findings:
        print("every program names %s (%d.%d) and imports nothing it lacks" % ((NAMED,) + VERSION))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
