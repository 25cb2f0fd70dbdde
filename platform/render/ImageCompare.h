#pragma once
#include <string>

#include "platform/render/Image.h"

namespace Platform {

/// The outcome of comparing a picture with the one it should match.
struct ImageComparison {
    bool Matches = false;
    bool SizeMatches = false;
    int MismatchedPixels = 0; // pixels with any channel off by more than the tolerance
    int MaxChannelDelta = 0;  // the largest difference of one channel, 0..255
    Image Diff;               // mismatches in red over a dimmed copy of the expected picture
    std::string Describe() const;
};

/// Compares channel by channel; a pixel matches when no channel differs by more than aTolerance.
[[nodiscard]] ImageComparison CompareImages(const Image& aActual, const Image& aExpected, int aTolerance);

/// Compares with the PNG at aGoldenPath. On a mismatch, writes the actual picture to
/// aFailureStem + ".actual.png" and the diff to aFailureStem + ".diff.png". A missing golden file
/// fails, unless the environment sets VEXMIRE_UPDATE_GOLDEN=1, which writes it instead.
[[nodiscard]] ImageComparison CompareWithGolden(const Image& aActual, const std::string& aGoldenPath, int aTolerance,
                                                const std::string& aFailureStem);

} // namespace Platform
