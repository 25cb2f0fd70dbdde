#!/usr/bin/env python3
"""Builds the creatures' placeholder rigs and their templates:

- data/Rigs/zombie.skeleton.json with its atlas (zombie.png, zombie.atlas.json): the hero's bone
  layout with a zombie's parts; skins for the Green and Blue varieties, each bare and with a
  helmet, a shield or a bomb; idle, walk forward and backward ("foot_step"), an attack
  ("begin_attack", "end_attack"), jump, fall and landing ("end_anim");
- data/Rigs/turret.skeleton.json with its atlas: a gun on a tripod with the barrel bones "barrel"
  and "barrel_tip", the point slots "Hot_Point_Slot", "Collet_Point_Slot", "Magazine_Point_Slot",
  an idle and an attack ("begin_attack", "eff_collet", "end_attack");
- data/Data/Weapons/turret_gun.asset.json, the turret's gun;
- data/Prefabs/Creatures/Zombie, ZombieHelmet, ZombieBomber and Turret, each with its range sensor,
  on-screen checker, vision, sense, the two signs over its head and its ragdolls;
- the creatures' minds and bodies: the planner scenarios (data/Data/AI/zombie_scenario,
  bomber_scenario, turret_scenario), their action state templates (data/Prefabs/AI/Zombie*,
  Turret*), the body machine setups (data/Data/States/zombie_states, turret_states) and their
  posture templates (data/Prefabs/Creatures/States/);
- data/Prefabs/Creatures/AlarmIndicator and LostIndicator, the signs ("!" when a creature notices
  an enemy, "?" when it gives up), with their frames (data/Sprites/Indicators/) and their show
  and hide animations (data/Data/Animations/alarm_*, lost_*).

Every part is a rounded box of one colour. The output is deterministic:

    python3 tools/make_creatures.py            # writes into data/
    python3 tools/make_creatures.py --check    # exits 1 when data/ differs from the script
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_hero_rig import BONES as HUMANOID_BONES, legs, rotate, stride, translate  # noqa: E402
from make_placeholder_art import Canvas, atlas, coverage, rounded_box, write_generated  # noqa: E402

PPU = 100

# Skin-mask bits (the game's RagdollSkinMask).
GREEN, BLUE, HELMET, BOMB, SHIELD = 1, 2, 8, 16, 32

# ---------------------------------------------------------------------------------------------
# Zombie rig

# Region slots: slot, bone, along the bone (x), across (y), length (width), thickness (height).
ZOMBIE_PARTS = {
    "Arm_L": ("shoulder_l", 0.14, 0, 0.32, 0.14),
    "Forearm_L": ("forearm_l", 0.13, 0, 0.3, 0.12),
    "Hand_L": ("hand_l", 0.05, 0, 0.13, 0.12),
    "Hip_L": ("thigh_l", 0.23, 0, 0.5, 0.18),
    "Shin_L": ("shin_l", 0.21, 0, 0.46, 0.15),
    "Foot_L": ("foot_l", 0.08, 0, 0.26, 0.1),
    "Body": ("body", 0.31, 0.02, 0.66, 0.46),
    "Groin": ("hip", 0, -0.02, 0.4, 0.2),
    "Hip_R": ("thigh_r", 0.23, 0, 0.5, 0.18),
    "Shin_R": ("shin_r", 0.21, 0, 0.46, 0.15),
    "Foot_R": ("foot_r", 0.08, 0, 0.26, 0.1),
    "Bomb": ("body", 0.32, -0.26, 0.26, 0.16),
    "Head": ("head", 0.2, -0.03, 0.4, 0.38),
    "Helmet": ("head", 0.25, -0.02, 0.3, 0.48),
    "Arm_R": ("shoulder_r", 0.14, 0, 0.32, 0.14),
    "Forearm_R": ("forearm_r", 0.13, 0, 0.3, 0.12),
    "Hand_R": ("hand_r", 0.05, 0, 0.13, 0.12),
    "Shield": ("forearm_l", 0.28, 0, 0.1, 0.8),
}
# Draw order, back to front.
ZOMBIE_ORDER = ["Arm_L", "Forearm_L", "Hand_L", "Hip_L", "Shin_L", "Foot_L", "Body", "Groin", "Hip_R", "Shin_R", "Foot_R",
                "Bomb", "Head", "Helmet", "Arm_R", "Forearm_R", "Hand_R", "Shield"]

RAGS = (112, 88, 62)
TROUSERS = (66, 64, 58)
BOOTS = (44, 38, 34)
HELMET_COLOUR = (118, 122, 112)
SHIELD_COLOUR = (132, 98, 58)
BOMB_COLOUR = (176, 40, 36)
VARIETIES = {"green": (GREEN, (124, 168, 92)), "blue": (BLUE, (104, 140, 196))}
# Equipment pieces: skin-name suffix, mask bit, slot, colour.
PIECES = [("helmet", HELMET, "Helmet", HELMET_COLOUR), ("shield", SHIELD, "Shield", SHIELD_COLOUR),
          ("bomb", BOMB, "Bomb", BOMB_COLOUR)]
BASE_SLOTS = [slot for slot in ZOMBIE_ORDER if slot not in ("Helmet", "Shield", "Bomb")]
SKIN_SLOTS = ("Arm_L", "Forearm_L", "Hand_L", "Head", "Arm_R", "Forearm_R", "Hand_R")


def zombie_look(variety, piece):
    """The colour of each slot a skin shows."""
    _, skin_colour = VARIETIES[variety]
    look = {}
    for slot in BASE_SLOTS:
        if slot in SKIN_SLOTS:
            look[slot] = skin_colour
        elif slot in ("Body",):
            look[slot] = RAGS
        elif slot.startswith("Foot"):
            look[slot] = BOOTS
        else:
            look[slot] = TROUSERS
    for name, _, slot, colour in PIECES:
        if name == piece:
            look[slot] = colour
    return look


def zombie_skins():
    """Skin name -> (mask, look). "default" is the bare green zombie."""
    skins = {"default": (GREEN, zombie_look("green", None))}
    for variety, (bit, _) in VARIETIES.items():
        skins[variety] = (bit, zombie_look(variety, None))
        for name, piece_bit, _, _ in PIECES:
            skins[variety + "_" + name] = (bit | piece_bit, zombie_look(variety, name))
    return skins


def colour_name(rgb):
    return "%02x%02x%02x" % rgb


def region(rig_name, slot, rgb):
    return "%s/%s_%s" % (rig_name, slot.lower(), colour_name(rgb))


def part_sprites(rig_name, parts, looks):
    """One atlas sprite for every (slot, colour) some skin shows."""
    seen, sprites = [], []
    for look in looks:
        for slot, rgb in look.items():
            if (slot, rgb) in seen:
                continue
            seen.append((slot, rgb))
            _, _, _, length, thickness = parts[slot]
            w, h = max(4, int(round(length * PPU))), max(4, int(round(thickness * PPU)))
            darker = tuple(int(c * 0.65) for c in rgb)
            sprites.append((region(rig_name, slot, rgb), (w, h), rounded_box(min(w, h) / 2.5, rgb, darker, 1.5), (0, 0, 0, 0)))
    return sprites


def region_attachments(rig_name, parts, look):
    attachments = {}
    for slot, rgb in look.items():
        _, x, y, length, thickness = parts[slot]
        attachments[slot + "_Slot"] = {slot + "_Skin": {"type": "region", "path": region(rig_name, slot, rgb), "x": x, "y": y,
                                                        "width": length, "height": thickness}}
    return attachments


def reach(shoulder_l, shoulder_r, forearm=None):
    """Both arms held out in front: shoulder rotations (keys), the forearms slightly bent."""
    bones = {"shoulder_l": rotate(*shoulder_l), "shoulder_r": rotate(*shoulder_r)}
    bent = forearm if forearm is not None else [(0, -12)]
    bones["forearm_l"] = rotate(*bent)
    bones["forearm_r"] = rotate(*bent)
    return bones


def with_arms(animation, arms, **extra):
    out = {"bones": dict(animation["bones"])}
    out["bones"].update(arms)
    out["bones"].update(extra)
    if "events" in animation:
        out["events"] = animation["events"]
    return out


ARMS_OUT = reach([(0, 84), (0.6, 80), (1.2, 84)], [(0, 78), (0.6, 82), (1.2, 78)])
ZOMBIE_ANIMATIONS = {
    "idle": with_arms({"bones": legs([(0, 0)], [(0, 0)], [(0, 0)], [(0, 0)], [(0, 0, 0), (0.8, 0, -0.02), (1.6, 0, 0)])},
                      reach([(0, 84), (0.8, 78), (1.6, 84)], [(0, 78), (0.8, 84), (1.6, 78)]),
                      body=rotate((0, -6), (0.8, -9), (1.6, -6)), head=rotate((0, -10), (0.8, -4), (1.6, -10))),
    "walk": with_arms(stride(1.2, 16, 24, 0.02), ARMS_OUT, body=rotate((0, -8), (0.6, -11), (1.2, -8)),
                      head=rotate((0, -12))),
    "walk_back": with_arms(stride(1.3, -14, 20, 0.015), ARMS_OUT, body=rotate((0, -4)), head=rotate((0, -8))),
    "attack": {"bones": dict(reach([(0, 84), (0.2, 120), (0.35, 40), (0.6, 84)], [(0, 78), (0.2, 116), (0.35, 36), (0.6, 78)]),
                             body=rotate((0, -6), (0.35, -18), (0.6, -6))),
               "events": [{"time": 0.3, "name": "begin_attack"}, {"time": 0.6, "name": "end_attack"}]},
    "jump": with_arms({"bones": legs([(0, 35)], [(0, -60)], [(0, 20)], [(0, -30)])}, reach([(0, 110)], [(0, 104)])),
    "fall": with_arms({"bones": legs([(0, -10), (0.3, -16), (0.6, -10)], [(0, 10)], [(0, 18), (0.3, 12), (0.6, 18)], [(0, -20)])},
                      reach([(0, 130), (0.3, 140), (0.6, 130)], [(0, 124), (0.3, 134), (0.6, 124)])),
    "landing": with_arms({"bones": legs([(0, 30), (0.25, 0)], [(0, -50), (0.25, 0)], [(0, 30), (0.25, 0)], [(0, -50), (0.25, 0)],
                                        [(0, 0, -0.12), (0.25, 0, 0)]),
                          "events": [{"time": 0.25, "name": "end_anim"}]}, ARMS_OUT),
}
ZOMBIE_EVENTS = ["foot_step", "begin_attack", "end_attack", "end_anim"]


def bone_list(bones):
    out = []
    for name, parent, x, y, rotation, length in bones:
        bone = {"name": name}
        if parent is not None:
            bone["parent"] = parent
        bone.update({"x": x, "y": y, "rotation": rotation, "length": length})
        out.append(bone)
    return out


def zombie_rig():
    skins = zombie_skins()
    files = atlas("Rigs/zombie", part_sprites("zombie", ZOMBIE_PARTS, [look for _, look in skins.values()]), 256, PPU)
    slots = []
    for slot in ZOMBIE_ORDER:
        # The equipment slots show nothing unless the skin has the piece.
        slots.append({"name": slot + "_Slot", "bone": ZOMBIE_PARTS[slot][0], "attachment": slot + "_Skin"})
    data = {
        "name": "zombie",
        "bones": bone_list(HUMANOID_BONES),
        "slots": slots,
        "skins": {name: region_attachments("zombie", ZOMBIE_PARTS, look) for name, (_, look) in skins.items()},
        "events": {name: {} for name in ZOMBIE_EVENTS},
        "animations": ZOMBIE_ANIMATIONS,
    }
    files["Rigs/zombie.skeleton.json"] = (json.dumps(data, indent=1) + "\n").encode()
    return files


# ---------------------------------------------------------------------------------------------
# Turret rig

TURRET_BONES = [
    ("root", None, 0, 0, 0, 0),
    ("stand", "root", 0, 0, 90, 0.5),
    ("body", "stand", 0.55, 0, -90, 0.3),
    ("barrel", "body", 0.12, 0.02, 0, 0.5),
    ("barrel_tip", "barrel", 0.55, 0, 0, 0),
]
TURRET_PARTS = {
    "Leg_B": ("stand", 0.25, 0.1, 0.56, 0.08),
    "Stand": ("stand", 0.27, 0, 0.56, 0.12),
    "Leg_F": ("stand", 0.25, -0.1, 0.56, 0.08),
    "Magazine": ("body", 0.06, -0.16, 0.16, 0.2),
    "Body": ("body", 0.02, 0, 0.44, 0.3),
    "Barrel": ("barrel", 0.26, 0, 0.52, 0.08),
    "Sight": ("body", 0.08, 0.19, 0.14, 0.08),
}
TURRET_ORDER = ["Leg_B", "Stand", "Leg_F", "Magazine", "Body", "Barrel", "Sight"]
TURRET_LOOK = {"Leg_B": (58, 60, 64), "Stand": (84, 88, 94), "Leg_F": (70, 72, 78), "Magazine": (150, 120, 40),
               "Body": (96, 110, 84), "Barrel": (46, 48, 54), "Sight": (200, 60, 50)}
TURRET_POINTS = {"Hot_Point": ("barrel", 0.55, 0.0), "Collet_Point": ("barrel", 0.05, 0.06), "Magazine_Point": ("body", 0.06, -0.26)}
TURRET_ANIMATIONS = {
    "idle": {"bones": {"body": rotate((0, 0), (1.0, 1.5), (2.0, 0))}},
    "attack": {"bones": {"barrel": translate((0, 0, 0), (0.04, -0.07, 0), (0.2, 0, 0)),
                         "body": rotate((0, 0), (0.04, 2.5), (0.2, 0))},
               "events": [{"time": 0.02, "name": "begin_attack"}, {"time": 0.05, "name": "eff_collet"},
                          {"time": 0.2, "name": "end_attack"}]},
    "fall": {"bones": {"body": rotate((0, 0), (0.3, -3), (0.6, 0))}},
    "landing": {"bones": {"stand": translate((0, 0, -0.06), (0.2, 0, 0))}, "events": [{"time": 0.2, "name": "end_anim"}]},
}


def turret_rig():
    files = atlas("Rigs/turret", part_sprites("turret", TURRET_PARTS, [TURRET_LOOK]), 128, PPU)
    skin = region_attachments("turret", TURRET_PARTS, TURRET_LOOK)
    for point, (_, x, y) in TURRET_POINTS.items():
        skin[point + "_Slot"] = {point + "_Skin": {"type": "point", "x": x, "y": y, "rotation": 0}}
    slots = [{"name": slot + "_Slot", "bone": TURRET_PARTS[slot][0], "attachment": slot + "_Skin"} for slot in TURRET_ORDER]
    slots += [{"name": point + "_Slot", "bone": bone, "attachment": point + "_Skin"} for point, (bone, _, _) in TURRET_POINTS.items()]
    data = {
        "name": "turret",
        "bones": bone_list(TURRET_BONES),
        "slots": slots,
        "skins": {"default": skin},
        "events": {name: {} for name in ("begin_attack", "eff_collet", "end_attack", "end_anim")},
        "animations": TURRET_ANIMATIONS,
    }
    files["Rigs/turret.skeleton.json"] = (json.dumps(data, indent=1) + "\n").encode()
    return files


# ---------------------------------------------------------------------------------------------
# Signs over a creature's head


def sign_frame(scale, glyph, disc, ink):
    """A round badge with a glyph ("!" or "?"), scaled by scale (the pop-in and the shrink)."""
    def shade(u, v, x, y):
        s = max(scale, 0.05)
        X, Y = (u - 0.5) * 2 / s, (0.5 - v) * 2 / s
        r = math.hypot(X, Y)
        edge = coverage((r - 0.92) * 16)
        if edge <= 0:
            return None
        if glyph == "!":
            mark = (abs(X) < 0.14 and -0.1 < Y < 0.62) or math.hypot(X, Y + 0.42) < 0.15
        else:
            ring = abs(math.hypot(X, Y - 0.28) - 0.3) < 0.12 and not (Y < 0.28 and X < 0.05)
            mark = ring or (abs(X) < 0.12 and -0.18 < Y < 0.02) or math.hypot(X, Y + 0.45) < 0.14
        rim = r > 0.8
        rgb = (40, 30, 30) if rim else (ink if mark else disc)
        return (rgb[0], rgb[1], rgb[2], 255 * edge)
    return shade


# sign: (glyph, disc colour, glyph colour)
SIGNS = {"Alarm": ("!", (236, 72, 44), (255, 236, 120)), "Lost": ("?", (92, 118, 168), (232, 236, 244))}
SIGN_SCALES = [0.35, 0.7, 1.0, 1.15, 1.0]
SIGN_HOLD = 14  # frames of the full sign after the pop-in: the show plays out within its stay
SIGN_PPU = 64


def sign_frames():
    files = {}
    for name, (glyph, disc, ink) in SIGNS.items():
        for k, scale in enumerate(SIGN_SCALES):
            canvas = Canvas(40, 40)
            canvas.fill(0, 0, 40, 40, sign_frame(scale, glyph, disc, ink))
            files["Sprites/Indicators/%s_%d.png" % (name, k)] = canvas.png()
            files["Sprites/Indicators/%s_%d.texture.json" % (name, k)] = (
                json.dumps({"pixelsPerUnit": SIGN_PPU, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}) + "\n").encode()
    return files


def sign_animations():
    files = {}
    for name in SIGNS:
        frame = ["Sprites/Indicators/%s_%d" % (name, k) for k in range(len(SIGN_SCALES))]
        steps = {"show": frame + [frame[-1]] * SIGN_HOLD, "hide": [frame[2], frame[1], frame[0]]}
        for key, paths in steps.items():
            doc = {"type": "KelAnimation", "fields": {"key": key, "frames": [asset(p) for p in paths]}}
            files["Data/Animations/%s_%s.asset.json" % (name.lower(), key)] = (json.dumps(doc, indent=2) + "\n").encode()
    return files


def sign_template(name):
    """A sign: inactive until its creature shows it; it hides itself after its stay."""
    key = name.lower()
    return {"objects": [{"id": 1, "name": name + "Indicator", "active": False, "components": [
        component("SpriteRenderer", sprite=asset("Sprites/Indicators/%s_0" % name), sortingLayerName="Gameplay", sortingOrder=20),
        component("KelActor", animations=[asset("Data/Animations/%s_show" % key), asset("Data/Animations/%s_hide" % key)],
                  initialAnimation="show", loop=True),
        component("CreatureIndicator", showAnimation="show", hideAnimation="hide", showTime=0.5)]}]}


# ---------------------------------------------------------------------------------------------
# Templates


def ref(object_id):
    return {"ref": object_id}


def asset(path):
    return {"asset": path}


def component(type_name, **fields):
    out = {"type": type_name}
    if fields:
        out["fields"] = fields
    return out


def linear_curve(t0, v0, t1, v1):
    slope = (v1 - v0) / (t1 - t0)
    return {"keys": [{"time": t0, "value": v0, "inTangent": slope, "outTangent": slope},
                     {"time": t1, "value": v1, "inTangent": slope, "outTangent": slope}]}


EASE = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}, {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
ENEMY_SENSE = component("CharacterSense", topMask=["Ground"], bottomMask=["Ground", "Interactive"], leftMask=["Ground"],
                        rightMask=["Ground"], strongMask=["Interactive"], velocityLimit=0.75, width=0.5, height=1.6,
                        offset=[0, 0.9], totalVerticalRays=3, totalHorizontalRays=3, leftRayLength=0.1, topRayLength=0.15,
                        rightRayLength=0.1, bottomRayLength=0.2)


def presets(impact_effect, sounds=(), effects=(), haptics=()):
    """The sound, effect and haptic tables of a creature (the shared rows, then its own) and its
    effect spawner with the footstep dust and the landing dust."""
    return [
        component("SoundPreset", sounds=[{"prefab": asset("Prefabs/Pools/Sounds/Hit"), "kind": "ImpactBullet"},
                                         {"prefab": asset("Prefabs/Pools/Sounds/Hit"), "kind": "ImpactMelee"},
                                         {"prefab": asset("Prefabs/Pools/Sounds/Hurt"), "kind": "Kill"},
                                         {"prefab": asset("Prefabs/Pools/Sounds/Step"), "kind": "Step"},
                                         {"prefab": asset("Prefabs/Pools/Sounds/Step"), "kind": "Landing"}]
                  + [{"prefab": asset(path), "kind": kind} for kind, path in sounds]),
        component("EffectPreset", effects=[{"prefab": asset(impact_effect), "effectId": "ImpactBullet"},
                                           {"prefab": asset(impact_effect), "effectId": "ImpactMelee"},
                                           {"prefab": asset("Prefabs/Pools/Effects/Dust"), "effectId": "Landing"}]
                  + [{"prefab": asset(path), "effectId": kind} for kind, path in effects]),
        component("HapticPreset", haptics=[{"preset": asset("Data/Haptics/haptic_kill"), "hapticId": "Kill"}]
                  + [{"preset": asset(path), "hapticId": kind} for kind, path in haptics]),
        component("KelEffectSpawner", effects=[
            {"name": "fx_dust", "template": asset("Prefabs/Pools/Effects/Dust"), "offset": [0, 0.05]},
            {"name": "fx_landing", "template": asset("Prefabs/Pools/Effects/LandingDust"), "offset": [0, 0]}]),
    ]


def creature_animation(**fields):
    base = dict(skeletonAnimation=ref(2), containerTransform=ref(2), animationContainer=ref(2), rotationTarget=ref(3),
                rotationRoot=ref(2), animTilt=linear_curve(-1, -1, 1, 1), animTiltVertical=linear_curve(0, 0, 1, 1),
                offsetRange=[0.3, -0.6], minVelocity=[-2, -10], maxVelocity=[2, 10])
    base.update(fields)
    return component("CreatureAnimation", **base)


def body_objects(rig, attack_size, attack_offset):
    """Objects 2 to 4 of every creature: the rig, the tilt target and the front trigger."""
    return [
        {"id": 2, "name": "Body", "parent": 1, "layer": "Enemies", "components": [
            component("SkeletonAnimation", rig=rig, animationName="idle", loop=True),
            component("SkeletonRenderer", atlas=asset(rig), sortingLayerName="Default", sortingOrder=8),
            component("OnScreenChecker")]},
        {"id": 3, "name": "TiltTarget", "parent": 1, "transform": {"position": [0, 0.5, 0]}},
        {"id": 4, "name": "AttackSense", "parent": 1, "layer": "Enemies", "components": [
            component("BoxCollider2D", size=attack_size, offset=attack_offset, isTrigger=True),
            component("AttackSense", collideMask=["Player"])]},
    ]


def senses(sense, sight_range, eye_height):
    """The eyes of a creature: a range sensor looking for the hero (sight blocked by the ground), the
    vision over it with the two signs (objects 20 and 21) and the on-screen checker of its rig, and
    the planner's sense."""
    return [
        component("RangeSensor2D", range=sight_range, angle=360, detectMask=["Player"], lineOfSightMask=["Ground"],
                  detectTriggers=False,
                  pulseInterval=0.2, offset=[0, eye_height]),
        component("CreatureVision", rangeSensor=ref(1), selectTargetInterval=0.2, alarmIndicator=ref(20), lostIndicator=ref(21),
                  onScreenChecker=ref(2)),
        component(sense),
    ]


def signs(height):
    return [{"id": 20, "name": "AlarmIndicator", "parent": 1, "template": "Prefabs/Creatures/AlarmIndicator",
             "transform": {"position": [0, height, 0]}},
            {"id": 21, "name": "LostIndicator", "parent": 1, "template": "Prefabs/Creatures/LostIndicator",
             "transform": {"position": [0, height, 0]}}]


def ragdoll_spawner(kind):
    """The ragdolls a creature falls as, one per facing (tools/make_ragdolls.py makes them)."""
    return component("RagdollSpawner", ragdolls=[{"direction": side, "prefab": asset("Prefabs/Ragdolls/%s%s" % (kind, side))}
                                                 for side in ("Right", "Left")])


def zombie_template(piece):
    """The zombie, bare or with one piece ("helmet", "bomb")."""
    skins = [{"mask": mask, "skinName": name, "isVariety": name in VARIETIES} for name, (mask, _) in zombie_skins().items()
             if name != "default"]
    equipment = [ref(5)] if piece is not None else []
    # The bomber carries a charge: its explode action lights the fuse.
    bomb_charge, bomb_sounds, bomb_effects, bomb_haptics = [], [], [], []
    if piece == "bomb":
        bomb_charge = [component("Explosive", damageRange=[30, 40], force=10, radius=1.6, damageMask=["Enemies", "Interactive", "Player"],
                                 impulseMask=["Enemies", "Interactive", "Player", "Ragdoll"], fuseFromDamage=False,
                                 explodeFromBullet=False, fuseTime=1.5, shakePreset=asset("Data/Shakes/explosion"))]
        bomb_sounds = [("ActionPrimary", "Prefabs/Pools/Sounds/Reload"), ("Explosion", "Prefabs/Pools/Sounds/Explosion")]
        bomb_effects = [("Explosion", "Prefabs/Pools/Effects/Explosion")]
        bomb_haptics = [("Explosion", "Data/Haptics/haptic_explosion")]
    root = {
        "id": 1, "name": "Zombie", "layer": "Enemies",
        "components": [
            component("KelEntity"),
            component("Cacheable", allowPlaceToCache=True),
            component("Body2D", mass=1, freezeRotation=True),
            component("BoxCollider2D", size=[0.6, 1.8], offset=[0, 0.9], friction=0),
            ENEMY_SENSE,
            component("CreatureInput", moveSpeed=1.2, airSpeed=1, movementSmoothing=0.05, jumpForce=6, deathFallHeight=5),
            component("CreatureLimit", limitEnabled=True, lowerLimit=-2, upperLimit=2),
            creature_animation(idle="idle", walkForward="walk", walkBackward="walk_back", runForward="walk",
                               runBackward="walk_back", jump="jump", jumpPush="jump", fall="fall", landing="landing",
                               basicAttack="attack", useFlipAnimation=True, flipAnimations=flips(0.85)),
            component("CreatureSkin", skeletonAnimation=ref(2), skins=skins, equipment=equipment),
            component("CreatureEffectDependency", creatureSkin=ref(1), effects=[
                {"variety": "Green", "effectId": "ImpactBullet", "effectPrefab": asset("Prefabs/Pools/Effects/BloodGreen")},
                {"variety": "Blue", "effectId": "ImpactBullet", "effectPrefab": asset("Prefabs/Pools/Effects/BloodSmall")}]),
            component("Health", maxHealthRange=[60, 60], center=ref(3), kind="Creature", creatureGroup="Zombie", friends="Zombie",
                      enemies="Player", damage=10, eliminateStatTrack="EliminateZombie"),
            component("MeleeAttackReceiver"),
            ragdoll_spawner("Zombie"),
            # The blow at each "begin_attack" of the attack: two points at arm's reach.
            component("MeleeAttackBroadcaster", hitMeleeSound="ImpactMelee", raycastMask=["Player"], skeletonAnimation=ref(2),
                      blowForce=[6, 2], hitPoints=[[0.85, 0.9], [0.85, 1.4]]),
        ] + bomb_charge + presets("Prefabs/Pools/Effects/BloodGreen", sounds=[("AttackPrimary", "Prefabs/Pools/Sounds/Hit")] + bomb_sounds,
                                  effects=bomb_effects, haptics=bomb_haptics)
        + senses("ZombieSense", 8, 1.4) + mind("Zombie", "Data/AI/bomber_scenario" if piece == "bomb" else "Data/AI/zombie_scenario"),
    }
    objects = [root] + body_objects("Rigs/zombie", [1.6, 1.2], [0, 0.9]) + signs(2.35)
    if piece == "helmet":
        objects.append({"id": 5, "name": "Helmet", "parent": 1, "layer": "Enemies", "components": [
            component("KelEntity"),
            component("Health", maxHealthRange=[30, 30], kind="Creature", creatureGroup="Zombie", friends="Zombie", enemies="Player"),
            component("CreatureHelmet", ownerHealth=ref(1))]})
    elif piece == "bomb":
        objects.append({"id": 5, "name": "Bomb", "parent": 1, "layer": "Enemies", "components": [component("CreatureBomb")]})
    return {"objects": objects}


def turret_template():
    aim_points = []
    for side, sign, first in (("Left", -1, 8), ("Right", 1, 11)):
        for i, (x, y) in enumerate(((3.5, 1.2), (3.5, 0.5), (3.5, -0.4))):
            aim_points.append({"id": first + i, "name": "Look%s%d" % (side, i), "parent": 1,
                               "transform": {"position": [sign * x, y, 0]}})
    root = {
        "id": 1, "name": "Turret", "layer": "Enemies",
        "components": [
            component("KelEntity"),
            component("Cacheable", allowPlaceToCache=True),
            component("Body2D", mass=4, freezeRotation=True),
            component("BoxCollider2D", size=[0.7, 0.9], offset=[0, 0.45], friction=0.5),
            ENEMY_SENSE,
            component("CreatureInput", moveSpeed=0, airSpeed=0, deathFallHeight=5),
            component("CreatureLimit"),
            creature_animation(idle="idle", fall="fall", landing="landing", basicAttack="attack", dirBackBone=ref(14),
                               dirFrontBone=ref(15), weapon=asset("Data/Weapons/turret_gun"), useFlipAnimation=True,
                               flipAnimations=flips(0.9)),
            component("CreatureAimControl", skeletonAnimation=ref(2), aimTransform=ref(5), aimCurve=EASE,
                      containerTransform=ref(2), weaponAim=ref(7), bodyAim=ref(6), aimPointsLeft=[ref(8), ref(9), ref(10)],
                      aimPointsRight=[ref(11), ref(12), ref(13)]),
            component("CreatureSkin", skeletonAnimation=ref(2), skins=[{"mask": "Green", "skinName": "default", "isVariety": True}]),
            component("Health", maxHealthRange=[80, 80], center=ref(3), kind="Creature", creatureGroup="Robot", friends="Robot",
                      enemies="Player", eliminateStatTrack="EliminateRobot"),
            component("MeleeAttackReceiver", isCustomMass=True, mass=4),
            ragdoll_spawner("Turret"),
            component("TurretAimLight", lightPivot=ref(16)),
        ] + presets("Prefabs/Pools/Effects/Sparks", sounds=[("AttackPrimary", "Prefabs/Pools/Sounds/ShotRifle"),
                                                           ("ActionPrimary", "Prefabs/Pools/Sounds/Reload")],
                    effects=[("AttackPrimary", "Prefabs/Pools/Effects/MuzzleFlash"), ("BulletCase", "Prefabs/Pools/Effects/ShellDrop")])
        + senses("TurretSense", 12.5, 0.6) + mind("Turret", "Data/AI/turret_scenario"),
    }
    objects = [root] + body_objects("Rigs/turret", [1.2, 0.9], [0, 0.45]) + [
        {"id": 5, "name": "Aim", "parent": 1, "transform": {"position": [-3.5, 0.5, 0]}},
        {"id": 6, "name": "BodyAim", "parent": 2},
        {"id": 7, "name": "WeaponAim", "parent": 2},
    ] + aim_points + [
        {"id": 14, "name": "BarrelBack", "parent": 2, "components": [
            component("SkeletonBoneLink", skeleton=ref(2), boneName="barrel", mode="Follow")]},
        {"id": 15, "name": "BarrelFront", "parent": 2, "components": [
            component("SkeletonBoneLink", skeleton=ref(2), boneName="barrel_tip", mode="Follow")]},
        # The magazine gauge over the gun: a bar scaled along x by the rounds left, hidden until the first reload.
        {"id": 16, "name": "AimLight", "parent": 1, "active": False, "transform": {"position": [-0.3, 1.1, 0]}},
        {"id": 17, "name": "AimLightBar", "parent": 16, "transform": {"position": [0.3, 0, 0], "scale": [0.6, 0.1, 1]},
         "components": [component("SpriteRenderer", sprite=asset("Sprites/Square"), color=[1, 0.32, 0.2, 1],
                                  sortingLayerName="Default", sortingOrder=9)]},
    ] + signs(1.45)
    return {"objects": objects}


TURRET_GUN = {"type": "StaticWeapon", "fields": {
    "bullets": [{"bullet": asset("Prefabs/Pools/Ammunition/TurretBullet"), "probability": 1, "damage": 8}],
    "magazineCapacity": 10, "reloadTime": 2, "fireRate": 4, "bulletsPerShot": 1, "speed": 14, "speedRandomness": 1,
    "impulse": 2, "impulseRandomness": 0.5, "damage": 8, "spreadRandomness": 3}}


def text(doc):
    return (json.dumps(doc, indent=1) + "\n").encode()


# ---------------------------------------------------------------------------------------------
# Minds and bodies

# The world-state atoms the senses write by number: a scenario's conditions begin with them.
ATOMS = ["Alarmed", "Alive", "Injured", "EnemyIsAlive", "SeeEnemy", "NearEnemy", "NearObstacle", "CanDestroyObstacle",
         "PointReached", "MoveTo", "CanJump", "NeedToJump", "LowerLimitReached", "UpperLimitReached", "OnLineOfSight",
         "IsReloaded"]
ZOMBIE_ATOMS = 14
TURRET_ATOMS = 16


def atom(name, value):
    return {"id": ATOMS.index(name), "value": value}


def ai_state_path(kind, action):
    return "Prefabs/AI/%s%s" % (kind, action)


def ai_state_template(kind, action, state_type):
    """An action's state template: one object named after the kind and action (an agent finds its
    states by these names) with the state component."""
    return {"objects": [{"id": 1, "name": kind + action, "components": [component(state_type)]}]}


def scenario(kind, atoms, actions, goal):
    """actions: (name, state action, cost, pre, post, default)."""
    out = {"conditions": {"list": [{"id": i, "name": name} for i, name in enumerate(ATOMS[:atoms])]}, "actions": [], "goals": [],
           "worldStates": []}
    for i, (name, action, cost, pre, post, default) in enumerate(actions):
        out["actions"].append({"name": name, "isDefault": default, "state": asset(ai_state_path(kind, action)), "cost": cost,
                               "position": [200 * i, 0], "pre": pre, "post": post})
    out["goals"].append({"name": goal[0], "isDefault": True, "position": [200 * len(actions), 0], "conditions": goal[1]})
    return {"type": "KelAIScenario", "fields": out}


KILL_ENEMY = ("KillEnemy", [atom("EnemyIsAlive", False)])
# Scout until the hero is seen, close in, then strike (the bomber blows itself up instead).
ZOMBIE_PLAN = [
    ("Scout", "Scout", 1, [atom("SeeEnemy", False)], [atom("SeeEnemy", True)], True),
    ("CloseIn", "Move", 1, [atom("SeeEnemy", True), atom("NearEnemy", False)], [atom("NearEnemy", True)], False),
]
ZOMBIE_SCENARIO = scenario("Zombie", ZOMBIE_ATOMS, ZOMBIE_PLAN + [
    ("Attack", "Attack", 1, [atom("NearEnemy", True)], [atom("EnemyIsAlive", False)], False)], KILL_ENEMY)
BOMBER_SCENARIO = scenario("Zombie", ZOMBIE_ATOMS, ZOMBIE_PLAN + [
    ("Explode", "Explode", 1, [atom("NearEnemy", True)], [atom("EnemyIsAlive", False)], False)], KILL_ENEMY)
# Look around until the hero is seen, fire the magazine at him, reload when it is empty.
TURRET_SCENARIO = scenario("Turret", TURRET_ATOMS, [
    ("Scout", "Scout", 1, [atom("SeeEnemy", False)], [atom("SeeEnemy", True)], True),
    ("Reload", "Reload", 1, [atom("IsReloaded", False)], [atom("IsReloaded", True)], False),
    ("Fire", "Fire", 1, [atom("SeeEnemy", True), atom("IsReloaded", True)], [atom("EnemyIsAlive", False)], False),
], KILL_ENEMY)
AI_STATES = {
    "Zombie": {"Scout": "AiActionScout", "Move": "AiActionMove", "Attack": "AiActionAttack", "Explode": "AiActionExplode",
               "Idle": "AiActionIdle", "Empty": "AiActionEmpty"},
    "Turret": {"Scout": "TurretActionScout", "Move": "TurretActionMove", "Fire": "TurretActionFire",
               "Reload": "TurretActionReload", "Idle": "TurretActionIdle"},
}

# Body machines: every posture the movement system asks for has a state (running is a walk, the
# rise of a jump a stand).
POSTURES = ["Idle", "Walk", "Run", "Attack", "Jump", "Fall"]
POSTURE_STATE = {"Idle": "Idle", "Walk": "Walk", "Run": "Walk", "Attack": "Attack", "Jump": "Idle", "Fall": "Fall"}


def posture_path(kind, posture):
    return "Prefabs/Creatures/States/%s%s" % (kind, posture)


def posture_template(kind, posture):
    fields = {}
    if posture == "Fall":
        fields = dict(groundMask=["Ground", "Interactive"], rayDirection=[0, -1], distance=0.5, effectOffset=[0, 0])
    return {"objects": [{"id": 1, "name": kind + posture, "components": [component("%sState%s" % (kind, posture), **fields)]}]}


def machine(kind):
    states = [{"prefab": asset(posture_path(kind, POSTURE_STATE[p])), "state": p, "isDefault": p == "Idle"} for p in POSTURES]
    transitions = [{"from": a, "to": b} for a in POSTURES for b in POSTURES if a != b]
    return {"type": "FSMSetup", "fields": {"states": states, "transitions": transitions}}


def mind(kind, scenario_path):
    """The agent (ticked by the creature movement system) and the body machine, both drawing from the
    creatures' own random stream "AI", as the movement system does."""
    return [component("KelAIAgent", manualUpdate=True, thinkInterval=0.1, scenario=asset(scenario_path), randomStream="AI"),
            component("FSMSystem", finiteStateMachineSetup=asset("Data/States/%s_states" % kind.lower()), randomStream="AI")]


def flips(squash):
    """Turning round: a squash, then back to full height."""
    return [{"curve": EASE, "duration": 0.12, "value": squash}, {"curve": EASE, "duration": 0.12, "value": 1}]


def minds_and_bodies():
    files = {
        "Data/AI/zombie_scenario.asset.json": text(ZOMBIE_SCENARIO),
        "Data/AI/bomber_scenario.asset.json": text(BOMBER_SCENARIO),
        "Data/AI/turret_scenario.asset.json": text(TURRET_SCENARIO),
    }
    for kind, actions in AI_STATES.items():
        for action, state_type in actions.items():
            files[ai_state_path(kind, action) + ".prefab.json"] = text(ai_state_template(kind, action, state_type))
        for posture in ("Idle", "Walk", "Attack", "Fall"):
            files[posture_path(kind, posture) + ".prefab.json"] = text(posture_template(kind, posture))
        files["Data/States/%s_states.asset.json" % kind.lower()] = text(machine(kind))
    return files


def templates():
    return {
        "Prefabs/Creatures/Zombie.prefab.json": text(zombie_template(None)),
        "Prefabs/Creatures/ZombieHelmet.prefab.json": text(zombie_template("helmet")),
        "Prefabs/Creatures/ZombieBomber.prefab.json": text(zombie_template("bomb")),
        "Prefabs/Creatures/Turret.prefab.json": text(turret_template()),
        "Data/Weapons/turret_gun.asset.json": text(TURRET_GUN),
        "Prefabs/Creatures/AlarmIndicator.prefab.json": text(sign_template("Alarm")),
        "Prefabs/Creatures/LostIndicator.prefab.json": text(sign_template("Lost")),
    }


def main():
    files = {}
    files.update(zombie_rig())
    files.update(turret_rig())
    files.update(sign_frames())
    files.update(sign_animations())
    files.update(templates())
    files.update(minds_and_bodies())
    return write_generated(files, "creatures", "tools/make_creatures.py")


if __name__ == "__main__":
    sys.exit(main())
