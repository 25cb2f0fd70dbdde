#pragma once
#include <functional>

namespace Platform {

class Camera;
class GraphicsDevice;
class RenderQueue;

/// Draws the frame: every switched-on camera in depth order (renderers, then anything a content
/// provider such as the UI adds), each followed by the image effects on its object and its
/// post-processing values; then the debug lines over the main camera. Also advances particles
/// and trails. Main thread only.
namespace RenderSystem {

/// Adds more draws for a camera after its renderers (the UI toolkit adds its widgets). Returns
/// an id for RemoveContentProvider.
using ContentProvider = std::function<void(const Camera& aCamera, RenderQueue& aQueue)>;
int AddContentProvider(ContentProvider aProvider);
void RemoveContentProvider(int aId);

/// The frame's particles-and-trails step: aDeltaTime seconds of scaled time, aNow the game time.
void AdvanceEffects(float aDeltaTime, double aNow);

/// Draws every camera into its target (the device's frame, as a rule). Without a camera the
/// frame is cleared to black.
void Render(GraphicsDevice& aDevice, double aNow);

/// Tells renderers whether the last Render drew them (OnBecameVisible / OnBecameInvisible).
void UpdateVisibility();

/// Draw calls of the last Render (for statistics and benchmarks).
[[nodiscard]] int LastDrawCalls();

} // namespace RenderSystem
} // namespace Platform
