#!/usr/bin/env python3
"""Writes the developer console's view into data/ToolsView/ToolsView.prefab.json.

The console is the object "Console" (ids 60-99 and 600-699) under the overlay's container: a
background, the filter buttons at the top left, the tool buttons at the top right (laid out right
to left by the view), the clipped list of rows with its scroll bar, the input row, the stack-trace
buttons at the bottom left, and the help and suggestion panels below. Running it again replaces the
console's objects and leaves the rest of the file alone. With --check it writes nothing and fails
when the file differs from what it would write.
"""
import json
import os
import sys

from ui_prefab import add_object, others_of

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
PATH = os.path.join(ROOT, "data", "ToolsView", "ToolsView.prefab.json")
ATLAS = {"asset": "UI/Atlases/Common"}
IDS = set(range(60, 100)) | set(range(600, 700))

objects = []


def obj(oid, name, parent, components, position=None, active=True):
    return add_object(objects, oid, name, parent, components, position, active)


def sprite(name, w, h, depth, color, kind="Simple", pivot=None):
    fields = {"atlas": ATLAS, "spriteName": name, "type": kind, "width": w, "height": h, "depth": depth, "color": color}
    if pivot is not None:
        fields["pivot"] = pivot
    return {"type": "SpriteWidget", "fields": fields}


def label(text, w, h, depth, size, color="FFFFFFFF", align="Center", pivot=None):
    fields = {"text": text, "width": w, "height": h, "depth": depth, "fontSize": size, "alignment": align, "color": color, "wrap": False}
    if pivot is not None:
        fields["pivot"] = pivot
    return {"type": "Label", "fields": fields}


def button(oid, name, parent, caption, w, h, position, normal="4A5163FF", selected="4A5163FF", active=True, depth=48):
    obj(oid, name, parent, [sprite("button", w, h, depth, normal, "Sliced"), {"type": "UIBoxCollider"},
                            {"type": "SimpleButton", "fields": {"lblCaption": {"ref": oid + 500}, "sprBackground": {"ref": oid},
                                                                 "boxCollider": {"ref": oid}, "normalColor": normal,
                                                                 "selectedColor": selected, "isAnimate": True}}],
        position, active)
    obj(oid + 500, "Label", oid, [label(caption, w - 6, h - 4, depth + 1, 16)])


# Colours of the kinds: plain text, commands, infos, warnings, errors, asserts, exceptions.
STYLES = [("Regular", "D8DEE9FF"), ("Command", "85CBFFFF"), ("Info", "A78DFFFF"), ("Warning", "F2C14EFF"),
          ("Error", "F25C54FF"), ("Assert", "FF7AA8FF"), ("Exception", "FF5CF0FF")]

# The view: 940 x 372 around (0, 84) of the overlay, between the toolbar and the monitors.
obj(60, "Console", 2, [
    {"type": "Panel", "fields": {"depth": 99}},
    {"type": "ConsoleView", "fields": {
        "panel": {"ref": 64}, "sprBackground": {"ref": 61}, "panelPadding": [5, 5], "widget": {"ref": 65},
        "outputTemplate": {"ref": 66}, "offset": [0, -8], "numRows": 18, "interval": 24, "selectSpeed": 10,
        "lblQuery": {"ref": 73}, "sprRoller": {"ref": 70}, "minRollerSize": 12, "rollerHorizontalPosition": -10,
        "padding": 4, "btnKeyboard": {"ref": 75}, "btnClearLog": {"ref": 79}, "btnCopyLog": {"ref": 80},
        "btnHelp": {"ref": 81}, "btnFilterInfo": {"ref": 82}, "btnFilterWarning": {"ref": 83},
        "btnFilterError": {"ref": 84}, "btnBack": {"ref": 77}, "btnCopyStacktrace": {"ref": 78},
        "topLeft": {"ref": 62}, "topRight": {"ref": 63}, "bottomRight": {"ref": 74}, "bottomLeft": {"ref": 76},
        "inputRow": {"ref": 71}, "alignButtons": [{"ref": 79}, {"ref": 80}, {"ref": 81}], "buttonsInterval": 6,
        "help": {"ref": 88}, "autoComplete": {"ref": 91}}}], (0, 84))
obj(61, "Background", 60, [sprite("white", 940, 372, 40, "0E1118BF")])
# Top left: the class filters, their captions the counters.
obj(62, "TopLeft", 60, [{"type": "Widget", "fields": {"width": 240, "height": 32}}], (-350, 155))
button(82, "btnFilterInfo", 62, "0", 72, 30, (-78, 0), "3A3F4CFF", "5B4FA8FF")
button(83, "btnFilterWarning", 62, "0", 72, 30, (0, 0), "3A3F4CFF", "8A6A1EFF")
button(84, "btnFilterError", 62, "0", 72, 30, (78, 0), "3A3F4CFF", "8E2F2BFF")
# Top right: the tools, placed right to left from the right edge.
obj(63, "TopRight", 60, [{"type": "Widget", "fields": {"width": 10, "height": 32}}], (464, 155))
button(79, "btnClearLog", 63, "Clear", 74, 30, (-40, 0))
button(80, "btnCopyLog", 63, "Copy", 74, 30, (-120, 0))
button(81, "btnHelp", 63, "Help", 74, 30, (-200, 0))
# The list, clipped; rows are children of its widget.
obj(64, "Rows", 60, [{"type": "Panel", "fields": {"depth": 100, "clipping": True, "clipRegion": [0, 0, 945, 342]}}], (0, 6))
obj(65, "List", 64, [{"type": "Widget", "fields": {"width": 900, "height": 256}}])
styles = [{"name": n, "kind": n, "icon": "circle", "color": c} for n, c in STYLES]
obj(66, "Row", 65, [
    {"type": "Widget", "fields": {"width": 900, "height": 22, "pivot": [0, 0.5]}}, {"type": "UIBoxCollider"},
    {"type": "ConsoleOutputRow", "fields": {"sprIcon": {"ref": 67}, "lblText": {"ref": 68}, "btnCopy": {"ref": 67},
                                             "styles": styles, "sublineIcon": "dot_soft", "sublineAlpha": 0.5}}], active=False)
obj(67, "btnCopy", 66, [sprite("circle", 12, 12, 46, "D8DEE9FF"), {"type": "UIBoxCollider", "fields": {"autoSize": False, "size": [22, 22]}},
                        {"type": "SimpleButton", "fields": {"sprIcon": {"ref": 67}, "boxCollider": {"ref": 67}, "isAnimate": False}}],
    (12, 0))
obj(68, "lblText", 66, [label("", 875, 22, 46, 16, "D8DEE9FF", "Left", [0, 0.5])], (26, 0))
obj(70, "Roller", 65, [sprite("white", 8, 100, 47, "8FA3C8FF")], (440, 0))
# The input row.
obj(71, "InputRow", 60, [{"type": "Widget", "fields": {"width": 940, "height": 34}}], (0, -150))
obj(72, "InputBackground", 71, [sprite("white", 930, 30, 41, "1D2330FF")])
obj(73, "lblQuery", 71, [label("", 800, 26, 42, 18, "FFFFFFFF", "Left", [0, 0.5])], (-455, 0))
obj(74, "BottomRight", 60, [{"type": "Widget", "fields": {"width": 80, "height": 32}}], (420, -150))
button(75, "btnKeyboard", 74, "Keys", 70, 26, (0, 0))
# The stack-trace layout's buttons.
obj(76, "BottomLeft", 60, [{"type": "Widget", "fields": {"width": 240, "height": 32}}], (-350, -150), active=False)
button(77, "btnBack", 76, "Back", 90, 28, (-50, 0))
button(78, "btnCopyStacktrace", 76, "Copy trace", 110, 28, (60, 0))
# Help and suggestions below the input row, from its left edge.
obj(92, "Panels", 60, [{"type": "Widget", "fields": {"width": 10, "height": 10}}, {"type": "Panel", "fields": {"depth": 103}}], (-465, -170))
obj(88, "Help", 92, [sprite("white", 200, 24, 50, "232A3AF2", pivot=[0, 1]),
                     {"type": "ConsoleHelp", "fields": {"sprBackground": {"ref": 88}, "lblDescription": {"ref": 89},
                                                         "lblArguments": {"ref": 90}, "widget": {"ref": 88},
                                                         "selectedTemplate": "[B8FF85]{0}[-]"}}], active=False)
obj(89, "lblDescription", 88, [label("", 600, 22, 51, 16, "D8DEE9FF", "Left", [0, 1])], (6, -2))
obj(90, "lblArguments", 88, [label("", 600, 22, 51, 16, "A78DFFFF", "Left", [0, 1])], (6, -26))
obj(91, "Suggestions", 92, [sprite("white", 10, 10, 50, "232A3AF2", pivot=[0, 1]),
                            {"type": "ConsoleAutoComplete", "fields": {"consoleView": {"ref": 60}, "help": {"ref": 88},
                                                                       "sprBackground": {"ref": 91}, "buttonTemplate": {"ref": 94},
                                                                       "offset": [5, -22], "interval": [5, 5], "maxWidth": 800}}],
    active=False)
obj(94, "Suggestion", 91, [sprite("button", 60, 28, 52, "4A5163FF", "Sliced"), {"type": "UIBoxCollider"},
                           {"type": "SimpleButton", "fields": {"lblCaption": {"ref": 95}, "sprBackground": {"ref": 94},
                                                                "boxCollider": {"ref": 94}, "isAnimate": True}}], active=False)
obj(95, "Label", 94, [label("", 400, 24, 53, 16)])

for o in objects:
    assert o["id"] in IDS or o["id"] - 500 in IDS or o["id"] in range(560, 600), o["id"]

data, kept = others_of(PATH, objects, "consoleView", 60)
data["objects"] = kept + objects
text = '{"objects": [\n' + ",\n".join("    " + json.dumps(o) for o in data["objects"]) + "\n]}\n"
if "--check" in sys.argv[1:]:
    with open(PATH) as f:
        if f.read() != text:
            print(PATH)
            sys.exit(1)
    sys.exit(0)
with open(PATH, "w") as f:
    f.write(text)
