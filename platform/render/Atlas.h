#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Platform {

/// A texture holding many named sprites. Loaded from "<path>.atlas.json" beside "<path>.png":
/// {"pixelsPerUnit": 100, "sprites": [{"name", "rect": [x, y, w, h] (pixels from the bottom-left),
/// "border": [left, bottom, right, top], "pivot": [x, y]}]}.
class Atlas : public Object {
public:
    Atlas(std::shared_ptr<const Texture2D> aTexture, std::string aName);

    /// Loads the atlas at the file path without extensions; none, with a warning naming the
    /// file, when either file is missing or malformed. A bad sprite entry is skipped with a warning.
    [[nodiscard]] static std::shared_ptr<Atlas> Load(const std::string& aPathWithoutExtension);

    Atlas& Add(std::shared_ptr<Sprite> aSprite);
    /// The sprite of that name, or none.
    [[nodiscard]] std::shared_ptr<Sprite> GetSprite(std::string_view aName) const;
    [[nodiscard]] const Texture2D* GetTexture() const { return _texture.get(); }
    [[nodiscard]] size_t SpriteCount() const { return _sprites.size(); }

private:
    std::shared_ptr<const Texture2D> _texture;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> _sprites;
};

} // namespace Platform
