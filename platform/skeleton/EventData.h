#pragma once
#include <string>

namespace Platform {

/// A named event a rig's animations can raise, with its default values.
struct EventData {
    std::string Name;
    int Int = 0;
    float Float = 0.0f;
    std::string String;
};

/// An event as raised while an animation plays.
struct SkeletonEvent {
    const EventData* Data = nullptr; // owned by the rig's data
    float Time = 0.0f;               // seconds into the animation
    int Int = 0;
    float Float = 0.0f;
    std::string String;

    [[nodiscard]] const std::string& Name() const { return Data->Name; }
};

} // namespace Platform
