#pragma once
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

namespace Platform {

/// A framebuffer with one colour texture: cameras, effects and blits draw into it.
class RenderTarget {
public:
    RenderTarget(int aWidth, int aHeight);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete; // owns a GL framebuffer
    RenderTarget& operator=(const RenderTarget&) = delete;

    [[nodiscard]] int Width() const { return _color->Width(); }
    [[nodiscard]] int Height() const { return _color->Height(); }
    [[nodiscard]] const Texture& ColorTexture() const { return *_color; }
    [[nodiscard]] Texture& ColorTexture() { return *_color; }
    [[nodiscard]] uint32_t GlFramebuffer() const { return _framebuffer; }
    [[nodiscard]] bool IsValid() const { return _framebuffer != 0 && _color->IsValid(); }

    /// Makes this the target of the next draws, with the whole of it as viewport.
    void Bind() const;
    /// Reads the pixels back, top row first.
    [[nodiscard]] Image ReadPixels() const;

private:
    std::unique_ptr<RenderTexture> _color;
    uint32_t _framebuffer = 0;
    uint64_t _deviceGeneration = 0;
};

} // namespace Platform
