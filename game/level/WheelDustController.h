#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
}
namespace Kelmont {
class KelEffectSpawner;
}

namespace Vexmire {

/// Puffs dust from turning wheels, once a turn: a wheel arms when its angle (made absolute within
/// -180..180) passes above `upperAngle`, and plays its effect on the object's effect spawner when
/// it next comes below `lowerAngle`, that is as it passes upright.
class WheelDustController : public Platform::SceneComponent {
public:
    struct WheelItem {
        Platform::Ref<Platform::Body2DComponent> body;
        std::string effectName;
        bool allowSpawn = false;
        float lowerAngle = 10.0f; // degrees
        float upperAngle = 170.0f;

        static void Describe(Platform::TypeBuilder<WheelItem>& aType);
    };

    std::vector<WheelItem> wheels;

    /// Finds the effect spawner on the object.
    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<WheelDustController>& aType);

private:
    Platform::Ref<Kelmont::KelEffectSpawner> _effects;
};

} // namespace Vexmire
