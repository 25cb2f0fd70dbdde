/*
 * Keeps the path, the flight state and the visuals of one orb, and leaves the moving to its
 * system. PathIndex walks along the stored path: Target gives the point at that index and
 * ArrivePosition the last one, and both fall back to the orb's own place when there is no path.
 * The setters return the orb so that calls can be chained.
 */
#include "game/player/loot/ReviveOrb.h"

#include <utility>

#include "game/creatures/SpawnPoint.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

PLATFORM_REGISTER_TYPE(Vexmire::ReviveOrb)

namespace Vexmire {

void ReviveOrb::OnWake() {
    _particles = GetSceneObject().GetComponentInChildren<Platform::ParticleSystem>(true);
    _glow = GetSceneObject().GetComponentInChildren<Platform::SpriteRenderer>(true);
    // A SetActive made before the references existed could store the flag but not reach the
    // visuals, so the state is applied again here.
    SetActive(_isActive);
}

ReviveOrb& ReviveOrb::SetPath(std::vector<Platform::Vec2> aPath) {
    _path = std::move(aPath);
    PathIndex = 0;
    return *this;
}

ReviveOrb& ReviveOrb::SetActive(bool aActive) {
    _isActive = aActive;
    if (Platform::ParticleSystem* particles = _particles.Get()) {
        if (aActive) {
            particles->Play();
        } else {
            particles->Stop();
        }
    }
    if (Platform::SpriteRenderer* glow = _glow.Get())
        glow->SetEnabled(aActive);
    return *this;
}

Platform::Vec2 ReviveOrb::ArrivePosition() const {
    if (_path.empty()) {
        const Platform::Vec3 at = GetTransform().Position();
        return {at.x, at.y};
    }
    return _path.back();
}

Platform::Vec3 ReviveOrb::Target() const {
    // An index outside the path counts as no path, which also protects the cast to an unsigned
    // index below.
    if (_path.empty() || PathIndex < 0 || PathIndex >= static_cast<int>(_path.size())) {
        const Platform::Vec3 at = GetTransform().Position();
        return {at.x, at.y, 0.0f};
    }
    const Platform::Vec2& point = _path[static_cast<size_t>(PathIndex)];
    return {point.x, point.y, 0.0f};
}

void ReviveOrb::Describe(Platform::TypeBuilder<ReviveOrb>& aType) {
    aType.Base<Platform::SceneComponent>().Name("ReviveOrb");
    aType.Field("maxSpeed", &ReviveOrb::maxSpeed).Serialized();
    aType.Field("maxSteer", &ReviveOrb::maxSteer).Serialized();
    aType.Field("arriveDistance", &ReviveOrb::arriveDistance).Serialized();
}

} // namespace Vexmire
