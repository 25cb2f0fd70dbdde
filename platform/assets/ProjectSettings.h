#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/LayerMask.h"

namespace Platform {

/// The project-wide settings of `data/ProjectSettings.json`:
///
///     {"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", ...],  // up to 32, by number
///      "tags": ["Untagged", "Player", ...],
///      "sortingLayers": ["Default", "Background", "Foreground"],
///      "physics2D": {...},                                   // read by the physics module
///      "fixedStep": 0.02,                                  // seconds, > 0
///      "scenes": ["Scenes/Intro", ...],                     // resource paths, the first is the start scene
///      "executionOrder": {"Game": -100}}                   // per component type, lower first
struct ProjectSettings {
    std::array<std::string, LayerMask::LayerCount> layers{};
    std::vector<std::string> tags{"Untagged"};
    std::vector<std::string> sortingLayers{"Default"};
    float fixedStep = 0.02f;
    std::vector<std::string> scenes;
    std::map<std::string, int, std::less<>> executionOrder;

    ProjectSettings();

    /// Reads the file; every bad entry warns (naming the file) and keeps its default. False when the
    /// file is missing or not JSON (the settings stay the defaults).
    bool Load(const std::string& aFile, int* aWarnings = nullptr);
    /// Puts the settings to work: layer names, sorting layers, the fixed step and the script
    /// execution order.
    void Apply() const;
    [[nodiscard]] bool HasTag(const std::string& aTag) const;

    /// The settings of the run (loaded by the application from the data root).
    [[nodiscard]] static ProjectSettings& Current();
};

} // namespace Platform
