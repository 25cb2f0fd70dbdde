#pragma once

namespace Platform {

/// The range a hinge (degrees) or slider (world units) may move in; Min <= Max.
struct JointLimits2D {
    float Min = 0.0f;
    float Max = 0.0f;
};

} // namespace Platform
