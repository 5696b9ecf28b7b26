#!/usr/bin/env python3
"""Draws the camera pictures of the program folder (Picture/CameraPic/...).

One 64 x 64 PNG per picture name of the two catalogues, drawn by camera kind,
in the folder the program looks in: the English catalogue's cameras in "IPC/",
"Analog/", "SpeedDome/" or "Thermal/" by kind and camera type, the Chinese
catalogue's cameras in "Pic_CN/". Only the Python standard library is used.
The pictures are committed; run this again after adding cameras:

    python3 data/make_camera_pictures.py
"""

import math
import os
import sqlite3
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "src", "platform", "Morvane", "skin"))
from pngdraw import (circle, ellipse, lower_half, png, polygon, rect,  # noqa: E402
                     render_cover, rgb, thick_line, write_file)

OUT = os.path.join(HERE, "Picture", "CameraPic")
SIZE = 64

# --- colours ---------------------------------------------------------------

BODY = rgb("e9ecef")
BODY_EDGE = rgb("9aa3ad")
DARK = rgb("2b2f36")
GLASS = rgb("3d5a80")
SHINE = rgb("c9d8ea")
NETWORK = rgb("2f6fd0")
ANALOG = rgb("d08a2f")
METAL = rgb("7d868f")


def heat(cx, cy, r):
    """A thermal lens: hot in the middle, cooling outwards."""
    stops = [rgb("fff3a0"), rgb("ffb020"), rgb("f05a28"), rgb("8e1b4a")]

    def colour(x, y):
        t = min(math.hypot(x - cx, y - cy) / r, 1.0) * (len(stops) - 1)
        i = min(int(t), len(stops) - 2)
        f = t - i
        return tuple(round(a + (b - a) * f) for a, b in zip(stops[i], stops[i + 1]))
    return colour


def lens(cx, cy, r):
    """Barrel, glass and a highlight."""
    return [
        (circle(cx, cy, r), DARK),
        (circle(cx, cy, r * 0.7), GLASS),
        (circle(cx - r * 0.25, cy - r * 0.25, r * 0.22), SHINE),
    ]


# --- one drawing per kind ----------------------------------------------------


def box_camera(accent):
    # Side view: body on a short mount, lens to the left.
    return [
        (rect(28, 42, 34, 52), METAL),
        (ellipse(31, 54, 12, 3.5), METAL),
        (rect(14, 22, 52, 43, 4), BODY_EDGE),
        (rect(15, 23, 51, 42, 3.5), BODY),
        (rect(15, 38, 51, 42, 2), accent),
        (rect(5, 25, 16, 40, 2), DARK),
        *lens(6, 32.5, 7),
    ]


def bolt_camera(accent):
    # Long tube under a sun shield, on a bracket from the wall at the right.
    return [
        (rect(54, 14, 60, 50, 2), METAL),
        (thick_line(42, 40, 56, 30, 4), METAL),
        (polygon((4, 20), (50, 16), (52, 22), (4, 24)), BODY_EDGE),
        (rect(6, 23, 50, 39, 7), BODY_EDGE),
        (rect(7, 24, 49, 38, 6.5), BODY),
        (rect(30, 36, 46, 38.5), accent),
        (rect(4, 24, 10, 38, 2), DARK),
        *lens(7, 31, 5.5),
    ]


def fish_eye_camera(accent):
    # Seen from below: a flat disc with one wide glass dome.
    leds = [(circle(32 + 19 * math.cos(a), 32 + 19 * math.sin(a), 1.6), DARK)
            for a in (k * math.pi / 4 for k in range(8))]
    return [
        (circle(32, 32, 29), BODY_EDGE),
        (circle(32, 32, 28), BODY),
        (circle(32, 32, 23), accent),
        (circle(32, 32, 21.5), BODY),
        *leds,
        (circle(32, 32, 13), DARK),
        (circle(32, 32, 11), GLASS),
        (circle(28, 28, 3.5), SHINE),
    ]


def eagle_eye_camera(accent):
    # A bar of panorama lenses with a small speed dome hanging below it.
    bar_lenses = []
    for cx in (13, 25, 39, 51):
        bar_lenses += lens(cx, 22, 4.2)
    return [
        (rect(29, 4, 35, 12), METAL),
        (rect(3, 12, 61, 32, 6), BODY_EDGE),
        (rect(4, 13, 60, 31, 5.5), BODY),
        (rect(4, 13, 60, 15.5), accent),
        *bar_lenses,
        (rect(26, 31, 38, 38), METAL),
        (lower_half(circle(32, 38, 14), 38), DARK),
        (lower_half(circle(32, 38, 12.5), 38), GLASS),
        (circle(32, 44, 3.5), DARK),
        (circle(26, 42, 2), SHINE),
    ]


def thermal_camera(accent):
    # A box with the large thermal window and a small visible-light lens.
    return [
        (rect(28, 46, 36, 54), METAL),
        (ellipse(32, 56, 13, 3.5), METAL),
        (rect(6, 12, 58, 47, 5), DARK),
        (rect(7, 13, 57, 46, 4.5), rgb("4a4f57")),
        (rect(7, 42, 57, 46, 2), accent),
        (circle(27, 28, 13), DARK),
        (circle(27, 28, 11), heat(27, 28, 11)),
        (circle(48, 20, 5), DARK),
        (circle(48, 20, 3.5), GLASS),
        (circle(47, 19, 1.2), SHINE),
    ]


def dome_camera(accent):
    # Side view: a ceiling plate and the smoked half-sphere below it.
    return [
        (rect(6, 10, 58, 20, 3), BODY_EDGE),
        (rect(7, 11, 57, 19, 2.5), BODY),
        (rect(7, 16.5, 57, 19), accent),
        (lower_half(circle(32, 19, 23), 19), BODY_EDGE),
        (lower_half(circle(32, 19, 21.5), 19), rgb("46566a")),
        (circle(32, 29, 7), DARK),
        (circle(32, 29, 5), GLASS),
        (circle(30.5, 27.5, 1.6), SHINE),
        (ellipse(22, 27, 3, 6), rgb("8fa3b8")),
    ]


KINDS = {
    1: box_camera,
    2: bolt_camera,
    3: fish_eye_camera,
    4: eagle_eye_camera,
    5: thermal_camera,
    6: dome_camera,
}

# --- output ----------------------------------------------------------------


def kind_folder(shape_id, camera_type):
    if shape_id in (1, 2, 3):
        return "IPC" if camera_type == 1 else "Analog"
    if shape_id in (4, 6):
        return "SpeedDome"
    return "Thermal"


def cameras(sql_name):
    db = sqlite3.connect(":memory:")
    with open(os.path.join(HERE, sql_name), encoding="utf-8") as sql:
        db.executescript(sql.read())
    return db.execute("SELECT CameraPic, ShapeId, CameraType FROM CameraParametersTable "
                      "WHERE CameraPic IS NOT NULL AND CameraPic != ''").fetchall()


def main():
    drawings = {}
    written = 0
    for sql_name, chinese in (("catalogue.sql", False), ("catalogue_cn.sql", True)):
        for name, shape_id, camera_type in cameras(sql_name):
            if shape_id not in KINDS or any(c in name for c in "/\\") or ".." in name:
                continue
            accent = NETWORK if camera_type == 1 else ANALOG
            key = (shape_id, accent)
            if key not in drawings:
                drawings[key] = png(render_cover(SIZE, SIZE, KINDS[shape_id](accent)))
            folder = "Pic_CN" if chinese else kind_folder(shape_id, camera_type)
            write_file(os.path.join(OUT, folder, name + ".png"), drawings[key])
            written += 1
    print("wrote %d pictures in %s" % (written, OUT))


if __name__ == "__main__":
    main()
