#pragma once
#include <string>

namespace Platform {

/// A bone of a rig as authored: its setup pose relative to its parent.
struct BoneData {
    int Index = 0;
    std::string Name;
    int Parent = -1;     // index of the parent bone; -1 for the root
    float Length = 0.0f; // world units, for tools only
    float X = 0.0f;      // setup position relative to the parent, rig units
    float Y = 0.0f;
    float Rotation = 0.0f; // degrees, counter-clockwise
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;
};

} // namespace Platform
