#!/usr/bin/env python3
"""Writes the sample visual effects: the emitter presets (data/Data/Effects/), the effect and
particle templates of the effect and particle pools (data/Prefabs/Pools/Effects, .../Particles),
the sprite-frame animations (data/Data/Animations/) and the frames they show
(data/Sprites/Effects/).

Every value is written out here, so the files never drift apart by hand. Run it again after a
change:

    python3 tools/make_effects.py            # writes into data/
    python3 tools/make_effects.py --check    # exits 1 when data/ differs from the script
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_placeholder_art import Canvas, coverage, write_generated  # noqa: E402

# --- frames -------------------------------------------------------------------------------------


def coin_frame(k, n):
    """A gold disc turning about its vertical axis: frame k of n."""
    def shade(u, v, x, y):
        width = abs(math.cos(math.pi * k / n)) * 0.9 + 0.1
        X, Y = (u - 0.5) * 2 / width, (v - 0.5) * 2
        d = (math.hypot(X, Y) - 1) * 12
        a = coverage(d)
        if a <= 0:
            return None
        rim = math.hypot(X, Y) > 0.75
        base = (200, 140, 30) if rim else (250, 200, 60)
        shine = 40 * max(0.0, 1 - abs(X + 0.3))
        return (min(255, base[0] + shine), min(255, base[1] + shine), base[2], 255 * a)
    return shade


def pointer_frame(scale, open_amount, glow):
    """A downward arrow over a ring: scale of the arrow, opening 0..1 (the arrow drops onto a wider,
    greener ring), glow 0..1 (the use flash)."""
    def shade(u, v, x, y):
        X, Y = (u - 0.5) * 2, (0.5 - v) * 2
        s = max(scale, 0.05)
        ax, ay = X / s, (Y - 0.25 + 0.2 * open_amount) / s
        arrow = ay <= 0.6 and ay >= -0.6 + abs(ax) * 1.2 and abs(ax) <= 0.7
        r = math.hypot(X, (Y + 0.55) * 1.6)
        ring = abs(r - (0.3 + 0.35 * open_amount)) < 0.07 + 0.03 * open_amount
        if arrow:
            return (255 - 60 * open_amount, 230 + 25 * max(glow, open_amount), 90 + 160 * glow, 255)
        if ring:
            return (120 + 135 * glow - 60 * open_amount, 220 + 35 * open_amount, 255 - 120 * open_amount, 230)
        return None
    return shade


def sparkle_frame(k, n):
    """A soft four-pointed glint, turned and pulsing: frame k of n."""
    def shade(u, v, x, y):
        X, Y = (u - 0.5) * 2, (0.5 - v) * 2
        turn = math.pi / 4 * k / n
        a = math.atan2(Y, X) + turn
        r = math.hypot(X, Y)
        reach = 0.35 + 0.6 * abs(math.cos(2 * a)) ** 6 * (0.8 + 0.2 * math.cos(math.pi * 2 * k / n))
        glow = max(0.0, 1 - r / max(reach, 1e-3))
        return None if glow <= 0 else (255, 255, 255, 255 * glow ** 1.2)
    return shade


COIN_FRAMES = 6
SPARKLE_FRAMES = 4
# name: (arrow scale, ring opening, glow)
POINTER_FRAMES = {
    "Pointer_00": (0.25, 0.0, 0.0), "Pointer_01": (0.5, 0.0, 0.0), "Pointer_02": (0.75, 0.0, 0.0), "Pointer_03": (1.0, 0.0, 0.0),
    "Pointer_04": (0.92, 0.0, 0.0), "Pointer_08": (0.92, 1.0, 0.0), "Pointer_09": (1.0, 1.0, 0.5), "Pointer_10": (1.0, 1.0, 1.0),
}
# "open" and "close" run over the same ten frames, one forward, one backward, so that frame f of
# one matches frame 10 - f of the other (the pointer turns an interrupted one round there).
POINTER_OPEN_FRAMES = 10
POINTER_FRAMES.update({"PointerOpen_%02d" % k: (1.0, k / POINTER_OPEN_FRAMES, 0.0) for k in range(1, POINTER_OPEN_FRAMES + 1)})
POINTER_OPEN = ["Sprites/Effects/PointerOpen_%02d" % k for k in range(1, POINTER_OPEN_FRAMES + 1)]


def frames():
    files = {}
    def add(name, size, shade, ppu):
        canvas = Canvas(size, size)
        canvas.fill(0, 0, size, size, shade)
        files["Sprites/Effects/%s.png" % name] = canvas.png()
        files["Sprites/Effects/%s.texture.json" % name] = (json.dumps({"pixelsPerUnit": ppu, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}) + "\n").encode()
    for k in range(COIN_FRAMES):
        add("CoinSpin_%d" % k, 24, coin_frame(k, COIN_FRAMES), 48)
    for k in range(SPARKLE_FRAMES):
        add("Sparkle_%d" % k, 16, sparkle_frame(k, SPARKLE_FRAMES), 32)
    for name, args in POINTER_FRAMES.items():
        add(name, 32, pointer_frame(*args), 64)
    return files


def sprite(path):
    return {"asset": path}


ANIMATIONS = {
    "coin_spin": ["Sprites/Effects/CoinSpin_%d" % k for k in range(COIN_FRAMES)],
    "pointer_show": ["Sprites/Effects/Pointer_0%d" % k for k in range(4)],
    "pointer_idle": ["Sprites/Effects/Pointer_03", "Sprites/Effects/Pointer_04"],
    "pointer_open": POINTER_OPEN,
    "pointer_opened_idle": [POINTER_OPEN[-1], "Sprites/Effects/Pointer_08"],
    "pointer_close": POINTER_OPEN[::-1],
    "pointer_activate": ["Sprites/Effects/Pointer_09", "Sprites/Effects/Pointer_10", "Sprites/Effects/Pointer_09"],
    "pointer_hide": ["Sprites/Effects/Pointer_0%d" % k for k in (3, 2, 1, 0)],
    "sparkle": ["Sprites/Effects/Sparkle_%d" % k for k in range(SPARKLE_FRAMES)],
}
# The key an actor selects the animation by.
ANIMATION_KEYS = {"coin_spin": "spin", "sparkle": "sparkle", **{name: name[len("pointer_"):] for name in ANIMATIONS if name.startswith("pointer_")}}


def animations():
    files = {}
    for name, paths in ANIMATIONS.items():
        doc = {"type": "KelAnimation", "fields": {"key": ANIMATION_KEYS[name], "frames": [sprite(p) for p in paths]}}
        files["Data/Animations/%s.asset.json" % name] = (json.dumps(doc, indent=2) + "\n").encode()
    return files


# --- particles ----------------------------------------------------------------------------------

SOFT, DISC, SQUARE = "Sprites/Particle", "Sprites/Circle", "Sprites/Square"


def particle(name, image, colour, size, body=None, trail=None, actor=None):
    """A particle template: its sprite (tinted, scaled to size world units), and a body, trail or actor."""
    components = [{"type": "KelParticle"}, {"type": "KelPoolable"},
                  {"type": "SpriteRenderer", "fields": {"sprite": sprite(image), "color": colour, "sortingLayerName": "Front"}}]
    if body is not None:
        kind, extent, mass = body
        components.append({"type": "Body2D", "fields": {"mass": mass, "linearDrag": 0.2}})
        if kind == "circle":
            components.append({"type": "CircleCollider2D", "fields": {"radius": extent}})
        else:
            components.append({"type": "BoxCollider2D", "fields": {"size": list(extent)}})
    if trail is not None:
        components.append({"type": "TrailRenderer", "fields": {"time": trail, "minVertexDistance": 0.05, "startWidth": 0.12, "endWidth": 0.0,
                                                               "startColor": colour, "endColor": colour[:6] + "00", "sortingLayerName": "Front"}})
    if actor is not None:
        components.append({"type": "KelActor", "fields": {"animations": [{"asset": "Data/Animations/" + actor}], "initialAnimation": ANIMATION_KEYS[actor]}})
    return {"name": name, "size": size, "components": components}


PARTICLES = [
    particle("Spark", SOFT, "FFD25AFF", 0.25),
    particle("Debris", SQUARE, "7A6A58FF", 0.14, body=("box", (0.14, 0.14), 0.2)),
    particle("Shell", SQUARE, "E2B04AFF", 0.1, body=("box", (0.06, 0.14), 0.05)),
    particle("ShotgunShell", SQUARE, "C8402EFF", 0.12, body=("box", (0.08, 0.18), 0.06)),
    particle("Gib", DISC, "9E1A1AFF", 0.16, body=("circle", 0.08, 0.3)),
    particle("GibGreen", DISC, "4E8C22FF", 0.16, body=("circle", 0.08, 0.3)),
    particle("Bone", SQUARE, "EDE6D2FF", 0.12, body=("box", (0.2, 0.06), 0.2)),
    particle("Splinter", SQUARE, "A8743CFF", 0.1, body=("box", (0.2, 0.05), 0.05)),
    particle("Glass", SQUARE, "BFE6FFC0", 0.1, body=("box", (0.1, 0.1), 0.05)),
    particle("Ember", SOFT, "FF8A2AFF", 0.2, trail=0.25),
    particle("SmokePuff", SOFT, "8A8A8AC0", 0.6),
    particle("DustPuff", SOFT, "C8B48CB0", 0.6),
    particle("Drop", DISC, "B0141EFF", 0.1),
    particle("DropGreen", DISC, "5AA02AFF", 0.1),
    particle("Star", "Sprites/Effects/Sparkle_0", "FFF4B0FF", 0.35, actor="sparkle"),
    particle("Ash", SOFT, "5A5A60D0", 0.15),
]
SPRITE_WORLD_SIZE = {SOFT: 0.5, DISC: 1.0, SQUARE: 1.0, "Sprites/Effects/Sparkle_0": 0.5}  # world units of each sprite at scale 1


def particle_templates():
    files = {}
    for p in PARTICLES:
        doc = {"objects": [{"id": 1, "name": p["name"], "active": False, "components": p["components"]}]}
        files["Prefabs/Pools/Particles/%s.prefab.json" % p["name"]] = (json.dumps(doc, indent=1) + "\n").encode()
    return files


def base_scale(name):
    p = next(p for p in PARTICLES if p["name"] == name)
    image = p["components"][2]["fields"]["sprite"]["asset"]
    return p["size"] / SPRITE_WORLD_SIZE[image]


# --- emitter presets ----------------------------------------------------------------------------


def fade(colour, end_alpha=0.0):
    """A gradient from the colour to the same colour at end_alpha."""
    return {"colorKeys": [{"color": colour[:6], "time": 0}, {"color": colour[:6], "time": 1}],
            "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": end_alpha, "time": 1}]}


LINEAR = [[0, 0, 1, 1], [1, 1, 1, 1]]
EASE_OUT = [[0, 0, 2, 2], [1, 1, 0, 0]]


def emitter(templates, burst=None, emission=None, life=(0.5, 0.0), spread=(0, 360), distance=(0.0, 0.0), offset_x=(0, 0),
            offset_y=(0, 0), speed=None, drag=1.0, gravity=None, rotate=True, grow=None, colour=None, spin=None,
            impulse=None, explosion=None, sorting="OldestInFront", order=0, trail=None, actor=None, strong=None, physics=None):
    """One emitter preset. burst: [(time, min, max)]; emission: (interval, count, extra count range)."""
    name = templates[0]
    scale = base_scale(name)
    sections = {
        "burst": {"isExists": burst is not None, "list": [{"time": t, "min": a, "max": b} for t, a, b in (burst or [])]},
        "emission": {"isExists": emission is not None},
        "source": {"templates": [{"asset": "Prefabs/Pools/Particles/" + t} for t in templates], "selectRandom": len(templates) > 1},
        "lifeTime": {"duration": life[0], "rndToDuration": [0, life[1]]},
        "position": {"rotate": rotate, "inheritRotation": True, "lowerAngle": spread[0], "upperAngle": spread[1],
                     "distance": distance[0], "rndToDistance": [0, distance[1]], "rndToPositionX": list(offset_x), "rndToPositionY": list(offset_y)},
        "image": {"isExists": True, "sorting": True, "sortingMode": sorting, "sortingLayer": "Front", "sortingOrder": order,
                  "rndFlipX": True},
        "scale": {"startScale": [scale, scale], "proportional": True},
    }
    if emission is not None:
        interval, count, extra = emission
        sections["emission"].update({"spawnInterval": interval, "numParticles": count, "rndToNumParticles": list(extra)})
    if strong is not None:
        sections["position"].update({"strongOrder": True, "countParticles": strong})
    if speed is not None:
        movement = {"isExists": True, "speed": speed[0], "rndToSpeed": [0, speed[1]], "drag": drag}
        if gravity is not None:
            movement.update({"gravity": True, "gravityFactor": list(gravity), "rotate": rotate})
        sections["movement"] = movement
        # Ballistic particles start along their placement angle: the movement reads it at reset.
    if gravity is not None and speed is None:
        sections["movement"] = {"isExists": True, "gravity": True, "gravityFactor": list(gravity)}
    if grow is not None:
        end = scale * grow
        sections["scale"].update({"animateScale": True, "endScale": [end, end], "scaleCurveX": LINEAR, "scaleCurveY": LINEAR})
    if colour is not None:
        sections["colour"] = {"isExists": True, "gradientColor": True, "gradient": colour}
    if spin is not None:
        sections["rotation"] = {"isExists": True, "enableRotation": True, "angularSpeed": spin[0], "rndToAngularSpeed": [-spin[1], spin[1]],
                                "drag": 0.98, "rndToAngle": [0, 360]}
    if impulse is not None:
        force, lower, upper, torque = impulse
        sections["physicImpulse"] = {"isExists": True, "force": force, "rndToForce": [0, force * 0.5], "useParticleAngle": True,
                                     "rndToAngleLower": lower, "rndToAngleUpper": upper, "addTorque": torque != 0,
                                     "torqueForce": 0, "rndToTorqueForce": [-torque, torque]}
    if physics is not None:
        sections["physicSettings"] = {"isExists": True, "customLinearDrag": True, "linearDrag": physics, "lifeTimeLoss": True,
                                      "amountTimeLosing": 0.2}
    if explosion is not None:
        radius, force = explosion
        sections["physicExplosion"] = {"isExists": True, "radius": radius, "force": force, "startDecay": 0.3,
                                       "mask": ["Default", "Enemies", "Ragdoll"]}
    if trail is not None:
        sections["trail"] = {"isExists": True, "startTime": trail, "animateTime": True, "endTime": 0.0, "timeCurve": LINEAR, "startWidth": 1.0}
    if actor is not None:
        sections["actor"] = {"isExists": True, "playAnimation": True, "loop": True, "selectRandomFrame": True, "timeScale": actor[0],
                             "rndToTimeScale": [0, actor[1]]}
    return sections


FIRE = {"colorKeys": [{"color": "FFF2A0", "time": 0}, {"color": "FF8A2A", "time": 0.4}, {"color": "B02A10", "time": 1}],
        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 0.5}, {"alpha": 0, "time": 1}]}
SMOKE = {"colorKeys": [{"color": "9A9A9A", "time": 0}, {"color": "5A5A5A", "time": 1}],
         "alphaKeys": [{"alpha": 0.7, "time": 0}, {"alpha": 0, "time": 1}]}

# name: (effect fields, [emitter presets])
EFFECTS = {
    "HitSpark": ({"lifeTime": 0.4}, [
        emitter(["Spark"], burst=[(0, 5, 8)], life=(0.18, 0.15), spread=(-50, 50), speed=(3, 3), drag=0.9, grow=0.1, colour=fade("FFD25A")),
    ]),
    "fx_ground_hit_01": ({"lifeTime": 0.8}, [
        emitter(["DustPuff"], burst=[(0, 2, 3)], life=(0.45, 0.2), spread=(-60, 60), speed=(0.6, 0.6), drag=0.95, grow=1.8,
                colour=fade("C8B48C")),
        emitter(["Debris"], burst=[(0, 3, 5)], life=(0.6, 0.3), spread=(-40, 40), impulse=(1.2, -10, 10, 0.2), physics=0.5, order=20),
    ]),
    "HitMetal": ({"lifeTime": 0.4}, [
        emitter(["Spark"], burst=[(0, 8, 12)], life=(0.15, 0.2), spread=(-70, 70), speed=(4, 3), drag=0.88, grow=0.0, colour=fade("FFFFD0")),
        emitter(["Star"], burst=[(0, 1, 1)], life=(0.12, 0.0), spread=(0, 0), grow=0.2, actor=(2.0, 0.0), order=30),
    ]),
    "HitWood": ({"lifeTime": 0.7}, [
        emitter(["Splinter"], burst=[(0, 3, 5)], life=(0.5, 0.2), spread=(-45, 45), impulse=(0.4, -15, 15, 0.05)),
        emitter(["DustPuff"], burst=[(0, 1, 2)], life=(0.35, 0.1), spread=(-30, 30), speed=(0.5, 0.3), grow=1.5, colour=fade("A8743C"), order=10),
    ]),
    "BloodSmall": ({"lifeTime": 0.6}, [
        emitter(["Drop"], burst=[(0, 4, 7)], life=(0.45, 0.15), spread=(-40, 40), speed=(2.5, 1.5), gravity=(0, -14), grow=0.6,
                colour=fade("B0141E", 0.6)),
    ]),
    "BloodLarge": ({"lifeTime": 1.0}, [
        emitter(["Drop"], burst=[(0, 8, 12), (0.08, 4, 6)], life=(0.6, 0.2), spread=(-60, 60), speed=(3, 2), gravity=(0, -14), grow=0.6,
                colour=fade("B0141E", 0.6)),
        emitter(["Gib", "Bone"], burst=[(0, 2, 3)], life=(0.8, 0.2), spread=(-50, 50), impulse=(0.5, -10, 10, 0.05), order=40),
    ]),
    "BloodGreen": ({"lifeTime": 1.0}, [
        emitter(["DropGreen"], burst=[(0, 8, 12)], life=(0.6, 0.2), spread=(-60, 60), speed=(3, 2), gravity=(0, -14), grow=0.6,
                colour=fade("5AA02A", 0.6)),
        emitter(["GibGreen"], burst=[(0, 2, 3)], life=(0.8, 0.2), spread=(-50, 50), impulse=(0.5, -10, 10, 0.05), order=40),
    ]),
    "Explosion": ({"lifeTime": 1.4}, [
        emitter(["SmokePuff"], burst=[(0, 5, 7), (0.15, 2, 3)], life=(0.9, 0.4), distance=(0.1, 0.4), speed=(0.8, 0.6), drag=0.97, grow=1.5,
                colour=SMOKE),
        emitter(["Ember"], burst=[(0, 6, 9)], life=(0.45, 0.3), speed=(4, 3), drag=0.93, colour=FIRE, trail=0.25, order=50),
        emitter(["Spark"], burst=[(0, 1, 1)], life=(0.1, 0.0), explosion=(2.5, 30), grow=8.0, colour=fade("FFF2A0"), order=60),
        emitter(["Debris"], burst=[(0, 3, 5)], life=(1.0, 0.3), spread=(20, 160), impulse=(1.6, -15, 15, 0.3), physics=0.2, order=40),
    ]),
    "ExplosionSmall": ({"lifeTime": 1.0}, [
        emitter(["SmokePuff"], burst=[(0, 3, 4)], life=(0.7, 0.3), distance=(0.05, 0.2), speed=(0.6, 0.4), drag=0.97, grow=1.3, colour=SMOKE),
        emitter(["Ember"], burst=[(0, 4, 6)], life=(0.35, 0.2), speed=(3, 2), drag=0.93, colour=FIRE, trail=0.2, order=50),
    ]),
    "Smoke": ({"lifeTime": 2.0}, [
        emitter(["SmokePuff"], emission=(0.12, 1, (0, 1)), life=(1.1, 0.4), spread=(70, 110), offset_x=(-0.2, 0.2), speed=(0.7, 0.4),
                grow=1.5, colour=SMOKE, sorting="YoungestInFront"),
    ]),
    "Dust": ({"lifeTime": 0.7}, [
        emitter(["DustPuff"], burst=[(0, 2, 4)], life=(0.4, 0.2), spread=(100, 260), speed=(0.8, 0.4), drag=0.93, grow=1.6, colour=fade("C8B48C")),
    ]),
    "MuzzleFlash": ({"lifeTime": 0.15}, [
        emitter(["Star"], burst=[(0, 1, 1)], life=(0.07, 0.02), spread=(0, 0), grow=1.6, colour=fade("FFF4B0")),
    ]),
    "MuzzleFlashShotgun": ({"lifeTime": 0.3}, [
        emitter(["Star"], burst=[(0, 1, 2)], life=(0.08, 0.02), spread=(0, 0), grow=2.0, colour=fade("FFF4B0")),
        emitter(["Spark"], burst=[(0, 4, 6)], life=(0.12, 0.08), spread=(-12, 12), speed=(8, 3), colour=fade("FFD25A"), order=10),
    ]),
    "ShellDrop": ({"lifeTime": 1.6}, [
        emitter(["Shell", "ShotgunShell"], burst=[(0, 1, 1)], life=(1.5, 0.0), spread=(100, 120), impulse=(0.3, -10, 10, 0.02),
                colour=fade("FFFFFF", 0.2)),
    ]),
    "Heal": ({"lifeTime": 1.2}, [
        emitter(["Star"], emission=(0.08, 1, (0, 0)), life=(0.7, 0.3), spread=(90, 90), offset_x=(-0.35, 0.35), speed=(1.2, 0.6),
                grow=0.3, colour=fade("7CFF7C"), actor=(1.0, 0.5)),
    ]),
    "Revive": ({"lifeTime": 1.0}, [
        emitter(["Star"], burst=[(0, 12, 12), (0.25, 12, 12)], life=(0.7, 0.0), spread=(0, 360), distance=(0.3, 0.0),
                speed=(1.8, 0.0), drag=0.96, grow=0.2, colour=fade("9CE8FF"), actor=(1.0, 0.0)),
    ]),
    "CoinPick": ({"lifeTime": 0.6}, [
        emitter(["Star"], burst=[(0, 4, 6)], life=(0.35, 0.15), speed=(1.5, 1.0), drag=0.92, grow=0.2, colour=fade("FFD84A"), actor=(1.5, 0.5)),
    ]),
    "ThingPick": ({"lifeTime": 0.7}, [
        emitter(["Star"], burst=[(0, 5, 5)], life=(0.45, 0.15), spread=(0, 180), strong=5, speed=(1.8, 0.0), drag=0.93, grow=0.2,
                colour=fade("B8F0FF"),
                actor=(1.5, 0.5)),
    ]),
    "DoorDust": ({"lifeTime": 1.0}, [
        emitter(["DustPuff"], emission=(0.1, 2, (0, 1)), life=(0.5, 0.3), spread=(80, 100), offset_x=(-0.6, 0.6), speed=(0.5, 0.4), grow=1.8,
                colour=fade("C8B48C")),
    ]),
    "GlassBreak": ({"lifeTime": 1.2}, [
        emitter(["Glass"], burst=[(0, 6, 9)], life=(0.9, 0.3), spread=(0, 360), offset_y=(-0.3, 0.3), impulse=(0.35, -30, 30, 0.05),
                colour=fade("BFE6FF", 0.3)),
    ]),
    "Sparks": ({"lifeTime": 1.0}, [
        emitter(["Spark"], emission=(0.05, 1, (0, 2)), life=(0.3, 0.3), spread=(-70, 70), speed=(2.5, 2.5), gravity=(0, -9), grow=0.2,
                colour=fade("FFD25A")),
    ]),
    "Fireball": ({"lifeTime": 1.0}, [
        emitter(["Ember"], emission=(0.04, 1, (0, 1)), life=(0.35, 0.2), spread=(150, 210), speed=(1.0, 0.6), grow=0.3, colour=FIRE,
                trail=0.2, sorting="YoungestInFront"),
    ]),
    "FireballTrail": ({"lifeTime": 1.0}, [
        emitter(["SmokePuff"], emission=(0.06, 1, (0, 0)), life=(0.5, 0.2), spread=(0, 360), speed=(0.3, 0.2), grow=1.2,
                colour=SMOKE),
    ]),
    "Teleport": ({"lifeTime": 1.2}, [
        emitter(["Star"], burst=[(0, 16, 16)], life=(0.6, 0.0), spread=(0, 360), distance=(0.8, 0.0), speed=(-1.2, 0.0),
                grow=0.3, colour=fade("C89CFF"), actor=(2.0, 0.0)),
        emitter(["Ash"], emission=(0.05, 1, (0, 1)), life=(0.6, 0.3), spread=(80, 100), offset_x=(-0.4, 0.4), speed=(1.4, 0.6),
                colour=fade("C89CFF"), order=20),
    ]),
    # The hero's feet: a puff to both sides when he jumps off, a wider one when he lands.
    "JumpDust": ({"lifeTime": 0.7}, [
        emitter(["DustPuff"], burst=[(0, 2, 3)], life=(0.4, 0.2), spread=(-25, 25), speed=(1.2, 0.5), drag=0.9, grow=1.5, colour=fade("C8B48C")),
        emitter(["DustPuff"], burst=[(0, 2, 3)], life=(0.4, 0.2), spread=(155, 205), speed=(1.2, 0.5), drag=0.9, grow=1.5, colour=fade("C8B48C")),
    ]),
    "LandingDust": ({"lifeTime": 0.9}, [
        emitter(["DustPuff"], burst=[(0, 3, 4)], life=(0.5, 0.25), spread=(-20, 20), speed=(1.8, 0.6), drag=0.9, grow=1.9,
                colour=fade("C8B48C")),
        emitter(["DustPuff"], burst=[(0, 3, 4)], life=(0.5, 0.25), spread=(160, 200), speed=(1.8, 0.6), drag=0.9, grow=1.9,
                colour=fade("C8B48C")),
    ]),
    # The menu scene's ambience, looping: embers and dust drifting up from the ground strip.
    "AmbientEmbers": ({"isLooping": True, "lifeTime": 0.0}, [
        emitter(["Ember"], emission=(0.15, 1, (0, 1)), life=(2.6, 1.2), spread=(70, 110), offset_x=(-5.5, 5.5), speed=(0.7, 0.5),
                drag=0.995, colour=FIRE, trail=0.3, spin=(40, 80), sorting="YoungestInFront"),
    ]),
    "AmbientDust": ({"isLooping": True, "lifeTime": 0.0}, [
        emitter(["DustPuff"], emission=(0.25, 1, (0, 1)), life=(3.5, 1.5), spread=(55, 125), offset_x=(-5.5, 5.5), speed=(0.3, 0.25),
                drag=0.998, grow=2.2, colour=fade("C8B48C"), sorting="YoungestInFront"),
    ]),
}


def emitter_presets():
    files = {}
    for name, (_, emitters) in EFFECTS.items():
        for i, sections in enumerate(emitters):
            doc = {"type": "KelEmitterPreset", "fields": sections}
            files["Data/Effects/%s_%d.asset.json" % (name, i)] = (json.dumps(doc, indent=1) + "\n").encode()
    return files


def effect_templates():
    files = {}
    for name, (fields, emitters) in EFFECTS.items():
        effect = {"isLooping": False, "isAutoReturnToPool": True, **fields,
                  "emitters": [{"asset": "Data/Effects/%s_%d" % (name, i)} for i in range(len(emitters))]}
        doc = {"objects": [{"id": 1, "name": name, "active": False, "components": [{"type": "KelEntity"}, {"type": "KelEffect", "fields": effect}]}]}
        files["Prefabs/Pools/Effects/%s.prefab.json" % name] = (json.dumps(doc, indent=1) + "\n").encode()
    return files


def pointer_template():
    """The marker over usable objects, pool "pointer": its actor plays the seven pointer animations."""
    names = [name for name in ANIMATIONS if name.startswith("pointer_")]
    components = [{"type": "KelEntity"}, {"type": "KelPoolable"},
                  {"type": "SpriteRenderer", "fields": {"sprite": sprite("Sprites/Effects/Pointer_03"), "sortingLayerName": "Gameplay"}},
                  {"type": "KelActor", "fields": {"animations": [{"asset": "Data/Animations/" + n} for n in names], "initialAnimation": "idle",
                                                  "loop": True}},
                  {"type": "InteractivePointer"}]
    doc = {"objects": [{"id": 1, "name": "pointer", "active": False, "components": components}]}
    return {"Prefabs/Pools/Pointers/pointer.prefab.json": (json.dumps(doc, indent=1) + "\n").encode()}


def pools():
    """The two pool presets, one item per template (the pointers' pool is listed with the things')."""
    def preset(folder, names, size, cap):
        items = ['    {"prefab": {"asset": "Prefabs/Pools/%s/%s"}, "initialSize": %d, "isGrow": true, "isLimitCapacity": true, "maxCapacity": %d}'
                 % (folder, n, size, cap) for n in names]
        return ('{"type": "KelPoolPreset", "fields": {"items": [\n' + ",\n".join(items) + "\n]}}\n").encode()
    return {"Data/effects_pool.asset.json": preset("Effects", list(EFFECTS), 4, 16),
            "Data/particles_pool.asset.json": preset("Particles", [p["name"] for p in PARTICLES], 16, 96)}


def main():
    files = {}
    for part in (frames, animations, particle_templates, emitter_presets, effect_templates, pointer_template, pools):
        files.update(part())
    return write_generated(files, "sample effects", "tools/make_effects.py")


if __name__ == "__main__":
    sys.exit(main())
