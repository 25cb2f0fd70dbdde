/*
 * Shows, hides and drags the overlay's panels and creates the bars for those with a chart. Show
 * connects the move button and Hide disconnects it, with _hasHandlers keeping the two in step. A
 * press stores the panel's position in _dragPosition, and each Drag adds its delta there and
 * writes the sum back to the transform. Chart panels get a column's x from ColumnX and pass it to
 * MakeBar.
 */
#include "framework/tools/MovablePanel.h"

#include <algorithm>

#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/SimpleButton.h"
#include "platform/device/Device.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Kelmont::Tools {

void MovablePanel::Show() {
    AddDragHandlers();
    GetSceneObject().SetActive(true);
    _visible = true;
}

void MovablePanel::Hide() {
    RemoveDragHandlers();
    GetSceneObject().SetActive(false);
    _visible = false;
}

void MovablePanel::SetResizeScreenHandler(ResizeScreenHandler* aHandler) { _resizeHandler = aHandler; }

void MovablePanel::AddDragHandlers() {
    SimpleButton* button = btnMove.Get();
    // A second Show without a Hide must not subscribe EventDown twice. With no button the panel
    // still shows but cannot be dragged.
    if (_hasHandlers || button == nullptr)
        return;
    _hasHandlers = true;
    _beginDrag = button->EventDown.Add([this](SimpleButton* aButton) { BeginDragHandler(aButton); });
    button->DragDelegate = [this](const Platform::Vec2& aDelta) { Drag(aDelta); };
}

void MovablePanel::RemoveDragHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    // The button may be gone by now; the flag is cleared above either way, so a later Show can
    // connect again.
    if (SimpleButton* button = btnMove.Get()) {
        button->EventDown.Remove(_beginDrag);
        button->DragDelegate = nullptr;
    }
}

void MovablePanel::BeginDragHandler(SimpleButton* aButton) {
    (void)aButton;
    // Read at each press, so a SetPosition made since the last drag is the new starting point.
    const Platform::Vec3 position = GetTransform().LocalPosition();
    _dragPosition = Platform::Vec2(position.x, position.y);
}

void MovablePanel::Drag(const Platform::Vec2& aDelta) {
    // Without a watcher a screen pixel counts as one UI unit.
    const float screenWidth = static_cast<float>(std::max(1, Platform::Device::ScreenWidth()));
    const ResizeScreenHandler* handler = _resizeHandler.Get();
    // With a handler width of 828 on a screen 1656 pixels wide, the factor is 0.5 and a 10 pixel
    // drag moves the panel 5 units.
    const float unitsPerPixel = handler != nullptr ? handler->Width() / screenWidth : 1.0f;
    _dragPosition = _dragPosition + aDelta * unitsPerPixel;
    GetTransform().SetLocalPosition(Platform::Vec3(_dragPosition.x, _dragPosition.y, 0.0f));
}

Platform::Vec2 MovablePanel::Position() const {
    const Platform::Vec3& position = GetTransform().LocalPosition();
    return {position.x, position.y};
}

void MovablePanel::SetPosition(const Platform::Vec2& aPosition) {
    GetTransform().SetLocalPosition(Platform::Vec3(aPosition.x, aPosition.y, 0.0f));
}

void MovablePanel::Describe(Platform::TypeBuilder<MovablePanel>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("btnMove", &MovablePanel::btnMove).Serialized();
}

float ChartPanel::ColumnX(int aIndex) const {
    // Five columns 10 apart around x 0 run from -20 at index 0 to 20 at index 4.
    return static_cast<float>(chartItemsCount - 1) * static_cast<float>(chartItemsInterval) * -0.5f +
           static_cast<float>(aIndex * chartItemsInterval) + chartItemsPosition.x;
}

Platform::SpriteWidget* ChartPanel::MakeBar(const Platform::SpriteWidget& aTemplate, float aX, int aHeight, int aDepth) {
    Platform::SceneObject& copy = Platform::Instantiate(aTemplate.GetSceneObject(), &GetTransform(), false);
    // The template may itself be switched off, so the copy is switched on explicitly.
    copy.SetActive(true);
    copy.GetTransform().SetLocalPosition(Platform::Vec3(aX, chartItemsPosition.y, 0.0f));
    auto* bar = copy.GetComponent<Platform::SpriteWidget>();
    bar->SetSize(bar->width, aHeight).SetDepth(aDepth);
    return bar;
}

void ChartPanel::Describe(Platform::TypeBuilder<ChartPanel>& aType) {
    aType.Base<MovablePanel>();
    aType.Field("chartItemsCount", &ChartPanel::chartItemsCount).Serialized();
    aType.Field("chartItemsInterval", &ChartPanel::chartItemsInterval).Serialized();
    aType.Field("chartItemsPosition", &ChartPanel::chartItemsPosition).Serialized();
    aType.Field("chartItemHeight", &ChartPanel::chartItemHeight).Serialized();
}

} // namespace Kelmont::Tools
