/*
 * Pure calculations for a creature's body tilt and its idle look-around; the caller keeps all
 * state between calls.
 */
#include "game/creatures/CreatureMotion.h"

#include "framework/utils/KelMath.h"

namespace Vexmire {

namespace {

// aValue / aReference limited to [-1, 1]; 0 for a zero reference.
float Relative(float aValue, float aReference) {
    if (aReference == 0.0f) {
        return 0.0f;
    }
    return Kelmont::KelMath::Limit(aValue / aReference, 1.0f);
}

float Evaluate(const std::function<float(float)>& aCurve, float aTime) { return aCurve ? aCurve(aTime) : 0.0f; }

} // namespace

float CreatureTilt::TargetX(Platform::Vec2 aVelocity, float aDirection) const {
    const bool movingLeft = aVelocity.x < 0.0f;
    // Dividing by the limit of the same side cancels the sign: velocity -2 against a minimum of -4
    // gives 0.5. The direction is put back below, where the tilt is negated for leftward movement.
    const float tx = Relative(aVelocity.x, movingLeft ? minVelocity.x : maxVelocity.x);
    float tilt = Evaluate(animTilt, tx) * offsetRange.x;
    const float ty = aVelocity.y < 0.0f ? Relative(aVelocity.y, minVelocity.y) : 0.0f;
    const float vertical = Evaluate(animTiltVertical, ty);
    const float velocityDirection = movingLeft ? -1.0f : 1.0f;
    // Falling adds to the tilt just when the creature faces the way it moves; a standing creature
    // counts as moving right.
    if (Kelmont::KelMath::Equal(aDirection, velocityDirection)) {
        tilt += vertical * offsetRange.y;
    }
    const float limited = Kelmont::KelMath::Limit(movingLeft ? -tilt : tilt, offsetRange.x);
    // Keeps three quarters of the limited tilt, so a full 0.3 becomes 0.225.
    return Kelmont::KelMath::Lerp(limited, 0.0f, 0.25f);
}

// The end points are not repeated at a turn: three points run 0, 1, 2, 1, 0, 1. At index 2 going
// forwards the next would be 3, so the direction flips and 1 is returned.
int NextLookAroundIndex(int aIndex, bool& aReverse, int aCount) {
    if (aCount < 2) {
        return 0;
    }
    if (!aReverse) {
        const int next = aIndex + 1;
        if (next < aCount) {
            return next;
        }
        aReverse = true;
        return aCount - 2;
    }
    const int next = aIndex - 1;
    if (next >= 0) {
        return next;
    }
    aReverse = false;
    return 1;
}

} // namespace Vexmire
