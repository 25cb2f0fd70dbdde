/*
 * Gives widgets their place, size, colour and hit area, and keeps the list of switched-on ones
 * that UICamera draws and tests. A widget's rectangle follows from width, height and pivot;
 * corners, hit tests and anchors all start from it. UpdateAnchors goes the other way, working out
 * the edges first and then writing size and local position, and it runs before drawing as well as
 * from SetAnchor.
 */
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Color32.h"
#include "platform/core/MathFunctions.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"

namespace Platform {
namespace {

std::vector<Widget*>& Widgets() {
    static std::vector<Widget*> widgets;
    return widgets;
}

} // namespace

const std::vector<Widget*>& Widget::AllWidgets() { return Widgets(); }

void Widget::OnSwitchOn() {
    if (std::find(Widgets().begin(), Widgets().end(), this) == Widgets().end())
        Widgets().push_back(this);
}

void Widget::OnSwitchOff() {
    std::erase(Widgets(), this);
    // Routers hold plain pointers to widgets, so they must let go of this one before it can be
    // destroyed.
    UICamera::ForgetWidget(this);
}

Widget& Widget::SetAlpha(float aAlpha) {
    color.a = std::clamp(aAlpha, 0.0f, 1.0f);
    return *this;
}

Widget& Widget::SetColor(const Color& aColor) {
    color = aColor;
    return *this;
}

Widget& Widget::SetSize(int aWidth, int aHeight) {
    width = std::max(2, aWidth);
    height = std::max(2, aHeight);
    return *this;
}

Widget& Widget::SetDepth(int aDepth) {
    depth = aDepth;
    return *this;
}

Panel* Widget::GetPanel() const { return GetSceneObject().GetComponentInParent<Panel>(true); }

float Widget::FinalAlpha() const {
    float alpha = color.a;
    // Starts at the widget's own object and multiplies in the panels up the hierarchy: alpha 0.5
    // under two panels of 0.5 gives 0.125.
    for (const SceneObject* object = &GetSceneObject(); object != nullptr; object = object->Parent()) {
        if (const Panel* panel = object->GetComponent<Panel>())
            alpha *= panel->alpha;
    }
    return alpha;
}

Color32 Widget::DrawColour() const { return Color32::FromColor(Color(color.r, color.g, color.b, FinalAlpha())); }

Rect Widget::LocalRect() const {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The pivot is the local origin: 100 by 40 with pivot (0.5, 0.5) gives (-50, -20, 100, 40).
    return {-pivot.x * w, -pivot.y * h, w, h};
}

void Widget::WorldCorners(Vec3 (&aOut)[4]) const {
    const Rect r = LocalRect();
    const Mat4 world = GetTransform().LocalToWorld();
    // Bottom left, top left, top right, bottom right; UICamera::ScreenCentreOfWidget relies on 0
    // and 2 being opposite.
    aOut[0] = world.MultiplyPoint3x4({r.XMin(), r.YMin(), 0});
    aOut[1] = world.MultiplyPoint3x4({r.XMin(), r.YMax(), 0});
    aOut[2] = world.MultiplyPoint3x4({r.XMax(), r.YMax(), 0});
    aOut[3] = world.MultiplyPoint3x4({r.XMax(), r.YMin(), 0});
}

bool Widget::ContainsScreenPoint(const Camera& aCamera, const Vec2& aScreen) const {
    // Into the widget's own plane and space: the UI is flat, so the camera's ray meets it at the
    // widget's distance.
    const Vec3 origin = GetTransform().Position();
    const float distance = aCamera.WorldToScreenPoint(origin).z;
    const Vec3 world = aCamera.ScreenToWorldPoint({aScreen.x, aScreen.y, distance});
    const Vec3 local = GetTransform().InverseTransformPoint(world);
    const Rect r = LocalRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

// A widget's rectangle wins over a root's; an object with neither gives a default Rect.
Rect ObjectRect(const SceneObject& aObject) {
    if (const Widget* widget = aObject.GetComponent<Widget>())
        return widget->LocalRect();
    if (const UIRoot* root = aObject.GetComponent<UIRoot>())
        return root->LocalRect();
    return {};
}

Widget& Widget::SetAnchor(SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom) {
    // Offsets point right and up whichever edge they belong to, so an inset of 10 all round is
    // left 10, bottom 10, right -10, top -10.
    leftAnchor = {aTarget, 0.0f, Math::RoundToInt(aLeft)};
    bottomAnchor = {aTarget, 0.0f, Math::RoundToInt(aBottom)};
    rightAnchor = {aTarget, 1.0f, Math::RoundToInt(aRight)};
    topAnchor = {aTarget, 1.0f, Math::RoundToInt(aTop)};
    UpdateAnchors();
    return *this;
}

Widget& Widget::SetAnchor(SceneObject* aTarget, const Vec2& aPosition, float aLeft, float aTop, float aRight, float aBottom) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Here the four floats are fractions of the target's rectangle and aPosition places the
    // centre: all at 0.5 with a width of 100 and position 0 gives offsets of -50 and 50, which
    // keeps the width.
    leftAnchor = {aTarget, aLeft, Math::RoundToInt(aPosition.x - w / 2)};
    bottomAnchor = {aTarget, aBottom, Math::RoundToInt(aPosition.y - h / 2)};
    rightAnchor = {aTarget, aRight, Math::RoundToInt(aPosition.x + w / 2)};
    topAnchor = {aTarget, aTop, Math::RoundToInt(aPosition.y + h / 2)};
    UpdateAnchors();
    return *this;
}

void Widget::UpdateAnchors() {
    const WidgetAnchor* anchors[4] = {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor};
    if (std::none_of(std::begin(anchors), std::end(anchors), [](const WidgetAnchor* a) { return a->IsSet(); }))
        return;
    Transform& own = GetTransform();
    Transform* parent = own.Parent();
    // Each anchored edge: the target's edge in the parent's space, plus the offset.
    const Rect current = LocalRect();
    const Vec3 position = own.LocalPosition();
    // Starting from the current edges leaves an edge without a target where it is, so one anchored
    // side stretches the widget instead of moving it.
    float left = position.x + current.XMin(), right = position.x + current.XMax();
    float bottom = position.y + current.YMin(), top = position.y + current.YMax();
    auto edge = [&](const WidgetAnchor& aAnchor, bool aHorizontal, float& aOut) {
        SceneObject* target = aAnchor.Target.Get();
        if (target == nullptr)
            return;
        const Rect r = ObjectRect(*target);
        const Transform& t = target->GetTransform();
        // Through world space, so the target need not share this widget's parent.
        const Vec3 a = t.TransformPoint({r.XMin(), r.YMin(), 0});
        const Vec3 b = t.TransformPoint({r.XMax(), r.YMax(), 0});
        const Vec3 pa = parent != nullptr ? parent->InverseTransformPoint(a) : a;
        const Vec3 pb = parent != nullptr ? parent->InverseTransformPoint(b) : b;
        const float from = aHorizontal ? pa.x : pa.y, to = aHorizontal ? pb.x : pb.y;
        // With target edges at -640 and 640, Relative 1 and Absolute -10 give 630.
        aOut = from + (to - from) * aAnchor.Relative + static_cast<float>(aAnchor.Absolute);
    };
    edge(leftAnchor, true, left);
    edge(rightAnchor, true, right);
    edge(bottomAnchor, false, bottom);
    edge(topAnchor, false, top);
    width = std::max(2, Math::RoundToInt(right - left));
    height = std::max(2, Math::RoundToInt(top - bottom));
    // The reverse of LocalRect: left -50, width 100 and pivot 0.5 put the origin at 0. The z is
    // kept, as anchors work only in the plane.
    own.SetLocalPosition({left + pivot.x * static_cast<float>(width), bottom + pivot.y * static_cast<float>(height), position.z});
}

void Widget::Describe(TypeBuilder<Widget>& aType) {
    aType.Base<SceneComponent>().Name("Widget");
    aType.Field("color", &Widget::color).Serialized();
    aType.Field("width", &Widget::width).Serialized();
    aType.Field("height", &Widget::height).Serialized();
    aType.Field("depth", &Widget::depth).Serialized();
    aType.Field("pivot", &Widget::pivot).Serialized();
}

PLATFORM_REGISTER_TYPE(Widget)

} // namespace Platform
