/*
 * Draws one named atlas sprite into the widget's rectangle. Fill looks the sprite up by name each
 * time, so a changed atlas or name takes effect at the next fill, then lets SpriteGeometry build
 * the shape for the chosen type. The optional gradient is applied to the finished vertices while
 * they are still in local space, and the move to world space comes last.
 */
#include "platform/ui/SpriteWidget.h"

#include <algorithm>

#include "platform/core/LogSink.h"
#include "platform/scene/Transform.h"

namespace Platform {

SpriteWidget& SpriteWidget::SetAtlas(std::shared_ptr<Atlas> aAtlas) {
    atlas = std::move(aAtlas);
    return *this;
}

SpriteWidget& SpriteWidget::SetSpriteName(std::string aName) {
    spriteName = std::move(aName);
    return *this;
}

SpriteWidget& SpriteWidget::SetFillAmount(float aAmount) {
    fillAmount = std::clamp(aAmount, 0.0f, 1.0f);
    return *this;
}

// Passing white for both colours leaves the sprite's colour as it was, since the gradient
// multiplies it.
SpriteWidget& SpriteWidget::SetGradient(const Color& aTop, const Color& aBottom) {
    applyGradient = true;
    gradientTop = aTop;
    gradientBottom = aBottom;
    return *this;
}

std::shared_ptr<Sprite> SpriteWidget::GetSprite() {
    if (!atlas || spriteName.empty())
        return nullptr;
    auto sprite = atlas->GetSprite(spriteName);
    // Only the last missing name is remembered. That keeps repeated fills from logging the same
    // warning, while a different missing name is reported afresh.
    if (!sprite && _warnedName != spriteName) {
        LogSink::Write(LogSeverity::Warning, "[SpriteWidget] Atlas `" + atlas->GetName() + "` has no sprite `" + spriteName + "` (on `" +
                                                 GetName() + "`); nothing is drawn");
        _warnedName = spriteName;
    }
    return sprite;
}

// Fractions of a pixel in the texture rectangle are cut off, and without a sprite the size stays
// as it is.
SpriteWidget& SpriteWidget::MakePixelPerfect() {
    if (auto sprite = GetSprite())
        SetSize(static_cast<int>(sprite->TextureRect().width), static_cast<int>(sprite->TextureRect().height));
    return *this;
}

void SpriteWidget::Fill(Geometry2D& aOut, const Texture*& aTexture, const Material*& aMaterial) {
    (void)aMaterial;
    const auto sprite = GetSprite();
    // Returning here leaves both the geometry and aTexture untouched.
    if (!sprite)
        return;
    aTexture = sprite->GetTexture();
    const Color32 colour = DrawColour();
    const Rect rect = LocalRect();
    switch (type) {
    case SpriteWidgetType::Simple: SpriteGeometry::Simple(aOut, *sprite, rect, colour, flipX); break;
    case SpriteWidgetType::Sliced: SpriteGeometry::Sliced(aOut, *sprite, rect, colour, 1.0f); break;
    case SpriteWidgetType::Filled: SpriteGeometry::Filled(aOut, *sprite, rect, colour, fillDirection, fillAmount, invert); break;
    }
    // The height check guards the division below; a flat rectangle keeps its plain colour.
    if (applyGradient && rect.height > 0.0f) {
        // Each vertex takes the gradient at its height in the rectangle (local space, before the move).
        for (Vertex& vertex : aOut.Vertices) {
            // In a rectangle with y -20 and height 40, a vertex at Y 0 gets t = 0.5, an even mix
            // of both colours. Vertices inside the shape, not just its corners, thus get their own
            // share.
            const float t = std::clamp((vertex.Y - rect.y) / rect.height, 0.0f, 1.0f);
            const Color g = Color::LerpUnclamped(gradientBottom, gradientTop, t);
            // Multiplies as float colours and converts back, so the tint and alpha already in the
            // vertex are kept as factors.
            const Color c = Color32(vertex.R, vertex.G, vertex.B, vertex.A).ToColor();
            const Color32 out = Color32::FromColor({c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a});
            vertex.R = out.r, vertex.G = out.g, vertex.B = out.b, vertex.A = out.a;
        }
    }
    aOut.Transform(GetTransform().LocalToWorld());
}

void SpriteWidget::Describe(TypeBuilder<SpriteWidget>& aType) {
    aType.Base<Widget>().Name("SpriteWidget");
    aType.Field("atlas", &SpriteWidget::atlas).Serialized();
    aType.Field("spriteName", &SpriteWidget::spriteName).Serialized();
    aType.Field("type", &SpriteWidget::type).Serialized();
    aType.Field("fillDirection", &SpriteWidget::fillDirection).Serialized();
    aType.Field("fillAmount", &SpriteWidget::fillAmount).Serialized();
    aType.Field("invert", &SpriteWidget::invert).Serialized();
    aType.Field("flipX", &SpriteWidget::flipX).Serialized();
    aType.Field("applyGradient", &SpriteWidget::applyGradient).Serialized();
    aType.Field("gradientTop", &SpriteWidget::gradientTop).Serialized();
    aType.Field("gradientBottom", &SpriteWidget::gradientBottom).Serialized();
}

PLATFORM_REGISTER_TYPE(SpriteWidget)

} // namespace Platform
