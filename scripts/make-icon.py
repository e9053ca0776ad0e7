#!/usr/bin/env python3
"""Draws the responder's icon (an answering machine's tape: cyan on black) and writes
src/responder/quenwick.ico with 16x16 and 32x32 images. Run it again after a change."""
import math
import struct
import sys


def pixel(size, x, y):
    s = size / 32.0
    cx, cy = x / s, y / s  # drawing coordinates in a 32 by 32 square
    cyan, black, dark = (0, 255, 255, 255), (0, 0, 0, 255), (0, 90, 90, 255)
    # rounded square frame
    if cx < 1 or cy < 1 or cx > 31 or cy > 31:
        return (0, 0, 0, 0)
    if cx < 2.5 or cy < 2.5 or cx > 29.5 or cy > 29.5:
        return cyan
    # the tape's two reels
    for rx in (10.5, 21.5):
        d = math.hypot(cx - rx, cy - 13)
        if 2.2 <= d <= 5:
            return cyan
        if d < 2.2:
            return dark
    # the tape between them, and the window below
    if 12.5 <= cy <= 13.5 and 10.5 <= cx <= 21.5:
        return cyan
    if 21 <= cy <= 25 and 7 <= cx <= 25 and (cy <= 22 or cy >= 24 or cx <= 8 or cx >= 24):
        return cyan
    return black


def image(size):
    rows = []
    for y in reversed(range(size)):  # bottom-up
        for x in range(size):
            r, g, b, a = pixel(size, x + 0.5, y + 0.5)
            rows.append(struct.pack("<BBBB", b, g, r, a))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    and_mask = b"\x00" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    return header + xor + and_mask


def main(path):
    sizes = [16, 32]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/responder/quenwick.ico")
