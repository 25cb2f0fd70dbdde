/*
 * Finds where a ray enters an axis-aligned box by narrowing, axis by axis, the range in which it
 * lies between both faces.
 */
#include "platform/core/Bounds.h"

#include <cmath>
#include <limits>

namespace Platform {

float Bounds::IntersectRay(const Vec3& aOrigin, const Vec3& aDirection) const {
    const Vec3 min = Min();
    const Vec3 max = Max();
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = aOrigin[axis];
        const float direction = aDirection[axis];
        // A ray parallel to these faces never crosses them, so it must already start between them.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < min[axis] || origin > max[axis]) {
                return -1.0f;
            }
            continue;
        }
        float t0 = (min[axis] - origin) / direction;
        float t1 = (max[axis] - origin) / direction;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        // Origin -5, direction 2 and faces at -1 and 1 give 2 and 3. Because near starts at 0,
        // boxes behind the origin miss.
        near = std::fmax(near, t0);
        far = std::fmin(far, t1);
        if (near > far) {
            return -1.0f;
        }
    }
    return near;
}

} // namespace Platform
