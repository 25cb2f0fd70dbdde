#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec4.h"
#include "platform/render/Image.h"

namespace Platform {

/// A PNG picture loaded by resource path, as RGBA pixels with its import settings from the
/// optional sidecar `<name>.png.json` ({"pixelsPerUnit": 100, "pivot": [0.5, 0.5],
/// "border": [left, bottom, right, top], "filter": "Bilinear" | "Point"}). Making a GPU texture of
/// it is the renderer's business.
class TextureAsset : public Asset {
public:
    [[nodiscard]] const Image& Pixels() const { return _image; }
    [[nodiscard]] int Width() const { return _image.Width; }
    [[nodiscard]] int Height() const { return _image.Height; }
    float pixelsPerUnit = 100.0f; // pixels per world unit, > 0
    Vec2 pivot{0.5f, 0.5f};       // relative to the picture, (0, 0) bottom left
    Vec4 border;                  // slicing borders in pixels: left, bottom, right, top
    bool pointFilter = false;     // nearest-texel sampling instead of bilinear

    /// Decodes PNG bytes; false when they are not a picture SDL2_image can read.
    bool Decode(const std::string& aBytes, std::string& aError);

private:
    Image _image;
};

/// One named sprite of an atlas, in pixels of the atlas picture (y from the bottom).
struct AtlasSprite {
    std::string name;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border;
};

/// A sprite sheet (`*.atlas.json`): {"texture": "UI/Atlases/main", "pixelsPerUnit": 100,
/// "sprites": [{"name": "button", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "border": [l, b, r, t]}]}.
class Atlas : public Asset {
public:
    [[nodiscard]] const std::shared_ptr<TextureAsset>& Texture() const { return _texture; }
    [[nodiscard]] const std::vector<AtlasSprite>& Sprites() const { return _sprites; }
    /// The first sprite of that name; nullptr when none.
    [[nodiscard]] const AtlasSprite* FindSprite(std::string_view aName) const;
    float pixelsPerUnit = 100.0f;

private:
    friend class AssetLoaders;
    std::shared_ptr<TextureAsset> _texture;
    std::vector<AtlasSprite> _sprites;
};

} // namespace Platform
