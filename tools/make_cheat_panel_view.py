#!/usr/bin/env python3
"""Writes the developer overlay's cheat panel into data/ToolsView/ToolsView.prefab.json.

The panel is the object "CheatPanel" (ids 200-299) under the overlay's container: a move bar, the
column its rows go into, and three inactive row templates: a button with an icon, a toggle, and a
list with left and right arrows whose main button carries one dot per entry. Running it again
replaces the panel's objects (kept before the console's) and leaves the rest of the file alone. With --check it writes nothing
and fails when the file differs from what it would write.
"""
import json
import os
import sys

from ui_prefab import add_object, others_of

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PATH = os.path.join(ROOT, "data", "ToolsView", "ToolsView.prefab.json")
ATLAS = {"asset": "UI/Atlases/Common"}
IDS = set(range(200, 300))
WIDTH = 220

objects = []


def obj(oid, name, parent, components, position=None, active=True):
    return add_object(objects, oid, name, parent, components, position, active)


def sprite(name, w, h, depth, color, kind="Simple"):
    return {"type": "SpriteWidget", "fields": {"atlas": ATLAS, "spriteName": name, "type": kind, "width": w, "height": h,
                                               "depth": depth, "color": color}}


def label(text, w, h, depth, size, color="FFFFFFFF"):
    return {"type": "Label", "fields": {"text": text, "width": w, "height": h, "depth": depth, "fontSize": size,
                                        "alignment": "Center", "color": color, "wrap": False}}


def button(oid, name, parent, caption_id, w, h, position, normal, selected, active=True, icon=None, animate=True):
    fields = {"lblCaption": {"ref": caption_id}, "sprBackground": {"ref": oid}, "boxCollider": {"ref": oid},
              "normalColor": normal, "selectedColor": selected, "isAnimate": animate}
    if icon is not None:
        fields["sprIcon"] = {"ref": icon}
    obj(oid, name, parent, [sprite("button", w, h, 6, normal, "Sliced"), {"type": "UIBoxCollider"},
                            {"type": "SimpleButton", "fields": fields}], position, active)


# The panel: its move bar on top, the rows below it, 44 apart.
obj(200, "CheatPanel", 2, [
    {"type": "Widget", "fields": {"width": WIDTH, "height": 40}}, {"type": "Panel", "fields": {"depth": 104}},
    {"type": "CheatPanelView", "fields": {"btnMove": {"ref": 201}, "container": {"ref": 202}, "buttonTemplate": {"ref": 210},
                                          "toggleTemplate": {"ref": 220}, "listTemplate": {"ref": 230},
                                          "position": [0, 0], "interval": 44}}], (508, 176))
obj(201, "btnMove", 200, [sprite("white", WIDTH, 26, 3, "2C3342FF"), {"type": "UIBoxCollider"},
                          {"type": "SimpleButton", "fields": {"lblCaption": {"ref": 251}, "sprBackground": {"ref": 201},
                                                               "boxCollider": {"ref": 201}, "normalColor": "2C3342FF",
                                                               "selectedColor": "2C3342FF", "isAnimate": False}}], (0, 0))
obj(251, "Label", 201, [label("Cheats", WIDTH - 10, 24, 4, 16, "B8C4D8FF")])
obj(202, "Rows", 200, [{"type": "Widget", "fields": {"width": WIDTH, "height": 10}}], (0, -38))
# A button row: the icon at its left, the caption beside it.
button(210, "ButtonRow", 202, 211, WIDTH, 40, (0, 0), "4A5163FF", "4A5163FF", active=False, icon=212)
obj(211, "Label", 210, [label("", WIDTH - 50, 34, 7, 16)], (14, 0))
obj(212, "Icon", 210, [sprite("star", 28, 28, 8, "FFFFFFFF")], (-(WIDTH // 2) + 22, 0))
# A toggle row: selected shows green.
button(220, "ToggleRow", 202, 221, WIDTH, 40, (0, 0), "4A5163FF", "3E9A52FF", active=False)
obj(221, "Label", 220, [label("", WIDTH - 12, 34, 7, 16)])
# A list row: arrows either side of the main button, the dots at the main button's foot.
obj(230, "ListRow", 202, [{"type": "Widget", "fields": {"width": WIDTH, "height": 40}},
                          {"type": "CheatPanelListView", "fields": {"lblCaption": {"ref": 232}, "btnLeft": {"ref": 233},
                                                                     "btnMain": {"ref": 231}, "btnRight": {"ref": 235},
                                                                     "dotTemplate": {"ref": 237}, "countPosition": [0, -14],
                                                                     "countInterval": 10}}], active=False)
button(231, "btnMain", 230, 232, WIDTH - 76, 40, (0, 0), "4A5163FF", "4A5163FF")
obj(232, "Label", 231, [label("", WIDTH - 84, 30, 7, 15)], (0, 4))
button(233, "btnLeft", 230, 234, 34, 40, (-(WIDTH // 2) + 17, 0), "3A3F4CFF", "3A3F4CFF")
obj(234, "Label", 233, [label("<", 30, 34, 7, 18)])
button(235, "btnRight", 230, 236, 34, 40, ((WIDTH // 2) - 17, 0), "3A3F4CFF", "3A3F4CFF")
obj(236, "Label", 235, [label(">", 30, 34, 7, 18)])
obj(237, "Dot", 230, [sprite("circle", 6, 6, 9, "FFFFFFFF")], active=False)

for o in objects:
    assert o["id"] in IDS, o["id"]

data, kept = others_of(PATH, objects, "cheatPanelView", 200)
# Before the console's objects, which its own script keeps last.
console = set(range(60, 100)) | set(range(560, 700))
at = next((i for i, o in enumerate(kept) if o["id"] in console), len(kept))
data["objects"] = kept[:at] + objects + kept[at:]
text = '{"objects": [\n' + ",\n".join("    " + json.dumps(o) for o in data["objects"]) + "\n]}\n"
if "--check" in sys.argv[1:]:
    with open(PATH) as f:
        if f.read() != text:
            print(PATH)
            sys.exit(1)
    sys.exit(0)
with open(PATH, "w") as f:
    f.write(text)
