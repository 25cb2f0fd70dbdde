#pragma once
#include <functional>

#include "platform/core/Vec2.h"

namespace Vexmire {

/// The body tilt of a creature by its smoothed velocity: how far the tilt target sits beside the
/// rotation root. A zero reference speed (`minVelocity`/`maxVelocity` left at their defaults)
/// gives no tilt on that side instead of a division by zero.
struct CreatureTilt {
    std::function<float(float)> animTilt;         // relative speed (-1..1) -> tilt; none: 0
    std::function<float(float)> animTiltVertical; // relative falling speed (0..1) -> tilt; none: 0
    Platform::Vec2 offsetRange{0.3f, -0.6f};
    Platform::Vec2 minVelocity{0.0f, 0.0f};
    Platform::Vec2 maxVelocity{0.0f, 0.0f};

    /// The x of the tilt target for a smoothed velocity and a facing (+1 right, -1 left).
    [[nodiscard]] float TargetX(Platform::Vec2 aVelocity, float aDirection) const;
};

/// The next index of an idle look-around over a row of aCount points, running forwards and
/// backwards between its ends. aReverse is updated. Rows shorter than two stay at 0.
[[nodiscard]] int NextLookAroundIndex(int aIndex, bool& aReverse, int aCount);

} // namespace Vexmire
