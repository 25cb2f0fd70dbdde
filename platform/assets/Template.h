#pragma once
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {

/// A loaded template (`*.prefab.json`): a hierarchy kept out of every scene, asleep, copied by
/// `Instantiate`.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<SceneObject> aRoot) : _root(std::move(aRoot)) {}
    [[nodiscard]] const SceneObject& Root() const { return *_root; }

private:
    std::unique_ptr<SceneObject> _root;
};

/// Instantiates a template (see the scene-object form).
SceneObject& Instantiate(const Template& aTemplate, Transform* aParent = nullptr, bool aKeepWorld = false);

} // namespace Platform
