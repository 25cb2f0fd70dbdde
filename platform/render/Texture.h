#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/Image.h"

namespace Platform {

enum class FilterMode { Point = 0, Bilinear = 1 };
enum class WrapMode { Clamp = 0, Repeat = 1 };

/// A texture living on the graphics device. Made and used on the main thread while a
/// GraphicsDevice is open; one that outlives its device only forgets its GL name.
class Texture : public Object {
public:
    Texture(const Texture&) = delete; // owns a GL name
    Texture& operator=(const Texture&) = delete;
    ~Texture() override;

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] uint32_t GlName() const { return _glName; }
    [[nodiscard]] uint32_t GlTarget() const { return _target; }
    [[nodiscard]] bool IsValid() const { return _glName != 0; }
    /// The graphics device generation the texture was made on (see GraphicsDevice::Generation).
    [[nodiscard]] uint64_t DeviceGeneration() const { return _deviceGeneration; }

    Texture& SetFilterMode(FilterMode aMode);
    Texture& SetWrapMode(WrapMode aMode);
    [[nodiscard]] FilterMode GetFilterMode() const { return _filter; }
    [[nodiscard]] WrapMode GetWrapMode() const { return _wrap; }

protected:
    Texture(uint32_t aTarget, int aWidth, int aHeight);
    void ApplySampling();

    uint32_t _target = 0;
    uint32_t _glName = 0;
    int _width = 0;
    int _height = 0;
    uint64_t _deviceGeneration = 0; // the device that made the name
    FilterMode _filter = FilterMode::Bilinear;
    WrapMode _wrap = WrapMode::Clamp;
};

/// A 2D RGBA texture. The pixels given are copied; a CPU copy is kept so that tools such as the
/// colour lookup conversion can read them back.
class Texture2D : public Texture {
public:
    Texture2D(int aWidth, int aHeight);
    explicit Texture2D(const Image& aImage, std::string aName = {});
    /// Takes the image over as its CPU copy, and uploads it without a copy.
    explicit Texture2D(Image&& aImage, std::string aName = {});

    /// Replaces every pixel (the image must have the texture's size; else a warning and no change).
    bool SetPixels(const Image& aImage);
    [[nodiscard]] const Image& GetPixels() const { return _pixels; }
    /// The CPU copy to change in place; UploadRows then hands the changed rows to the GPU.
    [[nodiscard]] Image& EditPixels() { return _pixels; }
    /// Uploads aRowCount rows of the CPU copy from aFirstRow (0 is the top row); rows outside the
    /// texture are left out.
    void UploadRows(int aFirstRow, int aRowCount);

private:
    Image _pixels;
};

/// A cube of RGBA texels, for colour lookups. Texels are ordered x fastest, then y, then z.
class Texture3D : public Texture {
public:
    Texture3D(int aSize, const std::vector<uint8_t>& aTexels); // aSize^3 * 4 bytes
    [[nodiscard]] int Depth() const { return _depth; }

private:
    int _depth = 0;
};

/// A texture that a render target draws into. Made only by RenderTarget.
class RenderTexture : public Texture {
public:
    RenderTexture(int aWidth, int aHeight);
};

} // namespace Platform
