/*
 * Fits a size into bounds with one scale factor for both sides, which keeps its proportions.
 */
#include "framework/utils/KelMath.h"

namespace Kelmont {

Platform::Vec2 KelMath::Resize(float aWidth, float aHeight, float aMaxWidth, float aMaxHeight) {
    if (aWidth <= aMaxWidth && aHeight <= aMaxHeight) {
        return {aWidth, aHeight};
    }
    if (aWidth >= aMaxWidth) {
        // 200 x 50 into 100 x 100 becomes 100 x 25.
        return {aMaxWidth, aHeight * (aMaxWidth / aWidth)};
    }
    return {aWidth * (aMaxHeight / aHeight), aMaxHeight};
}

} // namespace Kelmont
