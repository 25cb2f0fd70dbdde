#!/usr/bin/env python3
"""Makes the button glyphs: a UI atlas of key caps, mouse and gamepad pictures (placeholder art,
plain shapes with a tiny pixel font), and the glyph tables that name them.

    python3 tools/make_glyphs.py            # writes into data/
    python3 tools/make_glyphs.py --check    # exits 1 when data/ differs from the script

Outputs:
    UI/Atlases/Glyphs.png, UI/Atlases/Glyphs.atlas.json      the sprites
    Data/Glyphs/keyboard_glyphs.asset.json                    KeyboardGlyphs: every key
    Data/Glyphs/mouse_glyphs.asset.json                       MouseGlyphs: every mouse element
    Data/Glyphs/Gamepads/standard_gamepad.asset.json          ControllerGlyphs: the standard layout
    Data/Glyphs/Gamepads/wireless_gamepad.asset.json          ControllerGlyphs: one known model
    Data/Glyphs/controller_glyphs_list.asset.json             ControllerGlyphsList
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_placeholder_art import ROOT, Canvas, circle, coverage, pack, rounded_box, write_generated  # noqa: E402

# A 3x5 pixel font, rows from the top.
FONT = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"], "C": ["011", "100", "100", "100", "011"],
    "D": ["110", "101", "101", "101", "110"], "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "G": ["011", "100", "101", "101", "011"], "H": ["101", "101", "111", "101", "101"], "I": ["111", "010", "010", "010", "111"],
    "J": ["001", "001", "001", "101", "010"], "K": ["101", "101", "110", "101", "101"], "L": ["100", "100", "100", "100", "111"],
    "M": ["101", "111", "111", "101", "101"], "N": ["110", "101", "101", "101", "101"], "O": ["010", "101", "101", "101", "010"],
    "P": ["110", "101", "110", "100", "100"], "Q": ["010", "101", "101", "110", "011"], "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"], "T": ["111", "010", "010", "010", "010"], "U": ["101", "101", "101", "101", "111"],
    "V": ["101", "101", "101", "101", "010"], "W": ["101", "101", "111", "111", "101"], "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"], "Z": ["111", "001", "010", "100", "111"],
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"], "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"], "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "110", "001", "110"],
    "6": ["011", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"], "8": ["111", "101", "111", "101", "111"],
    "9": ["111", "101", "111", "001", "110"],
    "-": ["000", "000", "111", "000", "000"], "=": ["000", "111", "000", "111", "000"], "[": ["110", "100", "100", "100", "110"],
    "]": ["011", "001", "001", "001", "011"], "\\": ["100", "100", "010", "001", "001"], ";": ["000", "010", "000", "010", "100"],
    "'": ["010", "010", "000", "000", "000"], "`": ["100", "010", "000", "000", "000"], ",": ["000", "000", "000", "010", "100"],
    ".": ["000", "000", "000", "000", "010"], "/": ["001", "001", "010", "100", "100"], "+": ["000", "010", "111", "010", "000"],
    "*": ["000", "101", "010", "101", "000"],
    "?": ["110", "001", "010", "000", "010"],
    # arrows: up, down, left, right
    "^": ["000", "010", "111", "111", "000"], "v": ["000", "111", "111", "010", "000"],
    "<": ["001", "011", "111", "011", "001"], ">": ["100", "110", "111", "110", "100"],
}

SCALE = 2  # font pixels per atlas pixel side


def text_width(label):
    return len(label) * 4 * SCALE - SCALE


def draw_text(canvas, x0, y0, w, h, label, rgb):
    """Centres the label in the box; y0 is the box's top row."""
    x = x0 + (w - text_width(label)) // 2
    y = y0 + (h - 5 * SCALE) // 2
    for ch in label:
        rows = FONT[ch]
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            canvas.put(x + c * SCALE + dx, y + r * SCALE + dy, (*rgb, 255))
        x += 4 * SCALE


# Key labels by the key's enumerator name (as the data names keys). Keys not listed show their
# own name when it fits in four characters.
KEY_LABELS = {
    "Alpha1": "1", "Alpha2": "2", "Alpha3": "3", "Alpha4": "4", "Alpha5": "5", "Alpha6": "6", "Alpha7": "7", "Alpha8": "8",
    "Alpha9": "9", "Alpha0": "0", "Space": "SPC", "Return": "RET", "Escape": "ESC", "Backspace": "BKSP", "Tab": "TAB",
    "CapsLock": "CAPS", "LeftShift": "LSHF", "RightShift": "RSHF", "LeftControl": "LCTL", "RightControl": "RCTL",
    "LeftAlt": "LALT", "RightAlt": "RALT", "LeftCommand": "LCMD", "RightCommand": "RCMD", "UpArrow": "^", "DownArrow": "v",
    "LeftArrow": "<", "RightArrow": ">", "Insert": "INS", "Delete": "DEL", "Home": "HOME", "End": "END", "PageUp": "PGUP",
    "PageDown": "PGDN", "Minus": "-", "Equals": "=", "LeftBracket": "[", "RightBracket": "]", "Backslash": "\\",
    "Semicolon": ";", "Quote": "'", "BackQuote": "`", "Comma": ",", "Period": ".", "Slash": "/", "KeypadPeriod": "K.",
    "KeypadDivide": "K/", "KeypadMultiply": "K*", "KeypadMinus": "K-", "KeypadPlus": "K+", "KeypadEnter": "KENT",
}
KEYS = [chr(c) for c in range(ord("A"), ord("Z") + 1)] + ["Alpha%d" % d for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)] + \
       ["F%d" % n for n in range(1, 13)] + \
       ["Space", "Return", "Escape", "Backspace", "Tab", "CapsLock", "LeftShift", "RightShift", "LeftControl", "RightControl",
        "LeftAlt", "RightAlt", "LeftCommand", "RightCommand", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Insert", "Delete",
        "Home", "End", "PageUp", "PageDown", "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote",
        "BackQuote", "Comma", "Period", "Slash"] + ["Keypad%d" % d for d in range(10)] + \
       ["KeypadPeriod", "KeypadDivide", "KeypadMultiply", "KeypadMinus", "KeypadPlus", "KeypadEnter"]
for d in range(10):
    KEY_LABELS["Keypad%d" % d] = "K%d" % d

INK = (30, 32, 40)
CAP = (235, 236, 240)
CAP_EDGE = (120, 124, 140)


def key_cap(label):
    def make(w, h):
        box = rounded_box(6, CAP, CAP_EDGE, 2)(w, h)
        return box
    return make


def label_sprite(shape, label, ink=INK):
    """A shape with a centred label; the label is drawn after the shape."""
    return ("label", shape, label, ink)


def pad_button(rgb):
    return circle(rgb)


def stick(rgb):
    def make(w, h):
        outer = circle((60, 62, 70))(w, h)
        def s(u, v, x, y):
            d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
            inner = coverage(d - (min(w, h) / 2 - 5))
            c = outer(u, v, x, y)
            if c is None:
                return None
            return (*rgb, 255 * inner) if inner > 0.5 else c
        return s
    return make


def arrow_overlay(direction):
    """A small white triangle pointing up, down, left or right, drawn over a stick."""
    def ink(u, v):
        X, Y = u - 0.5, v - 0.5
        if direction == "right":
            X, Y = -X, Y
        if direction in ("up", "down"):
            X, Y = Y, X
            if direction == "down":
                X = -X
        # pointing left: tip at X = -0.42
        return X > -0.42 and X < -0.2 and abs(Y) < (X + 0.42) * 0.9
    return ink


def mouse_shape(highlight):
    def make(w, h):
        def s(u, v, x, y):
            X, Y = (u - 0.5) * 2, (v - 0.5) * 2
            if (X / 0.62) ** 2 + (Y / 0.92) ** 2 > 1:
                return None
            colour = CAP
            top = Y < -0.05
            if highlight == "left" and top and X < -0.04:
                colour = (230, 90, 70)
            if highlight == "right" and top and X > 0.04:
                colour = (230, 90, 70)
            if highlight in ("middle", "wheel") and top and abs(X) < 0.12 and -0.7 < Y < -0.15:
                colour = (230, 90, 70)
            if abs(X) < 0.04 and top:
                colour = CAP_EDGE
            if abs(Y + 0.05) < 0.04:
                colour = CAP_EDGE
            return (*colour, 255)
        return s
    return make


def sprites():
    """(name, (w, h), shape, label or None, ink, overlay or None) in atlas order."""
    out = []
    for key in KEYS:
        label = KEY_LABELS.get(key, key)
        w = max(32, text_width(label) + 12)
        out.append(("key_" + key.lower(), (w, 32), key_cap(label), label, INK, None))
    for name, label in (("mouse_left", None), ("mouse_right", None), ("mouse_middle", None), ("mouse_wheel", None)):
        out.append((name, (32, 32), mouse_shape(name.split("_")[1]), label, INK, None))
    out.append(("mouse_button4", (32, 32), mouse_shape("none"), "4", (230, 90, 70), None))
    out.append(("mouse_button5", (32, 32), mouse_shape("none"), "5", (230, 90, 70), None))
    out.append(("mouse_move_x", (32, 32), mouse_shape("none"), "<>", (230, 90, 70), None))
    out.append(("mouse_move_y", (32, 32), mouse_shape("none"), "^v", (230, 90, 70), None))
    face = {"a": (90, 180, 80), "b": (210, 70, 60), "x": (70, 120, 220), "y": (230, 190, 60)}
    for b, rgb in face.items():
        out.append(("pad_" + b, (32, 32), pad_button(rgb), b.upper(), (255, 255, 255), None))
    grey = (90, 92, 104)
    for name, label in (("pad_back", "BK"), ("pad_guide", "G"), ("pad_start", "ST"), ("pad_ls", "LS"), ("pad_rs", "RS")):
        out.append((name, (32, 32), pad_button(grey), label, (255, 255, 255), None))
    for name, label in (("pad_lb", "LB"), ("pad_rb", "RB"), ("pad_lt", "LT"), ("pad_rt", "RT")):
        out.append((name, (40, 28), rounded_box(8, grey, (40, 42, 50), 2), label, (255, 255, 255), None))
    for d in ("up", "down", "left", "right"):
        out.append(("pad_dpad_" + d, (32, 32), rounded_box(6, grey, (40, 42, 50), 2), {"up": "^", "down": "v", "left": "<", "right": ">"}[d],
                    (255, 255, 255), None))
    for side in ("l", "r"):
        out.append(("stick_%s" % side, (32, 32), stick((150, 152, 165)), side.upper(), INK, None))
        for d in ("up", "down", "left", "right"):
            out.append(("stick_%s_%s" % (side, d), (32, 32), stick((150, 152, 165)), None, INK, arrow_overlay(d)))
    out.append(("ico_gamepad", (48, 32), rounded_box(12, (70, 74, 90), (200, 200, 220), 2), "PAD", (255, 255, 255), None))
    out.append(("ico_unknown_gamepad", (48, 32), rounded_box(12, (70, 74, 90), (200, 200, 220), 2), "?", (255, 255, 255), None))
    out.append(("ico_unknown_controller", (48, 32), rounded_box(12, (90, 60, 60), (220, 200, 200), 2), "?", (255, 255, 255), None))
    out.append(("key_unset", (32, 32), rounded_box(6, (200, 200, 205), CAP_EDGE, 2), "-", INK, None))
    return out


def atlas():
    items = sprites()
    width = 512
    places, height = pack([(n, size, None, None) for n, size, *_ in items], width)
    canvas = Canvas(width, height)
    entries = []
    for (name, (w, h), make, label, ink, overlay), (x, y) in zip(items, places):
        canvas.fill(x, y, w, h, make(w, h))
        if overlay is not None:
            canvas.fill(x, y, w, h, lambda u, v, px, py, o=overlay: (255, 255, 255, 255) if o(u, v) else None)
        if label:
            draw_text(canvas, x, y, w, h, label, ink)
        entries.append({"name": name, "rect": [x, height - y - h, w, h], "border": [0, 0, 0, 0], "pivot": [0.5, 0.5]})
    meta = {"texture": "UI/Atlases/Glyphs", "pixelsPerUnit": 100, "sprites": entries}
    return {"UI/Atlases/Glyphs.png": canvas.png(), "UI/Atlases/Glyphs.atlas.json": (json.dumps(meta, indent=2) + "\n").encode()}


def asset(kind, fields):
    return (json.dumps({"type": kind, "fields": fields}, indent=1) + "\n").encode()


# Gamepad elements in the input mapping's order: axes 0-5, then buttons 6-20.
PAD_ITEMS = [
    ("Left Stick X", 0, "stick_l", "stick_l_right", "stick_l_left"),
    ("Left Stick Y", 1, "stick_l", "stick_l_up", "stick_l_down"),
    ("Right Stick X", 2, "stick_r", "stick_r_right", "stick_r_left"),
    ("Right Stick Y", 3, "stick_r", "stick_r_up", "stick_r_down"),
    ("Left Trigger", 4, "pad_lt", "pad_lt", ""),
    ("Right Trigger", 5, "pad_rt", "pad_rt", ""),
    ("A", 6, "pad_a", "pad_a", ""), ("B", 7, "pad_b", "pad_b", ""), ("X", 8, "pad_x", "pad_x", ""), ("Y", 9, "pad_y", "pad_y", ""),
    ("Back", 10, "pad_back", "pad_back", ""), ("Guide", 11, "pad_guide", "pad_guide", ""), ("Start", 12, "pad_start", "pad_start", ""),
    ("Left Stick Button", 13, "pad_ls", "pad_ls", ""), ("Right Stick Button", 14, "pad_rs", "pad_rs", ""),
    ("Left Shoulder", 15, "pad_lb", "pad_lb", ""), ("Right Shoulder", 16, "pad_rb", "pad_rb", ""),
    ("D-Pad Up", 17, "pad_dpad_up", "pad_dpad_up", ""), ("D-Pad Down", 18, "pad_dpad_down", "pad_dpad_down", ""),
    ("D-Pad Left", 19, "pad_dpad_left", "pad_dpad_left", ""), ("D-Pad Right", 20, "pad_dpad_right", "pad_dpad_right", ""),
]


def gamepad(guid, label, display_name, icon):
    return asset("ControllerGlyphs", {
        "joystick": {"name": label, "guid": guid},
        "displayName": display_name,
        "displayIcon": icon,
        "glyphs": [{"name": n, "id": i, "glyph": g, "glyphPositive": p, "glyphNegative": q} for n, i, g, p, q in PAD_ITEMS],
    })


def tables():
    keys = [{"keyCode": key, "glyph": "key_" + key.lower()} for key in KEYS]
    mouse = [{"name": n, "glyph": g} for n, g in (
        ("Mouse Horizontal", "mouse_move_x"), ("Mouse Vertical", "mouse_move_y"), ("Mouse Wheel", "mouse_wheel"),
        ("Left Mouse Button", "mouse_left"), ("Right Mouse Button", "mouse_right"), ("Mouse Button 3", "mouse_middle"),
        ("Mouse Button 4", "mouse_button4"), ("Mouse Button 5", "mouse_button5"))]
    return {
        "Data/Glyphs/keyboard_glyphs.asset.json": asset("KeyboardGlyphs", {"keyboardGlyphs": keys}),
        "Data/Glyphs/mouse_glyphs.asset.json": asset("MouseGlyphs", {"mouseGlyphs": mouse}),
        "Data/Glyphs/Gamepads/standard_gamepad.asset.json": gamepad("", "Standard layout", "Gamepad", "ico_gamepad"),
        "Data/Glyphs/Gamepads/wireless_gamepad.asset.json": gamepad("030000005e040000e002000000000000", "Wireless gamepad",
                                                                    "Wireless Gamepad", "ico_gamepad"),
        "Data/Glyphs/controller_glyphs_list.asset.json": asset("ControllerGlyphsList", {
            "defaultController": {"asset": "Data/Glyphs/Gamepads/standard_gamepad"},
            "controllers": [{"asset": "Data/Glyphs/Gamepads/wireless_gamepad"}],
        }),
    }


def main():
    files = {}
    files.update(atlas())
    files.update(tables())
    return write_generated(files, "glyphs", "tools/make_glyphs.py")


if __name__ == "__main__":
    sys.exit(main())
