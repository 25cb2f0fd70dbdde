#pragma once
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Marks an object (a creature, a prop) that the stage cache keeps switched off until the camera
/// first reaches the cell it stands in. Creature systems skip a creature whose `Cacheable` is
/// inactive.
class Cacheable : public Platform::SceneComponent {
public:
    bool allowPlaceToCache = true; // false: the cache never files nor touches the object

    [[nodiscard]] bool IsActive() const { return _isActive; }
    /// Stores the flag and switches the component's own scene object on or off to match.
    Cacheable& SetIsActive(bool aIsActive);

    static void Describe(Platform::TypeBuilder<Cacheable>& aType);

private:
    bool _isActive = false;
};

} // namespace Vexmire
