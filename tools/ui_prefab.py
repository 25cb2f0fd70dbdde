"""The pieces the UI view generators share: widget, sprite and label components in the layout of
the prefab files."""

import json

COMMON = {"asset": "UI/Atlases/Common"}
WHITE = "FFFFFFFF"
TEXT = "EDEFF4FF"
CLICK = {"type": "SoundPreset", "fields": {"sounds": [{"prefab": {"asset": "Prefabs/Pools/Sounds/UIClick"}, "kind": "ActionPrimary"}]}}


def widget(w, h):
    return {"type": "Widget", "fields": {"width": w, "height": h}}


def sprite(name, w, h, depth, color=WHITE, kind="Simple", atlas=COMMON, **extra):
    fields = {"atlas": atlas, "spriteName": name, "type": kind, "width": w, "height": h, "depth": depth, "color": color}
    fields.update(extra)
    return {"type": "SpriteWidget", "fields": fields}


def label(w, h, depth, size, align="Center", color=TEXT, text=""):
    return {"type": "Label", "fields": {"text": text, "width": w, "height": h, "depth": depth, "fontSize": size, "alignment": align,
                                        "color": color}}


def add_object(objects, oid, name, parent, components, position=None, active=True):
    """Appends a scene object of the UI layer to objects: its id, name, parent, an optional
    position and whether it starts switched off; the object."""
    o = {"id": oid, "name": name, "parent": parent, "layer": "UI"}
    if not active:
        o["active"] = False
    if position is not None:
        o["transform"] = {"position": [position[0], position[1], 0]}
    o["components"] = components
    objects.append(o)
    return o


def others_of(path, objects, field, ref):
    """The prefab file at path read, and its objects other than the generator's own objects, with
    the root's ToolsView field pointed at the object of id ref; (the file's data, those objects)."""
    with open(path) as f:
        data = json.load(f)
    ours = {o["id"] for o in objects}
    kept = [o for o in data["objects"] if o["id"] not in ours]
    for o in kept:
        if o["id"] == 1:
            for c in o["components"]:
                if c["type"] == "ToolsView":
                    c["fields"][field] = {"ref": ref}
    return data, kept
