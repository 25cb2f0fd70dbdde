#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ImageCompare.h"
#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

namespace Testing {

constexpr int kGoldenShrink = 4;     // goldens of game frames are kept at a quarter of the frame's size
constexpr int kGoldenTolerance = 10; // per channel, after shrinking

// A quarter-size copy (each pixel the mean of a 4x4 block), so the goldens stay small and small
// rasteriser differences average out.
inline Platform::Image ShrinkFrame(const Platform::Image& aImage) {
    Platform::Image small(aImage.Width / kGoldenShrink, aImage.Height / kGoldenShrink);
    for (int y = 0; y < small.Height; ++y) {
        for (int x = 0; x < small.Width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kGoldenShrink; ++dy) {
                    for (int dx = 0; dx < kGoldenShrink; ++dx)
                        sum += aImage.At(x * kGoldenShrink + dx, y * kGoldenShrink + dy)[c];
                }
                small.At(x, y)[c] = static_cast<uint8_t>((sum + kGoldenShrink * kGoldenShrink / 2) / (kGoldenShrink * kGoldenShrink));
            }
        }
    }
    return small;
}

// The frame, shrunk, against tests/app/golden/<aName>.png (actual and diff land in the test's temp dir).
inline void ExpectGoldenFrame(const Platform::Image& aFrame, const std::string& aName) {
    const std::string golden = SourceDir() + "/tests/app/golden/" + aName + ".png";
    const auto result = Platform::CompareWithGolden(ShrinkFrame(aFrame), golden, kGoldenTolerance, ::testing::TempDir() + aName);
    EXPECT_TRUE(result.Matches) << aName << ": " << result.Describe() << " (actual and diff in " << ::testing::TempDir() << ")";
}

} // namespace Testing
