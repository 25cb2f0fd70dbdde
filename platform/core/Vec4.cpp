/*
 * Scales a Vec4 to unit length, guarding against division by near-zero lengths.
 */
#include "platform/core/Vec4.h"

namespace Platform {

Vec4 Vec4::Normalized() const {
    const float length = Length();
    return length > 1e-5f ? *this / length : Zero();
}

} // namespace Platform
