/*
 * Keeps the overlay's top and bottom bars in place as the screen or the view's anchors change.
 * Waking subscribes to the resize watcher on the same object, and both a resize and a new anchor
 * lead to the same layout step, which works from the widget's current height.
 */
#include "framework/tools/ToolsView.h"

#include "framework/tools/CheatPanel.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/FpsMonitor.h"
#include "framework/tools/MemoryMonitor.h"
#include "framework/tools/Monitor.h"
#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/Toolbar.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

void ToolsView::OnWake() {
    _resizeHandler = GetComponent<ResizeScreenHandler>();
    if (ResizeScreenHandler* handler = _resizeHandler.Get()) {
        _resized = handler->OnResizeEvent([this](Platform::Vec2, float) { Layout(); });
        // Placed once right away, without waiting for the first resize event.
        Layout();
    }
}

// The subscribed callback holds this view's pointer, so it must be removed before the view is
// gone. The watcher may already have been destroyed, hence the check.
void ToolsView::OnDestroyed() {
    if (ResizeScreenHandler* handler = _resizeHandler.Get())
        handler->EventResized.Remove(_resized);
}

void ToolsView::SetAnchor(Platform::SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom) {
    if (auto* widget = GetComponent<Platform::Widget>())
        widget->SetAnchor(aTarget, aLeft, aTop, aRight, aBottom);
    Layout();
}

void ToolsView::Layout() {
    auto* own = GetComponent<Platform::Widget>();
    if (own == nullptr)
        return;
    // Must precede the height read, or the bars would be placed by the old size.
    own->UpdateAnchors();
    const float h = static_cast<float>(own->height);
    // Positions are measured from the view's middle. With a height of 720 and a bar of 60, the
    // bottom bar goes to -360 + 30 - 10 = -340 and the top bar to 340. Any x or z offset is
    // overwritten with 0.
    if (Platform::Widget* bar = bottom.Get())
        bar->GetTransform().SetLocalPosition(Platform::Vec3(0.0f, -h / 2.0f + static_cast<float>(bar->height) / 2.0f - 10.0f, 0.0f));
    if (Platform::Widget* bar = top.Get())
        bar->GetTransform().SetLocalPosition(Platform::Vec3(0.0f, h / 2.0f - static_cast<float>(bar->height) / 2.0f + 10.0f, 0.0f));
}

// The resize watcher is not listed because OnWake finds it on the object.
void ToolsView::Describe(Platform::TypeBuilder<ToolsView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("container", &ToolsView::container).Serialized();
    aType.Field("top", &ToolsView::top).Serialized();
    aType.Field("bottom", &ToolsView::bottom).Serialized();
    aType.Field("toolbarView", &ToolsView::toolbarView).Serialized();
    aType.Field("consoleView", &ToolsView::consoleView).Serialized();
    aType.Field("fpsMonitorView", &ToolsView::fpsMonitorView).Serialized();
    aType.Field("memoryMonitorView", &ToolsView::memoryMonitorView).Serialized();
    aType.Field("monitorView", &ToolsView::monitorView).Serialized();
    aType.Field("cheatPanelView", &ToolsView::cheatPanelView).Serialized();
}

PLATFORM_REGISTER_TYPE(ToolsView)

} // namespace Kelmont::Tools
