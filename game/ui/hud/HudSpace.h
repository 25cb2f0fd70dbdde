#pragma once
#include "platform/core/Vec3.h"

namespace Vexmire {

/// Where a world point shows in the UI root's space: the origin at the screen centre, units of
/// the root's active height. Every widget the HUD hangs over the world (health bars, labels,
/// bubbles, flying things) is placed through it.
struct HudSpace {
    /// v = the main camera's viewport point of aWorld, h = the UI root's active height,
    /// W = ceil(h / screen height * screen width), H = ceil(h / screen height * screen height):
    /// (v.x * W - W / 2, v.y * H - H / 2, 0). (0, 0, 0) without a main camera, a UI root or a screen.
    [[nodiscard]] static Platform::Vec3 UIPosition(const Platform::Vec3& aWorld);
    /// The same with x and y rounded to whole units, halves to even.
    [[nodiscard]] static Platform::Vec3 UIPositionRounded(const Platform::Vec3& aWorld);
};

} // namespace Vexmire
