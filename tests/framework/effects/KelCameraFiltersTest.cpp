/*
 * Checks camera filters at two levels: what they do when a shader or texture is missing, and which
 * values and pixels a rendered frame leaves behind. A table of cases drives the tests shared by
 * the filters: one function adds the component, another changes its fields, and the result is read
 * back from the filter's material. Tests of single filters compare whole images against a frame
 * taken without the effect, or compare clocks before and after. Log capture, the asset root and
 * the time scale are shared by the process, so the tests set them before the step they influence
 * and put changed ones back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/effects/KelAjustColorFilter.h"
#include "framework/effects/KelAjustColorRGBFilter.h"
#include "framework/effects/KelArcadeFilter.h"
#include "framework/effects/KelBloodFilter.h"
#include "framework/effects/KelBlurMovieFilter.h"
#include "framework/effects/KelGrainFilter.h"
#include "framework/effects/KelLutFilter.h"
#include "framework/effects/KelVignettingFilter.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/core/Time.h"
#include "platform/render/Shader.h"
#include "platform/scene/SceneObject.h"
#include "tests/framework/effects/FilterSceneTest.h"

using namespace Kelmont::Filters;
using namespace Platform;

namespace {

// Reads what the filter handed to its material, not the filter's own field, so a value that is set
// but not passed on fails the comparison.
float Read(const KelCameraFilter& aFilter, const char* aProperty) {
    return aFilter.GetMaterial()->GetFloat(Shader::PropertyToId(aProperty));
}

// One filter kind: how to add it, its missing-shader message, and values to set and read back.
struct FilterCase {
    const char* name;
    // Returns the base type so that one loop can handle filters of different classes.
    std::function<KelCameraFilter&(SceneObject&)> add;
    const char* missingShader;
    // Casts down to the class made by add in the same row, so the two functions of a row must be
    // changed together.
    std::function<void(KelCameraFilter&)> set;
    // Holds defaults next to changed values, which also shows that setting one field leaves the
    // others alone.
    std::vector<std::pair<const char*, float>> expected;
};

// Builds the table anew for each caller. The 75 in the BlurMovie row agrees with the radius that
// BlurWorkingTargetFollowsFastFilter gets for a fastFilter of 2.
std::vector<FilterCase> Cases() {
    return {
        {"AjustColor",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelAjustColorFilter>(); },
         "KelAjustColorFilter can't find the `Kelmont/AjustColorFull` shader!",
         [](KelCameraFilter& f) {
             // These fields are percentages and reach the material divided by 100: redG 50 becomes
             // 0.5 and blueContrast 25 becomes 0.25. The untouched _Red_R, _Green_G and _Blue_B
             // stay at 1.
             auto& c = static_cast<KelAjustColorFilter&>(f);
             c.redG = 50;
             c.blueContrast = 25;
         },
         {{"_Red_R", 1.0f}, {"_Red_G", 0.5f}, {"_Green_G", 1.0f}, {"_Blue_B", 1.0f}, {"_Blue_C", 0.25f}, {"_Red_C", 0.0f}}},
        {"AjustColorRGB",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelAjustColorRGBFilter>(); },
         "KelAjustColorRGBFilter can't find the `Kelmont/AdjustColorRGB` Shader!",
         [](KelCameraFilter& f) {
             // The same division keeps the sign: red 20 gives 0.2 and brightness -40 gives -0.4.
             auto& c = static_cast<KelAjustColorRGBFilter&>(f);
             c.red = 20;
             c.brightness = -40;
         },
         {{"_Red", 0.2f}, {"_Green", 0.0f}, {"_Bright", -0.4f}}},
        {"Arcade",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelArcadeFilter>(); },
         "KelArcadeFilter can't find the `Kelmont/Arcade` shader!",
         [](KelCameraFilter&) {},
         {{"_Size", 1.0f}, {"_Speed", 0.5f}, {"_Contrast", 1.0f}, {"_Value", 1.1f}}},
        {"Grain",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelGrainFilter>(); },
         "KelGrainFilter can't find `Kelmont/Grain` shader!",
         [](KelCameraFilter& f) { static_cast<KelGrainFilter&>(f).value = 0.3f; },
         {{"_Value", 0.3f}}},
        {"Blood",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelBloodFilter>(); },
         "KelBloodFilter can't find the `Kelmont/BloodFade` shader!",
         [](KelCameraFilter& f) { static_cast<KelBloodFilter&>(f).bloodHitFull3 = 0.7f; },
         {{"_Value", 0.5f}, {"_Value2", 1.0f}, {"_Value3", 0.0f}, {"_Value13", 0.7f}}},
        {"BlurMovie",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelBlurMovieFilter>(); },
         "KelBlurMovieFilter can't find Kelmont/BlurMovie shader!",
         [](KelCameraFilter&) {},
         {{"_Radius", 75.0f}, {"_Factor", 200.0f}}},
        {"Lut",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelLutFilter>(); },
         "KelLutFilter can't find `Kelmont/LutFilter` shader!",
         [](KelCameraFilter& f) { static_cast<KelLutFilter&>(f).resultIntensity = 0.3f; },
         {{"_Blend", 1.0f}, {"_Intensity", 1.0f}, {"_Extra", 0.3f}, {"_Extra2", 0.0f}}},
        {"Vignetting",
         [](SceneObject& o) -> KelCameraFilter& { return o.AddComponent<KelVignettingFilter>(); },
         "KelVignettingFilter can't `Kelmont/Vignetting` not found!",
         [](KelCameraFilter& f) { static_cast<KelVignettingFilter&>(f).vignettingDirt = 0.4f; },
         {{"_Vignetting", 1.0f}, {"_Vignetting2", 0.0f}, {"_VignettingDirt", 0.4f}}},
    };
}

TEST(CameraFilterStart, EachFilterReportsItsMissingShaderAndSwitchesOff) {
    TestHarness harness; // no graphics device: no named shader
    for (const FilterCase& c : Cases()) {
        SceneObject& object = SceneObject::Create(c.name);
        // Opened before the filter is added, so a message counts whether it comes from adding the
        // component or from the step.
        ScopedLogCapture log;
        KelCameraFilter& filter = c.add(object);
        harness.Step(1);
        EXPECT_EQ(log.Count(c.missingShader), 1) << c.name;
        EXPECT_FALSE(filter.IsEnabled()) << c.name;
        EXPECT_FALSE(filter.IsInitialized()) << c.name;
    }
}

// Width and height differ so that a filter which swaps them is noticed.
class CameraFilters : public Testing::FilterSceneTest {
protected:
    int FrameWidth() const override { return 200; }
    int FrameHeight() const override { return 120; }
};

TEST_F(CameraFilters, PropertiesReadBackFromTheMaterial) {
    for (const FilterCase& c : Cases()) {
        SceneObject& camera = MakeCamera();
        KelCameraFilter& filter = c.add(camera);
        // The fields must be set before the frame, because rendering is what carries them into the
        // material.
        c.set(filter);
        (void)Frame();
        // Ends the test before Read goes through the material of a filter that did not start.
        ASSERT_TRUE(filter.IsInitialized()) << c.name;
        for (const auto& [property, value] : c.expected)
            EXPECT_FLOAT_EQ(Read(filter, property), value) << c.name << " " << property;
        // Removes the camera and runs a step, so that this row's filter takes no part in the next
        // row's frame.
        Destroy(&camera);
        Harness().Step(1);
    }
}

TEST_F(CameraFilters, ArcadeSetsTheSourceResolution) {
    auto& filter = MakeCamera().AddComponent<KelArcadeFilter>();
    (void)Frame();
    // The vector must hold the size of the rendered frame, 200 by 120, as the fixture defines it.
    const ShaderVector resolution = filter.GetMaterial()->GetVector(Shader::PropertyToId("_ScreenResolution"));
    EXPECT_FLOAT_EQ(resolution[0], 200.0f);
    EXPECT_FLOAT_EQ(resolution[1], 120.0f);
}

TEST_F(CameraFilters, BloodWithEveryValueAtZeroCopiesTheImageAndKeepsItsClock) {
    SceneObject& camera = MakeCamera();
    auto& blood = camera.AddComponent<KelBloodFilter>();
    // The reference image comes from the same camera with the filter switched off, so only the
    // filter can make a difference.
    blood.SetEnabled(false);
    const Image plain = Frame();
    blood.SetEnabled(true);
    EXPECT_TRUE(blood.IsActive()) << "hitLeft 1 by default";
    // This was the one value keeping the filter active, so an enabled filter now has nothing to
    // draw.
    blood.hitLeft = 0.0f;
    EXPECT_FALSE(blood.IsActive());
    // Taken before the two idle frames, which must leave it unchanged.
    const float clock = blood.Time();
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    EXPECT_EQ(Frame().Pixels, plain.Pixels);
    EXPECT_FLOAT_EQ(blood.Time(), clock);
    // One value above zero is enough to make the filter draw and its clock run again.
    blood.bloodHitUp = 0.5f;
    (void)Frame();
    EXPECT_GT(blood.Time(), clock);
}

// Works on a bare filter object without a scene, since the level only changes fields.
TEST(KelBloodFilterWarningLevel, SetsFullAndAQuarterOnEachSide) {
    struct Case {
        float level, full, side;
        bool active;
    };
    // The level is capped at 1 but has no lower limit: 2 becomes 1 with 0.25 on each side, while
    // -1 stays -1 with -0.25 and leaves the filter inactive.
    for (const Case& c : {Case{2.0f, 1.0f, 0.25f, true}, Case{0.5f, 0.5f, 0.125f, true}, Case{-1.0f, -1.0f, -0.25f, false}}) {
        KelBloodFilter blood;
        blood.SetWarningLevel(c.level);
        EXPECT_FLOAT_EQ(blood.WarningLevel(), c.full) << c.level;
        for (float side : {blood.hitLeft, blood.hitUp, blood.hitRight, blood.hitDown})
            EXPECT_FLOAT_EQ(side, c.side) << c.level;
        EXPECT_EQ(blood.IsActive(), c.active) << c.level;
    }
}

TEST_F(CameraFilters, BlurWorkingTargetFollowsFastFilter) {
    struct Case {
        int fastFilter, width, height;
        float radius;
    };
    // A 1000 x 600 source: 1 / 3 gives 333 x 200 and radius 50; 1 runs at full size with 150.
    for (const Case& c : {Case{3, 333, 200, 50.0f}, Case{1, 1000, 600, 150.0f}, Case{2, 500, 300, 75.0f}}) {
        auto& blur = MakeCamera().AddComponent<KelBlurMovieFilter>();
        blur.fastFilter = c.fastFilter;
        // Started by hand, because this test calls the render step directly and runs no frame.
        blur.OnStart();
        ASSERT_TRUE(blur.IsInitialized());
        RenderTarget source(1000, 600), destination(1000, 600);
        blur.OnRenderImage(source, destination);
        EXPECT_EQ(blur.LastWorkingWidth(), c.width) << c.fastFilter;
        EXPECT_EQ(blur.LastWorkingHeight(), c.height) << c.fastFilter;
        EXPECT_FLOAT_EQ(Read(blur, "_Radius"), c.radius) << c.fastFilter;
        // The resolution stays that of the source even when the blur works on a smaller target,
        // such as 333 wide for a fastFilter of 3.
        const ShaderVector resolution = blur.GetMaterial()->GetVector(Shader::PropertyToId("_ScreenResolution"));
        EXPECT_FLOAT_EQ(resolution[0], 1000.0f);
    }
}

TEST_F(CameraFilters, AMissingTextureIsReportedAndTheImageIsCopied) {
    SceneObject& camera = MakeCamera();
    const Image plain = Frame();
    // The asset root is global, so it is kept here and put back once the frame has tried to load
    // the textures.
    const std::string root = Assets::Root();
    Testing::TempDir empty;
    Assets::SetRoot(empty.Path());
    ScopedLogCapture log;
    auto& blood = camera.AddComponent<KelBloodFilter>();
    auto& vignetting = camera.AddComponent<KelVignettingFilter>();
    const Image after = Frame();
    Assets::SetRoot(root);
    EXPECT_EQ(log.Count("KelBloodFilter can't find BloodFadeTexture texture!"), 1);
    EXPECT_EQ(log.Count("KelVignettingFilter can't `VignettingTexture` not found!"), 1);
    // Unlike a missing shader, a missing texture leaves the filter enabled; it stays uninitialized
    // and passes the image through.
    for (KelCameraFilter* filter : {static_cast<KelCameraFilter*>(&blood), static_cast<KelCameraFilter*>(&vignetting)}) {
        EXPECT_TRUE(filter->IsEnabled());
        EXPECT_FALSE(filter->IsInitialized());
    }
    EXPECT_EQ(after.Pixels, plain.Pixels);
}

TEST_F(CameraFilters, AtTimeScaleZeroTheClocksStandStill) {
    SceneObject& camera = MakeCamera();
    auto& grain = camera.AddComponent<KelGrainFilter>();
    auto& arcade = camera.AddComponent<KelArcadeFilter>();
    (void)Frame();
    Time::SetTimeScale(0.0f);
    // Read after the first frame, so the clocks are compared from a running state and not from
    // before their start.
    const float grainClock = grain.Time(), arcadeClock = arcade.Time();
    (void)Frame();
    (void)Frame();
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(grain.Time(), grainClock);
    EXPECT_FLOAT_EQ(arcade.Time(), arcadeClock);
    // The material must hold the same stopped time as the filter's clock.
    EXPECT_FLOAT_EQ(Read(grain, "_TimeX"), grainClock);
}

} // namespace
