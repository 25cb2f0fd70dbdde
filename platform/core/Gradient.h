#pragma once
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

/// A colour key (alpha of the colour ignored) at a time in [0, 1].
struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

/// An alpha key at a time in [0, 1].
struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend, // linear between neighbouring keys
    Fixed, // the first key at or after the time, no blending
};

/// A colour ramp over [0, 1] with colour and alpha keyed apart. No colour keys read as white,
/// no alpha keys as opaque; before the first key and after the last the end key holds.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> aColorKeys, std::vector<GradientAlphaKey> aAlphaKeys, GradientMode aMode = GradientMode::Blend);

    /// From aFrom at 0 to aTo at 1, alpha included.
    [[nodiscard]] static Gradient Between(const Color& aFrom, const Color& aTo);

    [[nodiscard]] Color Evaluate(float aTime) const;

    /// Keys are sorted by time when set.
    Gradient& SetKeys(std::vector<GradientColorKey> aColorKeys, std::vector<GradientAlphaKey> aAlphaKeys);
    Gradient& SetMode(GradientMode aMode) {
        _mode = aMode;
        return *this;
    }
    [[nodiscard]] GradientMode Mode() const { return _mode; }
    [[nodiscard]] const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    [[nodiscard]] const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

} // namespace Platform
