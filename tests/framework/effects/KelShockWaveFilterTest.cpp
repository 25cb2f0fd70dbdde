/*
 * Checks the shock wave filter from three sides: its start without a shader, a single ShockWave
 * stepped by hand, and the whole filter drawing into render targets. Animate finds a preset by
 * name and starts a wave from it, taking an idle wave before it adds a new one. OnRenderImage
 * passes the picture through the playing waves in list order, each with its own material. It
 * copies the picture unchanged when no wave plays or there is no main camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/effects/KelShockWaveFilter.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/effects/FilterSceneTest.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::Filters::KelShockWaveFilter;
using Kelmont::Filters::KelShockwavePreset;
using namespace Platform;

namespace {

std::shared_ptr<KelShockwavePreset> Preset(const char* aName, float aDuration) {
    auto preset = std::make_shared<KelShockwavePreset>();
    preset->SetName(aName);
    // The radius shows up as the wave's Value() and the depth as its Size(). The radius grows from
    // 0.1 to 0.6 while the depth sinks from 6 to 0, so the bend fades out as the wave widens.
    preset->startRadius = 0.1f;
    preset->endRadius = 0.6f;
    preset->startDepth = 6.0f;
    preset->endDepth = 0.0f;
    preset->duration = aDuration;
    preset->animation = Curve::Linear(0, 0, 1, 1);
    return preset;
}

TEST(KelShockWaveFilterStart, AMissingShaderIsReportedAndTheFilterIsStillCurrent) {
    TestHarness harness; // no graphics device: no named shader
    SceneObject& object = SceneObject::Create("Main Camera");
    ScopedLogCapture log;
    auto& filter = object.AddComponent<KelShockWaveFilter>();
    harness.Step(1);
    EXPECT_EQ(log.Count("KelShockWaveFilter can't find `Kelmont/ShockWave` shader!"), 1);
    EXPECT_FALSE(filter.IsInitialized());
    // The failed start switches the filter off but leaves it as Current(). Code that goes through
    // Current() can therefore receive a filter that is not initialised.
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(KelShockWaveFilter::Current(), &filter);
    // The check on Current() comes after one more step, so that the destruction has been carried
    // out by then.
    Destroy(&object);
    harness.Step(1);
    EXPECT_EQ(KelShockWaveFilter::Current(), nullptr) << "no filter left to point at";
}

class ShockWaveUpdate : public Testing::FreshStateTest {};

TEST_F(ShockWaveUpdate, ALinearCurveApproachesFasterThanLinearlyAndArrivesAtTheLastStep) {
    KelShockWaveFilter::ShockWave wave(nullptr);
    // The z of 7 is dropped: a wave keeps its place in the plane z = 0.
    wave.Reset({3, 4, 7}, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(wave.WorldPosition().z, 0.0f);
    wave.Start(1.0f, 1.0f, 1.0f, Curve::Linear(0, 0, 1, 1));
    // With k = 0.25, 0.5, 0.75 and 1 the value goes 0 + 0.25 * 1 = 0.25, then 0.25 + 0.5 * 0.75 =
    // 0.625, then 0.625 + 0.75 * 0.375 = 0.90625, then 1. Each step starts from the current value
    // and not from the start value, so the path depends on the frame length.
    const float expected[] = {0.25f, 0.625f, 0.90625f, 1.0f}; // each step the fraction k of what is left
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(wave.IsActive()) << step;
        // The clock has to move before Update. Four frames of 0.25 s bring the wave's time to its
        // duration of 1 exactly in the last step.
        Time::BeginFrame(0.25, 0.25 * (step + 1));
        wave.Update({320, 180, 0, 0}, 0.3f);
        EXPECT_FLOAT_EQ(wave.Value(), expected[step]) << step;
        EXPECT_FLOAT_EQ(wave.Size(), expected[step]) << step;
        // The first and last steps are left out because there the value equals the straight line,
        // at 0.25 and at 1.
        if (step > 0 && step < 3) {
            EXPECT_GT(wave.Value(), 0.25f * static_cast<float>(step + 1)) << "ahead of a straight line";
        }
    }
    EXPECT_FALSE(wave.IsActive()) << "ends when its time reaches the duration";
    EXPECT_FLOAT_EQ(wave.Time(), 1.0f);
}

TEST_F(ShockWaveUpdate, AWaveOfNoDurationEndsAtItsTargetsEvenAtTimeScaleZero) {
    KelShockWaveFilter::ShockWave wave(nullptr);
    wave.Reset({0, 0, 0}, 4.0f, 0.0f);
    // A duration of 0 leaves no usable fraction of elapsed time, and at time scale 0 the wave's
    // time does not advance either. One Update must still replace the 4 and 0 given to Reset with
    // the targets 0 and 1 and end the wave.
    wave.Start(0.0f, 1.0f, 0.0f, Curve::Linear(0, 0, 1, 1));
    Time::SetTimeScale(0.0f);
    Time::BeginFrame(0.02, 0.02);
    wave.Update({320, 180, 0, 0}, 0.3f);
    EXPECT_FALSE(wave.IsActive());
    EXPECT_FLOAT_EQ(wave.Value(), 1.0f);
    EXPECT_FLOAT_EQ(wave.Size(), 0.0f);
}

class ShockWaves : public Testing::FilterSceneTest {
protected:
    // The targets that the tests make by hand use this same size of 160 by 90.
    int FrameWidth() const override { return 160; }
    int FrameHeight() const override { return 90; }

    KelShockWaveFilter& MakeFilter() {
        SceneObject& camera = MakeCamera();
        // The tag makes this the main camera, which the filter needs to place its waves; without
        // it the picture would only be copied.
        camera.SetTag("MainCamera");
        auto& filter = camera.AddComponent<KelShockWaveFilter>();
        // Presets are found by the names given here. The durations of 0.5 s and 2 s let one wave
        // end while the other still runs. The frame drawn afterwards lets the filter initialise
        // before a test uses it.
        filter.presets = {Preset("Small", 0.5f), Preset("Big", 2.0f)};
        (void)Frame();
        return filter;
    }
    // Vertical stripes of four pixels, so a bent picture differs from the plain one.
    static std::unique_ptr<RenderTarget> Stripes(int aWidth, int aHeight) {
        Image image(aWidth, aHeight);
        for (int y = 0; y < aHeight; ++y) {
            for (int x = 0; x < aWidth; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = (x / 4) % 2 == 0 ? 230 : 20;
                // The green channel rises by 2 per row, up to 178 in 90 rows, so a shift along the
                // stripes shows as well as one across them.
                p[1] = static_cast<uint8_t>(y * 2);
                p[2] = 90;
                p[3] = 255;
            }
        }
        Texture2D texture(image, "Stripes");
        // Point sampling keeps the stripe edges hard, so the byte comparisons are not disturbed by
        // blended pixels.
        texture.SetFilterMode(FilterMode::Point);
        auto target = Target(aWidth, aHeight);
        Graphics::Blit(texture, *target);
        return target;
    }
    // A target read texel for texel, as the pool's temporaries are.
    static std::unique_ptr<RenderTarget> Target(int aWidth, int aHeight) {
        auto target = std::make_unique<RenderTarget>(aWidth, aHeight);
        target->ColorTexture().SetFilterMode(FilterMode::Point);
        return target;
    }
};

TEST_F(ShockWaves, AnUnknownPresetNameIsReportedAndNothingStarts) {
    KelShockWaveFilter& filter = MakeFilter();
    ASSERT_TRUE(filter.IsInitialized());
    EXPECT_EQ(KelShockWaveFilter::Current(), &filter);
    ScopedLogCapture log;
    filter.Animate("x", {0, 0, 0});
    EXPECT_EQ(log.Count("Preset `x` not found!"), 1);
    // The failed lookup leaves the list empty; no idle wave is added for an unknown name.
    EXPECT_TRUE(filter.Waves().empty());
    filter.Animate("Big", {1, 0, 0});
    ASSERT_EQ(filter.Waves().size(), 1u);
    EXPECT_TRUE(filter.Waves()[0]->IsActive());
    EXPECT_FLOAT_EQ(filter.Waves()[0]->Value(), 0.1f) << "starts at the preset's start radius";
    EXPECT_FLOAT_EQ(filter.Waves()[0]->Size(), 6.0f) << "and its start depth";
}

TEST_F(ShockWaves, TwoAnimateCallsGiveTwoWavesAndAFinishedWaveIsReused) {
    KelShockWaveFilter& filter = MakeFilter();
    filter.Animate("Big", {-1, 0, 0});
    (void)Frame();
    // The first wave is still playing, so this call cannot reuse it and has to add a second one.
    filter.Animate("Small", {1, 0, 0});
    ASSERT_EQ(filter.Waves().size(), 2u);
    EXPECT_TRUE(filter.Waves()[0]->IsActive() && filter.Waves()[1]->IsActive());
    Harness().Step(30); // the small wave ends after 0.5 s, the big one still runs
    EXPECT_TRUE(filter.Waves()[0]->IsActive());
    EXPECT_FALSE(filter.Waves()[1]->IsActive());
    filter.Animate("Small", {0, 1, 0});
    EXPECT_EQ(filter.Waves().size(), 2u) << "the idle second wave is taken again";
    // At 60 steps per second, 130 steps are about 2.17 s, longer than the 2 s of the big wave, so
    // both waves are idle afterwards.
    Harness().Step(130);
    EXPECT_FALSE(filter.Waves()[0]->IsActive() || filter.Waves()[1]->IsActive());
    filter.Animate("Big", {0, 0, 0});
    ASSERT_EQ(filter.Waves().size(), 2u);
    EXPECT_TRUE(filter.Waves()[0]->IsActive()) << "the first idle wave of the list";
    EXPECT_FALSE(filter.Waves()[1]->IsActive());
}

TEST_F(ShockWaves, WithoutAPlayingWaveThePictureIsCopied) {
    KelShockWaveFilter& filter = MakeFilter();
    auto source = Stripes(160, 90);
    RenderTarget destination(160, 90);
    // Calling OnRenderImage directly gives the test both the input and the output, so a plain copy
    // can be checked byte for byte.
    filter.OnRenderImage(*source, destination);
    EXPECT_EQ(destination.ReadPixels().Pixels, source->ReadPixels().Pixels);
    filter.Animate("Big", {0, 0, 0});
    // The same stripes with a playing wave have to come out different; otherwise the equality
    // above would prove little.
    filter.OnRenderImage(*source, destination);
    EXPECT_NE(destination.ReadPixels().Pixels, source->ReadPixels().Pixels) << "a playing wave bends the picture";
}

TEST_F(ShockWaves, WithoutAMainCameraThePictureIsCopied) {
    SceneObject& camera = MakeCamera(); // not tagged: there is no main camera to place waves with
    auto& filter = camera.AddComponent<KelShockWaveFilter>();
    filter.presets = {Preset("Big", 2.0f)};
    (void)Frame();
    ASSERT_TRUE(filter.IsInitialized());
    // The wave is requested as usual, but its place on the screen depends on the main camera, so
    // drawing falls back to a copy.
    filter.Animate("Big", {0, 0, 0});
    auto source = Stripes(160, 90);
    RenderTarget destination(160, 90);
    filter.OnRenderImage(*source, destination);
    EXPECT_EQ(destination.ReadPixels().Pixels, source->ReadPixels().Pixels);
}

TEST_F(ShockWaves, TheSecondWaveBendsTheResultOfTheFirst) {
    KelShockWaveFilter& filter = MakeFilter();
    // Both waves are started before anything is drawn, so the first is still active and the second
    // gets its own slot. Their centres lie close enough together for the bends to overlap.
    filter.Animate("Big", {-0.3f, 0, 0});
    filter.Animate("Big", {0.3f, 0.2f, 0});
    auto source = Stripes(160, 90);
    RenderTarget destination(160, 90);
    filter.OnRenderImage(*source, destination);
    ASSERT_EQ(filter.Waves().size(), 2u);
    // The materials keep the values that OnRenderImage gave them, so they have to be used after
    // that call. The passes by hand then repeat the filter's own drawing.
    const Material& first = filter.Waves()[0]->GetMaterial();
    const Material& second = filter.Waves()[1]->GetMaterial();
    EXPECT_GT(first.GetFloat(Shader::PropertyToId("_Scale")), 0.0f);
    // The same two passes by hand, in list order and the other way round.
    auto middle = Target(160, 90), inOrder = Target(160, 90), reversed = Target(160, 90);
    ASSERT_TRUE(Graphics::Blit(source->ColorTexture(), *middle, &first));
    ASSERT_TRUE(Graphics::Blit(middle->ColorTexture(), *inOrder, &second));
    // The middle target is overwritten here, which is possible because the in-order result has
    // already been drawn from it.
    ASSERT_TRUE(Graphics::Blit(source->ColorTexture(), *middle, &second));
    ASSERT_TRUE(Graphics::Blit(middle->ColorTexture(), *reversed, &first));
    const Image drawn = destination.ReadPixels();
    EXPECT_EQ(drawn.Pixels, inOrder->ReadPixels().Pixels);
    EXPECT_NE(drawn.Pixels, reversed->ReadPixels().Pixels) << "the waves overlap, so their order shows";
}

TEST_F(ShockWaves, TheWaveIsPlacedAtItsViewportPointWithTheCamerasScale) {
    KelShockWaveFilter& filter = MakeFilter();
    filter.unitsSize = 2.0f;
    filter.Animate("Big", {2.0f, 0.0f, 5.0f}); // the camera sees 4 units either side of 0
    (void)Frame();
    const Material& material = filter.Waves()[0]->GetMaterial();
    const float aspect = 160.0f / 90.0f;
    // Half the view height is 2.25 and 2.25 * 16/9 = 4, so the view is 8 units wide. A wave at x =
    // 2 sits at 0.5 + 2/8 = 0.75 of the width, and y = 0 at half the height.
    EXPECT_NEAR(material.GetFloat(Shader::PropertyToId("_PosX")), 0.5f + 2.0f / (2.25f * aspect * 2.0f), 1e-4f);
    EXPECT_NEAR(material.GetFloat(Shader::PropertyToId("_PosY")), 0.5f, 1e-4f);
    // With unitsSize at 2 the last two factors cancel, which leaves 90/160 = 0.5625.
    EXPECT_NEAR(material.GetFloat(Shader::PropertyToId("_Scale")), 1.0f / aspect * 2.0f * 0.5f, 1e-4f);
    const ShaderVector resolution = material.GetVector(Shader::PropertyToId("_ScreenResolution"));
    EXPECT_FLOAT_EQ(resolution[0], 160.0f);
    EXPECT_FLOAT_EQ(resolution[1], 90.0f);
}

} // namespace
