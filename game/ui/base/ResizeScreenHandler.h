#pragma once
#include "framework/tools/ResizeScreenHandler.h"

namespace Vexmire {

/// The boot scene's screen-size watcher: views lay themselves out from its size and scale and hear
/// of changes through `EventResized`. It works as the framework's watcher does: each frame it
/// compares the screen's pixel size with the one it saw last; on a change (and always on its first
/// frame) it works out the layout size in UI units, k = the UI root's active height / screen
/// height, width and height = ceiling(k x pixels), scale = width / `defaultScreenWidth`, and raises
/// `EventResized`. An orientation change raises the static `EventOrientationChanged`. The
/// composition root registers it as a singleton.
class ResizeScreenHandler : public Kelmont::Tools::ResizeScreenHandler {
public:
    static void Describe(Platform::TypeBuilder<ResizeScreenHandler>& aType);
};

} // namespace Vexmire
