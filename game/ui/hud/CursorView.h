#pragma once
#include <memory>
#include <vector>

#include "game/core/data/ThingEnums.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class ICursorView;

/// A set of cursor looks (`cursors`, each object carrying an `ICursorView`), of which one id is
/// chosen at a time. Positions, frames, presses and animations go to the first chosen look only;
/// the view fades in and out as a whole (0.25 s InSine, unscaled).
class CursorSetView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.25f; // seconds

    std::vector<Platform::Ref<Platform::Transform>> cursors;

    ~CursorSetView() override;

    /// Chooses every look whose id is aId and lets go of every other.
    virtual void SetCursor(CursorId aId);
    /// The id of the first chosen look in `cursors` order; Default when none is chosen.
    [[nodiscard]] CursorId CurrentCursorId() const;
    void SetCursorPosition(const Platform::Vec3& aPosition);
    /// One frame of the chosen look's animation (unscaled seconds).
    void Execute(float aDeltaTime);
    void SetCursorDown(bool aValue);
    /// Plays the chosen look's animation (the aim cursors' kick) over its own duration.
    void AniamteCursor();
    /// Plays it over aDuration seconds (the reload fill over the reload time).
    void AniamteCursor(float aDuration);
    void ResetCursor();

    /// Switches the view on and fades it in.
    void Show();
    /// Fades the view out and switches it off at the end.
    void Hide();

    /// The looks found on `cursors`, in order (after the first use).
    [[nodiscard]] const std::vector<Platform::Ref<ICursorView>>& Looks();

    static void Describe(Platform::TypeBuilder<CursorSetView>& aType);

protected:
    /// Once only: finds the look on each of `cursors` and lets go of it.
    void SetUp();
    /// The first chosen look, or none.
    [[nodiscard]] ICursorView* Chosen();

    std::vector<Platform::Ref<ICursorView>> _cursors;
    bool _isInit = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

/// The software mouse cursor's looks, made from "UI/CursorView/CursorView".
class CursorView : public CursorSetView {
public:
    static void Describe(Platform::TypeBuilder<CursorView>& aType) { aType.Base<CursorSetView>(); }
};

} // namespace Vexmire
