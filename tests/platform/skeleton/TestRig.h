/*
 * Holds one rig as JSON text and a helper that parses it, so the skeleton tests share a single
 * source for their expected numbers. The text also serves as file content where a test loads from
 * disk. Offsets and key times are small round values, and a change to one shifts results in
 * several test files: the arm's x of 0.5, for example, is part of the gun, point and link
 * positions.
 */
#pragma once
#include <memory>

#include "platform/skeleton/SkeletonJson.h"

namespace SkeletonTesting {

// A small rig: a body that sways, an arm with a gun and its muzzle point, a head; three skins.
inline constexpr const char* RigText = R"({
  "name": "test_rig",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 0.5},
    {"name": "gun", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "Body_Slot", "bone": "body", "attachment": "Body_Skin"},
    {"name": "Head_Slot", "bone": "body", "attachment": "Head_Skin"},
    {"name": "Hot_Point_Slot", "bone": "gun", "attachment": "Hot_Point"}
  ],
  "skins": {
    "default": {
      "Body_Slot": {"Body_Skin": {"path": "base/body", "width": 1, "height": 2}},
      "Hot_Point_Slot": {"Hot_Point": {"type": "point", "x": 0.5, "y": 0.1, "rotation": 10}}
    },
    "red": {
      "Body_Slot": {"Body_Skin": {"path": "red/body"}},
      "Head_Slot": {"Head_Skin": {"path": "red/head"}}
    },
    "blue": {
      "Body_Slot": {"Body_Skin": {"path": "blue/body"}},
      "Head_Slot": {"Head_Skin": {"path": "blue/head"}}
    }
  },
  "events": {"end_anim": {}, "foot_step": {"int": 3, "string": "left"}},
  "animations": {
    "walk": {
      "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 20}, {"time": 1, "angle": 0}]}},
      "events": [{"time": 0.5, "name": "foot_step"}, {"time": 1, "name": "end_anim"}]
    },
    "aim": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}}},
    "jump": {
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": 2}]}},
      "slots": {"Body_Slot": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.4, "color": "FF0000FF"}]}}
    },
    "blink": {"slots": {"Head_Slot": {"attachment": [{"time": 0, "name": ""}, {"time": 0.2, "name": "Head_Skin"}]}}},
    "step": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"}, {"time": 1, "angle": 40}]}}}
  }
})";

// Parses the text on each call. The second argument is the name the parser puts in front of its
// warnings. Callers pass the result straight to a constructor, so the text must stay valid JSON.
inline std::shared_ptr<Platform::SkeletonData> LoadRig() { return Platform::SkeletonJson::Parse(RigText, "test_rig"); }

} // namespace SkeletonTesting
