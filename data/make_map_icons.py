#!/usr/bin/env python3
"""Draws the icons of the map pages (MapIcon/*.png).

The map pages show cameras with these pictures; the map bridge sends their
paths to the page before the first camera. Only the Python standard library is
used. The pictures are committed; run this again after changing a drawing:

    python3 data/make_map_icons.py

- "CARAMA.png", "CARAMA_hor.png": a camera seen from above, lens pointing up
  (the page turns it with the view sector); the "_hor" one marks the selected
  camera.
- "circle_camera.png", "circle_camera_hor.png": a full-view camera (dome seen
  from below), plain and selected.
- "rotate.png": the handle at the end of the selected camera's sector that the
  user drags to turn it.
- "search.png": the pin at the place a search found.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "src", "platform", "Morvane", "skin"))
from pngdraw import circle, png, polygon, rect, rgba, write_file  # noqa: E402

OUT = os.path.join(HERE, "MapIcon")
SAMPLES = 4  # per axis, for smooth edges

# --- shapes: functions of a point (x, y) in pixel units -------------------


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def arc(cx, cy, r, width, start_deg, end_deg):
    """A ring segment from start to end, angles clockwise from 'up'."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2.0:
            return False
        a = math.degrees(math.atan2(x - cx, cy - y)) % 360.0
        return start_deg <= a <= end_deg
    return inside


def united(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


# --- colours ---------------------------------------------------------------

WHITE = rgba("ffffff")
SHADOW = rgba("000000", 70)
BLUE = rgba("1f63c6")
BLUE_DARK = rgba("123e7e")
ORANGE = rgba("ef7d00")
ORANGE_DARK = rgba("9a4f00")
GLASS = rgba("2b3440")
SHINE = rgba("cfe0f5")
RED = rgba("d93025")
RED_DARK = rgba("8c1c14")
GREY = rgba("3c4650")

# --- drawings ------------------------------------------------------------------


def badge(accent, dark):
    """The round base every camera icon sits on: a shadow, a white rim and the
    accent disc, so the marker stays visible on light and dark backgrounds."""
    return [
        (circle(16, 17, 15), SHADOW),
        (circle(16, 16, 15), WHITE),
        (circle(16, 16, 13), dark),
        (circle(16, 16, 12), accent),
    ]


def camera(accent, dark):
    # Top view: body, and the lens widening towards the top (the view direction).
    return badge(accent, dark) + [
        (rect(11, 13, 21, 25, 1.5), WHITE),
        (polygon((12.5, 13.5), (19.5, 13.5), (22.5, 6.5), (9.5, 6.5)), WHITE),
        (polygon((13.5, 12), (18.5, 12), (20.5, 8), (11.5, 8)), GLASS),
        (rect(13, 16, 19, 17.5), dark),
        (rect(13, 20, 19, 21.5), dark),
    ]


def dome_camera(accent, dark):
    # From below: a white plate with a dark glass dome in the middle.
    return badge(accent, dark) + [
        (circle(16, 16, 8.5), WHITE),
        (circle(16, 16, 6), GLASS),
        (circle(14, 14, 1.8), SHINE),
        (ring(16, 16, 10.8, 10.0), WHITE),
    ]


def rotate_handle():
    # A white disc with a circular arrow turning clockwise: drag to turn.
    r, end = 6.0, 300.0
    t = math.radians(end)
    tip_base = (16 + r * math.sin(t), 16 - r * math.cos(t))
    along = (math.cos(t), math.sin(t))          # clockwise direction of travel
    out = (math.sin(t), -math.cos(t))           # away from the centre
    return [
        (circle(16, 17, 11), SHADOW),
        (circle(16, 16, 11), GREY),
        (circle(16, 16, 10), WHITE),
        (arc(16, 16, r, 2.2, 20, end), GREY),
        (polygon((tip_base[0] + 4.5 * along[0], tip_base[1] + 4.5 * along[1]),
                 (tip_base[0] + 3.5 * out[0], tip_base[1] + 3.5 * out[1]),
                 (tip_base[0] - 3.5 * out[0], tip_base[1] - 3.5 * out[1])), GREY),
    ]


def search_pin():
    # A map pin with its tip at the bottom centre (the found place).
    pin = united(circle(16, 12, 10), polygon((7.2, 16.5), (24.8, 16.5), (16, 31)))
    pin_inner = united(circle(16, 12, 8.8), polygon((8.5, 16.5), (23.5, 16.5), (16, 29)))
    return [
        (lambda x, y: pin(x - 1, y - 1), SHADOW),
        (pin, RED_DARK),
        (pin_inner, RED),
        (circle(16, 12, 4), WHITE),
    ]


ICONS = {
    "CARAMA.png": lambda: camera(BLUE, BLUE_DARK),
    "CARAMA_hor.png": lambda: camera(ORANGE, ORANGE_DARK),
    "circle_camera.png": lambda: dome_camera(BLUE, BLUE_DARK),
    "circle_camera_hor.png": lambda: dome_camera(ORANGE, ORANGE_DARK),
    "rotate.png": rotate_handle,
    "search.png": search_pin,
}

# --- rendering -------------------------------------------------------------------

SIZE = 32


def over(dst, src, coverage):
    """Composites src (straight alpha) over dst with the given coverage."""
    sa = src[3] / 255.0 * coverage
    da = dst[3] / 255.0
    out_a = sa + da * (1.0 - sa)
    if out_a <= 0.0:
        return (0, 0, 0, 0)
    rgb = tuple((src[i] * sa + dst[i] * da * (1.0 - sa)) / out_a for i in range(3))
    return tuple(round(c) for c in rgb) + (round(out_a * 255),)


def render(layers):
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            pixel = (0, 0, 0, 0)
            for shape, colour in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    pixel = over(pixel, colour, hits / float(SAMPLES * SAMPLES))
            row.append(pixel)
        rows.append(row)
    return rows


def main():
    for name, drawing in ICONS.items():
        write_file(os.path.join(OUT, name), png(render(drawing())))


if __name__ == "__main__":
    main()
