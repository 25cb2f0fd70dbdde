#pragma once
#include <string>

namespace Vexmire {

/// The level-editing command behind `vexmire --rebuild SCENE`: runs the authoring builders of
/// every physic rope, curve rope, wire and joint helper of a stored scene and writes the scene
/// back. Objects the builders do not touch keep their lines as they were.
namespace SceneRebuild {

/// Whether aName is a plain scene name: letters, digits, '_' and '-' only, not empty.
[[nodiscard]] bool IsPlainSceneName(const std::string& aName);
/// Rebuilds data/Scenes/<aName>.scene.json under the data root and writes it atomically.
/// 0 when written, 1 when the scene could not be read or written, 2 for a bad name.
int Run(const std::string& aName);

} // namespace SceneRebuild
} // namespace Vexmire
