/*
 * Keeps an ordered list of key and value strings and shows the values, without their keys, as one
 * line in a label. Callers may change the list at any moment, but the label follows only at the
 * next refresh, which Tick runs once its countdown has ended. Apart from that, the panel
 * subscribes to a resize handler and places its bottom widget anew on each resize event.
 */
#include "framework/tools/DebugPanelView.h"

#include <algorithm>

#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/ToolsText.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

// _keys and _values are parallel: entry i of one belongs to entry i of the other, so both must
// change together. A new key goes to the end, and this order is also the order in the line.
void DebugPanelView::Watch(const std::string& aKey, const std::string& aValue) {
    const auto found = std::find(_keys.begin(), _keys.end(), aKey);
    if (found != _keys.end()) {
        _values[static_cast<size_t>(found - _keys.begin())] = aValue;
        return;
    }
    _keys.push_back(aKey);
    _values.push_back(aValue);
}

void DebugPanelView::Unwatch(const std::string& aKey) {
    const auto found = std::find(_keys.begin(), _keys.end(), aKey);
    if (found == _keys.end())
        return;
    // The index is taken before the erase, which invalidates found.
    const auto index = found - _keys.begin();
    _keys.erase(found);
    _values.erase(_values.begin() + index);
}

bool DebugPanelView::Visible() const { return GetSceneObject().IsActiveSelf(); }

void DebugPanelView::SetVisible(bool aVisible) { GetSceneObject().SetActive(aVisible); }

void DebugPanelView::SetAnchor(Platform::SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom) {
    if (auto* widget = GetComponent<Platform::Widget>())
        widget->SetAnchor(aTarget, aLeft, aTop, aRight, aBottom);
}

// The old subscription goes first, because _resized is an id in the previous handler's event. Null
// only unsubscribes and leaves the bar where it is.
void DebugPanelView::SetScreenResizeHandler(ResizeScreenHandler* aHandler) {
    if (ResizeScreenHandler* previous = _resizeHandler.Get())
        previous->EventResized.Remove(_resized);
    _resizeHandler = aHandler;
    _resized = 0;
    if (aHandler == nullptr)
        return;
    _resized = aHandler->OnResizeEvent([this](Platform::Vec2, float) { Layout(); });
    Layout();
}

void DebugPanelView::Layout() {
    auto* own = GetComponent<Platform::Widget>();
    Platform::Widget* bar = bottom.Get();
    if (own == nullptr || bar == nullptr)
        return;
    own->UpdateAnchors();
    const float h = static_cast<float>(own->height);
    // With a panel height of 600 and a bar height of 40, y is -300 + 20 - 10 = -290.
    bar->GetTransform().SetLocalPosition(Platform::Vec3(0.0f, -h / 2.0f + static_cast<float>(bar->height) / 2.0f - 10.0f, 0.0f));
}

void DebugPanelView::OnFrame() { Tick(Platform::Time::UnscaledDeltaTime()); }

void DebugPanelView::Tick(float aDeltaTime) {
    _counter.Update(aDeltaTime);
    _delay -= aDeltaTime;
    if (_delay > 0.0f)
        return;
    // Watch adds the key again if Unwatch took it out, so the rate stays away only with showFps
    // off.
    if (showFps) {
        _fps = std::clamp(Platform::Math::RoundToInt(_counter.Fps()), 0, ToolsText::TableSize - 1);
        Watch("FPS", ToolsText::Number(_fps) + " fps");
    }
    if (showTime) {
        _time = ToolsText::Time(Platform::Time::Realtime());
        Watch("TIME", _time);
    }
    _line.clear();
    for (size_t i = 0; i < _values.size(); ++i) {
        if (i > 0)
            _line += "  |  ";
        _line += _values[i];
    }
    if (Platform::Label* label = lblCaption.Get())
        label->SetText(_line);
    _line.clear();
    // The full interval starts over and any overshoot is dropped: at 0.2 with frames of 0.15 s, a
    // refresh comes every second frame, 0.3 s apart.
    _delay = updateInterval;
}

// The resize callback captures this, so it must not outlive the panel.
void DebugPanelView::OnDestroyed() { SetScreenResizeHandler(nullptr); }

void DebugPanelView::Describe(Platform::TypeBuilder<DebugPanelView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("showFps", &DebugPanelView::showFps).Serialized();
    aType.Field("showTime", &DebugPanelView::showTime).Serialized();
    aType.Field("updateInterval", &DebugPanelView::updateInterval).Serialized();
    aType.Field("bottom", &DebugPanelView::bottom).Serialized();
    aType.Field("btnDebug", &DebugPanelView::btnDebug).Serialized();
    aType.Field("lblCaption", &DebugPanelView::lblCaption).Serialized();
}

PLATFORM_REGISTER_TYPE(DebugPanelView)

} // namespace Kelmont::Tools
