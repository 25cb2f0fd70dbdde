"""The pieces the UI view generators share: widget, sprite and label components in the layout of
the prefab files."""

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
