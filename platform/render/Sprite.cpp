/*
 * Builds sprites and converts their pixel rectangle into texture coordinates.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

namespace Platform {

// A pixels-per-unit of zero or less becomes 100, so Size never divides by zero.
Sprite::Sprite(std::shared_ptr<const Texture2D> aTexture, const Rect& aRect, const Vec2& aPivot, float aPixelsPerUnit, const Vec4& aBorder,
               std::string aName)
    : _texture(std::move(aTexture)), _rect(aRect), _pivot(aPivot), _pixelsPerUnit(aPixelsPerUnit > 0 ? aPixelsPerUnit : 100.0f),
      _border(aBorder) {
    SetName(std::move(aName));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<const Texture2D> aTexture, float aPixelsPerUnit, std::string aName) {
    // Measured before the texture is moved away; a null texture gives a default rectangle.
    const Rect rect = aTexture ? Rect(0, 0, static_cast<float>(aTexture->Width()), static_cast<float>(aTexture->Height())) : Rect();
    return std::make_shared<Sprite>(std::move(aTexture), rect, Vec2{0.5f, 0.5f}, aPixelsPerUnit, Vec4{}, std::move(aName));
}

Rect Sprite::UvRect() const {
    if (!_texture || _texture->Width() <= 0 || _texture->Height() <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(_texture->Width());
    const float h = static_cast<float>(_texture->Height());
    // In a 128 by 64 texture, the rectangle (64, 0, 32, 32) becomes (0.5, 0, 0.25, 0.5).
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

} // namespace Platform
