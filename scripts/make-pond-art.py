#!/usr/bin/env python3
"""Draws the pond sample's pictures (samples/pond/BundleResources/UI/...) as PNG files.

The pictures are simple shapes computed here, so the repository needs no drawing program and
anyone can change a colour and draw them again:

    python3 scripts/make-pond-art.py

Sprites go to the atlases UI/Sprite/fish (three kinds of fish, three swimming frames each) and
UI/Sprite/pond (bait, bite mark, hook, skill icon, button); textures to UI/Texture (the water and
the lobby's background). Only the standard library is used.
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "samples", "pond",
                    "BundleResources", "UI")


def write_png(path, width, height, pixels):
    """pixels: a list of rows, each a list of (r, g, b, a) bytes."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def canvas(width, height, fill=(0, 0, 0, 0)):
    return [[fill for _ in range(width)] for _ in range(height)]


def blend(dst, src):
    a = src[3] / 255.0
    if a <= 0:
        return dst
    out_a = a + dst[3] / 255.0 * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    rgb = [int(round((src[i] * a + dst[i] * dst[3] / 255.0 * (1 - a)) / out_a)) for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], int(round(out_a * 255)))


def paint(img, inside, color):
    """Paints every pixel whose centre satisfies inside(x, y), with 4x4 supersampled edges."""
    height, width = len(img), len(img[0])
    for y in range(height):
        for x in range(width):
            hits = sum(1 for sy in range(4) for sx in range(4)
                       if inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4))
            if hits:
                img[y][x] = blend(img[y][x], color[:3] + (color[3] * hits // 16,))


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def rect(x0, y0, x1, y1, r=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r if r else True
    return inside


# Fish face +x; the frames swing the tail up, level and down.
FISH = {
    "carp": {"body": (236, 132, 44, 255), "fin": (200, 90, 30, 255), "mark": None},
    "perch": {"body": (120, 176, 72, 255), "fin": (80, 130, 50, 255), "mark": (40, 80, 30, 200)},
    "koi": {"body": (246, 240, 232, 255), "fin": (220, 60, 50, 255), "mark": (222, 56, 44, 255)},
}


def draw_fish(kind, frame):
    w, h = 96, 48
    img = canvas(w, h)
    c = FISH[kind]
    swing = (-9, 0, 9)[frame]
    paint(img, triangle((30, 24), (4, 8 + swing), (4, 40 + swing)), c["fin"])
    paint(img, triangle((46, 12), (62, 2), (66, 14)), c["fin"])
    paint(img, ellipse(54, 24, 36, 15), c["body"])
    if kind == "koi":
        paint(img, ellipse(48, 18, 10, 7), c["mark"])
        paint(img, ellipse(66, 28, 8, 6), c["mark"])
    paint(img, ellipse(78, 20, 3.5, 3.5), (20, 20, 30, 255))
    paint(img, ellipse(79, 19, 1.2, 1.2), (255, 255, 255, 255))
    return w, h, img


def draw_perch_stripes(frame):
    w, h, img = draw_fish("perch", frame)
    body = ellipse(54, 24, 36, 15)
    for sx in (40, 52, 64):
        paint(img, lambda x, y, sx=sx: sx <= x <= sx + 4 and body(x, y), FISH["perch"]["mark"])
    paint(img, ellipse(78, 20, 3.5, 3.5), (20, 20, 30, 255))
    paint(img, ellipse(79, 19, 1.2, 1.2), (255, 255, 255, 255))
    return w, h, img


def sprites():
    for kind in FISH:
        for frame in range(3):
            if kind == "perch":
                w, h, img = draw_perch_stripes(frame)
            else:
                w, h, img = draw_fish(kind, frame)
            write_png(os.path.join(ROOT, "Sprite", "fish", f"{kind}_{frame}.png"), w, h, img)

    img = canvas(24, 40)
    paint(img, rect(11, 0, 13, 10), (60, 60, 60, 255))
    paint(img, ellipse(12, 22, 10, 12), (250, 250, 250, 255))
    paint(img, lambda x, y: ellipse(12, 22, 10, 12)(x, y) and y < 22, (224, 48, 40, 255))
    write_png(os.path.join(ROOT, "Sprite", "pond", "bait.png"), 24, 40, img)

    img = canvas(56, 56)
    paint(img, ellipse(28, 28, 26, 26), (255, 214, 64, 255))
    paint(img, rect(24, 10, 32, 34, 3), (120, 40, 20, 255))
    paint(img, ellipse(28, 43, 4.5, 4.5), (120, 40, 20, 255))
    write_png(os.path.join(ROOT, "Sprite", "pond", "bite.png"), 56, 56, img)

    img = canvas(32, 48)
    ring = lambda x, y: 9 <= math.hypot(x - 16, y - 32) <= 13 and not (y < 32 and x < 16)
    paint(img, ring, (200, 205, 215, 255))
    paint(img, rect(26, 0, 29, 32), (200, 205, 215, 255))
    paint(img, triangle((3, 32), (9, 24), (10, 33)), (200, 205, 215, 255))
    write_png(os.path.join(ROOT, "Sprite", "pond", "hook.png"), 32, 48, img)

    img = canvas(80, 80)
    paint(img, ellipse(40, 40, 38, 38), (40, 92, 160, 255))
    paint(img, ellipse(40, 40, 32, 32), (70, 140, 210, 255))
    paint(img, ellipse(40, 46, 16, 9), (255, 200, 60, 255))
    paint(img, triangle((24, 46), (12, 36), (12, 56)), (255, 200, 60, 255))
    paint(img, ellipse(50, 44, 2.5, 2.5), (30, 30, 30, 255))
    paint(img, rect(38, 14, 42, 37), (230, 230, 230, 255))
    write_png(os.path.join(ROOT, "Sprite", "pond", "skill.png"), 80, 80, img)

    img = canvas(64, 64)
    paint(img, rect(0, 0, 63, 63, 14), (255, 255, 255, 255))
    write_png(os.path.join(ROOT, "Sprite", "pond", "button.png"), 64, 64, img)


def textures():
    w, h = 320, 180
    img = canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(w):
            wave = 0.5 + 0.5 * math.sin(x * 0.09 + math.sin(y * 0.05) * 3 + y * 0.21)
            shade = 1 - 0.35 * t + 0.05 * wave * wave * wave
            img[y][x] = (int(40 * shade), int(120 * shade + 20), int(170 * shade + 30), 255)
    write_png(os.path.join(ROOT, "Texture", "water.png"), w, h, img)

    img = canvas(w, h)
    for y in range(h):
        t = y / (h - 1)
        for x in range(w):
            dock = 1.0 if (y > 128 and (x // 40) % 2 == 0) else 0.0
            r = int(30 + 90 * (1 - t)) if not dock else 120
            g = int(60 + 120 * (1 - t)) if not dock else 84
            b = int(110 + 120 * (1 - t)) if not dock else 50
            img[y][x] = (r, g, b, 255)
    write_png(os.path.join(ROOT, "Texture", "lobby.png"), w, h, img)


if __name__ == "__main__":
    sprites()
    textures()
