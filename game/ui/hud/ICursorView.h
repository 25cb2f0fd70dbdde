#pragma once
#include "game/core/data/ThingEnums.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

/// One software cursor look. A cursor is chosen (`Show`) or not (`Hide`); a chosen cursor's
/// object comes on with the first position it receives, so it never flashes where it was last.
class ICursorView {
public:
    virtual ~ICursorView() = default;

    /// The pivot's local position.
    [[nodiscard]] virtual Platform::Vec3 Position() = 0;
    /// Switches a chosen cursor's object on when it is still off, then moves the pivot.
    virtual void SetPosition(const Platform::Vec3& aPosition) = 0;
    /// True while the cursor is the chosen one.
    [[nodiscard]] virtual bool IsActive() const = 0;
    [[nodiscard]] virtual CursorId Id() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// One frame of the cursor's own animation (unscaled seconds).
    virtual void Execute(float aDeltaTime) = 0;
    /// The cursor's animation over its own duration.
    virtual void Animate() = 0;
    /// The cursor's animation over aDuration seconds.
    virtual void Animate(float aDuration) = 0;
    /// The pointer's button pressed (true) or released (false).
    virtual void Down(bool aValue) = 0;
    virtual void Stop() = 0;
    /// Back to the cursor's resting look.
    virtual void Reset() = 0;
};

} // namespace Vexmire
