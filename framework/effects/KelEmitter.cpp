/*
 * Builds one instance of each component type around a shared preset and turns the emission
 * components' counts into particle containers. Reset must come before Update: it looks up the
 * source and emission components that Update works with and decides whether the emitter is active.
 */
#include "framework/effects/KelEmitter.h"

#include "framework/effects/KelEffectEngine.h"
#include "framework/effects/ParticleComponents.h"

namespace Kelmont {

KelEmitter::KelEmitter(std::shared_ptr<KelEmitterPreset> aPreset) : _preset(std::move(aPreset)) {
    ID = AVAIL_ID;
    AVAIL_ID += 1;
    components.reserve(KelEffectEngine::ComponentCount);
    for (const KelEffectEngine::ComponentType& type : KelEffectEngine::AvailableComponents()) {
        components.push_back(type.make());
        components.back()->SetPreset(_preset);
    }
}

bool KelEmitter::IsAllowSorting() const { return _preset && _preset->image.isExists && _preset->image.sorting; }

void KelEmitter::Reset() {
    // Drops containers still listed from an earlier run.
    emissionList.clear();
    _imageComponent = FindComponent<ImageComponent>(true);
    _sourceComponent = FindComponent<ISource>(false);
    _emissionComponents.clear();
    FindComponents<IEmission>(_emissionComponents);
    // Without a preset no section is present, so an emitter built from a missing one stays off.
    _isActive = !_emissionComponents.empty() && _sourceComponent != nullptr;
    if (!_isActive)
        return;
    _sourceComponent->Reset(*this);
    for (IEmission* emission : _emissionComponents)
        emission->Reset(*this);
}

void KelEmitter::Update(float aDeltaTime, float aTimeScale) {
    int finished = 0;
    for (IEmission* emission : _emissionComponents) {
        if (!emission->IsActive())
            continue;
        emission->Update(aDeltaTime, aTimeScale);
        if (!emission->NewParticleIsReady())
            continue;
        // A count of 5 appends five containers from the source to emissionList, which Update
        // itself never empties.
        const int count = emission->Count();
        for (int i = 0; i < count; ++i)
            emissionList.push_back(_sourceComponent->PoolContainer());
        // Asked again, since the component can switch off in the Update above while its last batch
        // still has to be emitted.
        if (!emission->IsActive())
            finished += 1;
    }
    // Off only in an update in which every emission component emitted its last batch.
    if (finished == static_cast<int>(_emissionComponents.size()))
        _isActive = false;
}

} // namespace Kelmont
