#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/RopeLayout.h"
#include "platform/assets/Template.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

class ActionList;
class ColorAnimation;
class SoundPreset;
class InteractiveWire;

/// One sprite segment of an `InteractiveWire`; lights up through its colour animation's Show state.
class InteractiveWireSegement : public Platform::SceneComponent {
public:
    bool isFirst = false;
    bool isLast = false; // set by the builder on the last segment
    Platform::Ref<InteractiveWireSegement> prev;
    Platform::Ref<InteractiveWireSegement> next;
    Platform::Ref<InteractiveWire> wire;

    /// Finds the colour animation.
    void OnStart() override;
    /// Plays the colour animation's Show state; nothing without one.
    void Animate();

    static void Describe(Platform::TypeBuilder<InteractiveWireSegement>& aType);

private:
    Platform::Ref<ColorAnimation> _colorAnimation;
};

/// A wire of sprite segments between points of the level. A call lights the segments one after
/// another, one per `duration` seconds of game time, ticking the Step sound on every third from
/// the first, then runs the action list. One signal at a time: a call while it runs is refused.
/// The segments are built at authoring time (`UpdateRope`); no bodies or joints.
class InteractiveWire : public InteractiveBehaviour {
public:
    std::vector<std::shared_ptr<Platform::Template>> segmentsPrefabs;
    SegmentSelectionMode segmentsMode = SegmentSelectionMode::RoundRobin;
    bool enableSorting = false;
    int sortOffset = 0;
    SegmentSortMode sortMode = SegmentSortMode::RoundRobin;
    float overlapFactor = 0.0f;
    float jointsOffset = 0.0f; // not used by the wire
    bool rotateSegments = true;
    float duration = 0.15f; // seconds between two segments lighting up
    std::vector<Platform::Vec3> nodes{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    std::vector<Platform::Ref<InteractiveWireSegement>> segments;
    /// Raised with the segment index each time the Step tick sounds.
    Kelmont::KelEvent<int> EventTick;

    /// Finds the action list and the sound table.
    void OnWake() override;
    void OnFrame() override;

    /// Inactive or running: false. Otherwise starts the signal (the first segment lights on the
    /// next frame), logs the call and returns true; the activity changes when the signal ends.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override { return {}; }
    [[nodiscard]] bool IsSupportPorts() const override { return false; }
    [[nodiscard]] bool IsSupportArgs() const override { return false; }
    [[nodiscard]] bool IsAnimate() const { return _isAnimate; }

    /// One frame of the signal, aDeltaTime seconds of game time.
    void Advance(float aDeltaTime);

    /// Authoring time: destroys the children and lays the segments along `nodes`. Without
    /// templates, an editor warning.
    void UpdateRope();
    /// The templates of the built segments, in child order (filled by `UpdateRope`).
    [[nodiscard]] const std::vector<int>& BuiltTemplates() const { return _builtTemplates; }

    static void Describe(Platform::TypeBuilder<InteractiveWire>& aType);

private:
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<SoundPreset> _soundPreset;
    bool _isAnimate = false;
    float _duration = 0.0f;
    int _segmentIndex = 0;
    int _nextSoundIndex = 0;
    std::vector<int> _builtTemplates;
};

} // namespace Vexmire
