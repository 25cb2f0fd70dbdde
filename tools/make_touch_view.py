#!/usr/bin/env python3
"""Writes the on-screen touch controls' view into data/UI/TouchInputView/TouchInputView.prefab.json.

Two groups sit in the screen's lower corners (the view keeps them there): on the left the movement
stick, the horizontal-movement stick, the left fire button, the left-hand jump and the two arrows;
on the right the aiming stick, jump, the right fire button, reload and the action button. Each
button sits on a pivot, the object the touch layout moves and scales; a slot above the pivot
places the layout's origin. The four layouts list the same eight button items and three sticks,
in the order of the layout arrays of the settings record. With --check it writes nothing and
fails when the file differs from what it would write.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PATH = os.path.join(ROOT, "data", "UI", "TouchInputView", "TouchInputView.prefab.json")
ATLAS = {"asset": "UI/Atlases/Touch"}
WHITE = "FFFFFFFF"

objects = []


def obj(oid, name, parent, components, position=None, active=True):
    o = {"id": oid, "name": name, "layer": "UI"}
    if parent is not None:
        o["parent"] = parent
    if not active:
        o["active"] = False
    if position is not None:
        o["transform"] = {"position": [position[0], position[1], 0]}
    o["components"] = components
    objects.append(o)
    return o


def widget(w, h):
    return {"type": "Widget", "fields": {"width": w, "height": h}}


def sprite(name, w, h, depth, color=WHITE):
    return {"type": "SpriteWidget", "fields": {"atlas": ATLAS, "spriteName": name, "type": "Simple", "width": w, "height": h,
                                               "depth": depth, "color": color}}


# The default layout arrays (the same for every scheme): the place of each button item's pivot.
DEFAULT_X = [-154, 48, -48, 48, -211, 0, 0, 200]
DEFAULT_Y = [154, 211, 211, 211, -48, 0, 0, 0]

# Button items in layout order: name, kind, group, where the button stands at the default layout
# (from its group's centre), icon, the fed button's index (None: not fed).
BUTTONS = [
    ("Jump", "Jump", "right", (-154, 154), "icon_up", 0),
    ("FireRight", "FireRight", "right", (48, 211), "icon_fire", 2),
    ("FireLeft", "FireLeft", "left", (-48, 211), "icon_fire", 1),
    ("Reload", "Reload", "right", (150, 150), "icon_reload", 3),
    ("Activate", "Activate", "right", (-211, -48), "icon_hand", 4),
    ("JumpLeft", "Jump", "left", (150, 140), "icon_up", None),
    ("MoveLeft", "MoveLeft", "left", (-110, -20), "icon_left", 5),
    ("MoveRight", "MoveRight", "left", (90, -20), "icon_right", 6),
]
FED_ORDER = ["Jump", "FireLeft", "FireRight", "Reload", "Activate", "MoveLeft", "MoveRight"]

# Sticks in custom-controller order: name, kind, group, radius, axis locks, fire and jump support.
STICKS = [
    ("MovementStick", "Movement", "left", 90, (False, False), False, True),
    ("AimingStick", "Aiming", "right", 90, (False, False), False, False),
    ("HorizontalStick", "HorizontalMovement", "left", 90, (False, True), False, False),
]

# Which items each layout shows: the buttons (Reload and Activate come and go with play) and sticks.
SCHEMES = [
    ("Casual", {"Jump", "FireRight", "MoveLeft", "MoveRight"}, {"AimingStick"}),
    ("Improved", {"FireRight", "FireLeft"}, {"MovementStick", "AimingStick"}),
    ("Gamepad", {"Jump", "FireRight"}, {"HorizontalStick", "AimingStick"}),
    ("SimplifiedGamepad", set(), {"MovementStick", "AimingStick"}),
]
DYNAMIC = {"Reload", "Activate"}

VIEW, LEFT, RIGHT = 1, 2, 3
GROUPS = {"left": LEFT, "right": RIGHT}

obj(LEFT, "LeftCorner", VIEW, [widget(4, 4), {"type": "Panel", "fields": {"depth": 3}}])
obj(RIGHT, "RightCorner", VIEW, [widget(4, 4), {"type": "Panel", "fields": {"depth": 3}}])

stick_ids = {}
for i, (name, kind, group, radius, (lock_x, lock_y), fire, jump) in enumerate(STICKS):
    oid = 10 + 10 * i
    stick_ids[name] = oid
    # The stick's own widget is its touch area: the lower quarter of the screen around its group.
    obj(oid, name, GROUPS[group], [widget(460, 420), {"type": "UIBoxCollider"},
                                   {"type": "TouchStickView", "fields": {
                                       "container": {"ref": oid}, "sprStick": {"ref": oid + 2}, "sprBackground": {"ref": oid + 1},
                                       "maxAlpha": 0.6, "radius": radius, "maxDistance": 300, "lockXAxis": lock_x,
                                       "lockYAxis": lock_y, "enableFireSupport": fire, "cooldown": 0.1,
                                       "enableJumpSupport": jump, "angleRange": 45, "distThreshold": 0.4}}])
    obj(oid + 1, "Ring", oid, [sprite("stick_ring", 2 * radius, 2 * radius, 1)])
    obj(oid + 2, "Knob", oid, [sprite("stick_knob", radius, radius, 2)])

button_ids = {}
for i, (name, kind, group, place, icon, fed) in enumerate(BUTTONS):
    slot, pivot, button, face = 100 + 10 * i, 101 + 10 * i, 102 + 10 * i, 103 + 10 * i
    button_ids[name] = (button, pivot)
    origin = (place[0] - DEFAULT_X[i], place[1] - DEFAULT_Y[i])
    obj(slot, name + "Slot", GROUPS[group], [], origin)
    obj(pivot, name + "Pivot", slot, [], (DEFAULT_X[i], DEFAULT_Y[i]))
    # The button's own sprite is its face, so the trigger's alpha fades it; the icon sits on top.
    obj(button, name, pivot, [sprite("touch_button", 110, 110, 10, "FFFFFFCC"), {"type": "UIBoxCollider"},
                              {"type": "UIButtonTrigger", "fields": {"animationKind": "Scale"}}],
        active=name not in DYNAMIC)
    obj(face, "Icon", button, [sprite(icon, 64, 64, 11)])

schemes = []
for kind, shown, sticks in SCHEMES:
    items = []
    for name, button_kind, _, _, _, _ in BUTTONS:
        button, pivot = button_ids[name]
        items.append({"name": name, "kind": button_kind, "button": {"ref": button}, "pivot": {"ref": pivot},
                      "isActive": name in shown or name in DYNAMIC, "isDynamicActivity": name in DYNAMIC})
    stick_items = [{"name": name, "kind": skind, "stick": {"ref": stick_ids[name]}, "joystickIndex": i, "isActive": name in sticks}
                   for i, (name, skind, _, _, _, _, _) in enumerate(STICKS)]
    schemes.append({"name": kind, "kind": kind, "button": items, "touchStick": stick_items})

fed = {entry[5]: entry[0] for entry in BUTTONS if entry[5] is not None}
assert [fed[i] for i in range(len(FED_ORDER))] == FED_ORDER

view = {"id": VIEW, "name": "TouchInputView", "layer": "UI", "components": [
    widget(100, 100), {"type": "Panel", "fields": {"depth": 2}},
    {"type": "TouchInputView", "fields": {
        "playerId": 0, "controllerTag": "TouchControls", "useUpdateCallbacks": False, "minTransparent": 0.2,
        "btnActivate": {"ref": button_ids["Activate"][0]}, "btnReload": {"ref": button_ids["Reload"][0]},
        # The action button overshoots a little as it comes in and drops away as it goes.
        "activateShowCurve": {"keys": [[0, 0, 0, 2.2], [0.7, 1.08, 0.4, 0.4], [1, 1, 0, 0]]},
        "activateHideCurve": {"keys": [[0, 0, 0, 0], [1, 1, 2, 2]]},
        "joysticks": [{"ref": stick_ids[name]} for name, *_ in STICKS],
        "buttons": [{"ref": button_ids[name][0]} for name in FED_ORDER],
        "transparentWidgets": [{"ref": LEFT}, {"ref": RIGHT}],
        "schemes": schemes,
        "leftCorner": {"ref": LEFT}, "rightCorner": {"ref": RIGHT}, "cornerMargin": [240, 220]}}]}

text = '{"objects": [\n' + ",\n".join("    " + json.dumps(o) for o in [view] + objects) + "\n]}\n"
if "--check" in sys.argv[1:]:
    current = open(PATH).read() if os.path.exists(PATH) else None
    if current != text:
        print(PATH)
        sys.exit(1)
    sys.exit(0)
with open(PATH, "w") as f:
    f.write(text)
