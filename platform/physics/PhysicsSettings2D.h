#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Vec2.h"
#include "platform/physics/LayerCollisionMatrix.h"

namespace Platform {

/// The project's 2D physics settings, the "physics2D" section of data/ProjectSettings.json:
///
///     "physics2D": {
///       "gravity": [0, -9.81],
///       "queriesHitTriggers": true,
///       "ignoreLayerCollisions": [["Ragdoll", "Player"], ["Ragdoll", "Ragdoll"], [8, 9]]
///     }
///
/// Layers are named as in the project's layer list or given by number. Bad entries are skipped
/// with a warning naming the source; the rest apply.
struct PhysicsSettings2D {
    Vec2 Gravity{0.0f, -9.81f};
    bool QueriesHitTriggers = true;
    LayerCollisionMatrix Matrix;

    /// Reads the section (aSection is the "physics2D" value; null gives the defaults).
    [[nodiscard]] static PhysicsSettings2D FromJson(const nlohmann::json& aSection, std::string_view aSource);
    /// Reads "physics2D" from a ProjectSettings file; defaults (no warning) when the file or the
    /// section is absent, defaults with a warning when the file is malformed.
    [[nodiscard]] static PhysicsSettings2D LoadProjectSettings(const std::string& aPath);
    /// Puts the settings into the game's world.
    void Apply() const;
};

} // namespace Platform
