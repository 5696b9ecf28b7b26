#!/usr/bin/env python3
"""Draws the side view's skin pictures (camera, fish-eye camera, anchor point
in its normal and hover looks, rotate arrow) at the resource paths the
program loads. Only the Python standard library is used. The pictures are
committed; run this again after changing a drawing:

    python3 src/platform/Morvane/skin/make_installview_skin.py
"""

import os

from pngdraw import (circle, ellipse, lower_half, png, polygon, rect, render_cover, rgb,
                     thick_line, write_file)

HERE = os.path.dirname(os.path.abspath(__file__))
PRODUCT_SEL = os.path.join(HERE, "CommonSkin", "VexmarPlugin", "Images", "VexmarPlugin",
                           "ProductSel")
PAINT_BOARD = os.path.join(HERE, "CommonSkin", "Drafmoor", "Images", "Drafmoore",
                           "PaintBorard")

BODY = rgb("eef1f4")
BODY_EDGE = rgb("5f6b78")
DARK = rgb("2b2f36")
GLASS = rgb("3d5a80")
SHINE = rgb("c9d8ea")
ACCENT = rgb("1e88e5")
METAL = rgb("8a939c")
WHITE = rgb("ffffff")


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
        (lower_half(circle(44, 12, 27), 12), BODY_EDGE),
        (lower_half(circle(44, 12, 25.5), 12), BODY),
        (lower_half(circle(44, 12, 19), 12), DARK),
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


def main():
    os.makedirs(PAINT_BOARD, exist_ok=True)
    for name, drawing in (("CARAMA.png", camera), ("FishEye.png", fish_eye),
                          ("anchrPoint_nor.png", anchor_normal),
                          ("anchrPoint_hover.png", anchor_hover)):
        width, height, layers = drawing()
        write_file(os.path.join(PRODUCT_SEL, name), png(render_cover(width, height, layers)))
    with open(os.path.join(PAINT_BOARD, "icon_rotate.svg"), "w", encoding="utf-8") as out:
        out.write(ROTATE_SVG)


if __name__ == "__main__":
    main()
