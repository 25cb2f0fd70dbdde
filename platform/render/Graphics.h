#pragma once

namespace Platform {

class Material;
class RenderTarget;
class Texture;

/// Full-screen passes on the current graphics device.
namespace Graphics {

/// How colours are stored while drawing. Frames here hold gamma-encoded (sRGB) colours, so
/// effects with a pass per colour space take their gamma pass.
enum class ColorSpace { Gamma = 0, Linear = 1 };
[[nodiscard]] inline ColorSpace ActiveColorSpace() { return ColorSpace::Gamma; }

/// Fills aTarget from aSource through aMaterial (as `_MainTex`, with `_MainTex_TexelSize`):
/// every pass in order when aPass is negative, else that pass. Without a material it copies.
/// Returns false (nothing drawn) without a device or when the material's shader is missing.
bool Blit(const Texture& aSource, RenderTarget& aTarget, const Material* aMaterial = nullptr, int aPass = -1);

/// Clears the whole target to a colour (components 0..1).
void Clear(RenderTarget& aTarget, float aR, float aG, float aB, float aA);

} // namespace Graphics
} // namespace Platform
