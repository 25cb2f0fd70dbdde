#!/usr/bin/env python3
"""Builds the ragdoll templates (data/Prefabs/Ragdolls/): loose sprite fragments joined by hinges
that fall where a body died.

- ZombieRight and ZombieLeft: the zombie rig's parts in its setup pose, with the Green and Blue
  varieties' sprites per fragment; the head plays blood on the neck when it is shot off; the
  helmet drops `helmet_01` by chance; shield and bomb are listed so a zombie without them hides
  them;
- TurretRight and TurretLeft: the turret's gun, stand and legs;
- HeroRight and HeroLeft: the hero's parts, lying until he is revived (`autoHide` off), with the
  named fragments his equipment dresses (`RagdollPlayer`);
- Crate, Barrel and TargetDummy: the breakable props in pieces (kind Object, one template each),
  with the piece sprites (data/Sprites/Ragdolls/).

Sprites of creatures and the hero come from their rig atlases. The output is deterministic:

    python3 tools/make_ragdolls.py            # writes into data/
    python3 tools/make_ragdolls.py --check    # exits 1 when data/ differs from the script
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_creatures as creatures  # noqa: E402
import make_hero_rig as hero  # noqa: E402
from make_placeholder_art import Canvas, rounded_box, write_generated  # noqa: E402

GREEN, BLUE = creatures.GREEN, creatures.BLUE
LAYER = "Ragdoll"
HELMET_DROP_CHANCE = 0.5

# Rig slot -> (ragdoll part, parent slot the hinge joins, lower and upper angle in degrees).
def humanoid_fragments(shoulder, hand):
    """The joints of a humanoid rig whose upper arms and hands are named `shoulder` and `hand`."""
    out = {"Body": ("Body", None, 0, 0), "Groin": ("Groin", "Body", -20, 20), "Head": ("Head", "Body", -35, 35)}
    for side, suffix in (("L", "_L"), ("R", "_R")):
        out[shoulder + suffix] = ("Shoulder" + side, "Body", -120, 120)
        out["Forearm" + suffix] = ("Forearm" + side, shoulder + suffix, -90, 10)
        out[hand + suffix] = ("Hand" + side, "Forearm" + suffix, -30, 30)
        out["Hip" + suffix] = ("Hip" + side, "Groin", -80, 80)
        out["Shin" + suffix] = ("Shin" + side, "Hip" + suffix, -10, 110)
        out["Foot" + suffix] = ("Foot" + side, "Shin" + suffix, -20, 20)
    return out


ZOMBIE_FRAGMENTS = dict(humanoid_fragments("Arm", "Hand"), Helmet=("Helmet", "Head", -5, 5), Shield=("Shield", "Forearm_L", -5, 5),
                        Bomb=("Bomb", "Body", -10, 10))
TURRET_FRAGMENTS = {
    "Body": ("Body", None, 0, 0),
    "Stand": ("Default", "Body", -40, 40),
    "Leg_B": ("Default", "Stand", -30, 30),
    "Leg_F": ("Default", "Stand", -30, 30),
    "Magazine": ("Default", "Body", -10, 10),
    "Barrel": ("Default", "Body", -20, 20),
    "Sight": ("Default", "Body", -5, 5),
}
HERO_FRAGMENTS = humanoid_fragments("Shoulder", "Arm")


def asset(path, sprite=None):
    out = {"asset": path}
    if sprite is not None:
        out["sprite"] = sprite
    return out


def ref(object_id):
    return {"ref": object_id}


def component(type_name, **fields):
    out = {"type": type_name}
    if fields:
        out["fields"] = fields
    return out


def r(value):
    """Positions rounded to 0.1 mm, so the files stay readable and stable."""
    value = round(value, 4)
    return 0 if value == 0 else value


def setup_pose(bones):
    """World position and rotation (degrees) of every bone in the setup pose."""
    pose = {}
    for name, parent, x, y, rotation, _ in bones:
        if parent is None:
            pose[name] = (x, y, rotation)
            continue
        px, py, prot = pose[parent]
        a = math.radians(prot)
        pose[name] = (px + x * math.cos(a) - y * math.sin(a), py + x * math.sin(a) + y * math.cos(a), prot + rotation)
    return pose


def place(pose, part):
    """Centre, rotation and size of a region slot (bone, along, across, length, thickness)."""
    bone, x, y, length, thickness = part
    bx, by, rot = pose[bone]
    a = math.radians(rot)
    return (bx + x * math.cos(a) - y * math.sin(a), by + x * math.sin(a) + y * math.cos(a)), rot, (length, thickness), (bx, by)


def local_point(centre, rotation, point):
    """A world point in the space of a body at centre with that rotation."""
    a = math.radians(-rotation)
    dx, dy = point[0] - centre[0], point[1] - centre[1]
    return [r(dx * math.cos(a) - dy * math.sin(a)), r(dx * math.sin(a) + dy * math.cos(a))]


def ragdoll(name, rig_parts, bones, order, fragments, sprites, mirrored, extra=None):
    """A ragdoll template: root id 1, one child per fragment in draw order, each with a sprite
    (`sprites(slot)`: the default sprite and the per-skin items), a body, a box, a hinge to its
    parent fragment at the bone's joint and a blood spawner."""
    pose = setup_pose(bones)
    sign = -1 if mirrored else 1
    ids = {}
    objects = []
    slots = [slot for slot in order if slot in fragments]
    for index, slot in enumerate(slots):
        ids[slot] = 2 + index
    placed = {}
    for slot in slots:
        (cx, cy), rot, size, joint = place(pose, rig_parts[slot])
        if mirrored:
            cx, rot, joint = -cx, 180 - rot, (-joint[0], joint[1])
        placed[slot] = ((cx, cy), rot, size, joint)
    for index, slot in enumerate(slots):
        part, parent, lower, upper = fragments[slot]
        centre, rot, size, joint = placed[slot]
        default_sprite, skins = sprites(slot)
        components = [
            component("SpriteRenderer", sprite=default_sprite, sortingLayerName="Default", sortingOrder=index),
            component("Body2D", mass=r(max(0.05, size[0] * size[1] * 4)), angularDrag=0.5),
            component("BoxCollider2D", size=[r(size[0] * 0.9), r(size[1] * 0.9)], friction=0.8),
        ]
        if parent is not None:
            components.append(component("HingeJoint2D", connectedBody=ref(ids[parent]), anchor=local_point(centre, rot, joint),
                                        useLimits=True, lowerAngle=lower * sign, upperAngle=upper * sign))
        if part == "Body":
            components.append(component("KelEffectSpawner", effects=[
                {"name": "fx_blood", "template": asset("Prefabs/Pools/Effects/BloodGreen"), "offset": [0, r(size[0] / 2)]}]))
        components.append(component("RagdollFragment", enableSkin=bool(skins), part=part, skins=skins))
        rotation = r(((rot + 180) % 360) - 180)
        objects.append({"id": ids[slot], "name": slot, "parent": 1, "layer": LAYER,
                        "transform": {"position": [r(centre[0]), r(centre[1]), 0], "rotation": rotation},
                        "components": components})
    root_components = [component("KelEntity"), component("SortingGroup", sortingLayerName="Default")]
    root_components += (extra or (lambda ids_: []))(ids)
    root = {"id": 1, "name": name, "layer": LAYER, "components": root_components}
    return {"objects": [root] + objects}


def ragdoll_object(**fields):
    return component("RagdollObject", **fields)


# ---------------------------------------------------------------------------------------------
# Zombies


def zombie_sprites(slot):
    looks = {bit: creatures.zombie_look(variety, None) for variety, (bit, _) in creatures.VARIETIES.items()}
    for name, _, piece_slot, colour in creatures.PIECES:
        if piece_slot == slot:
            return asset("Rigs/zombie", creatures.region("zombie", slot, colour)), []
    skins = [{"skin": {GREEN: "Green", BLUE: "Blue"}[bit], "sprite": asset("Rigs/zombie", creatures.region("zombie", slot, look[slot]))}
             for bit, look in looks.items()]
    return skins[0]["sprite"], skins


def zombie_table(ids):
    entries = []
    for skin in ("Green", "Blue"):
        entries += [
            {"fragment": ref(ids["Head"]), "callFragments": [{"callFragment": ref(ids["Body"]), "effectName": "fx_blood"}], "skin": skin},
            {"fragment": ref(ids["Helmet"]), "skin": skin, "isCanDrop": True, "dropChance": HELMET_DROP_CHANCE,
             "dropThing": asset("Data/Things/helmet_01")},
            {"fragment": ref(ids["Shield"]), "skin": skin},
            {"fragment": ref(ids["Bomb"]), "skin": skin},
            {"fragment": ref(ids["Arm_R"]), "skin": skin},
        ]
    return [ragdoll_object(fragments=entries)]


def zombie_ragdoll(mirrored):
    return ragdoll("ZombieRagdoll", creatures.ZOMBIE_PARTS, creatures.HUMANOID_BONES, creatures.ZOMBIE_ORDER, ZOMBIE_FRAGMENTS,
                   zombie_sprites, mirrored, zombie_table)


# ---------------------------------------------------------------------------------------------
# Turret


def turret_sprites(slot):
    return asset("Rigs/turret", creatures.region("turret", slot, creatures.TURRET_LOOK[slot])), []


def turret_ragdoll(mirrored):
    return ragdoll("TurretRagdoll", creatures.TURRET_PARTS, creatures.TURRET_BONES, creatures.TURRET_ORDER, TURRET_FRAGMENTS,
                   turret_sprites, mirrored, lambda ids: [ragdoll_object()])


# ---------------------------------------------------------------------------------------------
# Hero


def hero_sprites(slot):
    return asset("Rigs/hero", hero.region_path(slot, hero.DEFAULT_LOOK[slot])), []


def hero_extra(ids):
    fragments = [{"name": slot, "kind": HERO_FRAGMENTS[slot][0], "spriteRenderer": ref(object_id), "offsetTransform": ref(object_id)}
                 for slot, object_id in ids.items()]
    return [ragdoll_object(autoHide=False), component("RagdollPlayer", fragments=fragments)]


def hero_ragdoll(mirrored):
    return ragdoll("HeroRagdoll", hero.PARTS, hero.BONES, hero.ORDER, HERO_FRAGMENTS, hero_sprites, mirrored, hero_extra)


# ---------------------------------------------------------------------------------------------
# Breakable props: pieces laid out in the prop's box, each its own sprite.

PROP_PPU = 48
# prop: (colour, outline, pieces (name, centre x, centre y, width, height, rotation))
PROPS = {
    "Crate": ((166, 118, 64), (96, 64, 32), [
        ("PlankA", 0, 0.36, 0.96, 0.22, 0), ("PlankB", 0, 0.12, 0.96, 0.22, 0), ("PlankC", 0, -0.12, 0.96, 0.22, 0),
        ("PlankD", 0, -0.36, 0.96, 0.22, 0)]),
    "Barrel": ((150, 60, 48), (80, 30, 24), [("HalfA", -0.14, 0, 0.28, 0.78, 0), ("HalfB", 0.14, 0, 0.28, 0.78, 0)]),
    "TargetDummy": ((198, 170, 120), (110, 90, 60), [("Top", 0, 0.3, 0.34, 0.4, 0), ("Post", 0, -0.2, 0.12, 0.6, 0)]),
}


def prop_sprites():
    files = {}
    for prop, (colour, outline, pieces) in PROPS.items():
        for name, _, _, w, h, _ in pieces:
            pw, ph = max(4, int(round(w * PROP_PPU))), max(4, int(round(h * PROP_PPU)))
            canvas = Canvas(pw, ph)
            canvas.fill(0, 0, pw, ph, rounded_box(min(pw, ph) / 4, colour, outline, 1.5)(pw, ph))
            base = "Sprites/Ragdolls/%s_%s" % (prop, name)
            files[base + ".png"] = canvas.png()
            files[base + ".texture.json"] = (json.dumps({"pixelsPerUnit": PROP_PPU, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}) + "\n").encode()
    return files


def prop_ragdoll(prop):
    _, _, pieces = PROPS[prop]
    objects = [{"id": 1, "name": prop + "Ragdoll", "layer": LAYER,
                "components": [component("KelEntity"), component("SortingGroup", sortingLayerName="Default"), ragdoll_object()]}]
    for index, (name, x, y, w, h, rot) in enumerate(pieces):
        objects.append({"id": 2 + index, "name": name, "parent": 1, "layer": LAYER,
                        "transform": {"position": [x, y, 0], "rotation": rot},
                        "components": [
                            component("SpriteRenderer", sprite=asset("Sprites/Ragdolls/%s_%s" % (prop, name)), sortingLayerName="Default",
                                      sortingOrder=index),
                            component("Body2D", mass=r(max(0.1, w * h * 4)), angularDrag=0.5),
                            component("BoxCollider2D", size=[r(w * 0.95), r(h * 0.95)], friction=0.8),
                            component("RagdollFragment", part="Body" if index == 0 else "Default")]})
    return {"objects": objects}


def text(doc):
    return (json.dumps(doc, indent=1) + "\n").encode()


def main():
    files = {}
    for side, mirrored in (("Right", False), ("Left", True)):
        files["Prefabs/Ragdolls/Zombie%s.prefab.json" % side] = text(zombie_ragdoll(mirrored))
        files["Prefabs/Ragdolls/Turret%s.prefab.json" % side] = text(turret_ragdoll(mirrored))
        files["Prefabs/Ragdolls/Hero%s.prefab.json" % side] = text(hero_ragdoll(mirrored))
    for prop in PROPS:
        files["Prefabs/Ragdolls/%s.prefab.json" % prop] = text(prop_ragdoll(prop))
    files.update(prop_sprites())
    return write_generated(files, "ragdolls", "tools/make_ragdolls.py")


if __name__ == "__main__":
    sys.exit(main())
