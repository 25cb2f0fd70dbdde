/*
 * Checks a full-screen camera filter in three settings: its clock arithmetic as a plain static
 * call, its start without a graphics device, and its output in rendered frames. The image tests
 * share a fixture that builds a camera with the filter on it. They set the filter's public fields,
 * call Frame() to run and render one frame, and then read the pixels, the material or the clock.
 * The order matters, because the checks look at what that frame made of the fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/effects/KelWideScreenFilter.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/render/ImageCompare.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/effects/FilterSceneTest.h"

using Kelmont::Filters::KelCameraFilter;
using Kelmont::Filters::KelWideScreenFilter;
using namespace Platform;

namespace {

TEST(KelCameraFilterClock, WrapsOnlyAboveOneHundred) {
    const std::tuple<float, float, float> cases[] = {
        {99.99f, 0.02f, 0.0f}, // 100.01 wraps to 0, not 0.01
        {99.0f, 1.0f, 100.0f}, // exactly 100 is kept
        {1.0f, 0.5f, 1.5f},
        {5.0f, 0.0f, 5.0f},
    };
    for (const auto& [time, delta, expected] : cases)
        EXPECT_FLOAT_EQ(KelCameraFilter::AdvanceClock(time, delta), expected) << time << " + " << delta;
}

TEST(KelWideScreenFilterStart, AMissingShaderIsReportedAndSwitchesTheFilterOff) {
    TestHarness harness; // no graphics device: no named shader can be found
    SceneObject& object = SceneObject::Create("Main Camera");
    // The capture opens before the component is added, so a message logged at any moment from
    // there to the step is counted. The count must be exactly one.
    ScopedLogCapture capture;
    auto& filter = object.AddComponent<KelWideScreenFilter>();
    harness.Step(1);
    EXPECT_EQ(capture.Count("KelWideScreenFilter can't find `Kelmont/WideScreenHorizontal` shader!"), 1);
    EXPECT_FALSE(filter.IsInitialized());
    EXPECT_FALSE(filter.IsEnabled());
    EXPECT_EQ(filter.GetMaterial(), nullptr);
}

class WideScreenFilterImage : public Testing::FilterSceneTest {
protected:
    // A bright picture, so black bars stand out.
    KelWideScreenFilter& MakeScene() {
        auto& filter = MakeCamera(Color(0.8f, 0.6f, 0.4f)).AddComponent<KelWideScreenFilter>();
        // IsBlack accepts nothing but exact zeros, so the bars get pure opaque black.
        filter.color = Color(0, 0, 0, 1);
        return filter;
    }
    // Compares the three colour bytes and ignores the fourth, so alpha has no say in whether a
    // pixel counts as black.
    static bool IsBlack(const Image& aImage, int aX, int aY) {
        const uint8_t* p = aImage.At(aX, aY);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

TEST_F(WideScreenFilterImage, SizeOneChangesNoPixelAndLowerSizesBringBlackBarsIn) {
    KelWideScreenFilter& filter = MakeScene();
    // The reference comes from the same camera with the filter off, so a later difference can be
    // put down to the filter.
    filter.SetEnabled(false);
    const Image plain = Frame();
    filter.SetEnabled(true);
    filter.size = 1.0f;
    EXPECT_EQ(Frame().Pixels, plain.Pixels) << "size 1 shows no bars";
    // Equal pixels would also result from a filter that had switched itself off, as it does
    // without its shader. This check shows that it really ran.
    ASSERT_TRUE(filter.IsInitialized());

    filter.size = 0.6f; // bars over the outer 20 % at the top and at the bottom
    const Image barred = Frame();
    const int w = barred.Width, h = barred.Height;
    // The sampled rows stay about a tenth of the height away from the bar edges at 20 % and 80 %.
    // With a height of 100, rows 0, 10, 89 and 99 must be black, and rows 30, 50 and 70 must equal
    // the plain picture in all four bytes.
    for (int x : {0, w / 2, w - 1}) {
        for (int y : {0, h / 10, h - 1 - h / 10, h - 1})
            EXPECT_TRUE(IsBlack(barred, x, y)) << x << "," << y;
        for (int y : {h / 2, h / 2 + h / 5, h / 2 - h / 5})
            EXPECT_EQ(std::vector<uint8_t>(barred.At(x, y), barred.At(x, y) + 4), std::vector<uint8_t>(plain.At(x, y), plain.At(x, y) + 4))
                << x << "," << y;
    }
    const std::string stem = ::testing::TempDir() + "golden_wide_screen";
    const auto golden = CompareWithGolden(barred, Testing::SourceDir() + "/tests/framework/effects/golden/wide_screen_0_6.png", 3, stem);
    EXPECT_TRUE(golden.Matches) << golden.Describe() << "; see " << stem << ".actual.png and .diff.png";

    filter.size = 0.0f;
    const Image closed = Frame();
    EXPECT_TRUE(IsBlack(closed, w / 2, h / 2 - 2)) << "size 0 covers the picture";
}

TEST_F(WideScreenFilterImage, PropertiesReadBackFromTheMaterial) {
    KelWideScreenFilter& filter = MakeScene();
    filter.size = 0.3f;
    filter.smooth = 0.05f;
    filter.color = Color(0.25f, 0.5f, 0.75f, 1.0f);
    (void)Frame();
    const Material* material = filter.GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->GetFloat(Shader::PropertyToId("_Size")), 0.3f);
    EXPECT_FLOAT_EQ(material->GetFloat(Shader::PropertyToId("_Smooth")), 0.05f);
    const ShaderVector color = material->GetColor(Shader::PropertyToId("_Color"));
    EXPECT_FLOAT_EQ(color[0], 0.25f);
    EXPECT_FLOAT_EQ(color[1], 0.5f);
    EXPECT_FLOAT_EQ(color[2], 0.75f);
    EXPECT_FLOAT_EQ(color[3], 1.0f);
    // The value in the material must be the clock's value after the frame, so the clock may not
    // move on once it has been handed over.
    EXPECT_FLOAT_EQ(material->GetFloat(Shader::PropertyToId("_TimeX")), filter.Time());
}

TEST_F(WideScreenFilterImage, AtTimeScaleZeroTheClockRunsOnlyOnUnscaledTime) {
    KelWideScreenFilter& filter = MakeScene();
    (void)Frame();
    // The first frame ran at normal scale, so the filter is already started when scaled time
    // stops.
    Time::SetTimeScale(0.0f);
    const float before = filter.Time();
    (void)Frame();
    (void)Frame();
    EXPECT_FLOAT_EQ(filter.Time(), before) << "the scaled clock stands still";
    filter.SetUpdate(true);
    (void)Frame();
    // One frame adds 1/60 s, about 0.0167, although the time scale is still 0.
    EXPECT_NEAR(filter.Time(), before + 1.0f / 60.0f, 1e-5f) << "the unscaled clock runs";
    // The time scale is static state outside the filter, so it is put back for whatever runs next.
    Time::SetTimeScale(1.0f);
}

} // namespace
