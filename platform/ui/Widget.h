#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Camera;
class Material;
class Panel;
class SceneObject;
class Texture;

/// One edge of a widget tied to another object's rectangle: at Relative (0 the target's left or
/// bottom edge, 1 its right or top) plus Absolute pixels. No target: the edge is free.
struct WidgetAnchor {
    Ref<SceneObject> Target;
    float Relative = 0.0f;
    int Absolute = 0;
    [[nodiscard]] bool IsSet() const { return !Target.IsNone(); }
};

/// The base of everything the UI toolkit draws: a rectangle of Width x Height virtual pixels
/// around its object's position (placed by its pivot), a colour and alpha, and a depth that
/// orders it inside its panel (higher is in front). Edges may be anchored to another object's
/// rectangle; anchors are applied each frame before drawing.
class Widget : public SceneComponent {
public:
    Color color = Color::White();
    int width = 100;  // virtual pixels, >= 2
    int height = 100; // virtual pixels, >= 2
    int depth = 0;
    Vec2 pivot{0.5f, 0.5f}; // 0..1 of the size, (0, 0) bottom-left
    WidgetAnchor leftAnchor, bottomAnchor, rightAnchor, topAnchor;

    /// Switched-on widgets, in the order they switched on.
    [[nodiscard]] static const std::vector<Widget*>& AllWidgets();

    [[nodiscard]] float Alpha() const { return color.a; }
    Widget& SetAlpha(float aAlpha);
    Widget& SetColor(const Color& aColor);
    Widget& SetSize(int aWidth, int aHeight);
    Widget& SetDepth(int aDepth);
    /// Alpha times the alpha of every panel above it.
    [[nodiscard]] float FinalAlpha() const;
    /// The nearest panel on this object or above it (none: drawn at panel depth 0, unclipped).
    [[nodiscard]] Panel* GetPanel() const;

    /// The rectangle in the object's own space, pivot at the origin.
    [[nodiscard]] Rect LocalRect() const;
    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec3 (&aOut)[4]) const;
    /// True when the screen point (target pixels) lies inside the widget as aCamera sees it.
    [[nodiscard]] bool ContainsScreenPoint(const Camera& aCamera, const Vec2& aScreen) const;

    /// Anchors the four edges to aTarget's rectangle: left and bottom at relative 0, right and
    /// top at 1, with pixel offsets rounded half to even.
    Widget& SetAnchor(SceneObject* aTarget, float aLeft, float aTop, float aRight, float aBottom);
    /// Anchors each edge at its own relative position of aTarget's rectangle, the pixel offsets
    /// keeping the present size centred on aPosition (in aTarget's pixels), rounded half to even.
    Widget& SetAnchor(SceneObject* aTarget, const Vec2& aPosition, float aLeft, float aTop, float aRight, float aBottom);
    /// Applies the anchors now (the toolkit does so each frame before drawing).
    void UpdateAnchors();

    /// Adds this widget's triangles (world space) for aCamera; the base adds nothing.
    virtual void Fill(Geometry2D& aOut, const Texture*& aTexture, const Material*& aMaterial) {
        (void)aOut, (void)aTexture, (void)aMaterial;
    }

    void OnSwitchOn() override;
    void OnSwitchOff() override;
    static void Describe(TypeBuilder<Widget>& aType);

protected:
    /// Colour with the final alpha, as vertex bytes.
    [[nodiscard]] Color32 DrawColour() const;
};

/// The rectangle of any object in its own space, in virtual pixels: a widget's rectangle, the
/// UI root's screen, or an empty rectangle at the object.
[[nodiscard]] Rect ObjectRect(const SceneObject& aObject);

} // namespace Platform
