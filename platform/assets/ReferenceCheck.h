#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

/// The part of `vexmire --check-data` that looks at the built objects of a scene or template for
/// references that name nothing (reading the file has already reported the assets it could not
/// load): a sprite widget's sprite missing from its atlas, a rig that cannot be read, a rig
/// renderer's atlas lacking a region of its rig, a label's font that opens no face. Each is a
/// warning naming the file and the object.
namespace ReferenceCheck {

void Run(const std::vector<std::unique_ptr<SceneObject>>& aRoots, const std::string& aFile);

} // namespace ReferenceCheck
} // namespace Platform
