#!/usr/bin/env python3
"""Draws the map's two rotate button pictures (normal and hover) as PNG.

type_add turns the view anticlockwise, type_reduce clockwise. Plain Python:
a small anti-aliased rasteriser (PNG output by pngdraw), no imaging library.
Run from this folder: python3 make_map_skin.py
"""
import math
import os

from pngdraw import png, write_file

W, H = 32, 24
OUT = "CommonSkin/VexmarPlugin/Images/VexmarPlugin/ProductSel/Map"
SS = 4  # samples per pixel side


def inside_box(x, y):
    r = 4.0
    cx = min(max(x, r + 0.5), W - r - 0.5)
    cy = min(max(y, r + 0.5), H - r - 0.5)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_border(x, y):
    return inside_box(x, y) and not (
        inside_box(x - 1, y) and inside_box(x + 1, y) and inside_box(x, y - 1) and inside_box(x, y + 1))


def arrow_shape(clockwise):
    cx, cy, rad, thick = W / 2, H / 2 + 0.5, 6.5, 2.0
    # Arc of 270 degrees (screen angles, y down), open at the top right.
    start, span = math.radians(-20), math.radians(270)
    end = start + span
    tip_angle = end if clockwise else start
    tip = (cx + rad * math.cos(tip_angle), cy + rad * math.sin(tip_angle))
    # Tangent in the direction of travel at the tip.
    sign = 1 if clockwise else -1
    tx, ty = -math.sin(tip_angle) * sign, math.cos(tip_angle) * sign
    nx, ny = -ty, tx
    head = [(tip[0] + tx * 4.0, tip[1] + ty * 4.0),
            (tip[0] + nx * 3.8 - tx * 0.5, tip[1] + ny * 3.8 - ty * 0.5),
            (tip[0] - nx * 3.8 - tx * 0.5, tip[1] - ny * 3.8 - ty * 0.5)]

    def in_triangle(px, py):
        (x1, y1), (x2, y2), (x3, y3) = head
        d1 = (px - x2) * (y1 - y2) - (x1 - x2) * (py - y2)
        d2 = (px - x3) * (y2 - y3) - (x2 - x3) * (py - y3)
        d3 = (px - x1) * (y3 - y1) - (x3 - x1) * (py - y1)
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)

    def inside(px, py):
        a = (math.atan2(py - cy, px - cx) - start) % (2 * math.pi)
        d = math.hypot(px - cx, py - cy)
        on_arc = a <= span and abs(d - rad) <= thick / 2
        return on_arc or in_triangle(px, py)

    return inside


def draw(clockwise, hover):
    back = (214, 234, 250) if hover else (250, 250, 250)
    edge = (58, 128, 196) if hover else (150, 150, 150)
    ink = (26, 98, 170) if hover else (70, 70, 70)
    arrow = arrow_shape(clockwise)
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            cover = {"box": 0, "edge": 0, "ink": 0}
            for sy in range(SS):
                for sx in range(SS):
                    px, py = x + (sx + 0.5) / SS, y + (sy + 0.5) / SS
                    if arrow(px, py):
                        cover["ink"] += 1
                    elif in_border(px, py):
                        cover["edge"] += 1
                    elif inside_box(px, py):
                        cover["box"] += 1
            n = SS * SS
            total = sum(cover.values())
            if total == 0:
                row += [0, 0, 0, 0]
                continue
            rgb = [
                (back[i] * cover["box"] + edge[i] * cover["edge"] + ink[i] * cover["ink"]) / total
                for i in range(3)]
            alpha = 255 * min(total, n) / n
            row += [int(round(v)) for v in rgb] + [int(round(alpha))]
        rows.append(row)
    return rows


def main():
    for name, clockwise in (("type_add", False), ("type_reduce", True)):
        write_file(os.path.join(OUT, name + ".png"), png(draw(clockwise, False)))
        write_file(os.path.join(OUT, name + "_hor.png"), png(draw(clockwise, True)))


if __name__ == "__main__":
    main()
