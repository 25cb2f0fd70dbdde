#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/effects/IParticle.h"
#include "framework/effects/KelEmitterPreset.h"

namespace Kelmont {

class ImageComponent;
class KelPoolContainer;

/// One emitter of an effect, built from one emitter preset: decides when and how many particles
/// to emit and from which pools. It holds one instance of every particle component type (in the
/// engine's order); its burst, emission and source instances run the emission, the others only
/// carry the preset for the particles. Owned by its effect.
class KelEmitter {
public:
    /// Unique per emitter: taken from AVAIL_ID, which every construction increments.
    static inline int32_t AVAIL_ID = 0;

    /// aPreset may be null (an authoring fault): the emitter then stays inactive for good.
    explicit KelEmitter(std::shared_ptr<KelEmitterPreset> aPreset);
    KelEmitter(const KelEmitter&) = delete; // particles keep its id and its components' preset
    KelEmitter& operator=(const KelEmitter&) = delete;

    int32_t ID = 0;
    /// The next batch: the pool of each particle to emit (null where the source had none).
    std::vector<KelPoolContainer*> emissionList;
    /// One instance of each of the fifteen component types, in the engine's order.
    std::vector<std::unique_ptr<IComponent>> components;

    void Reset();
    void Update(float aDeltaTime, float aTimeScale);

    [[nodiscard]] bool IsActive() const { return _isActive; }
    void SetIsActive(bool aActive) { _isActive = aActive; }
    /// The counter of evenly spaced placement (the position component); no reset clears it.
    [[nodiscard]] int32_t SpawnCount() const { return _spawnCount; }
    void SetSpawnCount(int32_t aCount) { _spawnCount = aCount; }
    [[nodiscard]] ImageComponent* Image() const { return _imageComponent; }
    [[nodiscard]] bool EmissionIsReady() const { return !emissionList.empty(); }
    /// The preset's image section is present and sorts.
    [[nodiscard]] bool IsAllowSorting() const;
    [[nodiscard]] const std::shared_ptr<KelEmitterPreset>& Preset() const { return _preset; }
    /// Whether a missing particle was already reported for this emitter (one warning each).
    bool TakeFirstMissingParticle() { return !std::exchange(_missingReported, true); }

    /// The first component that is a T and present (or, with aIgnoreExist, whatever its
    /// presence); null when none.
    template <class T>
    [[nodiscard]] T* FindComponent(bool aIgnoreExist) const {
        for (const auto& component : components) {
            auto* match = dynamic_cast<T*>(component.get());
            if (match != nullptr && (aIgnoreExist || component->IsExists()))
                return match;
        }
        return nullptr;
    }
    /// Appends every present component that is a T, in component order.
    template <class T>
    void FindComponents(std::vector<T*>& aTargetList) const {
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr && component->IsExists())
                aTargetList.push_back(match);
        }
    }

private:
    std::shared_ptr<KelEmitterPreset> _preset;
    ImageComponent* _imageComponent = nullptr;
    std::vector<IEmission*> _emissionComponents;
    ISource* _sourceComponent = nullptr;
    int32_t _spawnCount = 0;
    bool _isActive = false;
    bool _missingReported = false;
};

} // namespace Kelmont
