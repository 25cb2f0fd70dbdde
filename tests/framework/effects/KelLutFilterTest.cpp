/*
 * Checks that KelLutFilter turns a strip of N tiles, each N by N pixels, into a colour table of
 * N^3 texels and grades the camera's picture with it. The table tests call Convert on a filter of
 * their own and read LutTexels, where a colour sits at (red + N * green + N * N * blue) * 4 bytes.
 * The picture tests render one scene with the filter off and on and compare the frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "framework/effects/KelLutFilter.h"
#include "platform/core/LogSink.h"
#include "platform/render/ColorLookup.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/framework/effects/FilterSceneTest.h"

using Kelmont::Filters::KelLutFilter;
using namespace Platform;

namespace {

std::shared_ptr<Texture2D> Strip(int aWidth, int aHeight, const char* aName) {
    return std::make_shared<Texture2D>(Image(aWidth, aHeight), aName);
}

TEST(KelLutFilterDimensions, HeightMustBeTheFloorOfTheWidthsRoot) {
    // A null texture counts as invalid, so a caller may pass it without a check of its own.
    EXPECT_FALSE(KelLutFilter::ValidDimensions(nullptr));
    // The root of 255 rounds down to 15, so height 16 fails, while 257 rounds down to 16 and one
    // spare column is accepted. A width of 16 needs height 4, so 2 fails.
    const std::tuple<int, int, bool> cases[] = {{256, 16, true}, {255, 16, false}, {257, 16, true}, {4, 2, true}, {16, 2, false}};
    for (const auto& [w, h, valid] : cases)
        EXPECT_EQ(KelLutFilter::ValidDimensions(Strip(w, h, "s").get()), valid) << w << "x" << h;
}

class LutFilter : public Testing::FilterSceneTest {
protected:
    // Six tiles a sixth of the hue circle apart, at x from -2.5 to 2.5, and a coloured background
    // put many different colours through the table. The filter sits on the camera's object, and
    // the tests switch it off to get the ungraded picture.
    KelLutFilter& MakeScene() {
        SceneObject& object = MakeCamera(Color(0.9f, 0.4f, 0.1f));
        const auto square = LoadSprite("Sprites/Square", 32);
        for (int i = 0; i < 6; ++i) {
            SceneObject& tile = SceneObject::Create("Tile");
            tile.GetTransform().SetPosition({-2.5f + i, 0, 0});
            tile.AddComponent<SpriteRenderer>().SetSprite(square).SetColor(Color::FromHSV(i / 6.0f, 0.8f, 0.9f));
        }
        return object.AddComponent<KelLutFilter>();
    }
};

TEST_F(LutFilter, NoTextureGivesTheIdentityTable) {
    KelLutFilter filter;
    filter.Convert(nullptr);
    ASSERT_NE(filter.Lut(), nullptr);
    EXPECT_EQ(filter.Lut()->Depth(), 16);
    const auto& texels = filter.LutTexels();
    ASSERT_EQ(texels.size(), 16u * 16 * 16 * 4);
    // Red 3, green 7, blue 15 is texel 3 + 112 + 3840 = 3955. Steps of 17 spread the levels 0 to
    // 15 over 0 to 255, so the channels read 51, 119 and 255.
    const uint8_t* c = texels.data() + (3 + 16 * 7 + 256 * 15) * 4;
    EXPECT_EQ(c[0], 3 * 17);
    EXPECT_EQ(c[1], 7 * 17);
    EXPECT_EQ(c[2], 255);
    EXPECT_EQ(c[3], 255);
    EXPECT_EQ(texels, ColorLookup::IdentityCube(16)) << "the same table the platform's identity strip makes";
}

TEST_F(LutFilter, TheIdentityStripChangesNoPixel) {
    KelLutFilter& filter = MakeScene();
    // The reference frame has to be taken with the filter off; otherwise the filter would be
    // compared with itself.
    filter.SetEnabled(false);
    const Image plain = Frame();
    filter.SetEnabled(true);
    filter.lutTexture = std::make_shared<Texture2D>(ColorLookup::IdentityStrip(16), "Identity");
    const Image graded = Frame();
    ASSERT_TRUE(filter.IsInitialized());
    const auto same = CompareImages(graded, plain, 1);
    EXPECT_TRUE(same.Matches) << same.Describe();
    // The stored picture catches a change that alters the plain and the graded frame alike, which
    // the comparison above cannot see. It is given a wider tolerance, 3 instead of 1.
    const std::string stem = ::testing::TempDir() + "golden_lut_identity";
    const auto golden = CompareWithGolden(graded, Testing::SourceDir() + "/tests/framework/effects/golden/lut_identity.png", 3, stem);
    EXPECT_TRUE(golden.Matches) << golden.Describe() << "; see " << stem << ".actual.png and .diff.png";
}

TEST_F(LutFilter, TheIndexMappingReadsSlicesSideBySide) {
    // N = 2: slice k at columns 2k..2k+1, red across a slice, green from the top row down.
    Image strip(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = strip.At(x, y);
            // The tag differs for each of the eight pixels, so a swapped axis shows up. For i = 1,
            // j = 0, k = 1 the pixel is column 3, row 0 with tag 30, and it has to land at texel 1
            // + 0 + 4 = 5.
            p[0] = static_cast<uint8_t>(x * 10 + y); // a tag of the pixel
            p[1] = p[2] = 0;
            p[3] = 255;
        }
    }
    KelLutFilter filter;
    filter.Convert(std::make_shared<Texture2D>(strip, "Tiny").get());
    const auto& texels = filter.LutTexels();
    ASSERT_EQ(texels.size(), 8u * 4);
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 2; ++j) {
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(texels[(i + j * 2 + k * 4) * 4], (k * 2 + i) * 10 + j) << i << j << k;
        }
    }
}

TEST_F(LutFilter, AWiderStripUsesItsFirstColumnsOnly) {
    Image strip(257, 16);
    for (int y = 0; y < 16; ++y) {
        // Columns 0 to 255 carry their slice number, 0 to 15, and the spare column carries 200. A
        // 200 in the table would mean that the spare column had been read.
        for (int x = 0; x < 257; ++x)
            strip.At(x, y)[0] = x == 256 ? 200 : static_cast<uint8_t>(x / 16);
    }
    KelLutFilter filter;
    filter.Convert(std::make_shared<Texture2D>(strip, "Wide").get());
    const auto& texels = filter.LutTexels();
    ASSERT_EQ(texels.size(), 16u * 16 * 16 * 4) << "N^3 colours, no longer";
    for (size_t t = 0; t < texels.size(); t += 4)
        ASSERT_NE(texels[t], 200) << "column 256 is never read";
    // The texel lies in the last slice, blue 15, so it has to hold that slice's number.
    EXPECT_EQ(texels[(15 + 16 * 3 + 256 * 15) * 4], 15);
}

TEST_F(LutFilter, AStripOfTheWrongShapeIsReportedEachFrameAndCopiesTheImage) {
    KelLutFilter& filter = MakeScene();
    filter.SetEnabled(false);
    const Image plain = Frame();
    filter.SetEnabled(true);
    filter.lutTexture = Strip(255, 16, "Narrow");
    ScopedLogCapture log;
    // Two frames give two reports, so the warning is repeated for each frame drawn. The picture
    // has to match byte for byte, and no table is built from the rejected strip.
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    EXPECT_EQ(log.Count("The given 2D texture `Narrow` cannot be used as a 3D LUT."), 2);
    EXPECT_EQ(filter.Lut(), nullptr);
}

} // namespace
