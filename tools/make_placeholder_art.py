#!/usr/bin/env python3
"""Draws the placeholder art the sample data needs: a UI atlas of simple shapes, sprites for the
world, the menu scene's and the levels' backdrops, the things atlas (icons, shop and world
sprites of the sample things), the vignette and blood textures of the screen filters, and colour
lookup strips.

Everything is plain shapes and colours, computed here, so no picture is drawn by hand. The
output is deterministic; run it again after changing a shape:

    python3 tools/make_placeholder_art.py            # writes into data/
    python3 tools/make_placeholder_art.py --check    # exits 1 when data/ differs from the script
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def put(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(max(0, min(255, int(round(c)))) for c in rgba)

    def fill(self, x0, y0, w, h, shade):
        """shade(u, v) -> rgba or None, u and v 0..1 across the box, v from the top."""
        for y in range(h):
            for x in range(w):
                c = shade((x + 0.5) / w, (y + 0.5) / h, x, y)
                if c is not None:
                    self.put(x0 + x, y0 + y, c)

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 4:(y + 1) * self.width * 4]) for y in range(self.height))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def coverage(d):
    """Antialiased edge: 1 inside (d < -0.5), 0 outside."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box(radius, rgb, outline=None, outline_width=0):
    def make(w, h):
        def s(u, v, x, y):
            px, py = x + 0.5, y + 0.5
            dx = max(radius - px, 0, px - (w - radius))
            dy = max(radius - py, 0, py - (h - radius))
            d = math.hypot(dx, dy) - radius
            a = coverage(d)
            if a <= 0:
                return None
            colour = rgb
            if outline is not None and d > -outline_width:
                colour = outline
            return (*colour, 255 * a)
        return s
    return make


def circle(rgb, soft=False):
    def make(w, h):
        def s(u, v, x, y):
            r = min(w, h) / 2
            d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
            a = max(0.0, 1 - d / r) ** 1.5 if soft else coverage(d - r)
            return None if a <= 0 else (*rgb, 255 * a)
        return s
    return make


def solid(rgb):
    return lambda w, h: (lambda u, v, x, y: (*rgb, 255))


# Cracks of a breakable prop, one polyline each (points as parts 0..1 of the box, v from the top),
# from the first hit to the last; the most damaged look also loses its lower right corner.
CRACKS = [
    [(0.55, 0.0), (0.5, 0.22), (0.62, 0.4), (0.56, 0.58)],
    [(0.0, 0.35), (0.2, 0.42), (0.34, 0.36), (0.5, 0.5), (0.62, 0.4)],
    [(0.3, 1.0), (0.36, 0.78), (0.5, 0.7), (0.56, 0.58), (0.78, 0.62), (1.0, 0.55)],
]


def cracked(base, level, crack_rgb=(45, 28, 12)):
    """base with the first level cracks drawn over it; level 3 also breaks off a corner."""
    def make(w, h):
        shade = base(w, h)
        segments = [(a, b) for line in CRACKS[:level] for a, b in zip(line, line[1:])]
        def distance(px, py, a, b):
            ax, ay, bx, by = a[0] * w, a[1] * h, b[0] * w, b[1] * h
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(px - (ax + t * dx), py - (ay + t * dy))
        def s(u, v, x, y):
            colour = shade(u, v, x, y)
            if colour is None or (level >= 3 and u + v > 1.55):
                return None
            d = min(distance(x + 0.5, y + 0.5, a, b) for a, b in segments)
            a = coverage(d - 1.0)
            return colour if a <= 0 else tuple(c + (k - c) * a for c, k in zip(colour, (*crack_rgb, 255)))
        return s
    return make


def heart(rgb):
    def make(w, h):
        def s(u, v, x, y):
            X, Y = (u - 0.5) * 2.4, (0.45 - v) * 2.4
            f = (X * X + Y * Y - 1) ** 3 - X * X * Y ** 3
            return (*rgb, 255) if f <= 0 else None
        return s
    return make


def star(rgb):
    def make(w, h):
        def s(u, v, x, y):
            X, Y = u - 0.5, 0.5 - v
            a = math.atan2(Y, X)
            r = math.hypot(X, Y)
            edge = 0.28 + 0.2 * (0.5 + 0.5 * math.cos(5 * (a - math.pi / 2)))
            return (*rgb, 255) if r <= edge else None
        return s
    return make


def gradient_bar(top, bottom):
    return lambda w, h: (lambda u, v, x, y: tuple(t + (b - t) * v for t, b in zip(top, bottom)) + (255,))


def figure(rgb, reach=0.0):
    """A standing figure seen from the side: head, body, legs; reach > 0 stretches the arms forward."""
    def make(w, h):
        def s(u, v, x, y):
            X, Y = u * w, (1 - v) * h  # pixels, y up
            head = math.hypot(X - w * 0.5, Y - h * 0.86) - w * 0.2
            body = max(abs(X - w * 0.5) - w * 0.22, abs(Y - h * 0.55) - h * 0.2)
            legs = max(abs(abs(X - w * 0.5) - w * 0.12) - w * 0.08, abs(Y - h * 0.18) - h * 0.18)
            arm = max(X - w * (0.5 + 0.5 * reach) if reach > 0 else abs(X - w * 0.5) - w * 0.3,
                      w * 0.5 - X if reach > 0 else -1, abs(Y - h * 0.64) - h * 0.04)
            d = min(head, body, legs, arm)
            a = coverage(d)
            return None if a <= 0 else (*rgb, 255 * a)
        return s
    return make


def vertical_gradient(top, bottom):
    return lambda w, h: (lambda u, v, x, y: tuple(t + (b - t) * v for t, b in zip(top, bottom)) + (255,))


def hills(rgb, waves, base):
    """A band of rolling hills: filled below a sum of sines, v from the top."""
    def make(w, h):
        def s(u, v, x, y):
            crest = base + sum(a * math.sin(2 * math.pi * (f * u + p)) for a, f, p in waves)
            a = coverage((crest - (1 - v)) * -h)
            return None if a <= 0 else (*rgb, 255 * a)
        return s
    return make


def ground(top_rgb, soil_rgb, grass_px):
    """Soil with a grass edge along the top and a few darker stones."""
    def make(w, h):
        def s(u, v, x, y):
            if y < grass_px:
                return (*top_rgb, 255)
            n = 0.5 + 0.5 * math.sin(x * 1.7 + math.cos(y * 0.9) * 2) * math.sin(y * 1.3)
            shade = 0.85 + 0.15 * n
            return (*(c * shade for c in soil_rgb), 255)
        return s
    return make


def boxed(rgb, outline, inset):
    """A rectangle with an outline, drawn inset pixels inside its box (things' pickups)."""
    def make(w, h):
        def s(u, v, x, y):
            if x < inset or y < inset or x >= w - inset or y >= h - inset:
                return None
            edge = x < inset + 2 or y < inset + 2 or x >= w - inset - 2 or y >= h - inset - 2
            return (*(outline if edge else rgb), 255)
        return s
    return make


def union(*parts):
    """Shapes drawn over one another, the last on top."""
    def make(w, h):
        shades = [p(w, h) for p in parts]
        def s(u, v, x, y):
            colour = None
            for shade in shades:
                c = shade(u, v, x, y)
                if c is not None:
                    colour = c
            return colour
        return s
    return make


def at(box, shape):
    """A shape drawn inside box (x, y, w, h as parts 0..1 of the canvas, y from the top)."""
    bx, by, bw, bh = box
    def make(w, h):
        inner = shape(max(1, int(round(w * bw))), max(1, int(round(h * bh))))
        def s(u, v, x, y):
            iu, iv = (u - bx) / bw, (v - by) / bh
            if not (0 <= iu < 1 and 0 <= iv < 1):
                return None
            iw, ih = max(1, int(round(w * bw))), max(1, int(round(h * bh)))
            return inner(iu, iv, int(iu * iw), int(iv * ih))
        return s
    return make


# name, size, shape, border (left, bottom, right, top) in pixels
UI_SPRITES = [
    ("white", (4, 4), solid((255, 255, 255)), (0, 0, 0, 0)),
    ("panel", (48, 48), rounded_box(12, (40, 44, 60), (200, 200, 220), 2), (14, 14, 14, 14)),
    ("button", (64, 32), rounded_box(10, (70, 110, 190), (230, 240, 255), 2), (12, 12, 12, 12)),
    ("button_pressed", (64, 32), rounded_box(10, (40, 70, 140), (200, 210, 240), 2), (12, 12, 12, 12)),
    ("bar_back", (32, 16), rounded_box(6, (20, 20, 24), (90, 90, 100), 1), (7, 7, 7, 7)),
    ("bar_fill", (32, 16), gradient_bar((120, 230, 120), (40, 140, 40)), (0, 0, 0, 0)),
    ("circle", (32, 32), circle((255, 255, 255)), (0, 0, 0, 0)),
    ("dot_soft", (32, 32), circle((255, 255, 255), soft=True), (0, 0, 0, 0)),
    ("heart", (32, 32), heart((220, 40, 50)), (0, 0, 0, 0)),
    ("heart_white", (32, 32), heart((255, 255, 255)), (0, 0, 0, 0)),
    ("star", (32, 32), star((255, 210, 60)), (0, 0, 0, 0)),
    ("bullet", (8, 20), rounded_box(3, (230, 190, 90)), (0, 0, 0, 0)),
    ("bullet_spent", (8, 20), rounded_box(3, (80, 70, 60)), (0, 0, 0, 0)),
    ("slider_thumb", (24, 24), circle((240, 240, 250)), (0, 0, 0, 0)),
    # The transition cover's pictures: small scenes of the game, drawn enlarged behind the tips.
    ("transition_picture_1", (120, 68), union(vertical_gradient((70, 110, 170), (210, 160, 130)),
                                              hills((60, 70, 95), [(0.1, 2, 0.1), (0.05, 5, 0.4)], 0.5),
                                              hills((45, 60, 60), [(0.08, 3, 0.7)], 0.3),
                                              at((0.25, 0.45, 0.1, 0.4), figure((20, 22, 30))),
                                              at((0.6, 0.43, 0.13, 0.42), figure((28, 34, 26), reach=0.9))), (0, 0, 0, 0)),
    ("transition_picture_2", (120, 68), union(vertical_gradient((20, 26, 60), (90, 70, 110)),
                                              hills((35, 40, 70), [(0.12, 3, 0.2), (0.04, 7, 0.5)], 0.45),
                                              hills((25, 35, 40), [(0.06, 2, 0.3)], 0.25),
                                              at((0.45, 0.5, 0.1, 0.4), figure((12, 14, 20))),
                                              at((0.15, 0.52, 0.13, 0.4), figure((20, 26, 18), reach=0.9)),
                                              at((0.75, 0.52, 0.13, 0.4), figure((20, 26, 18), reach=0.9))), (0, 0, 0, 0)),
    ("transition_picture_3", (120, 68), union(vertical_gradient((150, 60, 40), (230, 170, 90)),
                                              hills((90, 50, 40), [(0.1, 2, 0.5)], 0.4),
                                              at((0.42, 0.5, 0.13, 0.4), figure((40, 20, 16), reach=0.9))), (0, 0, 0, 0)),
    # The HUD: the pause button, an empty weapon slot and the weapon icons of the sample things.
    ("btn_pause", (40, 40), union(circle((40, 44, 60)), at((0.3, 0.25, 0.14, 0.5), solid((235, 235, 245))),
                                  at((0.56, 0.25, 0.14, 0.5), solid((235, 235, 245)))), (0, 0, 0, 0)),
    ("btn_empty_weapon", (48, 48), union(at((0.2, 0.2, 0.6, 0.6), circle((90, 95, 110))),
                                         at((0.3, 0.3, 0.4, 0.4), circle((40, 44, 60)))), (0, 0, 0, 0)),
    ("hud_pistol_01", (64, 32), union(at((0.05, 0.2, 0.9, 0.3), boxed((200, 205, 215), (90, 95, 105), 0)),
                                      at((0.6, 0.45, 0.2, 0.45), boxed((150, 110, 70), (80, 60, 40), 0))), (0, 0, 0, 0)),
    ("hud_knife_01", (64, 32), union(at((0.05, 0.38, 0.6, 0.24), rounded_box(3, (225, 230, 240), (130, 135, 145), 1)),
                                     at((0.66, 0.32, 0.3, 0.36), rounded_box(3, (130, 85, 50)))), (0, 0, 0, 0)),
    ("hud_grenade_01", (32, 32), union(at((0.2, 0.3, 0.6, 0.65), circle((90, 140, 80))),
                                       at((0.4, 0.1, 0.3, 0.25), boxed((170, 170, 170), (100, 100, 100), 0))), (0, 0, 0, 0)),
    # The lobby: the lock of a closed level card and the unearned star.
    ("lock", (32, 32), union(at((0.28, 0.4, 0.44, 0.55), rounded_box(6, (150, 150, 160), (210, 210, 220), 3)),
                             at((0.15, 0.05, 0.7, 0.5), rounded_box(4, (210, 210, 220), (120, 120, 130), 1))), (0, 0, 0, 0)),
    ("star_empty", (32, 32), star((70, 74, 90)), (0, 0, 0, 0)),
    # The developer overlay's unlock cheat.
    ("dev_star", (32, 32), union(circle((70, 60, 130)), at((0.12, 0.12, 0.76, 0.76), star((255, 225, 110)))), (0, 0, 0, 0)),
] + [
    # The language button's flags: three stripes each.
    ("btn_" + code, (36, 24), union(at((0, 0, 1, 0.34), solid(c)), at((0, 0.33, 1, 0.34), solid(b)),
                                    at((0, 0.66, 1, 0.34), solid(a))), (0, 0, 0, 0))
    for code, a, b, c in [("en", (200, 40, 50), (240, 240, 245), (40, 60, 150)), ("ru", (240, 240, 245), (40, 70, 170), (200, 40, 50)),
                          ("tr", (210, 30, 40), (240, 240, 245), (210, 30, 40)), ("es", (200, 30, 40), (250, 200, 40), (200, 30, 40)),
                          ("pl", (240, 240, 245), (240, 240, 245), (210, 30, 50)), ("rs", (190, 40, 50), (30, 60, 140), (240, 240, 245)),
                          ("hu", (200, 40, 50), (240, 240, 245), (60, 130, 70)), ("cn", (220, 30, 30), (250, 210, 40), (220, 30, 30)),
                          ("br", (40, 150, 70), (250, 210, 40), (40, 150, 70)), ("pt", (40, 120, 60), (220, 40, 40), (220, 40, 40))]
]

# World sprites, one texture each: name, size, shape, pixels per unit
WORLD_SPRITES = [
    ("Square", (32, 32), solid((255, 255, 255)), 32),
    ("Circle", (32, 32), circle((255, 255, 255)), 32),
    ("Crate", (48, 48), rounded_box(4, (150, 100, 50), (90, 60, 30), 4), 48),
    # The crate's damage looks, from the first crack to the broken one (a prop's VisualState).
    ("Crate_Crack1", (48, 48), cracked(rounded_box(4, (150, 100, 50), (90, 60, 30), 4), 1), 48),
    ("Crate_Crack2", (48, 48), cracked(rounded_box(4, (150, 100, 50), (90, 60, 30), 4), 2), 48),
    ("Crate_Crack3", (48, 48), cracked(rounded_box(4, (150, 100, 50), (90, 60, 30), 4), 3), 48),
    ("Zombie", (32, 64), rounded_box(8, (90, 150, 80), (40, 70, 40), 3), 32),
    ("Hero", (32, 64), rounded_box(8, (70, 110, 200), (30, 40, 90), 3), 32),
    ("Particle", (16, 16), circle((255, 255, 255), soft=True), 32),
    # The menu scene "Intro" and the levels' backdrops; stretched by their objects.
    ("Backdrops/Sky", (8, 64), vertical_gradient((70, 110, 170), (200, 170, 150)), 8),
    ("Backdrops/Hills", (256, 64), hills((60, 70, 95), [(0.12, 2, 0.1), (0.05, 5, 0.4)], 0.55), 24),
    ("Backdrops/HillsNear", (256, 64), hills((45, 60, 60), [(0.1, 3, 0.7), (0.04, 7, 0.2)], 0.45), 24),
    ("Backdrops/Ground", (32, 32), ground((80, 140, 60), (100, 75, 50), 6), 32),
    ("Backdrops/HeroSilhouette", (32, 64), figure((20, 22, 30)), 32),
    ("Backdrops/ZombieSilhouette", (40, 64), figure((28, 34, 26), reach=0.9), 32),
    # The pistol's bullet in the world.
    ("Things/PistolBullet", (12, 4), rounded_box(2, (240, 200, 90)), 48),
    # Level objects: a door (frame and sliding leaf), buttons on and off, a lamp on and off, the
    # door's indicator and a switchable wall.
    ("Level/DoorFrame", (48, 112), boxed((45, 45, 55), (25, 25, 30), 0), 32),
    ("Level/DoorLeaf", (32, 96), rounded_box(3, (140, 120, 90), (70, 55, 40), 3), 32),
    ("Level/ButtonOn", (24, 24), rounded_box(5, (90, 200, 90), (30, 80, 30), 3), 32),
    ("Level/ButtonOff", (24, 24), rounded_box(5, (200, 70, 60), (90, 30, 25), 3), 32),
    ("Level/LightOn", (32, 32), circle((255, 230, 120)), 32),
    ("Level/LightOff", (32, 32), circle((70, 70, 80)), 32),
    ("Level/Indicator", (24, 24), star((255, 255, 255)), 32),
    ("Level/Wall", (16, 96), rounded_box(2, (120, 150, 200), (60, 80, 120), 2), 32),
    # Combat props: a barrel and its burnt look, a lit charge with its blast-radius disc (2 units
    # across at scale 1), a target dummy and a grenade shell.
    ("Level/Barrel", (24, 32), union(rounded_box(4, (190, 50, 40), (90, 25, 20), 2), at((0.0, 0.3, 1.0, 0.12), solid((230, 200, 60))),
                                     at((0.0, 0.62, 1.0, 0.12), solid((230, 200, 60)))), 40),
    ("Level/Barrel_Burnt", (24, 32), cracked(rounded_box(4, (60, 45, 40), (30, 25, 20), 2), 3, (15, 10, 8)), 40),
    ("Level/Charge", (16, 12), union(boxed((70, 70, 80), (35, 35, 40), 0), at((0.6, 0.1, 0.3, 0.4), circle((255, 60, 40)))), 40),
    ("Level/Radius", (64, 64), circle((255, 120, 60), soft=True), 32),
    ("Level/Dummy", (20, 52), union(at((0.25, 0.2, 0.5, 0.8), rounded_box(4, (200, 170, 100), (120, 95, 50), 2)),
                                    at((0.15, 0.0, 0.7, 0.28), circle((210, 180, 110)))), 40),
    ("Level/Dummy_Hit", (20, 52), cracked(union(at((0.25, 0.2, 0.5, 0.8), rounded_box(4, (200, 170, 100), (120, 95, 50), 2)),
                                                at((0.15, 0.0, 0.7, 0.28), circle((210, 180, 110)))), 2), 40),
    ("Level/Dummy_Broken", (20, 52), union(at((0.25, 0.2, 0.5, 0.8), rounded_box(4, (70, 55, 40), (35, 25, 20), 2)),
                                           at((0.15, 0.0, 0.7, 0.28), circle((80, 60, 45)))), 40),
    ("Things/GrenadeShell", (10, 10), circle((70, 110, 60)), 48),
    ("Level/RopeSegment", (6, 16), rounded_box(2, (170, 125, 70), (95, 65, 35), 1), 32),
    ("Level/ChainSegment", (8, 16), rounded_box(3, (150, 150, 160), (70, 70, 80), 2), 32),
    ("Level/WireSegment", (4, 16), solid((255, 255, 255)), 32),
    ("Level/Connector", (10, 10), circle((110, 110, 120)), 32),
    ("Level/Cage", (32, 32), union(boxed((60, 60, 70), (30, 30, 35), 0), at((0.15, 0.15, 0.7, 0.7), solid((210, 180, 90)))), 32),
    ("Level/Bridge", (128, 12), rounded_box(2, (150, 110, 60), (80, 55, 30), 2), 32),
    # Progress objects: the exit door with its lit doorway, a floor sign on its post, the secret
    # alcove's niche and the gem that gives it away.
    ("Level/ExitDoor", (48, 112), union(boxed((45, 45, 55), (25, 25, 30), 0), at((0.2, 0.1, 0.6, 0.9), solid((120, 220, 150)))), 32),
    ("Level/FloorSign", (20, 40), union(at((0.4, 0.3, 0.2, 0.7), solid((90, 90, 100))),
                                        at((0.0, 0.0, 1.0, 0.4), rounded_box(3, (225, 225, 235), (90, 90, 100), 2))), 32),
    ("Level/Alcove", (64, 64), rounded_box(10, (40, 34, 52), (22, 18, 28), 3), 32),
    ("Level/SecretGem", (16, 16), star((255, 215, 80)), 32),
    # The shop: a vending machine (cabinet, window, price terminal and a rarity light), a hatch
    # with two flaps, a chest's body and lid, an improvement pedestal and a bones pile before and
    # after it was searched.
    ("Level/VendingMachine", (48, 96), union(rounded_box(4, (70, 90, 120), (30, 40, 60), 3),
                                             at((0.15, 0.1, 0.7, 0.45), solid((25, 35, 50)))), 32),
    ("Level/VendingTerminal", (16, 12), rounded_box(2, (40, 200, 90), (20, 60, 30), 1), 32),
    ("Level/VendingTerminalRed", (16, 12), rounded_box(2, (220, 60, 50), (80, 25, 20), 1), 32),
    ("Level/VendingLight", (40, 8), rounded_box(3, (255, 255, 255)), 32),
    ("Level/DispenserFrame", (64, 16), boxed((60, 60, 70), (30, 30, 35), 0), 32),
    ("Level/DispenserFlap", (32, 6), rounded_box(2, (160, 160, 170), (80, 80, 90), 1), 32),
    ("Level/ChestBody", (40, 24), union(rounded_box(3, (150, 100, 40), (80, 50, 20), 2), at((0.42, 0.0, 0.16, 0.4), solid((230, 200, 60)))), 32),
    ("Level/ChestLid", (40, 12), rounded_box(3, (170, 120, 50), (80, 50, 20), 2), 32),
    ("Level/GiverPedestal", (32, 40), union(at((0.2, 0.45, 0.6, 0.55), rounded_box(2, (120, 120, 135), (60, 60, 70), 2)),
                                            at((0.2, 0.0, 0.6, 0.45), heart((230, 60, 80)))), 32),
    ("Level/BonesPile", (40, 20), union(at((0.0, 0.4, 1.0, 0.6), rounded_box(6, (225, 220, 200), (120, 110, 90), 2)),
                                        at((0.35, 0.0, 0.3, 0.55), circle((235, 230, 210)))), 32),
    ("Level/BonesPileSearched", (40, 20), at((0.0, 0.6, 1.0, 0.4), rounded_box(5, (180, 175, 160), (100, 95, 80), 2)), 32),
]

# Sliced sprites: borders (left, bottom, right, top) that stay unscaled.
WORLD_BORDERS = {"Backdrops/Ground": [0, 0, 0, 8]}


def coin(rgb, rim):
    return union(circle(rim), at((0.12, 0.12, 0.76, 0.76), circle(rgb)))


# The sample things: icon and shop sprite share a shape. Name, shape.
THING_SHAPES = [
    ("ammo_pistol", union(at((0.15, 0.35, 0.7, 0.5), boxed((120, 110, 60), (60, 55, 30), 0)),
                          at((0.25, 0.12, 0.12, 0.3), rounded_box(2, (230, 190, 90))),
                          at((0.44, 0.12, 0.12, 0.3), rounded_box(2, (230, 190, 90))),
                          at((0.63, 0.12, 0.12, 0.3), rounded_box(2, (230, 190, 90))))),
    ("coin_copper", coin((200, 120, 70), (140, 80, 40))),
    ("coin_gold", coin((250, 210, 70), (180, 140, 30))),
    ("coin_silver", coin((210, 215, 225), (140, 145, 160))),
    ("grenade_launcher_01", union(at((0.06, 0.36, 0.7, 0.3), boxed((70, 90, 60), (40, 55, 35), 0)),
                                  at((0.7, 0.3, 0.24, 0.42), circle((90, 110, 80))),
                                  at((0.3, 0.12, 0.16, 0.3), boxed((90, 60, 40), (50, 35, 25), 0)))),
    ("grenade_01", union(at((0.2, 0.3, 0.6, 0.65), circle((70, 110, 60))), at((0.4, 0.1, 0.3, 0.25), boxed((150, 150, 150), (90, 90, 90), 0)))),
    ("helmet_01", union(at((0.1, 0.2, 0.8, 0.9), circle((90, 110, 80))), at((0.05, 0.6, 0.9, 0.15), boxed((70, 90, 60), (50, 60, 40), 0)))),
    ("knife_01", union(at((0.1, 0.42, 0.55, 0.16), rounded_box(3, (210, 215, 225), (120, 125, 135), 1)),
                       at((0.62, 0.38, 0.3, 0.24), rounded_box(3, (110, 70, 40))))),
    ("pistol_01", union(at((0.08, 0.25, 0.84, 0.25), boxed((70, 70, 80), (40, 40, 50), 0)),
                        at((0.55, 0.45, 0.22, 0.42), boxed((90, 60, 40), (50, 35, 25), 0)))),
    ("suit_01", union(at((0.2, 0.15, 0.6, 0.75), rounded_box(6, (60, 80, 120), (30, 40, 70), 2)),
                      at((0.05, 0.15, 0.2, 0.45), rounded_box(4, (60, 80, 120))),
                      at((0.75, 0.15, 0.2, 0.45), rounded_box(4, (60, 80, 120))))),
]


def pack(sprites, width):
    """Shelf packing with a pixel of space around each sprite, in list order."""
    x, y, shelf, places = 1, 1, 0, []
    for name, (w, h), _, _ in sprites:
        if x + w + 1 > width:
            x, y, shelf = 1, y + shelf + 2, 0
        places.append((x, y))
        x += w + 2
        shelf = max(shelf, h)
    height = 1 << max(4, (y + shelf + 1 - 1).bit_length())
    return places, height


def atlas(path, sprites, width, ppu):
    """The picture and the atlas file of sprites packed into one texture of that width."""
    places, height = pack(sprites, width)
    canvas = Canvas(width, height)
    entries = []
    for (name, (w, h), make, border), (x, y) in zip(sprites, places):
        canvas.fill(x, y, w, h, make(w, h))
        # Rectangles in the atlas are given from its bottom-left corner, as the renderer reads them.
        entries.append({"name": name, "rect": [x, height - y - h, w, h], "border": list(border), "pivot": [0.5, 0.5]})
    meta = {"texture": path, "pixelsPerUnit": ppu, "sprites": entries}
    return {path + ".png": canvas.png(), path + ".atlas.json": (json.dumps(meta, indent=2) + "\n").encode()}


# The software cursors (32 px): the arrow and the hand have their tip at the top left, the aim and
# reload rings are centred. Polygons are points as parts 0..1 of the box, v from the top.
ARROW = [(0.06, 0.03), (0.06, 0.8), (0.27, 0.62), (0.42, 0.95), (0.56, 0.89), (0.41, 0.57), (0.68, 0.57)]
HAND = [(0.2, 0.02), (0.34, 0.02), (0.34, 0.38), (0.8, 0.42), (0.86, 0.5), (0.84, 0.8), (0.7, 0.97),
        (0.34, 0.97), (0.1, 0.66), (0.1, 0.52), (0.2, 0.5)]


def inside(polygon, x, y):
    """Even-odd test of a point against a polygon."""
    hit = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def outlined_polygon(points, fill_rgb, outline_rgb, outline=0.07):
    """A filled polygon with a dark rim, 4 x 4 samples a pixel."""
    def make(w, h):
        def s(u, v, x, y):
            fill = rim = 0
            for i in range(4):
                for j in range(4):
                    px, py = (x + (i + 0.5) / 4) / w, (y + (j + 0.5) / 4) / h
                    if inside(points, px, py):
                        fill += 1
                    elif any(inside(points, px + dx, py + dy) for dx, dy in
                             ((outline, 0), (-outline, 0), (0, outline), (0, -outline))):
                        rim += 1
            if fill + rim == 0:
                return None
            colour = fill_rgb if fill >= rim else outline_rgb
            return (*colour, 255 * (fill + rim) / 16)
        return s
    return make


def ring(rgb, inner, outer, ticks=False):
    """A ring between two radii (parts of the half size), with four cross ticks when asked."""
    def make(w, h):
        def s(u, v, x, y):
            dx, dy = (x + 0.5 - w / 2) / (w / 2), (y + 0.5 - h / 2) / (h / 2)
            d = math.hypot(dx, dy)
            a = min(coverage((d - outer) * w / 2), coverage((inner - d) * w / 2))
            if ticks and min(abs(dx), abs(dy)) < 0.07 and 0.25 < max(abs(dx), abs(dy)) < 0.98:
                a = 1.0
            return None if a <= 0 else (*rgb, 255 * a)
        return s
    return make


CURSOR_SPRITES = [
    ("cursor_arrow", (32, 32), outlined_polygon(ARROW, (250, 250, 250), (20, 22, 30)), (0, 0, 0, 0)),
    ("cursor_hand", (32, 32), outlined_polygon(HAND, (255, 226, 170), (40, 28, 20)), (0, 0, 0, 0)),
    ("cursor_aim", (32, 32), ring((255, 90, 70), 0.62, 0.8, ticks=True), (0, 0, 0, 0)),
    ("cursor_reload_back", (32, 32), ring((60, 64, 80), 0.55, 0.9), (0, 0, 0, 0)),
    ("cursor_reload_fill", (32, 32), ring((120, 220, 255), 0.55, 0.9), (0, 0, 0, 0)),
    ("cursor_dot", (8, 8), circle((255, 90, 70)), (0, 0, 0, 0)),
]


# The on-screen touch controls (64 px, centred): the stick's ring and knob, the round button face
# and the white icons drawn over it. Polygons as for the cursors.
ARROW_UP = [(0.5, 0.18), (0.82, 0.55), (0.62, 0.55), (0.62, 0.82), (0.38, 0.82), (0.38, 0.55), (0.18, 0.55)]
ARROW_LEFT = [(0.18, 0.5), (0.55, 0.18), (0.55, 0.38), (0.82, 0.38), (0.82, 0.62), (0.55, 0.62), (0.55, 0.82)]
ARROW_RIGHT = [(1 - x, y) for x, y in ARROW_LEFT]
PALM = [(0.3, 0.85), (0.3, 0.45), (0.22, 0.38), (0.3, 0.3), (0.38, 0.4), (0.38, 0.18), (0.46, 0.18), (0.46, 0.38),
        (0.5, 0.14), (0.58, 0.14), (0.58, 0.38), (0.62, 0.2), (0.7, 0.2), (0.7, 0.85)]

TOUCH_SPRITES = [
    ("stick_ring", (64, 64), ring((235, 240, 255), 0.8, 0.97), (0, 0, 0, 0)),
    ("stick_knob", (64, 64), circle((235, 240, 255)), (0, 0, 0, 0)),
    ("touch_button", (64, 64), union(circle((40, 48, 70)), ring((235, 240, 255), 0.86, 0.98)), (0, 0, 0, 0)),
    ("icon_up", (64, 64), outlined_polygon(ARROW_UP, (250, 250, 255), (30, 34, 50)), (0, 0, 0, 0)),
    ("icon_left", (64, 64), outlined_polygon(ARROW_LEFT, (250, 250, 255), (30, 34, 50)), (0, 0, 0, 0)),
    ("icon_right", (64, 64), outlined_polygon(ARROW_RIGHT, (250, 250, 255), (30, 34, 50)), (0, 0, 0, 0)),
    ("icon_fire", (64, 64), ring((255, 110, 90), 0.42, 0.62, ticks=True), (0, 0, 0, 0)),
    ("icon_reload", (64, 64), ring((120, 220, 255), 0.4, 0.6), (0, 0, 0, 0)),
    ("icon_hand", (64, 64), outlined_polygon(PALM, (255, 226, 170), (40, 28, 20)), (0, 0, 0, 0)),
]


# The elevators and the trolley: a car with its gear and call-button faces (up, down, off), a cart
# on spoked wheels, the trolley's body and its lever. Added after the shapes they are drawn with.
ARROW_DOWN = [(x, 1 - y) for x, y in ARROW_UP]
WORLD_SPRITES += [
    ("Level/ElevatorCar", (64, 10), rounded_box(2, (110, 115, 130), (50, 52, 60), 2), 32),
    ("Level/Gear", (32, 32), ring((150, 150, 160), 0.35, 0.95, ticks=True), 32),
    ("Level/ElevatorUp", (24, 24), outlined_polygon(ARROW_UP, (120, 230, 120), (30, 60, 30)), 32),
    ("Level/ElevatorDown", (24, 24), outlined_polygon(ARROW_DOWN, (240, 180, 80), (70, 50, 20)), 32),
    ("Level/ElevatorOff", (24, 24), rounded_box(5, (80, 80, 90), (40, 40, 45), 3), 32),
    ("Level/Cart", (64, 12), rounded_box(2, (150, 110, 60), (80, 55, 30), 2), 40),
    ("Level/Wheel", (16, 16), ring((70, 70, 80), 0.45, 0.95, ticks=True), 40),
    ("Level/Trolley", (64, 24), union(boxed((170, 60, 50), (90, 30, 25), 0), at((0.62, 0.12, 0.3, 0.4), solid((220, 220, 230)))), 40),
    ("Level/Lever", (4, 20), solid((60, 60, 60)), 40),
]

# The HUD over the world: the speech bubbles' bodies and pointers (the pointer points right; its
# pivot turns it to the speaker) and the flying things that fly to the challenge badges.
UI_SPRITES += [
    ("bubble_white", (48, 48), rounded_box(12, (250, 250, 250), (40, 40, 52), 2), (14, 14, 14, 14)),
    ("bubble_dark", (48, 48), rounded_box(12, (32, 34, 46), (160, 160, 180), 2), (14, 14, 14, 14)),
    ("bubble_pointer_white", (24, 24), outlined_polygon([(0.0, 0.2), (1.0, 0.5), (0.0, 0.8)], (250, 250, 250), (40, 40, 52), 0.0),
     (0, 0, 0, 0)),
    ("bubble_pointer_dark", (24, 24), outlined_polygon([(0.0, 0.2), (1.0, 0.5), (0.0, 0.8)], (32, 34, 46), (160, 160, 180), 0.0),
     (0, 0, 0, 0)),
    ("thing_default", (32, 32), star((255, 230, 120)), (0, 0, 0, 0)),
    ("thing_zombie_head", (32, 32), union(circle((90, 150, 80)), at((0.25, 0.35, 0.18, 0.18), circle((230, 40, 30))),
                                          at((0.57, 0.35, 0.18, 0.18), circle((230, 40, 30)))), (0, 0, 0, 0)),
    ("thing_robot_head", (32, 32), union(boxed((150, 155, 170), (70, 75, 85), 2), at((0.2, 0.35, 0.6, 0.16), solid((90, 220, 255)))),
     (0, 0, 0, 0)),
    ("thing_skeleton_head", (32, 32), union(circle((235, 230, 215)), at((0.22, 0.35, 0.2, 0.2), circle((30, 28, 26))),
                                            at((0.58, 0.35, 0.2, 0.2), circle((30, 28, 26)))), (0, 0, 0, 0)),
    ("thing_bag", (32, 32), union(at((0.1, 0.0, 0.8, 0.75), rounded_box(6, (150, 105, 55), (80, 55, 30), 2)),
                                  at((0.35, 0.7, 0.3, 0.25), rounded_box(3, (120, 85, 45)))), (0, 0, 0, 0)),
]


def touch_atlas():
    return atlas("UI/Atlases/Touch", TOUCH_SPRITES, 256, 100)


def cursors_atlas():
    return atlas("UI/Atlases/Cursors", CURSOR_SPRITES, 128, 100)


def ui_atlas():
    return atlas("UI/Atlases/Common", UI_SPRITES, 256, 100)


def world_sprites():
    files = {}
    for name, (w, h), make, ppu in WORLD_SPRITES:
        canvas = Canvas(w, h)
        canvas.fill(0, 0, w, h, make(w, h))
        files["Sprites/%s.png" % name] = canvas.png()
        border = WORLD_BORDERS.get(name, [0, 0, 0, 0])
        files["Sprites/%s.texture.json" % name] = (json.dumps({"pixelsPerUnit": ppu, "pivot": [0.5, 0.5], "border": border}) + "\n").encode()
    return files


def things_atlas():
    """Icons (48 px) and shop sprites (96 px) of the sample things; the world objects use the icons."""
    icons = [(name, (48, 48), make, (0, 0, 0, 0)) for name, make in THING_SHAPES]
    shop = [(name + "_shop", (96, 96), make, (0, 0, 0, 0)) for name, make in THING_SHAPES]
    return atlas("UI/Atlases/Things", icons + shop, 512, 96)


# Achievement badges: a coloured medal with a symbol of what it counts.
ACHIEVEMENT_BADGES = [
    ("second_blood", (170, 40, 40), circle((240, 230, 220))),
    ("butcher", (140, 20, 20), star((240, 230, 220))),
    ("taste_of_iron", (110, 120, 135), boxed((200, 205, 215), (60, 65, 75), 2)),
    ("iron_man", (90, 100, 115), heart((220, 225, 235))),
    ("big_money", (200, 160, 30), circle((255, 225, 90))),
    ("silent_killer", (40, 40, 60), star((150, 150, 190))),
    ("bomberman", (200, 90, 20), circle((40, 35, 30))),
    ("undead_killer", (90, 120, 70), heart((220, 220, 200))),
    ("treasure_hunter", (120, 80, 40), boxed((200, 150, 70), (90, 60, 30), 2)),
    ("careful", (40, 130, 160), heart((230, 240, 245))),
    ("first_chapter", (150, 30, 120), star((255, 200, 240))),
    ("star_master", (210, 180, 40), star((255, 245, 180))),
    ("curious_nose", (60, 140, 80), circle((220, 245, 220))),
    ("holy_bot", (230, 220, 160), heart((255, 255, 240))),
]


def achievements_atlas():
    """The achievement icons (64 px), named "ach_" + the achievement's asset name."""
    badges = [("ach_" + name, (64, 64), union(circle(rim), at((0.22, 0.22, 0.56, 0.56), symbol)), (0, 0, 0, 0))
              for name, rim, symbol in ACHIEVEMENT_BADGES]
    return atlas("UI/Atlases/Achievements", badges, 512, 100)


def filter_textures():
    size = 128
    vignette = Canvas(size, size)
    # Red: 1 in the middle falling to 0 in the corners; green: a faint dirt pattern.
    def vig(u, v, x, y):
        d = math.hypot(u - 0.5, v - 0.5) / math.hypot(0.5, 0.5)
        dirt = 0.5 + 0.5 * math.sin(u * 37.0) * math.sin(v * 23.0)
        return (255 * (1 - d * d), 255 * dirt * d, 0, 255)
    vignette.fill(0, 0, size, size, vig)
    blood = Canvas(size, size)
    def splat(u, v, x, y):
        d = math.hypot(u - 0.5, v - 0.5) * 2
        n = 0.5 + 0.5 * math.sin(u * 41.0 + math.cos(v * 17.0) * 3) * math.cos(v * 29.0)
        a = max(0.0, min(1.0, (d - 0.55) * 2.5 + (n - 0.5)))
        return (150 + 60 * n, 10, 15, 255 * a)
    blood.fill(0, 0, size, size, splat)
    return {
        "Textures/VignettingTexture.png": vignette.png(),
        "Textures/BloodFadeTexture.png": blood.png(),
        "Textures/DissolvePattern.png": dissolve_pattern(size),
        # Dissolves shift the pattern by a random offset of 1 to 10: it must repeat.
        "Textures/DissolvePattern.texture.json": (json.dumps({"wrap": "Repeat"}) + "\n").encode(),
    }


def dissolve_pattern(size):
    """Grey clouds that tile: a sprite dissolves where the red channel falls below the cut."""
    def hashed(ix, iy, cells):
        ix, iy = ix % cells, iy % cells  # wrap, so the pattern repeats without a seam
        h = math.sin(ix * 127.1 + iy * 311.7) * 43758.5453
        return h - math.floor(h)
    def smooth_noise(u, v, cells):
        x, y = u * cells, v * cells
        ix, iy = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - ix, y - iy
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        top = hashed(ix, iy, cells) * (1 - fx) + hashed(ix + 1, iy, cells) * fx
        bottom = hashed(ix, iy + 1, cells) * (1 - fx) + hashed(ix + 1, iy + 1, cells) * fx
        return top * (1 - fy) + bottom * fy
    canvas = Canvas(size, size)
    def clouds(u, v, x, y):
        n = (smooth_noise(u, v, 4) * 0.55 + smooth_noise(u, v, 8) * 0.3 + smooth_noise(u, v, 16) * 0.15)
        g = 255 * max(0.0, min(1.0, n))
        return (g, g, g, 255)
    canvas.fill(0, 0, size, size, clouds)
    return canvas.png()


def lut_strip(transform, n=16):
    """N slices of N x N: slice k is blue step k, red runs left to right, green from the top row down."""
    canvas = Canvas(n * n, n)
    for k in range(n):
        for j in range(n):
            for i in range(n):
                r, g, b = transform(i / (n - 1), j / (n - 1), k / (n - 1))
                canvas.put(k * n + i, j, (255 * r, 255 * g, 255 * b, 255))
    return canvas.png()


def luts():
    def clamp(x):
        return max(0.0, min(1.0, x))
    def movie_past(r, g, b):
        grey = 0.3 * r + 0.59 * g + 0.11 * b
        return clamp(grey * 1.07 + 0.05), clamp(grey * 0.95 + 0.03), clamp(grey * 0.75)
    def matrix_green(r, g, b):
        return clamp(r * 0.5), clamp(g * 0.9 + 0.1 * r + 0.05), clamp(b * 0.5)
    def tawnmere(r, g, b):
        return clamp(r * 1.1 + 0.04), clamp(g * 1.0 + 0.02), clamp(b * 0.8)
    def ombrin(r, g, b):
        return clamp(r * 0.8), clamp(g * 0.85), clamp(b * 1.05 + 0.05)
    return {
        "Textures/Luts/Identity.png": lut_strip(lambda r, g, b: (r, g, b)),
        "Textures/Luts/MoviePast.png": lut_strip(movie_past),
        "Textures/Luts/MatrixGreen.png": lut_strip(matrix_green),
        "Textures/Luts/Tawnmere.png": lut_strip(tawnmere),
        "Textures/Luts/Ombrin.png": lut_strip(ombrin),
    }


def write_generated(files, what, script):
    """Write each generated file whose bytes changed; with --check, only report the stale ones."""
    check = "--check" in sys.argv[1:]
    stale = []
    for relative, data in sorted(files.items()):
        path = os.path.normpath(os.path.join(ROOT, relative))
        current = open(path, "rb").read() if os.path.exists(path) else None
        if current == data:
            continue
        stale.append(relative)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(data)
    if check and stale:
        print("%s out of date: %s (run %s)" % (what, ", ".join(stale), script))
        return 1
    if not check:
        print("%s: %d files, %d written" % (what, len(files), len(stale)))
    return 0


def main():
    files = {}
    for part in (ui_atlas, world_sprites, things_atlas, achievements_atlas, cursors_atlas, touch_atlas, filter_textures, luts):
        files.update(part())
    return write_generated(files, "placeholder art", "tools/make_placeholder_art.py")


if __name__ == "__main__":
    sys.exit(main())
