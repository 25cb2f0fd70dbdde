#pragma once
#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SceneObject;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

class CheatPanelView;
class ConsoleView;
class FpsMonitorView;
class MemoryMonitorView;
class MonitorView;
class ResizeScreenHandler;
class ToolbarView;

/// The overlay's view: a `container` switched with the overlay's `Active`, the top and bottom
/// bars kept 10 units past the screen's edges, and the widget views.
class ToolsView : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Widget> container;
    Platform::Ref<Platform::Widget> top;
    Platform::Ref<Platform::Widget> bottom;
    Platform::Ref<ToolbarView> toolbarView;
    Platform::Ref<ConsoleView> consoleView;
    Platform::Ref<FpsMonitorView> fpsMonitorView;
    Platform::Ref<MemoryMonitorView> memoryMonitorView;
    Platform::Ref<MonitorView> monitorView;
    Platform::Ref<CheatPanelView> cheatPanelView;

    /// The overlay's screen watcher on this object; none when the template has none.
    [[nodiscard]] ResizeScreenHandler* ResizeHandler() const { return _resizeHandler.Get(); }
    /// Ties the view's widget to aTarget's edges, the offsets rounded half to even.
    void SetAnchor(Platform::SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom);
    void Layout();

    void OnWake() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<ToolsView>& aType);

private:
    Platform::Ref<ResizeScreenHandler> _resizeHandler;
    KelEvent<Platform::Vec2, float>::HandlerId _resized = 0;
};

} // namespace Kelmont::Tools
