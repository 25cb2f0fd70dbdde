#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
} // namespace Platform

namespace Vexmire {

class SpawnPoint;

/// The glowing orb that carries a revive from the hero's body along a path to a respawn offset of
/// the active spawn point (`ReviveOrbSystem` steers it). While it flies its particles and glow show.
class ReviveOrb : public Platform::SceneComponent {
public:
    float maxSpeed = 6.0f;        // world units per second
    float maxSteer = 10.0f;       // velocity change per physics step
    float arriveDistance = 0.75f; // a path point counts as reached nearer than this

    Platform::Ref<Platform::SceneObject> RespawnTarget; // the hero's object
    Platform::Vec2 Velocity;
    Platform::Ref<Vexmire::SpawnPoint> SpawnPoint; // where the hero respawns
    int PointIndex = 0;                            // which respawn offset of that spawn point
    bool IsArrive = false;                         // reached the path's end, revival pending
    int PathIndex = 0;                             // the path point being approached

    [[nodiscard]] const std::vector<Platform::Vec2>& Path() const { return _path; }
    /// The way to fly; PathIndex goes back to 0.
    ReviveOrb& SetPath(std::vector<Platform::Vec2> aPath);
    [[nodiscard]] bool IsActive() const { return _isActive; }
    /// Flying or not: plays or stops the particles and shows or hides the glow with it.
    ReviveOrb& SetActive(bool aActive);
    /// The path's last point; the orb's own place without a path.
    [[nodiscard]] Platform::Vec2 ArrivePosition() const;
    /// The point being approached (z 0); the orb's own place without a path.
    [[nodiscard]] Platform::Vec3 Target() const;

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<ReviveOrb>& aType);

private:
    std::vector<Platform::Vec2> _path;
    bool _isActive = false;
    Platform::Ref<Platform::ParticleSystem> _particles;
    Platform::Ref<Platform::SpriteRenderer> _glow;
};

} // namespace Vexmire
