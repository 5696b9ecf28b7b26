#!/usr/bin/env python3
"""Draws the title bar's and the About panel's pictures and the program icon.

Shapes are drawn in a 64 x 64 design square and rendered at each size with
4 x 4 samples per pixel. Only the Python standard library is used. The
pictures are committed; run this again after changing a drawing:

    python3 src/platform/Morvane/skin/make_title_skin.py
"""

import math
import os
import struct

from pngdraw import circle, png, polygon, rect, rgba, thick_line, write_file

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
SAMPLES = 4
DESIGN = 64.0


# --- shapes in design units --------------------------------------------------


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2.0


def frame(x0, y0, x1, y1, width):
    outer = rect(x0, y0, x1, y1)
    inner = rect(x0 + width, y0 + width, x1 - width, y1 - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


# --- rendering ---------------------------------------------------------------


def render(layers, size):
    """Straight-alpha RGBA rows; later layers are painted over earlier ones."""
    scale = DESIGN / size
    step = 1.0 / SAMPLES
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for sy in range(SAMPLES):
                y = (py + (sy + 0.5) * step) * scale
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) * step) * scale
                    c = [0.0, 0.0, 0.0, 0.0]
                    for shape, colour in layers:
                        if shape(x, y):
                            a = colour[3] / 255.0
                            for i in range(3):
                                c[i] = colour[i] * a + c[i] * (1 - a)
                            c[3] = a + c[3] * (1 - a)
                    for i in range(4):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                row += bytes(round(acc[i] / n / alpha) for i in range(3))
                row += bytes((round(alpha * 255),))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def ico(images):
    """An icon file whose entries are PNG pictures (sizes up to 256)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, picture in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(picture), offset)
        offset += len(picture)
        data += picture
    return header + entries + data


# --- drawings ----------------------------------------------------------------

BLUE = rgba("1f6fc8")
BLUE_DARK = rgba("15508f")
WHITE = rgba("ffffff")
CONE = rgba("ffffff", 90)
LENS = rgba("21324a")
SHINE = rgba("9fc4ee")
GLYPH = rgba("4a4f57")


def logo():
    """A camera looking to the right with its view cone, on a blue tile."""
    return [
        (rect(2, 2, 62, 62, 13), BLUE),
        (rect(2, 40, 62, 62, 13), BLUE_DARK),
        (rect(2, 40, 62, 50), BLUE_DARK),
        (polygon((30, 29), (60, 12), (60, 52)), CONE),
        (rect(9, 20, 36, 40, 5), WHITE),
        (circle(34, 30, 9), WHITE),
        (circle(34, 30, 6.5), LENS),
        (circle(32, 28, 2.2), SHINE),
        (rect(16, 40, 22, 50), WHITE),
        (rect(10, 48, 28, 52, 2), WHITE),
    ]


def search():
    return [
        (ring(26, 26, 14, 6), GLYPH),
        (thick_line(36, 36, 52, 52, 8), GLYPH),
    ]


def minimize():
    return [(thick_line(22, 40, 42, 40, 3), GLYPH)]


def maximize():
    return [(frame(21, 21, 43, 43, 3), GLYPH)]


def restore_layers():
    # The back window is cut where the front one lies.
    back = frame(27, 19, 45, 37, 3)
    front_area = rect(19, 27, 37, 45)
    return [
        (lambda x, y: back(x, y) and not front_area(x, y), GLYPH),
        (frame(19, 27, 37, 45, 3), GLYPH),
    ]


def close():
    return [
        (thick_line(22, 22, 42, 42, 3.4), GLYPH),
        (thick_line(42, 22, 22, 42, 3.4), GLYPH),
    ]


def menu():
    return [
        (thick_line(20, 23, 44, 23, 3), GLYPH),
        (thick_line(20, 32, 44, 32, 3), GLYPH),
        (thick_line(20, 41, 44, 41, 3), GLYPH),
    ]


def write(relative, data):
    write_file(os.path.join(ROOT, relative), data)
    print("wrote", relative)


def main():
    skin = "src/platform/Morvane/skin/"
    write(skin + "CommonSkin/VexmarPlugin/Images/VexmarPlugin/Title/logo_vorqat_18.png",
          png(render(logo(), 18)))
    write(skin + "CommonSkin/VexmarTool/Images/VexmarPlugin/Title/VexmarTool.png",
          png(render(logo(), 128)))
    write(skin + "CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/Map/search.png",
          png(render(search(), 16)))
    buttons = skin + "PluginSkin/Images/VexmarPlugin/TitleBar/"
    for name, layers in (("min", minimize()), ("max", maximize()), ("restore", restore_layers()),
                         ("close", close()), ("menu", menu())):
        write(buttons + name + ".png", png(render(layers, 24)))
    write("data/VexmarTool.ico",
          ico([(size, png(render(logo(), size))) for size in (16, 32, 48, 256)]))


if __name__ == "__main__":
    main()
