#pragma once
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SpriteRenderer;
}
namespace Kelmont::Tweening {
class KelTween;
}

namespace Vexmire {

class ThingPreset;

/// A thing lying in the level. `autoCollect` pick-ups (money, ammunition) are taken by the hero's
/// magnet on touch; the others wait for the action button.
class Collectable : public Platform::SceneComponent {
public:
    std::shared_ptr<ThingPreset> preset;
    bool autoCollect = false;
    float delayBeforePlaceToPool = -1.0f; // seconds a collected pick-up stays hidden; -1: it leaves at once
    bool IsSelected = false;
    bool IsCollected = false;
    int MagazineLoad = 0; // rounds in a dropped gun
    Platform::Ref<Platform::SpriteRenderer> Sprite;
    float CurrentDelay = 0.0f;
    bool IsPaused = false;
    float SpawnTime = 0.0f; // game time when it started
    bool DisableCollect = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> CollectTween;

    /// Shows or hides the pick-up's picture (nothing without one).
    void ShowSprite(bool aVisible);
    /// The pick-up's `Pickup` sound and effect at aAt and its haptic, each from its presets when present.
    void PlayPickup(const Platform::Vec3& aAt);

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<Collectable>& aType);
};

} // namespace Vexmire
