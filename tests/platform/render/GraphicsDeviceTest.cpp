/*
 * Runs the renderer on an OpenGL context that needs no display and judges it mostly by the pixels
 * it leaves. A typical drawing test clears the 64 x 36 frame, begins the device's batch with a
 * pixel-space matrix, queues quads and flushes before it reads the frame back, because quads may
 * wait in the batch until then. Drawing counts y upward from the bottom, while images read back
 * have row 0 at the top. Tests of files and warnings use temporary directories and a log capture
 * instead.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include "platform/core/LogSink.h"
#include "platform/render/ColorLookup.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/Material.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureFiles.h"
#include "tests/support/TestSupport.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace Platform;

namespace {

// Column-major, with the translation in the last four values. It maps x = 0..64 and y = 0..36 to
// clip space -1..1: x = 32 gives 32 * 2 / 64 - 1 = 0, the middle.
const ShaderMatrix kPixelSpace64x36 = {2.0f / 64, 0, 0, 0, 0, 2.0f / 36, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};

// Texture coordinates keep the defaults of Vertex, as the quads here are flat colour.
Vertex Corner(float aX, float aY, uint8_t aR, uint8_t aG, uint8_t aB, uint8_t aA = 255) {
    Vertex v;
    v.X = aX, v.Y = aY, v.R = aR, v.G = aG, v.B = aB, v.A = aA;
    return v;
}

void Quad(DrawBatch& aBatch, const Material& aMaterial, float aX0, float aY0, float aX1, float aY1, uint8_t aR, uint8_t aG, uint8_t aB,
          uint8_t aA = 255) {
    const Vertex corners[4] = {Corner(aX0, aY0, aR, aG, aB, aA), Corner(aX1, aY0, aR, aG, aB, aA), Corner(aX1, aY1, aR, aG, aB, aA),
                               Corner(aX0, aY1, aR, aG, aB, aA)};
    aBatch.DrawQuad(aMaterial, nullptr, nullptr, corners);
}

} // namespace

using GraphicsDevice_ = Testing::HeadlessRenderTest;

TEST_F(GraphicsDevice_, GivesAnOpenGlCoreContextWithoutADisplay) {
    EXPECT_FALSE(Device().RendererName().empty());
    EXPECT_EQ(Device().FrameWidth(), 64);
    EXPECT_EQ(Device().FrameHeight(), 36);
    // The fixture's trailing underscore keeps its name apart from Platform::GraphicsDevice, which
    // is used here.
    EXPECT_EQ(GraphicsDevice::Current(), &Device());
}

TEST_F(GraphicsDevice_, DrawsBatchedQuadsInQueueOrderAndReadsTheFrameTopRowFirst) {
    Material material(Shader::Find("Sprites/Default"));
    ASSERT_NE(material.GetShader(), nullptr);
    Graphics::Clear(Device().Frame(), 0, 0, 0, 1);
    DrawBatch& batch = Device().Batch();
    batch.ResetStatistics();
    batch.Begin(kPixelSpace64x36);
    Quad(batch, material, 0, 0, 32, 18, 255, 0, 0);       // bottom-left quarter red
    Quad(batch, material, 16, 0, 48, 18, 0, 0, 255, 128); // half-transparent blue over it
    Quad(batch, material, 32, 18, 64, 36, 0, 255, 0);     // top-right quarter green
    batch.Flush();
    EXPECT_EQ(batch.DrawCallCount(), 1) << "one material, one texture: one draw";

    const Image frame = Device().ReadFrame();
    const uint8_t* topRight = frame.At(60, 2);
    EXPECT_EQ(topRight[1], 255);
    // Row 33 from the top lies between y = 2 and 3 in drawing space, inside the red quad.
    const uint8_t* bottomLeft = frame.At(2, 33);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[2], 0);
    const uint8_t* blended = frame.At(20, 33);
    // Blue's alpha is 128 / 255, so red keeps 255 - 128 = 127 and blue adds 128. The reverse order
    // would leave pure red here.
    EXPECT_NEAR(blended[0], 127, 1);
    EXPECT_NEAR(blended[2], 128, 1);
    EXPECT_EQ(frame.At(2, 2)[0], 0) << "top-left stays clear";
}

TEST_F(GraphicsDevice_, UnknownShaderNameGivesNone) {
    EXPECT_EQ(Shader::Find("Kelmont/NoSuchShader"), nullptr);
    EXPECT_NE(Shader::Find("Hidden/Blit"), nullptr);
    EXPECT_EQ(Shader::Find("Hidden/Blit"), Shader::Find("Hidden/Blit")) << "compiled once";
}

TEST_F(GraphicsDevice_, ShaderThatDoesNotCompileWarnsAndGivesNone) {
    // The vertex stage is the library's own, so the undeclared name in the fragment stage is what
    // fails. The Test/ prefix makes the test of all registered shaders skip this entry, whichever
    // test runs first.
    ShaderLibrary::Register("Test/Broken", [] {
        return ShaderSource{{ShaderPassSource{ShaderLibrary::BlitVertex(), "#version 330 core\nvoid main() { nonsense; }\n"}}, {}};
    });
    ScopedLogCapture capture;
    EXPECT_EQ(Shader::Find("Test/Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("`Test/Broken` does not compile"));
}

TEST_F(GraphicsDevice_, EveryRegisteredShaderCompiles) {
    ScopedLogCapture capture;
    for (const std::string& name : ShaderLibrary::Names()) {
        if (name.rfind("Test/", 0) == 0)
            continue;
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    EXPECT_EQ(capture.Entries().size(), 0u) << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
}

TEST_F(GraphicsDevice_, BlitCopiesThroughATemporaryTargetUnchanged) {
    Image picture(64, 36);
    for (size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = static_cast<uint8_t>((i * 7) % 256) | 0;
    for (size_t i = 3; i < picture.Pixels.size(); i += 4)
        picture.Pixels[i] = 255;
    Texture2D source(picture);
    // Source and targets have the same size and point filtering takes one texel for one pixel, so
    // the bytes must match exactly; a filter that mixes neighbours could change them.
    source.SetFilterMode(FilterMode::Point);
    RenderTarget* temporary = Device().GetTemporary(64, 36);
    ASSERT_TRUE(Graphics::Blit(source, *temporary));
    ASSERT_TRUE(Graphics::Blit(temporary->ColorTexture(), Device().Frame()));
    Device().ReleaseTemporary(temporary);
    EXPECT_EQ(Device().ReadFrame().Pixels, picture.Pixels);
    EXPECT_EQ(Device().GetTemporary(64, 36), temporary) << "released targets are reused";
}

TEST_F(GraphicsDevice_, TexturesTakenOverFromAnImageUploadOnlyTheRowsAskedFor) {
    Image picture(64, 36);
    for (size_t i = 0; i < picture.Pixels.size(); ++i)
        picture.Pixels[i] = static_cast<uint8_t>((i * 13) % 256);
    for (size_t i = 3; i < picture.Pixels.size(); i += 4)
        picture.Pixels[i] = 255;
    // Copied before the move, since the contents of picture can't be relied on afterwards.
    const Image expected = picture;
    Texture2D texture(std::move(picture));
    texture.SetFilterMode(FilterMode::Point);
    ASSERT_TRUE(Graphics::Blit(texture, Device().Frame()));
    EXPECT_EQ(Device().ReadFrame().Pixels, expected.Pixels) << "taken over whole, top row first";
    EXPECT_EQ(texture.GetPixels().Pixels, expected.Pixels);

    // Rows 10 to 19 changed and uploaded; row 30 changed on the CPU only, so the GPU keeps it.
    Image changed = expected;
    // 10 and 19 are the first and last rows of UploadRows(10, 10), so an error of one at either
    // end shows up. Row 30 is left out of `changed`, because the frame should still show its old
    // pixels.
    for (int y : {10, 19, 30}) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* cpu = texture.EditPixels().At(x, y);
            cpu[0] = 255, cpu[1] = 0, cpu[2] = 0;
            if (y != 30) {
                uint8_t* seen = changed.At(x, y);
                seen[0] = 255, seen[1] = 0, seen[2] = 0;
            }
        }
    }
    texture.UploadRows(10, 10);
    texture.UploadRows(30, -1); // nothing
    texture.UploadRows(40, 5);  // below the texture: nothing
    ASSERT_TRUE(Graphics::Blit(texture, Device().Frame()));
    EXPECT_EQ(Device().ReadFrame().Pixels, changed.Pixels);
}

TEST_F(GraphicsDevice_, FlushesInARowEachDrawTheirOwnGeometryThroughKeptBufferStorage) {
    // One quad a flush, one column each, then a flush too large for the first storage, then more
    // columns: every flush draws what it was given, wherever its geometry went in the buffers.
    Material material(Shader::Find("Sprites/Default"));
    ASSERT_NE(material.GetShader(), nullptr);
    Graphics::Clear(Device().Frame(), 0, 0, 0, 1);
    DrawBatch& batch = Device().Batch();
    batch.Begin(kPixelSpace64x36);
    const auto column = [&](int aX) {
        // x * 4 gives the columns different reds and stays within a byte: 63 * 4 = 252.
        Quad(batch, material, static_cast<float>(aX), 0, static_cast<float>(aX + 1), 36, static_cast<uint8_t>(aX * 4), 200, 0);
        batch.Flush();
    };
    for (int x = 0; x < 32; ++x)
        column(x);
    // These quads all cover x = 32 to 64, and the last one, i = 59999, is odd, so blue 250 ends on
    // top. The columns from 48 on are then drawn over it, which leaves 250 in 32 to 47.
    for (int i = 0; i < 60000; ++i) // 240 000 vertices: more than the first storage holds
        Quad(batch, material, 32, 0, 64, 36, 0, 0, static_cast<uint8_t>(i % 2 == 0 ? 90 : 250));
    batch.Flush();
    for (int x = 48; x < 64; ++x)
        column(x);
    const Image frame = Device().ReadFrame();
    for (int x = 0; x < 64; ++x) {
        const uint8_t* pixel = frame.At(x, 18);
        if (x < 32 || x >= 48) {
            EXPECT_EQ(pixel[0], x * 4) << "column " << x;
            EXPECT_EQ(pixel[1], 200) << "column " << x;
        } else {
            EXPECT_EQ(pixel[2], 250) << "column " << x << ": the last of the large flush's quads";
        }
    }
}

TEST_F(GraphicsDevice_, SkippedDrawsCountAsDrawnButLeaveThePixelsAlone) {
    Material material(Shader::Find("Sprites/Default"));
    ASSERT_NE(material.GetShader(), nullptr);
    DrawBatch& batch = Device().Batch();
    // Clears, draws one full-frame quad and runs one blit, so a clear, a batched draw and a
    // full-screen pass all go through the skip switch. Statistics restart on each call, which
    // makes the counts of two calls comparable.
    const auto frame = [&](uint8_t aRed) {
        batch.ResetStatistics();
        Graphics::Clear(Device().Frame(), 0, 0, 0, 1);
        batch.Begin(kPixelSpace64x36);
        Quad(batch, material, 0, 0, 64, 36, aRed, 0, 0);
        batch.Flush();
        RenderTarget* temporary = Device().GetTemporary(8, 8);
        EXPECT_TRUE(Graphics::Blit(Device().WhiteTexture(), *temporary)); // a full-screen pass, skipped alike
        Device().ReleaseTemporary(temporary);
    };
    frame(200);
    const int drawnCalls = batch.DrawCallCount();
    const Image drawn = Device().ReadFrame();
    EXPECT_EQ(drawn.At(5, 5)[0], 200);

    Device().SetDrawsSkipped(true);
    EXPECT_TRUE(Device().DrawsSkipped());
    // Red 40 against the 200 already there shows whether anything got through.
    frame(40);
    EXPECT_EQ(batch.DrawCallCount(), drawnCalls);
    EXPECT_EQ(Device().ReadFrame().Pixels, drawn.Pixels) << "neither the clear nor the quad reached the frame";

    Device().SetDrawsSkipped(false);
    frame(40);
    EXPECT_EQ(Device().ReadFrame().At(5, 5)[0], 40);
}

TEST_F(GraphicsDevice_, ResizedFrameKeepsDrawing) {
    Device().ResizeFrame(20, 10);
    EXPECT_EQ(Device().FrameWidth(), 20);
    Graphics::Clear(Device().Frame(), 1, 1, 1, 1);
    const Image frame = Device().ReadFrame();
    EXPECT_EQ(frame.Width, 20);
    EXPECT_EQ(frame.At(19, 9)[0], 255);
}

TEST_F(GraphicsDevice_, SpritesLoadWithTheirSidecarAndBadFilesWarn) {
    const auto hero = TextureFiles::LoadSprite(Testing::SourceDir() + "/data/Sprites/Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->PixelsPerUnit(), 32.0f) << "from Hero.texture.json";
    EXPECT_FLOAT_EQ(hero->Size().y, 2.0f);

    Testing::TempDir dir;
    { std::ofstream(dir.Path() + "/broken.png") << "not a picture"; }
    ScopedLogCapture capture;
    // Both paths are given without a suffix: the loader looks for .png as the picture and
    // .texture.json as the sidecar.
    EXPECT_EQ(TextureFiles::LoadSprite(dir.Path() + "/broken"), nullptr);
    EXPECT_EQ(TextureFiles::LoadSprite(dir.Path() + "/missing"), nullptr);
    EXPECT_TRUE(capture.Contains("is not a PNG file"));
    EXPECT_TRUE(capture.Contains("Cannot open"));

    // The picture itself is valid, so the sidecar is the only thing wrong here, and its failure
    // must not cost the sprite.
    ASSERT_TRUE(PngFile::Write(dir.Path() + "/plain.png", Image(4, 2)));
    { std::ofstream(dir.Path() + "/plain.texture.json") << "{ nope"; }
    const auto plain = TextureFiles::LoadSprite(dir.Path() + "/plain");
    ASSERT_NE(plain, nullptr) << "a broken sidecar keeps the defaults";
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100.0f);
    EXPECT_TRUE(capture.Contains("plain.texture.json` is not a JSON object"));
}

TEST(PngFile, RoundTripsAndAComparisonFindsTheChangedPixel) {
    Testing::TempDir dir;
    Image image(3, 2);
    // i * 11 peaks at 23 * 11 = 253, so the bytes all differ and none wraps.
    for (size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<uint8_t>(i * 11);
    ASSERT_TRUE(PngFile::Write(dir.Path() + "/a.png", image));
    const auto back = PngFile::Read(dir.Path() + "/a.png");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Pixels, image.Pixels);
    Image changed = image;
    // Byte (1 * 3 + 2) * 4 + 1 = 21 holds 231, so adding 9 gives 240 without wrapping.
    changed.At(2, 1)[1] = static_cast<uint8_t>(changed.At(2, 1)[1] + 9);
    // The tolerance is inclusive: a difference of 9 passes at 9 and fails at 8.
    EXPECT_TRUE(CompareImages(changed, image, 9).Matches);
    const auto result = CompareImages(changed, image, 8);
    EXPECT_FALSE(result.Matches);
    EXPECT_EQ(result.MismatchedPixels, 1);
    EXPECT_EQ(result.MaxChannelDelta, 9);
    EXPECT_EQ(result.Diff.At(2, 1)[0], 255) << "the diff marks it red";
    // Size is judged apart from the tolerance: even 255, which no channel difference can exceed,
    // does not hide a different size.
    EXPECT_FALSE(CompareImages(Image(2, 2), image, 255).SizeMatches);
}

TEST_F(GraphicsDevice_, MaterialValuesReachTheShaderAndCopiesGoTheirOwnWay) {
    Material material(Shader::Find("Sprites/Default"));
    const int colour = Shader::PropertyToId("_Color");
    material.SetColor(colour, Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The copy starts with the green tint and is then changed on its own; shared values would turn
    // the original red as well.
    Material copy(material);
    copy.SetColor(colour, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetColor(colour)[1], 1.0f) << "the copy does not change the original";
    EXPECT_TRUE(material.HasProperty(colour));
    EXPECT_FALSE(material.HasProperty(Shader::PropertyToId("_NoSuchProperty")));

    Graphics::Clear(Device().Frame(), 0, 0, 0, 1);
    DrawBatch& batch = Device().Batch();
    batch.Begin(kPixelSpace64x36);
    // Both quads go into one batch with different materials and no flush between them, so a tint
    // must stay with its own quad: white times (0, 1, 0) is green on the left, and the copy gives
    // red on the right.
    Quad(batch, material, 0, 0, 32, 36, 255, 255, 255); // white vertices times the green tint
    Quad(batch, copy, 32, 0, 64, 36, 255, 255, 255);
    batch.Flush();
    const Image frame = Device().ReadFrame();
    EXPECT_EQ(frame.At(10, 10)[1], 255);
    EXPECT_EQ(frame.At(10, 10)[0], 0);
    EXPECT_EQ(frame.At(50, 10)[0], 255);
    EXPECT_EQ(frame.At(50, 10)[1], 0);
}
