/*
 * Compares the easing curves served from the tween preset asset with equations written by hand.
 * Standard gives the expected value for an ease at a time from 0 to 1 and leans on OutBounce for
 * the three bounce eases. The fixture points the asset root at the data folder and drops the
 * cached preset before a test, because that state outlives a single test. The last test repeats
 * those steps with an empty folder to reach the linear fallback.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "framework/core/KelEngine.h"
#include "framework/tweening/KelTweenPreset.h"
#include "framework/tweening/KelTweening.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using namespace Kelmont::Tweening;

namespace {

// The standard easing equations, written out independently of the data generator.
constexpr double kPi = 3.14159265358979323846;
constexpr double c1 = 1.70158;
constexpr double c2 = c1 * 1.525;
// One more than c1, so InBack ends exactly on target: at x = 1 it gives c3 - c1 = 1.
constexpr double c3 = c1 + 1;
constexpr double c4 = 2 * kPi / 3;
constexpr double c5 = 2 * kPi / 4.5;

// Four parabolas of equal steepness that meet at height 1, each later one dipping less. For x =
// 0.5 the second applies: 7.5625 * (0.5 - 0.5455)^2 + 0.75 is about 0.766.
double OutBounce(double x) {
    const double n1 = 7.5625;
    const double d1 = 2.75;
    if (x < 1 / d1)
        return n1 * x * x;
    if (x < 2 / d1)
        return n1 * (x - 1.5 / d1) * (x - 1.5 / d1) + 0.75;
    if (x < 2.5 / d1)
        return n1 * (x - 2.25 / d1) * (x - 2.25 / d1) + 0.9375;
    return n1 * (x - 2.625 / d1) * (x - 2.625 / d1) + 0.984375;
}

double Standard(KelEase aEase, double x) {
    switch (aEase) {
    case KelEase::Linear: return x;
    case KelEase::InSine: return 1 - std::cos(x * kPi / 2);
    case KelEase::OutSine: return std::sin(x * kPi / 2);
    case KelEase::InOutSine: return -(std::cos(kPi * x) - 1) / 2;
    case KelEase::InQuad: return x * x;
    case KelEase::OutQuad: return 1 - (1 - x) * (1 - x);
    case KelEase::InOutQuad: return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2;
    case KelEase::InCubic: return x * x * x;
    case KelEase::OutCubic: return 1 - std::pow(1 - x, 3);
    case KelEase::InOutCubic: return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
    case KelEase::InQuart: return std::pow(x, 4);
    case KelEase::OutQuart: return 1 - std::pow(1 - x, 4);
    case KelEase::InOutQuart: return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2;
    case KelEase::InQuint: return std::pow(x, 5);
    case KelEase::OutQuint: return 1 - std::pow(1 - x, 5);
    case KelEase::InOutQuint: return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2;
    case KelEase::InBack: return c3 * x * x * x - c1 * x * x;
    case KelEase::OutBack: return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
    case KelEase::InOutBack:
        return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                       : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
    // The elastic ends are returned as constants because the formula misses them slightly: at x =
    // 0 it would give about -0.0005 instead of 0.
    case KelEase::InElastic: return x <= 0 ? 0 : x >= 1 ? 1 : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
    case KelEase::OutElastic: return x <= 0 ? 0 : x >= 1 ? 1 : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
    case KelEase::InOutElastic:
        if (x <= 0)
            return 0;
        if (x >= 1)
            return 1;
        return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                       : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
    // The in form is the out form turned about the centre, and InOutBounce joins two half-size
    // copies at x = 0.5.
    case KelEase::InBounce: return 1 - OutBounce(1 - x);
    case KelEase::OutBounce: return OutBounce(x);
    case KelEase::InOutBounce: return x < 0.5 ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
    }
    // An ease without a case above would be measured against a straight line, so a new ease needs
    // its own case.
    return x;
}

class KelEaseTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        // The root has to change before the cache and preset are dropped, so that the next lookup
        // reads from this folder.
        Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
        Platform::Assets::ClearCache();
        KelTweening::ResetPreset();
    }
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        KelTweening::ResetPreset();
    }
};

} // namespace

TEST_F(KelEaseTest, ThePresetHoldsEveryEase) {
    const auto preset = KelTweening::Preset();
    // Must be an ASSERT, since the loop below dereferences the preset.
    ASSERT_TRUE(preset) << "data/tween_preset.asset.json did not load";
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast relies on the eases being numbered from 0 to kEaseCount - 1 without gaps.
        EXPECT_NE(preset->Find(static_cast<KelEase>(i)), nullptr) << EaseName(static_cast<KelEase>(i));
    }
}

TEST_F(KelEaseTest, EachEaseMapsZeroToZeroOneToOneAndFollowsItsEquation) {
    const double points[] = {0.0, 0.1, 0.25, 0.33, 0.5, 0.62, 0.75, 0.9, 1.0};
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<KelEase>(i);
        const auto curve = KelTweening::GetCurve(ease);
        // The two ends are held to float precision, while points between them may differ from the
        // equation by 0.01.
        EXPECT_FLOAT_EQ(curve->Evaluate(0.0f), 0.0f) << EaseName(ease);
        EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 1.0f) << EaseName(ease);
        for (const double x : points) {
            EXPECT_NEAR(curve->Evaluate(static_cast<float>(x)), Standard(ease, x), 0.01) << EaseName(ease) << " at " << x;
        }
    }
}

TEST_F(KelEaseTest, TheCurveIsSharedWithThePreset) {
    // Both returned pointers live until the comparison is done, so equal addresses mean one shared
    // curve and not a reused allocation.
    EXPECT_EQ(KelTweening::GetCurve(KelEase::OutBack).get(), KelTweening::GetCurve(KelEase::OutBack).get());
}

TEST_F(KelEaseTest, WithoutThePresetEveryEaseIsLinear) {
    Testing::TempDir empty;
    Platform::Assets::SetRoot(empty.Path());
    Platform::Assets::ClearCache();
    KelTweening::ResetPreset();
    const auto curve = KelTweening::GetCurve(KelEase::OutBounce);
    // A real OutBounce would give about 0.68 at 0.3, so getting 0.3 back proves the fallback is
    // linear.
    EXPECT_FLOAT_EQ(curve->Evaluate(0.3f), 0.3f);
    EXPECT_EQ(KelTweening::Preset(), nullptr);
}
