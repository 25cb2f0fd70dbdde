/*
 * Supplies a creature skeleton as text, so tests get known bones, points and events without an
 * asset file. The barrel rests at (0.5, 1.25) in skeleton space, which puts the hot point at (1,
 * 1.25) and the collet point at (0.6, 1.35). Tests depend on these numbers, on the event times
 * 0.1, 0.15 and 0.3 s of the attack, and on the absence of a magazine slot, so a change here has
 * to be followed there.
 */
#pragma once
#include <memory>

#include "platform/skeleton/SkeletonJson.h"

namespace CreatureTesting {

// A small creature rig: a body with a barrel (muzzle and case points, no magazine slot) and a
// head; skins green, green_helmet, blue and blue_helmet.
inline constexpr const char* RigText = R"({
  "name": "creature_rig",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "barrel", "parent": "body", "x": 0.5, "y": 0.25}
  ],
  "slots": [
    {"name": "Body_Slot", "bone": "body", "attachment": "Body_Skin"},
    {"name": "Head_Slot", "bone": "body", "attachment": "Head_Skin"},
    {"name": "Hot_Point_Slot", "bone": "barrel", "attachment": "Hot_Point"},
    {"name": "Collet_Point_Slot", "bone": "barrel", "attachment": "Collet_Point"}
  ],
  "skins": {
    "default": {
      "Hot_Point_Slot": {"Hot_Point": {"type": "point", "x": 0.5, "y": 0}},
      "Collet_Point_Slot": {"Collet_Point": {"type": "point", "x": 0.1, "y": 0.1}}
    },
    "green": {"Body_Slot": {"Body_Skin": {"path": "green/body"}}, "Head_Slot": {"Head_Skin": {"path": "green/head"}}},
    "green_helmet": {"Body_Slot": {"Body_Skin": {"path": "green/body"}}, "Head_Slot": {"Head_Skin": {"path": "green/helmet"}}},
    "blue": {"Body_Slot": {"Body_Skin": {"path": "blue/body"}}, "Head_Slot": {"Head_Skin": {"path": "blue/head"}}},
    "blue_helmet": {"Body_Slot": {"Body_Skin": {"path": "blue/body"}}, "Head_Slot": {"Head_Skin": {"path": "blue/helmet"}}}
  },
  "events": {"begin_attack": {}, "end_attack": {}, "foot_step": {}, "eff_collet": {}},
  "animations": {
    "idle": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 4}]}}},
    "attack": {
      "bones": {"barrel": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 10}]}},
      "events": [{"time": 0.1, "name": "begin_attack"}, {"time": 0.15, "name": "eff_collet"}, {"time": 0.3, "name": "end_attack"}]
    }
  }
})";

// Parses the text again on each call and hands the result over as a shared pointer. Being inline,
// it can be included by several test sources.
inline std::shared_ptr<Platform::SkeletonData> LoadRig() { return Platform::SkeletonJson::Parse(RigText, "creature_rig"); }

} // namespace CreatureTesting
