/*
 * Builds a row of sprite segments from templates and runs a timed signal along it. CallAction only
 * arms the shared state (running flag, timer, two indexes); OnFrame then feeds the frame time to
 * Advance, which lights one segment per step and, after the last, fires the action list and clears
 * the flag. UpdateRope fills `segments`, the list that Advance walks, with the same length,
 * placement and child-clearing helpers the physics rope uses. Components found at wake or start
 * are tested at each use, so a missing one just leaves out its part.
 */
#include "game/level/InteractiveWire.h"

#include "framework/log/K.h"
#include "game/core/sorting/SortRect.h"
#include "game/core/sound/SoundPreset.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/PhysicRope.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void InteractiveWireSegement::OnStart() { _colorAnimation = GetComponent<ColorAnimation>(); }

void InteractiveWireSegement::Animate() {
    if (auto* animation = _colorAnimation.Get())
        animation->Play(AnimationStateKind::Show);
}

void InteractiveWireSegement::Describe(Platform::TypeBuilder<InteractiveWireSegement>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveWireSegement");
    aType.Field("isFirst", &InteractiveWireSegement::isFirst).Serialized();
    aType.Field("isLast", &InteractiveWireSegement::isLast).Serialized();
    aType.Field("prev", &InteractiveWireSegement::prev).Serialized();
    aType.Field("next", &InteractiveWireSegement::next).Serialized();
    aType.Field("wire", &InteractiveWireSegement::wire).Serialized();
}

void InteractiveWire::OnWake() {
    _actionList = GetComponent<ActionList>();
    _soundPreset = GetComponent<SoundPreset>();
}

bool InteractiveWire::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) {
    (void)aArguments;
    if (!isActive || _isAnimate)
        return false;
    _isAnimate = true;
    // The timer starts full, so the first Advance passes the threshold at once: 0.15 plus a frame
    // of 0.02 is not below 0.15. Starting from zero would delay segment 0 by a whole interval.
    _duration = duration;
    _segmentIndex = 0;
    _nextSoundIndex = 0;
    const std::string caller = aCaller != nullptr ? aCaller->GetName() : std::string();
    Kelmont::K::Verbose("Called by `" + caller + "` to `" + aPort + "`.", GetName(), this);
    return true;
}

void InteractiveWire::OnFrame() { Advance(Platform::Time::DeltaTime()); }

void InteractiveWire::Advance(float aDeltaTime) {
    if (!_isAnimate)
        return;
    _duration += aDeltaTime;
    if (_duration < duration)
        return;
    // The overshoot is dropped, not carried over, so a call lights at most one segment. With a
    // duration of 0.15 and frames of 0.1 s, a step comes every 0.2 s.
    _duration = 0.0f;
    // A wire without segments finishes its signal on its first step.
    if (_segmentIndex < static_cast<int>(segments.size())) {
        // A segment that no longer exists still uses up its step, so the timing and the sound
        // pattern do not shift.
        if (auto* segment = segments[static_cast<size_t>(_segmentIndex)].Get())
            segment->Animate();
        if (_segmentIndex == _nextSoundIndex) {
            if (auto* sound = _soundPreset.Get())
                (void)sound->MakeSound(SoundId::Step, GetTransform().Position());
            // Outside the sound test on purpose of order: listeners get the index even when the
            // wire has no sound table.
            EventTick.Invoke(_segmentIndex);
            // Seven segments tick at indexes 0, 3 and 6.
            _nextSoundIndex += 3;
        }
    }
    ++_segmentIndex;
    // Tested after the increment, so the signal ends in the same call that lights the last
    // segment, with no extra interval.
    if (_segmentIndex >= static_cast<int>(segments.size())) {
        // The running flag is still set here, so a call that an action sends straight back to this
        // wire is refused.
        if (auto* list = _actionList.Get())
            list->CallAction(&GetSceneObject());
        SetActivity(!isOnce);
        _isAnimate = false;
    }
}

void InteractiveWire::UpdateRope() {
    DestroyChildren(GetSceneObject());
    segments.clear();
    _builtTemplates.clear();
    if (segmentsPrefabs.empty()) {
        Kelmont::K::Editor::Warning("Rope Segments Prefabs is Empty", "PhysicRope", this);
        return;
    }
    const std::vector<float> lengths = SegmentLengths(segmentsPrefabs, overlapFactor);
    const auto* sortRect = GetComponent<SortRect>();
    InteractiveWireSegement* last = nullptr;
    for (const RopeLayout::Segment& laid :
         RopeLayout::AlongPolyline(nodes, lengths, segmentsMode, Platform::Random::Shared(), rotateSegments, -90.0f)) {
        Platform::SceneObject* placed =
            PlaceSegment(segmentsPrefabs, laid, *this, "PhysicRope",
                         enableSorting ? std::optional<int>(RopeLayout::SortOrder(sortMode, sortOffset, laid.index, false)) : std::nullopt,
                         enableSorting ? sortRect : nullptr);
        // A missing template leaves a gap in the row; the later segments keep the places and
        // indexes of the layout.
        if (placed == nullptr)
            continue;
        Platform::SceneObject& object = *placed;
        // Pushed together with `segments`, so one index names the same segment in both lists.
        _builtTemplates.push_back(laid.templateIndex);
        auto* segment = object.GetComponent<InteractiveWireSegement>();
        if (segment == nullptr)
            segment = &object.AddComponent<InteractiveWireSegement>();
        // The template may carry the flag set; only the last placed segment gets it back after the
        // loop.
        segment->isLast = false;
        segments.emplace_back(segment);
        last = segment;
    }
    if (last != nullptr)
        last->isLast = true;
}

void InteractiveWire::Describe(Platform::TypeBuilder<InteractiveWire>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveWire");
    aType.Field("segmentsPrefabs", &InteractiveWire::segmentsPrefabs).Serialized();
    aType.Field("segmentsMode", &InteractiveWire::segmentsMode).Serialized();
    aType.Field("enableSorting", &InteractiveWire::enableSorting).Serialized();
    aType.Field("sortOffset", &InteractiveWire::sortOffset).Serialized();
    aType.Field("sortMode", &InteractiveWire::sortMode).Serialized();
    aType.Field("overlapFactor", &InteractiveWire::overlapFactor).Serialized();
    aType.Field("jointsOffset", &InteractiveWire::jointsOffset).Serialized();
    aType.Field("rotateSegments", &InteractiveWire::rotateSegments).Serialized();
    aType.Field("duration", &InteractiveWire::duration).Serialized();
    aType.Field("nodes", &InteractiveWire::nodes).Serialized();
    // The built row is registered as data too, as the signal reads it and UpdateRope does not run
    // at wake.
    aType.Field("segments", &InteractiveWire::segments).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveWireSegement)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveWire)
