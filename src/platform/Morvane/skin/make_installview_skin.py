#!/usr/bin/env python3
"""Draws the side view's skin pictures (camera, fish-eye camera, anchor point
in its normal and hover looks, rotate arrow) at the resource paths the
program loads. Only the Python standard library is used. The pictures are
committed; run this again after changing a drawing:

    python3 src/platform/Morvane/skin/make_installview_skin.py
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PRODUCT_SEL = os.path.join(HERE, "CommonSkin", "VexmarPlugin", "Images", "VexmarPlugin",
                           "ProductSel")
PAINT_BOARD = os.path.join(HERE, "CommonSkin", "Drafmoor", "Images", "Drafmoore",
                           "PaintBorard")
SAMPLES = 4  # per axis, for smooth edges


def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


BODY = rgb("eef1f4")
BODY_EDGE = rgb("5f6b78")
DARK = rgb("2b2f36")
GLASS = rgb("3d5a80")
SHINE = rgb("c9d8ea")
ACCENT = rgb("1e88e5")
METAL = rgb("8a939c")
WHITE = rgb("ffffff")


def rect(x0, y0, x1, y1, r=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if r <= 0:
            return True
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def polygon(*points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            xa, ya = points[i]
            xb, yb = points[(i + 1) % n]
            if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                hit = not hit
        return hit
    return inside


def thick_line(xa, ya, xb, yb, width):
    length2 = (xb - xa) ** 2 + (yb - ya) ** 2

    def inside(x, y):
        t = ((x - xa) * (xb - xa) + (y - ya) * (yb - ya)) / length2
        t = min(max(t, 0.0), 1.0)
        px, py = xa + t * (xb - xa), ya + t * (yb - ya)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
    return inside


def below(shape, cy):
    return lambda x, y: y >= cy and shape(x, y)


# --- drawings (twice the size the scene draws them, for sharp scaling) -----


def camera():
    # Side view of a box camera, lens to the right: the scene anchors the
    # picture's right edge at the top of the mast and turns it there.
    return 88, 48, [
        (thick_line(22, 34, 10, 44, 5), METAL),
        (rect(2, 41, 14, 47, 2), METAL),
        (polygon((8, 5), (82, 3), (85, 9), (8, 12)), BODY_EDGE),
        (rect(10, 10, 74, 36, 6), BODY_EDGE),
        (rect(11.5, 11.5, 72.5, 34.5, 5), BODY),
        (rect(11.5, 29, 72.5, 34.5, 3), ACCENT),
        (rect(70, 13, 84, 33, 2), DARK),
        (ellipse(84, 23, 3.5, 9), GLASS),
        (ellipse(84.5, 19, 1.2, 3), SHINE),
    ]


def fish_eye():
    # A ceiling plate with the wide glass dome hanging below it.
    return 88, 48, [
        (rect(12, 3, 76, 13, 3), BODY_EDGE),
        (rect(13.5, 4.5, 74.5, 11.5, 2), BODY),
        (rect(13.5, 9.5, 74.5, 11.5), ACCENT),
        (below(circle(44, 12, 27), 12), BODY_EDGE),
        (below(circle(44, 12, 25.5), 12), BODY),
        (below(circle(44, 12, 19), 12), DARK),
        (circle(44, 24, 10), DARK),
        (circle(44, 24, 8), GLASS),
        (circle(41, 21, 2.5), SHINE),
    ]


def anchor_normal():
    return 16, 16, [
        (circle(8, 8, 7.5), ACCENT),
        (circle(8, 8, 5.5), WHITE),
        (circle(8, 8, 2.5), ACCENT),
    ]


def anchor_hover():
    return 16, 16, [
        (circle(8, 8, 7.5), rgb("ff8f00")),
        (circle(8, 8, 5.5), rgb("ffe0b2")),
        (circle(8, 8, 3), rgb("ff8f00")),
    ]


# A curved arrow around the camera's pivot, in the side view's line colour.
ROTATE_SVG = """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="14" height="14" viewBox="0 0 28 28">
  <circle cx="14" cy="14" r="13.2" fill="#ffffff" stroke="#89919f" stroke-width="1"/>
  <path d="M 14 6.5 A 7.5 7.5 0 1 0 21.5 14" fill="none" stroke="#1e88e5"
        stroke-width="3" stroke-linecap="round"/>
  <polygon points="17,15 26,15 21.5,8.5" fill="#1e88e5"/>
</svg>
"""


def render(width, height, layers):
    """Straight-alpha RGBA rows; later layers cover earlier ones."""
    rows = []
    step = 1.0 / SAMPLES
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = covered = 0
            for sy in range(SAMPLES):
                y = py + (sy + 0.5) * step
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            r += colour[0]
                            g += colour[1]
                            b += colour[2]
                            covered += 1
                            break
            if covered:
                row += bytes((round(r / covered), round(g / covered), round(b / covered),
                              round(255 * covered / SAMPLES ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    os.makedirs(PRODUCT_SEL, exist_ok=True)
    os.makedirs(PAINT_BOARD, exist_ok=True)
    for name, drawing in (("CARAMA.png", camera), ("FishEye.png", fish_eye),
                          ("anchrPoint_nor.png", anchor_normal),
                          ("anchrPoint_hover.png", anchor_hover)):
        width, height, layers = drawing()
        with open(os.path.join(PRODUCT_SEL, name), "wb") as out:
            out.write(png(width, height, render(width, height, layers)))
    with open(os.path.join(PAINT_BOARD, "icon_rotate.svg"), "w", encoding="utf-8") as out:
        out.write(ROTATE_SVG)


if __name__ == "__main__":
    main()
