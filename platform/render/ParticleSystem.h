#pragma once
#include <memory>

#include "platform/render/ParticleSimulation.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Platform {

/// Emits, moves and draws sprite particles; deterministic for its seed and the frame times.
/// Particles advance in the frame's particles-and-trails step.
class ParticleSystem : public Renderer {
public:
    ParticleSettings settings;
    std::shared_ptr<Sprite> sprite; // none draws plain squares
    bool playOnAwake = true;

    void Play() { _simulation.Settings = settings, _simulation.Play(); }
    void Stop() { _simulation.Stop(); }
    void Clear() { _simulation.Clear(); }
    void Emit(int aCount);
    /// Advances by aDeltaTime seconds (scaled game time).
    void Simulate(float aDeltaTime);
    [[nodiscard]] bool IsPlaying() const { return _simulation.IsPlaying(); }
    [[nodiscard]] bool IsAlive() const { return _simulation.IsAlive(); }
    [[nodiscard]] int ParticleCount() const { return static_cast<int>(_simulation.Particles().size()); }
    [[nodiscard]] const ParticleSimulation& Simulation() const { return _simulation; }

    [[nodiscard]] static const std::vector<ParticleSystem*>& AllSystems();
    void OnSwitchOn() override;
    void OnSwitchOff() override;
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;
    static void Describe(TypeBuilder<ParticleSystem>& aType);

private:
    ParticleSimulation _simulation;
    bool _playedOnAwake = false;
};

} // namespace Platform
