/*
 * Ties the particle simulation to the scene: it keeps the list of switched-on systems, hands the
 * public settings to the simulation and queues its quads for drawing. Settings are copied one way,
 * before emitting or advancing, so edits take hold at the next such call.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace Platform {
namespace {
// Built on first use, so it does not depend on the order of static initialisation. The pointers do
// not own their systems.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::AllSystems() { return Systems(); }

void ParticleSystem::OnSwitchOn() {
    Renderer::OnSwitchOn();
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end())
        Systems().push_back(this);
    // Starts playback only the first time; switching off and on again does not call Play here.
    if (playOnAwake && !_playedOnAwake) {
        _playedOnAwake = true;
        Play();
    }
}

void ParticleSystem::OnSwitchOff() {
    Renderer::OnSwitchOff();
    std::erase(Systems(), this);
}

void ParticleSystem::Emit(int aCount) {
    _simulation.Settings = settings;
    _simulation.Emit(aCount, GetTransform().LocalToWorld());
}

void ParticleSystem::Simulate(float aDeltaTime) {
    // Compared before the copy, which would hide the difference. Clear then makes the new seed
    // take effect.
    const bool seedChanged = _simulation.Settings.Seed != settings.Seed;
    _simulation.Settings = settings;
    if (seedChanged)
        _simulation.Clear();
    _simulation.Simulate(aDeltaTime, GetTransform().LocalToWorld());
}

void ParticleSystem::Collect(const Camera& aCamera, RenderQueue& aQueue) {
    if (_simulation.Particles().empty())
        return;
    Geometry2D& geometry = Queue(aCamera, aQueue, sprite ? sprite->GetTexture() : nullptr);
    _simulation.Build(geometry, sprite ? sprite->UvRect() : Rect(0, 0, 1, 1));
    // World-space particles got the emitter's transform when emitted; the others get it here,
    // after Build.
    if (!settings.WorldSpace)
        geometry.Transform(GetTransform().LocalToWorld());
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& aType) {
    aType.Base<Renderer>().Name("ParticleSystem");
    aType.Field("settings", &ParticleSystem::settings).Serialized();
    aType.Field("sprite", &ParticleSystem::sprite).Serialized();
    aType.Field("playOnAwake", &ParticleSystem::playOnAwake).Serialized();
}

PLATFORM_REGISTER_TYPE(ParticleSystem)

} // namespace Platform
