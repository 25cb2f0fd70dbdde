/*
 * Turns a picture upside down in place by swapping whole rows from the outside in; an odd middle
 * row stays put.
 */
#include "platform/render/Image.h"

#include <algorithm>

namespace Platform {

void Image::FlipRows() {
    const size_t stride = static_cast<size_t>(Width) * 4;
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Pixels.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         Pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         Pixels.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

} // namespace Platform
