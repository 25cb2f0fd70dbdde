#pragma once
#include <string>

#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// The authoring component that hands a text author a new key.
class ShortUIDMono : public Platform::SceneComponent {
public:
    std::string newUID; // the key made last; empty until then

    /// Makes a key, keeps it in newUID and copies it to the clipboard.
    void GenerateUID();

    static void Describe(Platform::TypeBuilder<ShortUIDMono>& aType);
};

} // namespace Vexmire
