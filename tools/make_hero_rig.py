#!/usr/bin/env python3
"""Builds the hero's placeholder rig: data/Rigs/hero.skeleton.json and its atlas data/Rigs/hero.png
with data/Rigs/hero.atlas.json.

The rig has a slot "X_Slot" with an attachment "X_Skin" for every skin slot X of the hero, in each
of the skins "default", "suit_01", "helmet_01" and "pistol_01"; the three point slots hold point
attachments (muzzle, case ejection, magazine). Its animations are the ones the hero's animation
table names, with the events the hero's body states and systems listen for. Every part is a
rounded box of one colour, so nothing is drawn by hand. The output is deterministic:

    python3 tools/make_hero_rig.py            # writes into data/
    python3 tools/make_hero_rig.py --check    # exits 1 when data/ differs from the script
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_placeholder_art import atlas, rounded_box, write_generated  # noqa: E402

PPU = 100

# The skin slots in value order (their names are the game's).
SLOTS = ["Head", "Scarf_A", "Scarf_B", "Body", "Shoulder_L", "Forearm_L", "Arm_L", "Arm_L_Weapon", "Shoulder_R",
         "Forearm_R", "Arm_R", "Arm_R_On", "WeaponA", "WeaponB", "Hot_Point", "Collet_Point", "Magazine_Point", "Groin",
         "Hip_L", "Shin_L", "Foot_L", "Hip_R", "Shin_R", "Foot_R", "WeaponB02", "WeaponB03", "WeaponB04"]
POINTS = {"Hot_Point": ("weapon", 0.42, 0.06), "Collet_Point": ("weapon", 0.12, 0.08), "Magazine_Point": ("weapon", 0.16, -0.08)}
SKINS = ["default", "suit_01", "helmet_01", "pistol_01"]

# Bones: name, parent, x, y, rotation (degrees; 90 points up, -90 down), length.
BONES = [
    ("root", None, 0, 0, 0, 0),
    ("hip", "root", 0, 0.92, 0, 0),
    ("body", "hip", 0, 0.02, 90, 0.62),
    ("head", "body", 0.62, 0, 0, 0.4),
    ("shoulder_l", "body", 0.55, 0.06, 180, 0.28),
    ("forearm_l", "shoulder_l", 0.28, 0, 10, 0.26),
    ("hand_l", "forearm_l", 0.26, 0, 0, 0.1),
    ("shoulder_r", "body", 0.55, -0.06, 180, 0.28),
    ("forearm_r", "shoulder_r", 0.28, 0, 10, 0.26),
    ("hand_r", "forearm_r", 0.26, 0, 0, 0.1),
    ("weapon", "hand_r", 0.05, 0, 90, 0.45),
    ("thigh_l", "hip", -0.08, 0, -90, 0.46),
    ("shin_l", "thigh_l", 0.46, 0, 0, 0.42),
    ("foot_l", "shin_l", 0.42, 0, 90, 0.2),
    ("thigh_r", "hip", 0.08, 0, -90, 0.46),
    ("shin_r", "thigh_r", 0.46, 0, 0, 0.42),
    ("foot_r", "shin_r", 0.42, 0, 90, 0.2),
]

# Region slots: slot, bone, along the bone (x), across (y), length (width), thickness (height).
PARTS = {
    "Scarf_B": ("body", 0.58, 0.1, 0.14, 0.16),
    "Shoulder_L": ("shoulder_l", 0.14, 0, 0.32, 0.15),
    "Forearm_L": ("forearm_l", 0.13, 0, 0.3, 0.13),
    "Arm_L": ("hand_l", 0.05, 0, 0.12, 0.12),
    "Arm_L_Weapon": ("hand_l", 0.05, 0, 0.12, 0.12),
    "Hip_L": ("thigh_l", 0.23, 0, 0.5, 0.19),
    "Shin_L": ("shin_l", 0.21, 0, 0.46, 0.16),
    "Foot_L": ("foot_l", 0.08, 0, 0.26, 0.1),
    "Body": ("body", 0.31, 0, 0.68, 0.44),
    "Groin": ("hip", 0, -0.02, 0.38, 0.2),
    "Hip_R": ("thigh_r", 0.23, 0, 0.5, 0.19),
    "Shin_R": ("shin_r", 0.21, 0, 0.46, 0.16),
    "Foot_R": ("foot_r", 0.08, 0, 0.26, 0.1),
    "Head": ("head", 0.2, 0.02, 0.4, 0.38),
    "Scarf_A": ("body", 0.6, -0.04, 0.12, 0.3),
    "WeaponB04": ("weapon", 0.3, 0.0, 0.05, 0.05),
    "WeaponB03": ("weapon", 0.3, 0.0, 0.05, 0.05),
    "WeaponB02": ("weapon", 0.3, 0.0, 0.05, 0.05),
    "WeaponB": ("weapon", 0.12, -0.08, 0.1, 0.14),
    "WeaponA": ("weapon", 0.22, 0.02, 0.44, 0.1),
    "Shoulder_R": ("shoulder_r", 0.14, 0, 0.32, 0.15),
    "Forearm_R": ("forearm_r", 0.13, 0, 0.3, 0.13),
    "Arm_R": ("hand_r", 0.05, 0, 0.12, 0.12),
    "Arm_R_On": ("hand_r", 0.05, 0, 0.12, 0.12),
}
# Draw order, back to front.
ORDER = ["Scarf_B", "Shoulder_L", "Forearm_L", "Arm_L", "Arm_L_Weapon", "Hip_L", "Shin_L", "Foot_L", "Body", "Groin",
         "Hip_R", "Shin_R", "Foot_R", "Head", "Scarf_A", "WeaponB04", "WeaponB03", "WeaponB02", "WeaponB", "WeaponA",
         "Shoulder_R", "Forearm_R", "Arm_R", "Arm_R_On", "Hot_Point", "Collet_Point", "Magazine_Point"]

SKIN_COLOUR = (236, 188, 150)
CLOTH = (70, 96, 150)
TROUSERS = (54, 60, 78)
BOOTS = (40, 36, 34)
SCARF = (196, 64, 52)
SUIT = (96, 110, 70)
HELMET = (120, 124, 118)
GUN = (44, 46, 52)
EMPTY = None  # a hand without a thing, or a slot the default look leaves bare

# The look of each slot in the default skin, and what each other skin changes.
DEFAULT_LOOK = {
    "Head": SKIN_COLOUR, "Scarf_A": SCARF, "Scarf_B": SCARF, "Body": CLOTH, "Shoulder_L": CLOTH, "Forearm_L": SKIN_COLOUR,
    "Arm_L": SKIN_COLOUR, "Arm_L_Weapon": EMPTY, "Shoulder_R": CLOTH, "Forearm_R": SKIN_COLOUR, "Arm_R": SKIN_COLOUR,
    "Arm_R_On": EMPTY, "WeaponA": EMPTY, "WeaponB": EMPTY, "WeaponB02": EMPTY, "WeaponB03": EMPTY, "WeaponB04": EMPTY,
    "Groin": TROUSERS, "Hip_L": TROUSERS, "Shin_L": TROUSERS, "Foot_L": BOOTS, "Hip_R": TROUSERS, "Shin_R": TROUSERS,
    "Foot_R": BOOTS,
}
SKIN_LOOKS = {
    "default": {},
    "suit_01": {slot: SUIT for slot in ("Body", "Shoulder_L", "Shoulder_R", "Groin", "Hip_L", "Shin_L", "Hip_R", "Shin_R")},
    "helmet_01": {"Head": HELMET},
    "pistol_01": {"WeaponA": GUN, "WeaponB": GUN, "Arm_R_On": SKIN_COLOUR},
}


def colour_name(rgb):
    return "empty" if rgb is None else "%02x%02x%02x" % rgb


def region_path(slot, rgb):
    return "hero/%s_%s" % (slot.lower(), colour_name(rgb))


def looks():
    """Every (slot, colour) pair some skin shows: one atlas sprite each."""
    seen = []
    for skin in SKINS:
        for slot in PARTS:
            rgb = SKIN_LOOKS[skin].get(slot, DEFAULT_LOOK[slot])
            if (slot, rgb) not in seen:
                seen.append((slot, rgb))
    return seen


def hero_atlas():
    sprites = []
    for slot, rgb in looks():
        _, _, _, length, thickness = PARTS[slot]
        w, h = max(4, int(round(length * PPU))), max(4, int(round(thickness * PPU)))
        if rgb is None:
            make = lambda w_, h_: (lambda u, v, x, y: None)  # noqa: E731 (transparent)
        else:
            darker = tuple(int(c * 0.7) for c in rgb)
            make = rounded_box(min(w, h) / 2.5, rgb, darker, 1.5)
        sprites.append((region_path(slot, rgb), (w, h), make, (0, 0, 0, 0)))
    return atlas("Rigs/hero", sprites, 256, PPU)


def skin(name):
    attachments = {}
    for slot in SLOTS:
        key = slot + "_Slot"
        if slot in POINTS:
            bone, x, y = POINTS[slot]
            attachments[key] = {slot + "_Skin": {"type": "point", "x": x, "y": y, "rotation": 0}}
            continue
        _, x, y, length, thickness = PARTS[slot]
        rgb = SKIN_LOOKS[name].get(slot, DEFAULT_LOOK[slot])
        attachments[key] = {slot + "_Skin": {"type": "region", "path": region_path(slot, rgb), "x": x, "y": y,
                                             "width": length, "height": thickness}}
    return attachments


def rotate(*keys):
    """Rotate keys from (time, angle) pairs."""
    return {"rotate": [{"time": t, "angle": a} for t, a in keys]}


def translate(*keys):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in keys]}


def legs(thigh_l, shin_l, thigh_r, shin_r, hip=None):
    bones = {"thigh_l": rotate(*thigh_l), "shin_l": rotate(*shin_l), "thigh_r": rotate(*thigh_r), "shin_r": rotate(*shin_r)}
    if hip is not None:
        bones["hip"] = translate(*hip)
    return bones


def stride(period, swing, bend, lift):
    """A looped walk or run cycle; the feet touch down at a quarter and three quarters."""
    half, quarter = period / 2, period / 4
    return {
        "bones": legs([(0, swing), (half, -swing), (period, swing)], [(0, 0), (quarter, -bend), (half, 0), (half + quarter, 0), (period, 0)],
                      [(0, -swing), (half, swing), (period, -swing)], [(0, 0), (quarter, 0), (half, 0), (half + quarter, -bend), (period, 0)],
                      [(0, 0, 0), (quarter, 0, lift), (half, 0, 0), (half + quarter, 0, lift), (period, 0, 0)]),
        "events": [{"time": quarter, "name": "foot_step"}, {"time": half + quarter, "name": "foot_step"}],
    }


def arms(shoulder, forearm):
    return {"shoulder_r": rotate(*shoulder), "forearm_r": rotate(*forearm)}


ANIMATIONS = {
    # Legs (track 1).
    "idle": {"bones": legs([(0, 0)], [(0, 0)], [(0, 0)], [(0, 0)], [(0, 0, 0), (0.8, 0, -0.015), (1.6, 0, 0)])},
    "walk": stride(0.8, 22, 30, 0.02),
    "walk_back": stride(0.9, -18, 24, 0.015),
    "run": stride(0.5, 38, 55, 0.04),
    "run_back": stride(0.6, -30, 45, 0.03),
    "jump_push": {"bones": legs([(0, 0), (0.12, 25)], [(0, 0), (0.12, -40)], [(0, 0), (0.12, 25)], [(0, 0), (0.12, -40)],
                                [(0, 0, 0), (0.12, 0, -0.08)]),
                  "events": [{"time": 0.12, "name": "end_anim"}]},
    "jump": {"bones": legs([(0, 35)], [(0, -60)], [(0, 20)], [(0, -30)])},
    "fall": {"bones": legs([(0, -10), (0.3, -16), (0.6, -10)], [(0, 10)], [(0, 18), (0.3, 12), (0.6, 18)], [(0, -20)])},
    "landing": {"bones": legs([(0, 30), (0.2, 0)], [(0, -50), (0.2, 0)], [(0, 30), (0.2, 0)], [(0, -50), (0.2, 0)],
                              [(0, 0, -0.1), (0.2, 0, 0)]),
                "events": [{"time": 0.2, "name": "end_anim"}]},
    # Base idle (track 0) and arms (track 2).
    "idle_arms": {"bones": dict(arms([(0, 8), (1.2, 5), (2.4, 8)], [(0, -6)]),
                                body=rotate((0, 0), (1.2, 1), (2.4, 0)))},
    "idle_look": {"bones": {"head": rotate((0, 0), (0.5, 8), (1.5, 8), (2, 0))}},
    "attack": {"bones": arms([(0, 80), (0.05, 70), (0.2, 80)], [(0, 0)]),
               "events": [{"time": 0.03, "name": "eff_collet"}, {"time": 0.2, "name": "end_attack"}]},
    "attack_alt": {"bones": arms([(0, -60), (0.12, 70), (0.4, 8)], [(0, 40), (0.12, 0), (0.4, 6)]),
                   "events": [{"time": 0.1, "name": "begin_attack"}, {"time": 0.4, "name": "end_melee_attack"}]},
    "reload": {"bones": arms([(0, 60), (0.5, 30), (1.0, 60)], [(0, 0), (0.5, 40), (1.0, 0)]),
               "events": [{"time": 0.2, "name": "drop_magazine"}, {"time": 0.5, "name": "sound_reload"},
                          {"time": 1.0, "name": "end_reload"}]},
}
EVENTS = ["foot_step", "end_anim", "sound_reload", "end_reload", "drop_magazine", "eff_collet", "end_attack",
          "end_melee_attack", "begin_attack"]


def rig():
    bones = []
    for name, parent, x, y, rotation, length in BONES:
        bone = {"name": name}
        if parent is not None:
            bone["parent"] = parent
        bone.update({"x": x, "y": y, "rotation": rotation, "length": length})
        bones.append(bone)
    bone_of = {slot: PARTS[slot][0] for slot in PARTS}
    bone_of.update({slot: POINTS[slot][0] for slot in POINTS})
    slots = [{"name": slot + "_Slot", "bone": bone_of[slot], "attachment": slot + "_Skin"} for slot in ORDER]
    data = {
        "name": "hero",
        "bones": bones,
        "slots": slots,
        "skins": {name: skin(name) for name in SKINS},
        "events": {name: {} for name in EVENTS},
        "animations": ANIMATIONS,
    }
    return {"Rigs/hero.skeleton.json": (json.dumps(data, indent=1) + "\n").encode()}


def main():
    files = {}
    files.update(hero_atlas())
    files.update(rig())
    return write_generated(files, "hero rig", "tools/make_hero_rig.py")


if __name__ == "__main__":
    sys.exit(main())
