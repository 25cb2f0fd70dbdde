#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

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

/// A loaded template (`*.prefab.json`): a hierarchy kept out of every scene, asleep, copied by
/// `Instantiate`.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<SceneObject> aRoot) : _root(std::move(aRoot)) {}
    [[nodiscard]] const SceneObject& Root() const { return *_root; }

private:
    std::unique_ptr<SceneObject> _root;
};

/// Instantiates a template (see the scene-object form) and applies aOverrides to the copy before
/// it wakes; a bad override gives a warning naming the template and is skipped.
SceneObject& Instantiate(const Template& aTemplate, Transform* aParent = nullptr, bool aKeepWorld = false,
                         const std::vector<FieldOverride>& aOverrides = {});

} // namespace Platform
