#!/usr/bin/env python3
"""Writes the views of the controls editors into data/UI:

- KeyboardControlsEditorView: the standard full-screen view (a top bar with the title and Close, a
  bottom bar with the hint and Revert) whose body holds a tab bar ("KeyboardTab", "MouseTab") over
  two pages, one row button per rebindable action of the "Infantry" category, named by its record
  key ("Jump [Keyboard]", "Jump [Mouse]"), showing the action's caption and the bound key's glyph;
- GamepadControlsEditorView: one page of gamepad rows (buttons found by option kind) and the four
  invert switches of the axes;
- KeyHandlePopupView: the capture popup (action, instruction, self-closing note, seconds left and
  a shrinking fill), above the editors;
- MobileControlsEditorView: a movable control for every button and stick of every touch scheme,
  in the touch controls' item order and in their coordinate frames (two groups kept in the lower
  corners, each control in a root container where the touch controls' slot stands), the scheme
  picker, the transparency slider, the jump switch, Revert, Close and the plus and minus buttons.

Object names are unique within a view, so scripted runs can click them. With --check it writes
nothing and fails when a file differs from what it would write.
"""
import json
import os
import sys

from ui_prefab import CLICK, WHITE, label, sprite, widget

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TOUCH_VIEW = os.path.join(ROOT, "data", "UI", "TouchInputView", "TouchInputView.prefab.json")
GLYPHS = {"asset": "UI/Atlases/Glyphs"}
BAR = "14161CF0"

# Rebindable actions of "Infantry" (the keyboard and mouse pages leave out the four axes): name,
# caption key, gamepad option kind.
ACTIONS = [
    ("Move Left", "K7M-2LA", "MoveLeft"),
    ("Move Right", "K7M-2RA", "MoveRight"),
    ("Jump", "J4P-0UM", "Jump"),
    ("Fire", "F1R-3EA", "PrimaryAttack"),
    ("Reload", "R3L-0DA", "ReloadWeapon"),
    ("Activate", "A9C-7TV", "Interaction"),
    ("Next Weapon", "N3X-7WP", "NextSlot"),
    ("Prev Weapon", "P7V-3WP", "PreviousSlot"),
    ("Elimination", "E1M-9NT", None),
]
AXES = [
    ("Horizontal", "H0R-1ZM", "MoveHorizontal", "I4V-0HM"),
    ("Vertical", "V3R-7MV", "MoveVertical", "I4V-0VM"),
    ("Aim Horizontal", "A1H-0RZ", "LookHorizontal", "I4V-0HA"),
    ("Aim Vertical", "A1V-3RT", "LookVertical", "I4V-0VA"),
]


class View:
    def __init__(self, name):
        self.name = name
        self.objects = []
        self.records = {}

    def obj(self, oid, name, parent, components, position=None, active=True, template=None):
        o = {"id": oid, "name": name}
        if template is not None:
            o["template"] = template
        else:
            o["layer"] = "UI"
        if parent is not None:
            o["parent"] = parent
        if not active:
            o["active"] = False
        if position is not None:
            o["transform"] = {"position": [position[0], position[1], 0]}
        if template is None:
            o["components"] = components
        self.objects.append(o)
        return o

    def record(self, kind, value):
        self.records.setdefault(kind, []).append(value)

    def button(self, oid, name, parent, position, w, h, text="", size=24, color=WHITE, active=True):
        """A button with a caption label (oid + 1); returns the label's id."""
        self.obj(oid, name, parent, [sprite("button", w, h, 14, color, "Sliced"), {"type": "UIBoxCollider"},
                                     {"type": "UIButtonTrigger", "fields": {"animationKind": "Scale", "rootContainer": {"ref": 1}}}, CLICK], position, active)
        self.obj(oid + 1, name + "Label", oid, [label(w - 20, h - 12, 15, size, color=WHITE, text=text)])
        return oid + 1

    def frame(self, title, description, revert=True):
        """Top bar with title and Close, bottom bar with the hint and Revert, and the body (id 4)."""
        self.obj(2, "Top", 1, [sprite("white", 2400, 90, 12, BAR)], (0, 400))
        self.obj(5, "Title", 2, [label(760, 60, 13, 38, color="F2E3A6FF", text=title)])
        self.button(6, "Close", 2, (540, 0), 150, 60, "X", 30)
        self.obj(3, "Bottom", 1, [sprite("white", 2400, 70, 12, BAR)], (0, -400))
        self.obj(8, "Description", 3, [label(760, 50, 13, 20, color="AEB4C4FF", text=description)], (-120, 0))
        self.obj(4, "Center", 1, [sprite("panel", 1040, 520, 10, "1B2130F2", "Sliced")], (0, -15))
        self.record("labels", {"name": "Title", "kind": "Title", "label": {"ref": 5}})
        self.record("labels", {"name": "Description", "kind": "DescriptionText", "label": {"ref": 8}})
        self.record("buttons", {"name": "Close", "kind": "Close", "button": {"ref": 6}, "label": {"ref": 7}, "neverHide": True})
        if revert:
            self.button(9, "Revert", 3, (460, 0), 200, 54, "Defaults", 22)
            self.record("buttons", {"name": "Revert", "kind": "Revert", "button": {"ref": 9}, "label": {"ref": 10}, "neverHide": True})

    def text(self, fields, extra=None, depth=10, helper=None):
        components = [widget(100, 100), {"type": "Panel", "fields": {"depth": depth}}, {"type": self.name, "fields": fields}]
        if helper is not None:
            components.append(helper)
        if extra:
            components += extra
        view = {"id": 1, "name": self.name, "layer": "UI", "components": components}
        return '{"objects": [\n' + ",\n".join("    " + json.dumps(o) for o in [view] + self.objects) + "\n]}\n"


def nav_table(elements, extra=None):
    """A gamepad table over elements (ids of buttons, top to bottom)."""
    nav = [{"name": name, "kind": "Button", "button": {"ref": ref}, "cursorOffset": [0, -20, 0]} for name, ref in elements]
    for n, element in enumerate(nav):
        if n > 0:
            element["upElement"] = n - 1
        if n + 1 < len(nav):
            element["downElement"] = n + 1
    fields = {"elements": nav, "defaultElement": 0}
    if extra:
        fields.update(extra)
    return {"type": "GamepadHelperView", "fields": fields}


ROW_W, ROW_H = 440, 58


def row_button(view, oid, key, parent, position, caption_key):
    """A row: a button named by its record key, its caption on the left and the glyph on the right."""
    view.obj(oid, key, parent, [sprite("button", ROW_W, ROW_H, 14, "2A3244FF", "Sliced"), {"type": "UIBoxCollider"},
                                {"type": "UIButtonTrigger", "fields": {"animationKind": "Scale", "rootContainer": {"ref": 1}}}, CLICK], position)
    view.obj(oid + 1, key + " Caption", oid, [label(300, 44, 15, 22, "Left", text=caption_key)], (-55, 0))
    view.obj(oid + 2, key + " Glyph", oid, [sprite("key_unset", 46, 46, 16, atlas=GLYPHS)], (ROW_W / 2 - 40, 0))
    return oid + 1, oid + 2


def column_position(r, rows_per_column=5, top=140, step=68):
    column, row = divmod(r, rows_per_column)
    return (-240 + 480 * column, top - step * row)


def keyboard_view():
    view = View("KeyboardControlsEditorView")
    view.frame("Keyboard and mouse", "")
    TABS, SELECTION, FRAME, TAB_TEMPLATE, SECTIONS = 11, 12, 13, 14, 15
    pages = [("General", "KeyboardTab", "button", " [Keyboard]"), ("Preferences", "MouseTab", "circle", " [Mouse]")]
    view.obj(TABS, "TabBar", 4, [widget(300, 80), {"type": "TabBarView", "fields": {
        "sprSelection": {"ref": SELECTION}, "sprFrame": {"ref": FRAME}, "tabTemplate": {"ref": TAB_TEMPLATE}, "interval": 110,
        "minWidth": 88, "maxWidth": 198, "duration": 0.5,
        "widthCurve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}, "positionCurve": {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]},
        "normal": {"top": "C8CCD8FF", "bottom": "8A90A0FF"}, "over": {"top": "FFF4C0FF", "bottom": "F2C850FF"},
        "tabs": [{"name": tab, "kind": kind, "icon": icon} for kind, tab, icon, _ in pages]}}], (0, 212))
    view.obj(FRAME, "Frame", TABS, [sprite("bar_back", 220, 84, 11, "0E1118FF", "Sliced")])
    view.obj(SELECTION, "Selection", TABS, [sprite("button", 88, 76, 12, "F2C85080", "Sliced")])
    view.obj(TAB_TEMPLATE, "TabTemplate", TABS, [], active=False, template="UI/Kit/TabButton")
    view.obj(SECTIONS, "Sections", 4, [widget(1000, 400), {"type": "SettingsSections", "fields": {
        "interval": 300, "showDuration": 0.5, "showCurve": {"keys": [[0, 0, 0, 2.5], [1, 1, 0, 0]]},
        "sections": [{"name": kind, "kind": kind, "container": {"ref": 100 + 100 * i}} for i, (kind, *_) in enumerate(pages)]}}], (0, -30))
    helpers = {}
    for i, (kind, _, _, suffix) in enumerate(pages):
        page = 100 + 100 * i
        view.obj(page, kind + "Page", SECTIONS, [widget(1000, 400), {"type": "Panel", "fields": {"alpha": 0, "depth": 11}}])
        nav = []
        for r, (action, caption, _) in enumerate(ACTIONS):
            oid = page + 10 + 5 * r
            key = action + suffix
            caption_label, glyph = row_button(view, oid, key, page, column_position(r), caption)
            view.record("bindings", {"actionName": key, "optionKind": "None", "textKey": caption, "buttonSprite": {"ref": glyph}})
            view.record("buttons", {"name": key, "kind": "None", "button": {"ref": oid}, "label": {"ref": caption_label}, "neverHide": True})
            nav.append((key, oid))
        helpers[page] = nav_table(nav + [("Revert", 9), ("Close", 6)], {"hasTabBar": True, "tabBar": {"ref": TABS}})
    for o in view.objects:
        if o["id"] in helpers:
            o["components"].append(helpers[o["id"]])
    fields = {"top": {"ref": 2}, "bottom": {"ref": 3}, "center": {"ref": 4}, "tabBar": {"ref": TABS}, "sections": {"ref": SECTIONS}}
    fields.update(view.records)
    return view.text(fields)


def gamepad_view():
    view = View("GamepadControlsEditorView")
    view.frame("", "")
    nav = []
    rows = [(a, c, k) for a, c, k in ACTIONS if k is not None] + [(a, c, k) for a, c, k, _ in AXES]
    for r, (action, caption, kind) in enumerate(rows):
        oid = 100 + 5 * r
        caption_label, glyph = row_button(view, oid, action, 4, column_position(r, 6, 175, 62), caption)
        view.record("bindings", {"actionName": action, "optionKind": kind, "textKey": caption, "buttonSprite": {"ref": glyph}})
        view.record("buttons", {"name": action, "kind": kind, "button": {"ref": oid}, "label": {"ref": caption_label}, "neverHide": True})
        nav.append((action, oid))
    # The invert switches, in a row under the axis rows.
    for i, (action, _, _, invert_caption) in enumerate(AXES):
        oid = 200 + 5 * i
        x, y = -360 + 240 * i, -215
        view.obj(oid, "Invert " + action + " Label", 4, [label(200, 36, 14, 18, text=invert_caption)], (x, y + 32))
        view.obj(oid + 1, "Invert " + action, 4, [], (x, y - 4), template="UI/Kit/ToggleView")
        view.record("bindings", {"actionName": "Invert " + action, "optionKind": "None", "textKey": invert_caption, "isToggle": True,
                                 "toggleView": {"ref": oid + 1}})
        view.record("toggles", {"name": "Invert " + action, "kind": "None", "toggle": {"ref": oid + 1}, "label": {"ref": oid}})
        nav.append(("Invert " + action, oid + 1))
    fields = {"top": {"ref": 2}, "bottom": {"ref": 3}, "center": {"ref": 4}}
    fields.update(view.records)
    return view.text(fields, helper=nav_table(nav + [("Revert", 9), ("Close", 6)]))


def popup_view():
    view = View("KeyHandlePopupView")
    view.obj(11, "Backdrop", 1, [sprite("white", 2400, 1400, 0, "000000A0")])
    view.obj(2, "Top", 1, [sprite("white", 2400, 60, 2, BAR)], (0, 400))
    view.obj(3, "Bottom", 1, [sprite("white", 2400, 60, 2, BAR)], (0, -400))
    view.obj(4, "Center", 1, [sprite("panel", 720, 330, 3, "232A3CFA", "Sliced")])
    view.obj(5, "Action", 4, [label(660, 60, 5, 36, color="F2E3A6FF")], (0, 110))
    view.obj(6, "DescriptionLabel", 4, [label(660, 50, 5, 24)], (0, 45))
    view.obj(7, "AutoClose", 4, [label(660, 40, 5, 18, color="AEB4C4FF")], (0, -10))
    view.obj(8, "FillBack", 4, [sprite("bar_back", 520, 26, 4, WHITE, "Sliced")], (0, -75))
    view.obj(9, "Fill", 8, [sprite("bar_fill", 516, 20, 5, "F2C850FF", "Filled", fillDirection="Horizontal")])
    view.obj(10, "Timer", 4, [label(120, 50, 5, 34)], (0, -125))
    fields = {"top": {"ref": 2}, "bottom": {"ref": 3}, "center": {"ref": 4}, "lblDescription": {"ref": 6}, "lblAction": {"ref": 5},
              "lblAutoClose": {"ref": 7}, "lblTimer": {"ref": 10}, "sprFill": {"ref": 9}}
    # An empty gamepad table: there is nothing to choose while the remapper listens.
    return view.text(fields, depth=40, helper={"type": "GamepadHelperView", "fields": {"elements": [], "defaultElement": 0}})


def touch_layout():
    """The touch controls' view as the editor copies it: per scheme, its button and stick items in
    order, each with its group, the place of its slot, its designed place and its look."""
    objects = {o["id"]: o for o in json.load(open(TOUCH_VIEW))["objects"]}
    fields = next(c for c in objects[1]["components"] if c["type"] == "TouchInputView")["fields"]
    corners = {fields["leftCorner"]["ref"]: "left", fields["rightCorner"]["ref"]: "right"}

    def position(oid):
        return objects[oid].get("transform", {}).get("position", [0, 0, 0])[:2]

    def component(oid, kind):
        return next(c for c in objects[oid]["components"] if c["type"] == kind)["fields"]

    def icon(oid):
        child = next(o for o in objects.values() if o.get("parent") == oid)
        return component(child["id"], "SpriteWidget")["spriteName"]

    schemes = []
    for scheme in fields["schemes"]:
        buttons = []
        for item in scheme["button"]:
            pivot = item["pivot"]["ref"]
            slot = objects[pivot]["parent"]
            buttons.append({"name": item["name"], "kind": item["kind"], "group": corners[objects[slot]["parent"]], "slot": position(slot),
                            "default": position(pivot), "icon": icon(item["button"]["ref"]),
                            "active": item["isActive"]})
        sticks = []
        for item in scheme["touchStick"]:
            stick = item["stick"]["ref"]
            sticks.append({"name": item["name"], "kind": item["kind"], "group": corners[objects[stick]["parent"]],
                           "slot": position(stick), "radius": component(stick, "TouchStickView")["radius"], "active": item["isActive"]})
        schemes.append((scheme["kind"], buttons, sticks))
    return schemes


TOUCH_ATLAS = {"asset": "UI/Atlases/Touch"}


def mobile_view():
    view = View("MobileControlsEditorView")
    view.frame("", "")
    LEFT, RIGHT = 20, 21
    view.obj(LEFT, "LeftCorner", 1, [widget(4, 4), {"type": "Panel", "fields": {"depth": 12}}])
    view.obj(RIGHT, "RightCorner", 1, [widget(4, 4), {"type": "Panel", "fields": {"depth": 12}}])
    groups = {"left": LEFT, "right": RIGHT}
    movables = []
    schemes = []
    for s, (kind, buttons, sticks) in enumerate(touch_layout()):
        items, stick_items = [], []
        for i, b in enumerate(buttons):
            root, oid = 1000 + 100 * s + 10 * i, 1001 + 100 * s + 10 * i
            view.obj(root, kind + b["name"] + "Root", groups[b["group"]], [], b["slot"])
            view.obj(oid, kind + b["name"], root, [
                sprite("touch_button", 110, 110, 10, "FFFFFFCC", atlas=TOUCH_ATLAS), {"type": "UIBoxCollider"},
                {"type": "UIButtonTrigger", "fields": {"animationKind": "None", "rootContainer": {"ref": 1}}},
                {"type": "MovableButtonView", "fields": {"rootContainer": {"ref": root}, "isButton": True, "button": b["kind"],
                                                         "scale": 1, "scaleOffset": 75}}], b["default"], active=False)
            view.obj(oid + 1, kind + b["name"] + "Icon", oid, [sprite(b["icon"], 64, 64, 11, atlas=TOUCH_ATLAS)])
            movables.append({"ref": oid})
            # Reload and action come and go with play; the editor shows them so they can be placed.
            items.append({"name": b["name"], "kind": b["kind"], "button": {"ref": oid}, "defaultPosition": b["default"] + [0],
                          "isActive": b["active"]})
        for i, t in enumerate(sticks):
            root, oid = 1080 + 100 * s + 5 * i, 1081 + 100 * s + 5 * i
            view.obj(root, kind + t["name"] + "Root", groups[t["group"]], [], t["slot"])
            view.obj(oid, kind + t["name"], root, [
                sprite("stick_ring", 2 * t["radius"], 2 * t["radius"], 10, atlas=TOUCH_ATLAS), {"type": "UIBoxCollider"},
                {"type": "UIButtonTrigger", "fields": {"animationKind": "None", "rootContainer": {"ref": 1}}},
                {"type": "MovableButtonView", "fields": {"rootContainer": {"ref": root}, "isStick": True, "stick": t["kind"],
                                                         "scale": 1, "scaleOffset": 75}}], (0, 0), active=False)
            view.obj(oid + 1, kind + t["name"] + "Knob", oid, [sprite("stick_knob", t["radius"], t["radius"], 11, atlas=TOUCH_ATLAS)])
            movables.append({"ref": oid})
            stick_items.append({"name": t["name"], "kind": t["kind"], "stick": {"ref": oid}, "defaultPosition": [0, 0, 0],
                                "isActive": t["active"]})
        schemes.append({"name": kind, "kind": kind, "buttons": items, "sticks": stick_items})
    # The settings in the middle, high enough to leave the corners to the controls.
    view.obj(30, "SchemeLabel", 4, [label(300, 44, 14, 24, "Left")], (-330, 200))
    view.obj(31, "SchemeList", 4, [], (60, 200), template="UI/Kit/ListView")
    view.obj(32, "SchemeDescription", 4, [label(900, 40, 14, 18, color="AEB4C4FF")], (0, 150))
    view.obj(33, "AlphaLabel", 4, [label(300, 44, 14, 24, "Left")], (-330, 95))
    view.obj(34, "AlphaSlider", 4, [sprite("bar_back", 300, 24, 14, WHITE, "Sliced"), {"type": "UIBoxCollider"},
                                    {"type": "Slider", "fields": {"foreground": {"ref": 35}, "thumb": {"ref": 36}}}], (60, 95))
    view.obj(35, "AlphaFill", 34, [sprite("bar_fill", 296, 18, 15, WHITE, "Filled", fillDirection="Horizontal")])
    view.obj(36, "AlphaThumb", 34, [sprite("slider_thumb", 34, 34, 16)])
    view.obj(37, "JumpLabel", 4, [label(300, 44, 14, 24, "Left")], (-330, 40))
    view.obj(38, "JumpToggle", 4, [], (60, 40), template="UI/Kit/ToggleView")
    # The scale buttons live in the view's frame; the editor carries the corner frames into it.
    view.obj(39, "ScaleButtons", 1, [widget(4, 4), {"type": "Panel", "fields": {"depth": 13}}])
    view.button(40, "Plus", 39, (0, 0), 64, 64, "+", 34, active=False)
    view.button(42, "Minus", 39, (0, 0), 64, 64, "-", 34, active=False)
    view.record("lists", {"name": "InputScheme", "kind": "InputScheme", "list": {"ref": 31}, "label": {"ref": 30}})
    view.record("sliders", {"name": "ControlsAlpha", "kind": "ControlsAlpha", "slider": {"ref": 34}, "label": {"ref": 33}})
    view.record("toggles", {"name": "JumpFromStick", "kind": "JumpFromStick", "toggle": {"ref": 38}, "label": {"ref": 37}})
    view.records["labels"][1] = {"name": "Description", "kind": "None", "label": {"ref": 8}}
    view.record("labels", {"name": "SchemeDescription", "kind": "DescriptionText", "label": {"ref": 32}})
    fields = {"top": {"ref": 2}, "bottom": {"ref": 3}, "center": {"ref": 4}, "minTransparent": 0.2, "movableButtons": movables}
    fields.update(view.records)
    fields.update({"transparentWidgets": [{"ref": LEFT}, {"ref": RIGHT}], "schemesList": {"ref": 31}, "lblSchemeListCaption": {"ref": 30},
                   "lblSchemeDescription": {"ref": 32}, "schemes": schemes, "btnPlus": {"ref": 40}, "btnMinus": {"ref": 42},
                   "leftCorner": {"ref": LEFT}, "rightCorner": {"ref": RIGHT}, "cornerMargin": [240, 220]})
    helper = nav_table([("JumpToggle", 38), ("Revert", 9), ("Close", 6)])
    helper["fields"]["elements"].insert(0, {"name": "AlphaSlider", "kind": "Slider", "slider": {"ref": 34}, "cursorOffset": [0, -20, 0],
                                            "downElement": 1})
    for n, element in enumerate(helper["fields"]["elements"][1:], 1):
        element["upElement"] = n - 1
        if n + 1 < len(helper["fields"]["elements"]):
            element["downElement"] = n + 1
    return view.text(fields, helper=helper)


VIEWS = {"KeyboardControlsEditorView": keyboard_view, "GamepadControlsEditorView": gamepad_view, "KeyHandlePopupView": popup_view,
         "MobileControlsEditorView": mobile_view}

if __name__ == "__main__":
    check = "--check" in sys.argv[1:]
    stale = False
    for name, make in VIEWS.items():
        path = os.path.join(ROOT, "data", "UI", name, name + ".prefab.json")
        text = make()
        if check:
            current = open(path).read() if os.path.exists(path) else None
            if current != text:
                print(path)
                stale = True
            continue
        with open(path, "w") as f:
            f.write(text)
    sys.exit(1 if stale else 0)
