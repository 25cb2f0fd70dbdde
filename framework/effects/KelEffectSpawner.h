#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/effects/KelEffectMediator.h"
#include "framework/effects/KelEffectSettings.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Kelmont {

class KelPoolable;

/// Plays the named effects of its table (`effects`) attached to its own object: by code (`Play`),
/// at start (auto-play Basic entries) or on its object's 2D contacts (Physic entries). Each
/// playing effect has a mediator; a name gets one mediator per effect playing at the same time,
/// and idle ones are handed out again. On a pooled object the start logic runs on each take and
/// `StopAll` on each return; otherwise it runs at wake.
class KelEffectSpawner : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    using Settings = KelEffectSettings;
    using EKind = KelEffectKind;

    std::vector<Settings> effects; // the designer's table; the first entry of a name is used

    /// Every play request, with its name and offset from the owner (z 0), raised before the lookup.
    KelEvent<const std::string&, const Platform::Vec3&> EventEffectPlayed;

    /// Plays the entry of that name (its own offset and angle, or the ones given). Returns the
    /// mediator, owned by the spawner and valid for its life; none (reported) for a name not in
    /// the table.
    KelEffectMediator* Play(std::string_view aEffectName);
    KelEffectMediator* Play(std::string_view aEffectName, const Platform::Vec2& aPositionOffset);
    KelEffectMediator* Play(std::string_view aEffectName, const Platform::Vec2& aPositionOffset, float aAngleDeg);
    /// The offset as a 3D vector; its z is not used.
    KelEffectMediator* Play(std::string_view aEffectName, const Platform::Vec3& aPositionOffset) {
        return Play(aEffectName, Platform::Vec2(aPositionOffset.x, aPositionOffset.y));
    }
    /// Stops every playing mediator of that name.
    void Stop(std::string_view aEffectName);
    /// Makes the spawner inactive and stops every mediator.
    void StopAll();
    /// The start logic again: auto-play Basic entries play, Physic entries get ready for contacts.
    void AutoPlay();
    [[nodiscard]] bool HasEffect(std::string_view aEffectName) const;
    /// The names of all entries, in table order.
    [[nodiscard]] std::vector<std::string> GetEffectNames() const;
    /// Writes the offset into every entry of that name; mediators take it when next handed out.
    void SetOffset(std::string_view aEffectName, const Platform::Vec2& aNewOffset);

    /// Whether the spawner moves its effects each frame and reacts to contacts.
    [[nodiscard]] bool IsActive() const { return _isActive; }
    /// The mediators made so far, in the order they were made.
    [[nodiscard]] const std::vector<std::unique_ptr<KelEffectMediator>>& Mediators() const { return _mediators; }

    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnCollisionEnter2D(const Platform::Collision2D& aCollision) override;

    static void Describe(Platform::TypeBuilder<KelEffectSpawner>& aType);

private:
    void StartLogic();
    /// An idle mediator of that name (with the entry's offset and angle), a new one, or none.
    KelEffectMediator* GetMediator(std::string_view aEffectName);
    KelEffectMediator* PlayWith(std::string_view aEffectName, const Platform::Vec2* aOffset, const float* aAngle);

    std::vector<std::unique_ptr<KelEffectMediator>> _mediators;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<KelPoolable> _poolObject;
    KelEvent<>::HandlerId _takenId = 0;
    KelEvent<>::HandlerId _returnedId = 0;
    bool _isActive = false;
};

} // namespace Kelmont
