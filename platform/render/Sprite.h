#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec4.h"
#include "platform/render/Texture.h"

namespace Platform {

/// A picture cut from a texture: a rectangle of it in pixels (from the texture's bottom-left
/// corner), the pivot the picture turns about (0..1 of its size), how many pixels make one world
/// unit, and the borders that stay unscaled when the sprite is drawn sliced.
class Sprite : public Object {
public:
    Sprite(std::shared_ptr<const Texture2D> aTexture, const Rect& aRect, const Vec2& aPivot = {0.5f, 0.5f}, float aPixelsPerUnit = 100.0f,
           const Vec4& aBorder = {}, std::string aName = {});

    /// A sprite covering the whole texture.
    [[nodiscard]] static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<const Texture2D> aTexture, float aPixelsPerUnit = 100.0f,
                                                             std::string aName = {});

    [[nodiscard]] const Texture2D* GetTexture() const { return _texture.get(); }
    [[nodiscard]] const std::shared_ptr<const Texture2D>& SharedTexture() const { return _texture; }
    [[nodiscard]] const Rect& TextureRect() const { return _rect; }
    [[nodiscard]] const Vec2& Pivot() const { return _pivot; }
    [[nodiscard]] float PixelsPerUnit() const { return _pixelsPerUnit; }
    /// Left, bottom, right, top, in pixels.
    [[nodiscard]] const Vec4& Border() const { return _border; }
    [[nodiscard]] bool HasBorder() const { return _border.x > 0 || _border.y > 0 || _border.z > 0 || _border.w > 0; }
    /// Size in world units.
    [[nodiscard]] Vec2 Size() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    /// The rectangle in texture coordinates (0..1, v up).
    [[nodiscard]] Rect UvRect() const;

private:
    std::shared_ptr<const Texture2D> _texture;
    Rect _rect;
    Vec2 _pivot;
    float _pixelsPerUnit = 100.0f;
    Vec4 _border;
};

} // namespace Platform
