/*
 * Draws the widgets for cameras that carry a UICamera and brings pointer input back to them. For
 * drawing, one content provider updates anchors, then fills, clips and queues the widgets by panel
 * and depth. For input, OnFrame passes each pointer and the widget Raycast finds under it to the
 * router, which calls Deliver to notify the handlers on the target's object. The list of
 * switched-on cameras and gDelivering are shared by all instances, and Current reads both.
 */
#include "platform/ui/UICamera.h"

#include <algorithm>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace Platform {
namespace {

// Switched-on cameras in the order they were switched on; the first is what Current falls back to.
std::vector<UICamera*>& UICameras() {
    static std::vector<UICamera*> cameras;
    return cameras;
}

UICamera* gDelivering = nullptr;

// clipRegion holds the centre in x and y and the size in z and w: {0, 0, 200, 100} runs from
// (-100, -50) to (100, 50) in the panel's space.
std::optional<ClipRect> PanelClip(const Camera& aCamera, const Panel& aPanel) {
    if (!aPanel.clipping)
        return std::nullopt;
    const Transform& t = aPanel.GetTransform();
    const Vec4& r = aPanel.clipRegion;
    const Vec3 a = aCamera.WorldToScreenPoint(t.TransformPoint({r.x - r.z / 2, r.y - r.w / 2, 0}));
    const Vec3 b = aCamera.WorldToScreenPoint(t.TransformPoint({r.x + r.z / 2, r.y + r.w / 2, 0}));
    // Rounded outwards so that partly covered pixels stay inside: edges at 10.4 and 20.2 give 10
    // and 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return ClipRect{x0, y0, x1 - x0, y1 - y0};
}

// The right and top edges are exclusive, so a clip from 10 with a width of 11 takes 10 up to but
// not including 21; without a clipping panel any point passes.
bool InsideClip(const Camera& aCamera, const Widget& aWidget, const Vec2& aScreen) {
    const Panel* panel = aWidget.GetPanel();
    if (panel == nullptr)
        return true;
    const auto clip = PanelClip(aCamera, *panel);
    return !clip ||
           (aScreen.x >= clip->X && aScreen.x < clip->X + clip->Width && aScreen.y >= clip->Y && aScreen.y < clip->Y + clip->Height);
}

bool DrawnBy(const Camera& aCamera, const Widget& aWidget) { return aCamera.cullingMask.Contains(aWidget.GetSceneObject().GetLayer()); }

// Widgets draw for cameras that carry a UICamera: grouped by panel, ordered by depth.
void CollectWidgets(const Camera& aCamera, RenderQueue& aQueue) {
    if (aCamera.GetSceneObject().GetComponent<UICamera>() == nullptr)
        return;
    if (UIRoot* root = UIRoot::First())
        root->UpdateScale();
    // A copy, as an anchor or a fill may add or remove widgets; kept, like the scratch geometry,
    // from frame to frame so that a steady frame allocates nothing.
    static std::vector<Widget*> widgets;
    static Geometry2D scratch;
    widgets.assign(Widget::AllWidgets().begin(), Widget::AllWidgets().end());
    // Anchors move and resize widgets, so this pass ends before the first Fill.
    for (Widget* widget : widgets)
        widget->UpdateAnchors();
    for (Widget* widget : widgets) {
        if (!DrawnBy(aCamera, *widget) || widget->FinalAlpha() <= 0.0f)
            continue;
        const Panel* panel = widget->GetPanel();
        aQueue.SetClip(panel != nullptr ? PanelClip(aCamera, *panel) : std::nullopt);
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        scratch.Clear();
        widget->Fill(scratch, texture, material);
        if (scratch.Vertices.empty())
            continue;
        // Widgets without a panel share a group of depth 0 and the id 1, while a panel's address
        // keeps two panels of equal depth apart.
        const SortKey group{0, panel != nullptr ? panel->depth : 0, 0};
        Geometry2D& geometry = aQueue.Add(SortKey{0, widget->depth, 0}, material != nullptr ? *material : Material::Shared("UI/Default"),
                                          texture, nullptr, &group, panel != nullptr ? reinterpret_cast<uintptr_t>(panel) : 1);
        geometry.Vertices.assign(scratch.Vertices.begin(), scratch.Vertices.end());
        geometry.Indices.assign(scratch.Indices.begin(), scratch.Indices.end());
    }
    // Otherwise the last widget's clip would stay set on the queue for whatever is added next.
    aQueue.SetClip(std::nullopt);
}

} // namespace

UICamera::UICamera() : _router(std::make_unique<UIPointerRouter>([this](const UIPointerEvent& aEvent) { Deliver(aEvent); })) {
    // A static local is initialised once, so a second UICamera does not register the provider
    // again and draw the widgets twice.
    static const int provider = RenderSystem::AddContentProvider(&CollectWidgets);
    (void)provider;
}

UICamera::~UICamera() { std::erase(UICameras(), this); }

UICamera* UICamera::Current() {
    if (gDelivering != nullptr)
        return gDelivering;
    return UICameras().empty() ? nullptr : UICameras().front();
}

Camera* UICamera::GetCamera() const { return GetSceneObject().GetComponent<Camera>(); }

void UICamera::OnSwitchOn() {
    if (std::find(UICameras().begin(), UICameras().end(), this) == UICameras().end())
        UICameras().push_back(this);
}

void UICamera::OnSwitchOff() { std::erase(UICameras(), this); }

void UICamera::ForgetWidget(const Widget* aWidget) {
    for (UICamera* camera : UICameras())
        camera->_router->Forget(aWidget);
}

Widget* UICamera::Raycast(const Vec2& aScreen) const {
    const Camera* camera = GetCamera();
    if (camera == nullptr)
        return nullptr;
    Widget* best = nullptr;
    int bestPanel = 0;
    for (Widget* widget : Widget::AllWidgets()) {
        const UIBoxCollider* collider = widget->GetSceneObject().GetComponent<UIBoxCollider>();
        if (collider == nullptr || !collider->IsActiveAndEnabled() || !DrawnBy(*camera, *widget))
            continue;
        bool inside = false;
        if (collider->autoSize) {
            inside = widget->ContainsScreenPoint(*camera, aScreen);
        } else {
            // The pointer is taken to the widget's own distance and then into its local space, so
            // center and size are compared in the widget's own units.
            const float distance = camera->WorldToScreenPoint(widget->GetTransform().Position()).z;
            const Vec3 local = widget->GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({aScreen.x, aScreen.y, distance}));
            inside = std::abs(local.x - collider->center.x) <= collider->size.x / 2 &&
                     std::abs(local.y - collider->center.y) <= collider->size.y / 2;
        }
        if (!inside || !InsideClip(*camera, *widget, aScreen))
            continue;
        const Panel* panel = widget->GetPanel();
        const int panelDepth = panel != nullptr ? panel->depth : 0;
        // Panel depth outranks widget depth: depth 0 in a panel of 2 beats depth 50 in a panel of
        // 1. On a full tie >= picks the later one in the list, the one switched on last.
        if (best == nullptr || panelDepth > bestPanel || (panelDepth == bestPanel && widget->depth >= best->depth)) {
            best = widget;
            bestPanel = panelDepth;
        }
    }
    return best;
}

std::optional<Vec2> UICamera::ScreenCentreOfWidget(const std::string& aName) {
    for (const Widget* widget : Widget::AllWidgets()) {
        if (widget->GetSceneObject().GetName() != aName)
            continue;
        for (const UICamera* ui : UICameras()) {
            const Camera* camera = ui->GetCamera();
            if (camera == nullptr || !DrawnBy(*camera, *widget))
                continue;
            Vec3 corners[4];
            widget->WorldCorners(corners);
            // Corners 0 and 2 are opposite, so their midpoint is the centre whatever the pivot.
            const Vec3 centre = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
            return Vec2(centre.x, centre.y);
        }
    }
    return std::nullopt;
}

void UICamera::ProcessPointer(int64_t aTouchId, const Vec2& aScreen, bool aDown) {
    _currentTouch = aTouchId;
    _currentPosition = aScreen;
    _router->Update(aTouchId, aScreen, aDown, Raycast(aScreen));
}

void UICamera::CancelPointer(int64_t aTouchId) { _router->Cancel(aTouchId); }

void UICamera::OnFrame() {
    InputSystem& input = InputSystem::Instance();
    // While something covers the screen (an ad card), no pointer reaches the widgets.
    if (input.IsCaptured()) {
        // Held widgets get a release but no click; the router is empty afterwards, so repeating
        // this each frame sends nothing more.
        _router->CancelAll();
        return;
    }
    for (const PointerState& pointer : input.Pointers()) {
        ProcessPointer(pointer.id, pointer.position, pointer.down);
        // The last state goes through first, so a lift over the pressed widget can still click;
        // the cancel then removes the pointer.
        if (pointer.ended)
            CancelPointer(pointer.id);
    }
}

void UICamera::Deliver(const UIPointerEvent& aEvent) {
    // Restored at the end, since a handler may feed a pointer and so start another delivery inside
    // this one.
    UICamera* previous = gDelivering;
    gDelivering = this;
    _currentTouch = aEvent.TouchId;
    _currentPosition = aEvent.Position;
    // Copies: a handler may add or remove components while it runs.
    const std::vector<IPointerHandler*> handlers = aEvent.Target->GetSceneObject().GetComponents<IPointerHandler>();
    for (IPointerHandler* handler : handlers) {
        switch (aEvent.Kind) {
        case UIEventKind::Press: handler->OnPress(true); break;
        case UIEventKind::Release: handler->OnPress(false); break;
        case UIEventKind::Click: handler->OnClick(); break;
        case UIEventKind::HoverOver: handler->OnHover(true); break;
        case UIEventKind::HoverOut: handler->OnHover(false); break;
        case UIEventKind::Drag: handler->OnDrag(aEvent.Delta); break;
        case UIEventKind::DragOver: handler->OnDragOver(aEvent.Dragged); break;
        case UIEventKind::DragOut: handler->OnDragOut(aEvent.Dragged); break;
        }
    }
    gDelivering = previous;
}

// UIEventListener and UIBoxCollider are defined wholly in headers; registering them in a source
// file keeps it to one registration each.
PLATFORM_REGISTER_TYPE(UICamera)
PLATFORM_REGISTER_TYPE(UIEventListener)
PLATFORM_REGISTER_TYPE(UIBoxCollider)

} // namespace Platform
