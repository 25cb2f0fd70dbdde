#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/utils/KelFpsCounter.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Label;
class SceneObject;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class ResizeScreenHandler;
class SimpleButton;

/// The panel that stays on screen while the overlay is closed: the overlay's open button and one
/// line of watched values joined by "  |  ", rebuilt every `updateInterval` seconds of unscaled
/// time. With `showFps` it watches "FPS" (the smoothed rate, 0..499, as "60 fps"), with
/// `showTime` "TIME" (the run time). Its `bottom` widget keeps to the bottom edge of the screen.
class DebugPanelView : public Platform::SceneComponent {
public:
    // Settings
    bool showFps = false;
    bool showTime = false;
    float updateInterval = 0.2f;
    // References
    Platform::Ref<Platform::Widget> bottom;
    Platform::Ref<SimpleButton> btnDebug; // the overlay's open button
    Platform::Ref<Platform::Label> lblCaption;

    /// Replaces a known key's value in place, or appends the key and value.
    void Watch(const std::string& aKey, const std::string& aValue);
    /// Removes the key and its value; an unknown key changes nothing.
    void Unwatch(const std::string& aKey);
    void SetVersion(const std::string& aValue) { Watch("VER", aValue); }
    [[nodiscard]] bool Visible() const;
    void SetVisible(bool aVisible);
    /// Ties the panel's widget to aTarget's edges, the offsets rounded half to even.
    void SetAnchor(Platform::SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom);
    void SetScreenResizeHandler(ResizeScreenHandler* aHandler);
    /// One frame of aDeltaTime unscaled seconds.
    void Tick(float aDeltaTime);
    [[nodiscard]] const std::vector<std::string>& Values() const { return _values; }

    void OnFrame() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<DebugPanelView>& aType);

private:
    void Layout();

    KelFpsCounter _counter;
    float _delay = 0.0f;
    int _fps = 0;
    std::string _time;
    std::vector<std::string> _keys;
    std::vector<std::string> _values;
    std::string _line;
    Platform::Ref<ResizeScreenHandler> _resizeHandler;
    KelEvent<Platform::Vec2, float>::HandlerId _resized = 0;
};

} // namespace Kelmont::Tools
