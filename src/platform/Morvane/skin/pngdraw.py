"""Shapes, colours, a coverage renderer and a PNG writer for the picture scripts.

The skin and picture scripts draw with point tests: a shape is a function of a
point (x, y) that says whether the point lies inside. Only the Python standard
library is used, so the scripts run anywhere without an imaging library.
"""

import os
import struct
import zlib

# --- shapes: functions of a point (x, y) ----------------------------------------


def rect(x0, y0, x1, y1, r=0.0):
    """A rectangle, with corners rounded by r if r > 0."""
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
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(*points):
    """Even-odd fill of the closed outline through the points."""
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
    """A line of the given width with round ends."""
    length2 = (xb - xa) ** 2 + (yb - ya) ** 2

    def inside(x, y):
        t = ((x - xa) * (xb - xa) + (y - ya) * (yb - ya)) / length2
        t = min(max(t, 0.0), 1.0)
        px, py = xa + t * (xb - xa), ya + t * (yb - ya)
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2.0) ** 2
    return inside


def lower_half(shape, cy):
    """The part of a shape at or below the height cy."""
    return lambda x, y: y >= cy and shape(x, y)


# --- colours -----------------------------------------------------------------------


def rgb(text):
    """"#rrggbb" as an (r, g, b) tuple."""
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def rgba(text, alpha=255):
    """"#rrggbb" and an alpha as an (r, g, b, a) tuple."""
    return rgb(text) + (alpha,)


# --- rendering ---------------------------------------------------------------------


def render_cover(width, height, layers, samples=4):
    """Straight-alpha RGBA rows of opaque layers (shape, colour); later layers
    cover earlier ones. Each pixel is sampled samples x samples times: its colour
    is the mean of the topmost colours hit, its alpha the share of samples hit.
    A colour may be a function of the point (x, y) for shaded fills."""
    rows = []
    step = 1.0 / samples
    for py in range(height):
        row = bytearray()
        for px in range(width):
            r = g = b = covered = 0
            for sy in range(samples):
                y = py + (sy + 0.5) * step
                for sx in range(samples):
                    x = px + (sx + 0.5) * step
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            c = colour(x, y) if callable(colour) else colour
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            covered += 1
                            break
            if covered:
                row += bytes((round(r / covered), round(g / covered), round(b / covered),
                              round(255 * covered / samples ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


# --- output -------------------------------------------------------------------------


def _row_bytes(row):
    if isinstance(row, (bytes, bytearray)):
        return bytes(row)
    if row and isinstance(row[0], tuple):
        return bytes(c for pixel in row for c in pixel)
    return bytes(row)


def png(rows):
    """An 8-bit RGBA PNG file of the rows, top to bottom. A row is bytes
    (r, g, b, a, r, ...), a list of such numbers or a list of (r, g, b, a)
    tuples; all rows have the same width."""
    raw_rows = [_row_bytes(row) for row in rows]
    width = len(raw_rows[0]) // 4 if raw_rows else 0

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, len(raw_rows), 8, 6, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in raw_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_file(path, data):
    """Writes bytes to path, making its folder first."""
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)
