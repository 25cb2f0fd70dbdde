#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/skeleton/SkeletonData.h"

namespace Platform {

/// Reads rigs in our JSON format ("*.skeleton.json"):
///
///     {
///       "name": "hero",
///       "bones": [ {"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 1, "rotation": 0,
///                  "scaleX": 1, "scaleY": 1, "length": 1} ],
///       "slots": [ {"name": "Body_Slot", "bone": "body", "color": "FFFFFFFF", "attachment": "Body_Skin"} ],
///       "skins": { "default": { "Body_Slot": { "Body_Skin": {"type": "region", "path": "hero/body", "x": 0, "y": 0,
///                  "rotation": 0, "scaleX": 1, "scaleY": 1, "width": 1, "height": 1, "color": "FFFFFFFF"} },
///                  "Hot_Point_Slot": { "Hot_Point": {"type": "point", "x": 1, "y": 0, "rotation": 0} } } },
///       "events": { "foot_step": {"int": 0, "float": 0, "string": ""} },
///       "animations": { "walk": {
///           "bones": { "body": { "rotate": [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 10, "curve": "stepped"} ],
///                                "translate": [ {"time": 0, "x": 0, "y": 0} ], "scale": [ {"time": 0, "x": 1, "y": 1} ] } },
///           "slots": { "Body_Slot": { "attachment": [ {"time": 0, "name": "Body_Skin"} ],
///                                     "color": [ {"time": 0, "color": "FFFFFFFF"} ] } },
///           "events": [ {"time": 0.25, "name": "foot_step"} ] } }
///     }
///
/// Bones must name parents listed before them. "curve" is "linear" (default), "stepped" or
/// [cx1, cy1, cx2, cy2]. Anything malformed is skipped with a warning naming the source and the
/// item; the rest of the rig still loads.
class SkeletonJson {
public:
    /// Null only when the text is not a JSON object at all (with a warning).
    [[nodiscard]] static std::shared_ptr<SkeletonData> Parse(std::string_view aText, std::string_view aSourceName);
    /// Reads a file; null with a warning when it cannot be read or parsed.
    [[nodiscard]] static std::shared_ptr<SkeletonData> LoadFile(const std::string& aPath);
};

} // namespace Platform
