#!/usr/bin/env python3
"""Draws the small arrows of the input panel's focal-length box.

The focal box carries a picture frame of its own, so its step buttons are
drawn by the plug-in style sheet and need arrow pictures. Only the Python
standard library is used; the pictures are committed. Run this again after
changing a drawing:

    python3 src/platform/Morvane/skin/make_inputpanel_skin.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.join(HERE, "PluginSkin", "Images", "VexmarPlugin", "InputPanel")
WIDTH, HEIGHT, SAMPLES = 9, 5, 4
COLOUR = (0x4a, 0x55, 0x62)
# A button that cannot step (the value is at its limit) keeps a faint arrow,
# so that the box always shows both of its buttons.
OFF_COLOUR = (0xb8, 0xbe, 0xc6)


def coverage(x, y, up):
    """Share of pixel (x, y) inside the arrow triangle."""
    inside = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            depth = (HEIGHT - py) if up else py          # 0 at the wide edge
            half = WIDTH / 2 * (1 - depth / HEIGHT)
            if abs(px - WIDTH / 2) <= half:
                inside += 1
    return inside / (SAMPLES * SAMPLES)


def png(up, colour):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = []
    for y in range(HEIGHT):
        row = b"".join(bytes(colour + (round(255 * coverage(x, y, up)),)) for x in range(WIDTH))
        rows.append(b"\x00" + row)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for name, up, colour in (("spin_up.png", True, COLOUR), ("spin_down.png", False, COLOUR),
                             ("spin_up_off.png", True, OFF_COLOUR),
                             ("spin_down_off.png", False, OFF_COLOUR)):
        with open(os.path.join(FOLDER, name), "wb") as f:
            f.write(png(up, colour))


if __name__ == "__main__":
    main()
