#!/usr/bin/env python3
"""Draws the camera list's tooltip bubble (200 x 200, RGBA).

A white rounded panel with a grey rim and a pointer on its right edge, 45
pixels below the top: the list puts the bubble left of itself with its top 45
pixels above the mouse pointer, so the pointer points at the hovered row.
Only the Python standard library is used. The picture is committed; run this
again after changing it:

    python3 src/platform/Morvane/skin/make_camera_list_skin.py
"""

import os

from pngdraw import png, write_file

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "CommonSkin", "VexmarPlugin", "Images", "VexmarPlugin",
                   "ProductSel", "DeviceList", "BUBBLE.png")
SIZE = 200
SAMPLES = 4
PANEL = (1.0, 1.0, 187.0, 199.0, 8.0)  # x0, y0, x1, y1, corner radius
TIP = (199.0, 45.0)                    # the pointer's tip
TIP_HALF = 9.0                         # half the pointer's height at its base
RIM = 1.3
FILL = (255, 255, 255)
EDGE = (176, 176, 176)


def in_panel(x, y, shrink=0.0):
    x0, y0, x1, y1, r = PANEL
    x0, y0, x1, y1, r = x0 + shrink, y0 + shrink, x1 - shrink, y1 - shrink, max(r - shrink, 0)
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_tip(x, y, shrink=0.0):
    base = PANEL[2] - 2.0
    tx, ty = TIP[0] - shrink * 2.2, TIP[1]
    if x < base or x > tx:
        return False
    half = TIP_HALF * (tx - x) / (tx - base) - shrink
    return abs(y - ty) <= half


def inside(x, y, shrink=0.0):
    return in_panel(x, y, shrink) or in_tip(x, y, shrink)


def pixel(px, py):
    cover = fill = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if inside(x, y):
                cover += 1
                if inside(x, y, RIM):
                    fill += 1
    n = SAMPLES * SAMPLES
    if cover == 0:
        return (0, 0, 0, 0)
    f = fill / cover
    rgb = tuple(int(round(FILL[i] * f + EDGE[i] * (1 - f))) for i in range(3))
    return rgb + (int(round(255 * cover / n)),)


if __name__ == "__main__":
    write_file(OUT, png([[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]))
