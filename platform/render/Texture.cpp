/*
 * Wraps OpenGL textures: the base constructor takes a GL name, the derived constructors bind it
 * and give it storage, and the destructor hands it back. Without an open device the name stays 0
 * and the GL steps are skipped, while sizes, settings and the CPU copy still work. Uploads and
 * sampling changes leave their texture bound, so a caller must not count on its earlier binding.
 */
#include "platform/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/LogSink.h"
#include "platform/render/GraphicsDevice.h"

namespace Platform {

Texture::Texture(uint32_t aTarget, int aWidth, int aHeight) : _target(aTarget), _width(aWidth), _height(aHeight) {
    if (GraphicsDevice::Current() == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Texture] No graphics device is open; the texture stays empty");
        return;
    }
    // Remembered for the destructor, which must know whether the name still belongs to the open
    // device.
    _deviceGeneration = GraphicsDevice::Generation();
    glGenTextures(1, &_glName);
}

Texture::~Texture() {
    // GL names mean something only on the device that made them; on a later device the same number
    // may be another texture, so it is not deleted there.
    if (_glName != 0 && GraphicsDevice::Current() != nullptr && GraphicsDevice::Generation() == _deviceGeneration) {
        // Told before the delete, because GL may hand the same number out again for a new texture.
        GraphicsDevice::Current()->ForgetTexture(_glName);
        glDeleteTextures(1, &_glName);
    }
}

void Texture::ApplySampling() {
    if (_glName == 0)
        return;
    glBindTexture(_target, _glName);
    const GLint filter = _filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = _wrap == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    // GL's default minifying filter expects mipmaps; only level 0 is filled here, so without this
    // line the texture would be incomplete.
    glTexParameteri(_target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(_target, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(_target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(_target, GL_TEXTURE_WRAP_T, wrap);
    if (_target == GL_TEXTURE_3D)
        glTexParameteri(_target, GL_TEXTURE_WRAP_R, wrap);
}

// The mode is stored even without a GL name.
Texture& Texture::SetFilterMode(FilterMode aMode) {
    _filter = aMode;
    ApplySampling();
    return *this;
}

Texture& Texture::SetWrapMode(WrapMode aMode) {
    _wrap = aMode;
    ApplySampling();
    return *this;
}

// The temporary image selects the constructor that takes it over, so its pixels are not copied.
Texture2D::Texture2D(int aWidth, int aHeight) : Texture2D(Image(aWidth, aHeight)) {}

Texture2D::Texture2D(const Image& aImage, std::string aName) : Texture(GL_TEXTURE_2D, aImage.Width, aImage.Height), _pixels(aImage) {
    SetName(std::move(aName));
    if (_glName == 0)
        return;
    // GL's first row is the bottom one; the image keeps the top row first.
    Image flipped = aImage;
    flipped.FlipRows();
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.Pixels.empty() ? nullptr : flipped.Pixels.data());
    ApplySampling();
}

// The base is initialised before _pixels, so width and height are read before the image is moved
// from.
Texture2D::Texture2D(Image&& aImage, std::string aName) : Texture(GL_TEXTURE_2D, aImage.Width, aImage.Height), _pixels(std::move(aImage)) {
    SetName(std::move(aName));
    if (_glName == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    // Only reserves storage; UploadRows then fills it, since glTexSubImage2D needs storage that
    // exists.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling();
    if (!_pixels.Pixels.empty())
        UploadRows(0, _height);
}

// Rows are clipped to the texture: with height 4, first row -1 and count 3 give rows 0 and 1,
// which go to GL rows 3 and 2. Nothing is sent if EditPixels left an image of another size.
void Texture2D::UploadRows(int aFirstRow, int aRowCount) {
    const int first = std::max(aFirstRow, 0);
    const int end = std::min(aFirstRow + std::max(aRowCount, 0), _height);
    if (_glName == 0 || first >= end || _pixels.Width != _width || _pixels.Height != _height)
        return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row by row from the CPU copy: GL's first row is the bottom one, the image's the top one.
    for (int y = first; y < end; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _height - 1 - y, _width, 1, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.At(0, y));
}

bool Texture2D::SetPixels(const Image& aImage) {
    if (aImage.Width != _width || aImage.Height != _height) {
        LogSink::Write(LogSeverity::Warning, "[Texture2D] Pixels of another size given to `" + GetName() + "`; kept the old ones");
        return false;
    }
    // The CPU copy changes even without a GL name, and that counts as success.
    _pixels = aImage;
    if (_glName == 0)
        return true;
    Image flipped = aImage;
    flipped.FlipRows();
    glBindTexture(GL_TEXTURE_2D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.Pixels.data());
    return true;
}

Texture3D::Texture3D(int aSize, const std::vector<uint8_t>& aTexels) : Texture(GL_TEXTURE_3D, aSize, aSize), _depth(aSize) {
    if (_glName == 0)
        return;
    // The cast comes first so the product is computed as size_t; a size of 16 needs 16384 bytes.
    const size_t expected = static_cast<size_t>(aSize) * aSize * aSize * 4;
    glBindTexture(GL_TEXTURE_3D, _glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, aSize, aSize, aSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 aTexels.size() >= expected ? aTexels.data() : nullptr);
    if (aTexels.size() < expected) {
        LogSink::Write(LogSeverity::Warning, "[Texture3D] Fewer texels than the cube needs; the cube stays black");
    }
    ApplySampling();
}

RenderTexture::RenderTexture(int aWidth, int aHeight) : Texture(GL_TEXTURE_2D, aWidth, aHeight) {
    if (_glName == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, _glName);
    // Storage only; the contents are undefined until something is drawn or cleared into it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling();
}

} // namespace Platform
