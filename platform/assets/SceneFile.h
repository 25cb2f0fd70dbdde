#pragma once
// Inside the platform only: this header carries the JSON library (tools/check-layers.sh keeps it
// out of the layers above).
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/DataReader.h"
#include "platform/assets/Template.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

/// A change to one field of a template copy: the object by a path of child names below the
/// copy's root ("" for the root), the component by type name, the field by a dotted path
/// ("range.max", "items.2"), and the value as in data files.
struct FieldOverride {
    std::string path;
    std::string component;
    std::string field;
    nlohmann::json value;
};

/// The file form of scenes (`*.scene.json`) and templates (`*.prefab.json`):
///
///     {"objects": [
///        {"id": 1, "name": "Contents", "active": true, "tag": "Untagged", "layer": "Default",
///         "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
///         "components": [{"type": "Health", "enabled": true, "fields": {"total": 100}}]},
///        {"id": 2, "parent": 1, "template": "Prefabs/Zombie", "name": "Zombie A",
///         "overrides": [{"path": "Body", "component": "Health", "field": "total", "value": 50}]}
///     ]}
///
/// Objects are listed in child order, a parent before its children. Rotation is degrees about z,
/// [x, y, z] degrees or a quaternion [x, y, z, w]. Fields use the data forms of DataReader.
class SceneFile {
public:
    /// Builds the document's objects as detached roots in file order (nothing wakes). Problems are
    /// warned about (naming aContext.file and the object) and skipped. aIds, when given, receives
    /// the object of every id.
    [[nodiscard]] static std::vector<std::unique_ptr<SceneObject>> Build(const nlohmann::json& aDocument, ReadContext& aContext,
                                                                         std::unordered_map<int64_t, SceneObject*>* aIds = nullptr);
    /// Reads a scene file into a new scene that is not yet live; nullptr after a warning when the
    /// file is missing or malformed.
    [[nodiscard]] static std::unique_ptr<Scene> LoadScene(const std::string& aName);
    /// Applies one override below aRoot; false after a warning.
    static bool ApplyOverride(SceneObject& aRoot, const FieldOverride& aOverride, ReadContext& aContext);
    /// Reads an override entry; none after a warning.
    [[nodiscard]] static std::optional<FieldOverride> ParseOverride(const nlohmann::json& aEntry, ReadContext& aContext);
    /// The resource path of a scene name: itself when it has a folder, else "Scenes/" + name.
    [[nodiscard]] static std::string ScenePath(const std::string& aName);
};

/// Instantiates a template (see the scene-object form) and applies aOverrides to the copy before
/// it wakes; a bad override gives a warning naming the template and is skipped.
SceneObject& Instantiate(const Template& aTemplate, Transform* aParent, bool aKeepWorld, const std::vector<FieldOverride>& aOverrides);

/// Parses a JSON file's text; none after a warning naming the file (malformed data).
[[nodiscard]] std::optional<nlohmann::json> ParseJsonFile(const std::string& aFile, const std::string& aText);

} // namespace Platform
