#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of the software cursor, made from "UI/CursorView/CursorView": the active cursor's
/// look and its two animations, the shot and the timed one (the reload cursor's progress).
class CursorView : public UIElement {
public:
    /// Plays the shot animation of the active cursor.
    void AniamteCursor() { ++_shotAnimations; }
    /// Plays the active cursor's timed animation over aDuration seconds.
    void AniamteCursor(float aDuration) {
        ++_timedAnimations;
        _timedDuration = aDuration;
    }
    /// Resets the active cursor's animation.
    void ResetAnimation() { _timedDuration = 0.0f; }

    [[nodiscard]] int ShotAnimations() const { return _shotAnimations; }
    [[nodiscard]] int TimedAnimations() const { return _timedAnimations; }
    [[nodiscard]] float TimedDuration() const { return _timedDuration; }

    static void Describe(Platform::TypeBuilder<CursorView>& aType) { aType.Base<UIElement>(); }

private:
    int _shotAnimations = 0;
    int _timedAnimations = 0;
    float _timedDuration = 0.0f;
};

} // namespace Vexmire
