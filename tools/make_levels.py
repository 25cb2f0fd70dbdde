#!/usr/bin/env python3
"""Builds the small levels of chapter 1 beyond the two sample levels, Level_03 ... Level_11, the
seasonal event's level Survival_01, the levels preset data/Data/levels_preset.asset.json that
lists all twelve scenes (Level_01 ... Level_11, then Survival_01 at index 11, the event's place),
the generated levels' challenge presets (three stars each) and the challenges list, one preset per
entry of the levels preset.

Each generated level is a strip of ground with a backdrop, the hero's entry "spawn_point", a few
zombie figures, a floor sign and an exit door whose trigger leads to the next level (Level_11's and
Survival_01's exits end the chapter and the event). The levels grow a little longer one by one.
With --check nothing is written: the script exits 1 when a file differs from what it would make."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "data", "Scenes")
PRESET = os.path.join(ROOT, "data", "Data", "levels_preset.asset.json")
CHALLENGES = os.path.join(ROOT, "data", "Data", "Challenges")
CHALLENGES_LIST = os.path.join(ROOT, "data", "Data", "challenges_list.asset.json")

CLASSIC = ["Level_%02d" % n for n in range(1, 12)]
EVENT = "Survival_01"


def sprite(name, layer, order, **extra):
    fields = {"sprite": {"asset": name}, "sortingLayerName": layer, "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def level(number, next_scene, final):
    """The scene of one generated level: number 3..11, or 12 for the event's level."""
    length = 24 + 2 * number  # metres of ground the hero walks
    exit_x = length - 6
    centre = length / 2
    width = length + 30
    objects = [
        {"id": 1, "name": "Contents"},
        {"id": 2, "name": "Stage", "parent": 1, "components": [
            {"type": "KelEntity"}, {"type": "StageCache", "fields": {"cols": 8, "rows": 4, "cellSize": 5}},
            {"type": "StageSettings", "fields": {"healthCoef": 1 + 0.05 * number, "damageCoef": 1 + 0.02 * number,
                                                 "moneyDropChance": 0.1, "ammoDropChance": 0.05}}]},
        {"id": 20, "name": "Backdrop", "parent": 1},
        {"id": 21, "name": "Sky", "parent": 20, "transform": {"position": [centre, 5, 0], "scale": [width, 3, 1]},
         "components": [sprite("Sprites/Backdrops/Sky", "Background", 0)]},
    ]
    for i, x in enumerate(range(-5, length + 10, 10)):
        objects.append({"id": 22 + i, "name": "Hills %d" % (i + 1), "parent": 20, "transform": {"position": [x, 1.2, 0]},
                        "components": [sprite("Sprites/Backdrops/Hills", "Background", 1)]})
    objects += [
        {"id": 40, "name": "Ground", "parent": 1, "transform": {"position": [centre, -2, 0]},
         "components": [sprite("Sprites/Backdrops/Ground", "Background", 3, drawMode="Sliced", size=[width, 4])]},
        {"id": 41, "name": "Floor", "parent": 1, "layer": "Ground", "transform": {"position": [centre, -2, 0]},
         "components": [{"type": "BoxCollider2D", "fields": {"size": [width, 4]}}]},
        {"id": 42, "name": "spawn_point", "parent": 1, "transform": {"position": [0, 0.05, 0]},
         "components": [{"type": "KelEntity"}, {"type": "SpawnPoint", "fields": {"isActive": True, "isEntry": True,
                                                                                  "playerPrefab": {"asset": "Prefabs/Hero"}}}]},
    ]
    for i in range(zombies(number)):
        objects.append({"id": 50 + i, "name": "Zombie %s" % "ABC"[i], "parent": 1,
                        "transform": {"position": [8 + i * (length - 14) / 3, 1, 0]},
                        "components": [{"type": "KelEntity"}, {"type": "Cacheable"}, sprite("Sprites/Zombie", "Front", 0)]})
    objects += [
        {"id": 60, "name": "Floor Marker", "parent": 1, "layer": "Triggers", "transform": {"position": [2, 1, 0]},
         "components": [{"type": "KelEntity"}, {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.8, 2]}},
                        {"type": "TriggerBehaviour", "fields": {"isActive": True, "isOnce": True,
                                                                "list": [{"target": {"ref": 62}, "port": "Default"}]}}]},
        {"id": 61, "name": "Floor Sign", "parent": 1, "transform": {"position": [2, 0.625, 0]},
         "components": [sprite("Sprites/Level/FloorSign", "Background", 5)]},
        {"id": 62, "name": "Floor 1", "parent": 1,
         "components": [{"type": "InteractiveFloor", "fields": {"isActive": True, "isOnce": True, "floorNumber": 1, "showFloorNumber": True}}]},
        {"id": 63, "name": "Exit Door", "parent": 1, "transform": {"position": [exit_x + 0.4, 1.75, 0]},
         "components": [sprite("Sprites/Level/ExitDoor", "Background", 4)]},
        {"id": 64, "name": "Exit Trigger", "parent": 1, "layer": "Triggers", "transform": {"position": [exit_x, 1, 0]},
         "components": [{"type": "KelEntity"}, {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1, 2]}},
                        {"type": "TriggerBehaviour", "fields": {"isActive": True, "isOnce": True,
                                                                "list": [{"target": {"ref": 65}, "port": "Default"}]}}]},
        {"id": 65, "name": "Chapter Exit" if final else "Exit", "parent": 1,
         "components": [{"type": "InteractiveExit", "fields": {"isActive": True, "isOnce": True, "isChapterFinal": final,
                                                               "sceneName": next_scene, "spawnPoint": "spawn_point"}}]},
    ]
    return "{\n  \"objects\": [\n" + ",\n".join("    " + json.dumps(o, ensure_ascii=False) for o in objects) + "\n  ]\n}\n"


def preset():
    levels = [{"sceneName": name, "isAllowForRandomSelection": True} for name in CLASSIC]
    levels.append({"sceneName": EVENT, "isAllowForRandomSelection": False})
    return json.dumps({"type": "LevelsPreset", "fields": {"levels": levels}}, indent=2) + "\n"


def zombies(number):
    return 1 + number % 3


def challenges(number):
    """Three stars: money, zombie heads and a time-free kill count."""
    items = [
        {"displayName": "CHL_CMN", "description": "CHL_CMD", "shortDescription": "CHL_CMS", "iconName48": "challenge_money",
         "isInsertConditionToDesc": True, "challengeId": "CollectMoney", "statId": "CollectMoney", "kind": "Add",
         "condition": 20 + 5 * number, "flyingThing": "Default"},
        {"displayName": "CHL_CZH", "description": "CHL_CZD", "shortDescription": "CHL_CZS", "iconName48": "challenge_heads",
         "isInsertConditionToDesc": True, "challengeId": "CollectZombieHeads", "statId": "CollectZombieHead", "kind": "Add",
         "condition": 1, "flyingThing": "ZombieHead", "delayBeforeCompletionPopup": 0.5},
        {"displayName": "CHL_OCH", "description": "CHL_OCD", "shortDescription": "CHL_OCS", "iconName48": "challenge_chest",
         "challengeId": "OpenChests", "statId": "OpenChest", "kind": "Add", "condition": 1},
    ]
    preset = {"type": "ChallengePreset", "fields": {"secrets": 0, "enemies": zombies(number), "challenges": items}}
    return json.dumps(preset, indent=2) + "\n"


def challenge_name(scene):
    return "challenges_" + scene.lower()


def challenges_list():
    entries = [{"asset": "Data/Challenges/" + challenge_name(name)} for name in CLASSIC + [EVENT]]
    return json.dumps({"type": "ChallengesList", "fields": {"challenges": entries}}, indent=2) + "\n"


def outputs():
    files = {}
    for number in range(3, 12):
        final = number == 11
        files[os.path.join(SCENES, "Level_%02d.scene.json" % number)] = level(number, "" if final else "Level_%02d" % (number + 1), final)
    files[os.path.join(SCENES, EVENT + ".scene.json")] = level(12, "", True)
    for number, scene in list(enumerate(CLASSIC, start=1))[2:] + [(12, EVENT)]:
        files[os.path.join(CHALLENGES, challenge_name(scene) + ".asset.json")] = challenges(number)
    files[PRESET] = preset()
    files[CHALLENGES_LIST] = challenges_list()
    return files


def main():
    check = "--check" in sys.argv[1:]
    differing = 0
    for path, text in outputs().items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        if check:
            print(f"{os.path.relpath(path, ROOT)} differs from what tools/make_levels.py makes")
            differing += 1
        else:
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
    if check and differing:
        sys.exit(1)
    print(f"levels: {len(outputs())} files" + ("" if check else ", written"))


if __name__ == "__main__":
    main()
