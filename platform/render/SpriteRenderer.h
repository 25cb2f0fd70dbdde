/*
 * Holds the settings for drawing one sprite, registered by Describe as serialized fields. The
 * setters return the renderer, so calls can be chained.
 */
#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Vec2.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace Platform {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
// The argument only selects the overload; the table is built on the first call and shared
// afterwards.
inline const EnumInfo& DescribeEnum(SpriteDrawMode) {
    static const auto info =
        EnumInfo::Make<SpriteDrawMode>("SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
    return info;
}

/// Draws a sprite at its object, tinted, optionally mirrored; sliced at a size of its own.
class SpriteRenderer : public Renderer {
public:
    // Shared, so several renderers can show one sprite; while it is null, Collect queues nothing.
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // Ignored in Simple mode, where the sprite's own size is used.
    Vec2 size{1, 1}; // world units, for sliced drawing

    [[nodiscard]] const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    SpriteRenderer& SetSprite(std::shared_ptr<Sprite> aSprite) {
        sprite = std::move(aSprite);
        return *this;
    }
    SpriteRenderer& SetColor(const Color& aColor) {
        color = aColor;
        return *this;
    }

    [[nodiscard]] Bounds WorldBounds() const override;
    void Collect(const Camera& aCamera, RenderQueue& aQueue) override;

    static void Describe(TypeBuilder<SpriteRenderer>& aType);

private:
    // The rectangle before the object's matrix, with the pivot at the origin.
    [[nodiscard]] Rect LocalRect() const;
};

} // namespace Platform
