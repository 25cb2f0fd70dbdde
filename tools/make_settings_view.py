#!/usr/bin/env python3
"""Writes the settings screen's view into data/UI/SettingsView/SettingsView.prefab.json.

The view is the standard full-screen view: a top bar with the title and Close, a bottom bar with
the description text, and a body with the tab bar over a stack of eight pages in page order
(General, Preferences, DesktopControls, GamepadControls, MobileControls, DesktopSettings,
MobileSettings, Privacy). Each page is a container with its own panel (the stack fades it) and a
gamepad table; its options are rows of a label on the left and the control on the right, with a
"?" button for the options that explain themselves. The records the pages look up (by option kind,
or by name) are listed on the view. Object names are unique, so scripted runs can click them.
With --check it writes nothing and fails when the file differs from what it would write.
"""
import json
import os
import sys

from ui_prefab import CLICK, WHITE, label, sprite, widget

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PATH = os.path.join(ROOT, "data", "UI", "SettingsView", "SettingsView.prefab.json")

objects = []
records = {"buttons": [], "lists": [], "sliders": [], "toggles": [], "tooltips": [], "labels": []}


def obj(oid, name, parent, components, position=None, active=True, template=None):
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
    objects.append(o)
    return o


def curve(*keys):
    return {"keys": [list(k) for k in keys]}


def button(oid, name, parent, position, w, h, caption_size=24, color=WHITE, text=""):
    """A button with a caption label (oid + 1); returns the label's id."""
    obj(oid, name, parent, [sprite("button", w, h, 14, color, "Sliced"), {"type": "UIBoxCollider"},
                            {"type": "UIButtonTrigger", "fields": {"animationKind": "Scale"}}, CLICK], position)
    obj(oid + 1, name + "Label", oid, [label(w - 20, h - 12, 15, caption_size, color=WHITE, text=text)])
    return oid + 1


VIEW, TOP, BOTTOM, CENTER, TITLE, DESCRIPTION, CLOSE = 1, 2, 3, 4, 5, 6, 7
TABS, SELECTION, FRAME, TAB_TEMPLATE, SECTIONS, TOOLTIP_LAYER, TOOLTIP_TEMPLATE = 10, 11, 12, 13, 14, 15, 16

obj(TOP, "Top", VIEW, [sprite("white", 2400, 90, 12, "14161CF0")], (0, 400))
obj(TITLE, "Title", TOP, [label(760, 60, 13, 38, color="F2E3A6FF"), {"type": "Typewriter", "fields": {"charactersPerSecond": 40}}])
button(CLOSE, "Close", TOP, (560, 0), 80, 60, 30, text="X")
obj(BOTTOM, "Bottom", VIEW, [sprite("white", 2400, 70, 12, "14161CF0")], (0, -400))
obj(DESCRIPTION, "Description", BOTTOM, [label(1100, 50, 13, 20, color="AEB4C4FF")])
obj(CENTER, "Center", VIEW, [sprite("panel", 1040, 520, 10, "1B2130F2", "Sliced")], (0, -15))
records["labels"] += [{"name": "Title", "kind": "Title", "label": {"ref": TITLE}},
                      {"name": "Description", "kind": "DescriptionText", "label": {"ref": DESCRIPTION}}]
records["buttons"].append({"name": "Close", "kind": "Close", "button": {"ref": CLOSE}, "label": {"ref": CLOSE + 1}, "neverHide": True})

# The tab bar: a frame, the sliding marker and the tabs made from the template.
PAGES = [
    # kind, tab icon
    ("General", "star"),
    ("Preferences", "circle"),
    ("DesktopControls", "button"),
    ("GamepadControls", "dot_soft"),
    ("MobileControls", "slider_thumb"),
    ("DesktopSettings", "panel"),
    ("MobileSettings", "bullet"),
    ("Privacy", "heart"),
]
obj(TABS, "TabBar", CENTER, [widget(800, 80), {"type": "TabBarView", "fields": {
    "sprSelection": {"ref": SELECTION}, "sprFrame": {"ref": FRAME}, "tabTemplate": {"ref": TAB_TEMPLATE}, "interval": 110,
    "minWidth": 88, "maxWidth": 198, "duration": 0.5,
    "widthCurve": curve((0, 0, 0, 0), (0.5, 1, 0, 0), (1, 0, 0, 0)),
    "positionCurve": curve((0, 0, 0, 2), (1, 1, 0, 0)),
    "normal": {"top": "C8CCD8FF", "bottom": "8A90A0FF"}, "over": {"top": "FFF4C0FF", "bottom": "F2C850FF"},
    "tabs": [{"name": kind + "Tab", "kind": kind, "icon": icon} for kind, icon in PAGES]}}], (0, 212))
obj(FRAME, "Frame", TABS, [sprite("bar_back", 770, 84, 11, "0E1118FF", "Sliced")])
obj(SELECTION, "Selection", TABS, [sprite("button", 88, 76, 12, "F2C85080", "Sliced")])
obj(TAB_TEMPLATE, "TabTemplate", TABS, [], active=False, template="UI/Kit/TabButton")

obj(SECTIONS, "Sections", CENTER, [widget(1000, 400), {"type": "SettingsSections", "fields": {
    "interval": 300, "showDuration": 0.5, "showCurve": curve((0, 0, 0, 2.5), (1, 1, 0, 0)),
    "sections": [{"name": kind, "kind": kind, "container": {"ref": 100 + 100 * i}} for i, (kind, _) in enumerate(PAGES)]}}])
# Tooltips float above every page.
obj(TOOLTIP_LAYER, "Tooltips", CENTER, [widget(10, 10), {"type": "Panel", "fields": {"depth": 13}}])
obj(TOOLTIP_TEMPLATE, "TooltipTemplate", VIEW, [], active=False, template="UI/Kit/TooltipView")

LABEL_X, CONTROL_X, HELP_X = -190, 200, 340


def row_label(oid, name, parent, y):
    obj(oid, name + "Label", parent, [label(440, 50, 14, 24, "Left")], (LABEL_X, y))
    return oid


def help_button(oid, name, parent, y):
    obj(oid, name + "Help", parent, [sprite("circle", 40, 40, 14, "3C4660FF"), {"type": "UIBoxCollider"},
                                     {"type": "UIButtonTrigger", "fields": {"animationKind": "Scale"}}, CLICK], (HELP_X, y))
    obj(oid + 1, name + "HelpLabel", oid, [label(36, 36, 15, 26, text="?")])
    return oid


def key_fields(kind, name):
    return {"name": name if name else kind, "kind": kind if kind else "None"}


# Page rows: (control, object name, record kind, record name, has help). Controls: toggle, slider,
# list, button (a neverHide button), apply (the Apply button, hidden until a change), text (a label).
ROWS = {
    "General": [("slider", "GeneralMusic", "Music", None, False), ("slider", "GeneralSound", "Sound", None, False),
                ("toggle", "GeneralCameraShake", "CameraShake", None, False),
                ("toggle", "GeneralHardwareCursors", None, "Hardware Cursors [General]", False)],
    "Preferences": [("list", "PreferencesCameraZoom", "CameraZoom", None, False), ("list", "PreferencesInputKind", "InputKind", None, False),
                    ("toggle", "PreferencesRandomPhrases", "ShowRandomPhrases", None, True),
                    ("toggle", "PreferencesExplodeRadius", "ShowExplodeRadius", None, True)],
    "DesktopControls": [("toggle", "DesktopLaserSight", None, "[Desktop] Laser Sight", True),
                        ("toggle", "DesktopHoldJump", None, "[Desktop] Hold Jump", True),
                        ("button", "DesktopEditControls", "EditControls", "[Desktop] Edit Controls", False)],
    "GamepadControls": [("toggle", "GamepadLaserSight", "LaserAimGamepad", None, True),
                        ("toggle", "GamepadAutoAiming", "AutoAimingGamepad", None, True),
                        ("toggle", "GamepadFlipToMoveDir", "FlipToMoveDirGamepad", None, True),
                        ("toggle", "GamepadAimPointer", "AimPointerGamepad", None, True),
                        ("toggle", "GamepadHoldJump", "HoldJumpGamepad", None, True),
                        ("button", "GamepadEditControls", "EditControls", "[Gamepad] Edit Controls", False)],
    "MobileControls": [("toggle", "MobileLaserSight", "LaserAimMobile", None, True),
                       ("toggle", "MobileAutoAiming", "AutoAimingMobile", None, True),
                       ("toggle", "MobileFlipToMoveDir", "FlipToMoveDirMobile", None, True),
                       ("toggle", "MobileMagnetableSticks", "MagnetableSticks", None, True),
                       ("toggle", "MobileAimPointer", "AimPointerMobile", None, True),
                       ("toggle", "MobileHoldJump", "HoldJumpMobile", None, True),
                       ("button", "MobileEditControls", "EditControls", "[Touch] Edit Controls", False)],
    "DesktopSettings": [("list", "DesktopResolution", "Resolution", None, False), ("toggle", "DesktopFullscreen", "Fullscreen", None, False),
                        ("toggle", "DesktopVSync", "VSync", None, False),
                        ("toggle", "DesktopHardwareCursors", "HardwareCursors", None, False),
                        ("apply", "Apply", "Apply", None, False)],
    "MobileSettings": [("list", "MobileRefreshRate", "RefreshRate", None, False), ("toggle", "MobileVibrations", "Vibrations", None, False)],
    "Privacy": [("text", "PrivacyText", "Privacy", None, False), ("toggle", "Privacy", "Privacy", None, True),
                ("button", "PrivacyLink", "Privacy", None, False)],
}

page_helpers = {}
for i, (kind, _) in enumerate(PAGES):
    page = 100 + 100 * i
    rows = ROWS[kind]
    step = 58 if len(rows) > 5 else 72
    top = 150 if len(rows) > 5 else 120
    nav = []  # gamepad elements of the page, top to bottom
    obj(page, kind + "Page", SECTIONS, [widget(1000, 400), {"type": "Panel", "fields": {"alpha": 0, "depth": 11}}])
    # The privacy page: its text above the switch and the link.
    heights = [100, -20, -110] if kind == "Privacy" else [top - step * r for r in range(len(rows))]
    for r, (control, name, rkind, rname, has_help) in enumerate(rows):
        y = heights[r]
        oid = page + 10 + 10 * r
        key = key_fields(rkind, rname)
        if control == "text":
            obj(oid, name, page, [label(900, 150, 14, 22)], (0, y))
            records["labels"].append(dict(key, label={"ref": oid}))
            continue
        if control == "toggle":
            row_label(oid, name, page, y)
            obj(oid + 1, name + "Toggle", page, [], (CONTROL_X, y), template="UI/Kit/ToggleView")
            records["toggles"].append(dict(key, toggle={"ref": oid + 1}, label={"ref": oid}))
            nav.append({"name": name, "kind": "Button", "button": {"ref": oid + 1}, "cursorOffset": [0, -20, 0]})
        elif control == "slider":
            row_label(oid, name, page, y)
            obj(oid + 1, name + "Slider", page, [sprite("bar_back", 300, 24, 14, WHITE, "Sliced"), {"type": "UIBoxCollider"},
                                                  {"type": "Slider", "fields": {"foreground": {"ref": oid + 2}, "thumb": {"ref": oid + 3}}}],
                (CONTROL_X, y))
            obj(oid + 2, name + "Fill", oid + 1, [sprite("bar_fill", 296, 18, 15, WHITE, "Filled", fillDirection="Horizontal")])
            obj(oid + 3, name + "Thumb", oid + 1, [sprite("slider_thumb", 34, 34, 16)])
            records["sliders"].append(dict(key, slider={"ref": oid + 1}, label={"ref": oid}))
            nav.append({"name": name, "kind": "Slider", "slider": {"ref": oid + 1}, "cursorOffset": [0, -20, 0]})
        elif control == "list":
            row_label(oid, name, page, y)
            obj(oid + 1, name + "List", page, [], (CONTROL_X, y), template="UI/Kit/ListView")
            records["lists"].append(dict(key, list={"ref": oid + 1}, label={"ref": oid}))
        elif control in ("button", "apply"):
            # A button drops into its slot when shown; the slot stands where it rests.
            wide = 360
            obj(oid, name + "Slot", page, [], (0, y - 10))
            caption = button(oid + 1, name, oid, None, wide, 62, 24, color=WHITE if control == "button" else "8FE39AFF")
            records["buttons"].append(dict(key, button={"ref": oid + 1}, label={"ref": caption}, neverHide=control == "button"))
            nav.append({"name": name, "kind": "Button", "button": {"ref": oid + 1}, "cursorOffset": [0, -20, 0]})
        if has_help:
            help_button(oid + 5, name, page, y)
            records["tooltips"].append(dict(key, button={"ref": oid + 5}))
    nav.append({"name": "Close", "kind": "Button", "button": {"ref": CLOSE}, "cursorOffset": [0, -20, 0]})
    for n, element in enumerate(nav):
        if n > 0:
            element["upElement"] = n - 1
        if n + 1 < len(nav):
            element["downElement"] = n + 1
    page_helpers[page] = {"type": "GamepadHelperView", "fields": {"elements": nav, "defaultElement": 0, "hasTabBar": True,
                                                    "tabBar": {"ref": TABS}}}

for o in objects:
    if o["id"] in page_helpers:
        o["components"].append(page_helpers[o["id"]])

view = {"id": VIEW, "name": "SettingsView", "layer": "UI", "components": [
    widget(100, 100), {"type": "Panel", "fields": {"depth": 10}},
    {"type": "SettingsView", "fields": dict({
        "top": {"ref": TOP}, "bottom": {"ref": BOTTOM}, "center": {"ref": CENTER}, "titleTypewriter": {"ref": TITLE},
        "tooltipTemplate": {"ref": TOOLTIP_TEMPLATE}, "tooltipParent": {"ref": TOOLTIP_LAYER}, "tabBar": {"ref": TABS},
        "sections": {"ref": SECTIONS}}, **records)}]}

text = '{"objects": [\n' + ",\n".join("    " + json.dumps(o) for o in [view] + objects) + "\n]}\n"
if "--check" in sys.argv[1:]:
    current = open(PATH).read() if os.path.exists(PATH) else None
    if current != text:
        print(PATH)
        sys.exit(1)
    sys.exit(0)
with open(PATH, "w") as f:
    f.write(text)
