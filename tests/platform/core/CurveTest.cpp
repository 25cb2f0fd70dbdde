/*
 * Checks keyed curves and colour gradients by evaluating them at times whose results can be worked
 * out by hand. Curves are probed between keys, at keys, outside the keyed span under different
 * wrap modes, and after edits that add, move, remove or smooth keys. Gradients are probed for
 * separate colour and alpha blending, for stepped mode and for the defaults used when keys are
 * absent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"

using namespace Platform;

TEST(Curve, HermiteMatchesKeysTangentsAndEndsClamp) {
    const Curve line = Curve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-3.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 4.0f);

    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat tangents at both ends the cubic gives 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f); // 3t^2 - 2t^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);

    // A steep outgoing tangent overshoots above the straight line.
    const Curve steep({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // The tangent term adds 4 * 0.140625 = 0.5625 to the 0.15625 of the flat-ended curve, so the
    // value is about 0.72, where a straight line would give 0.25.
    EXPECT_GT(steep.Evaluate(0.25f), 0.5f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing tangent makes the segment hold its left value until the next key's
    // time, where the new value applies at once.
    const Curve step({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);

    // A curve without keys evaluates to 0, and a curve with one key gives that key's value even
    // before its time.
    EXPECT_FLOAT_EQ(Curve().Evaluate(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Curve({{2.0f, 7.0f, 0.0f, 0.0f}}).Evaluate(-1.0f), 7.0f);
}

TEST(Curve, WrapModesRepeatTheKeyedSpan) {
    // Inside the span from 1 to 3 the value is time - 1. Looping takes 3.5 back to 1.5, giving
    // 0.5, and takes 0.5 forward to 2.5, giving 1.5. Ping-pong mirrors 3.5 to 2.5, and 5.5 lies
    // half a unit into the next forward pass, at 1.5.
    Curve saw = Curve::Linear(1.0f, 0.0f, 3.0f, 2.0f);
    saw.SetPreWrap(CurveWrap::Loop).SetPostWrap(CurveWrap::Loop);
    EXPECT_NEAR(saw.Evaluate(3.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(saw.Evaluate(0.5f), 1.5f, 1e-5f);
    saw.SetPostWrap(CurveWrap::PingPong);
    EXPECT_NEAR(saw.Evaluate(3.5f), 1.5f, 1e-5f);
    EXPECT_NEAR(saw.Evaluate(5.5f), 0.5f, 1e-5f);
    saw.SetPostWrap(CurveWrap::Clamp);
    EXPECT_FLOAT_EQ(saw.Evaluate(100.0f), 2.0f);
}

TEST(Curve, KeysStaySortedAndUniqueByTime) {
    Curve curve;
    // AddKey returns the index where the key lands after sorting, or -1 when another key already
    // has that time.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 99.0f), -1);
    EXPECT_EQ(curve.KeyCount(), 3);
    // The keys stand at 0, 0.5 and 1. Moving the first to time 2 puts it last, so the returned
    // index is 2 and the other two shift down.
    EXPECT_EQ(curve.MoveKey(0, {2.0f, 20.0f, 0.0f, 0.0f}), 2);
    EXPECT_EQ(curve.MoveKey(0, {1.0f, 0.0f, 0.0f, 0.0f}), -1); // time taken: unchanged
    EXPECT_FLOAT_EQ(curve.Keys()[0].time, 0.5f);
    // An index outside the list is ignored, so just the second call shortens the curve.
    curve.RemoveKey(7);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.KeyCount(), 2);
    const Curve unsorted({{1.0f, 1.0f, 0, 0}, {0.0f, 0.0f, 0, 0}, {1.0f, 9.0f, 0, 0}});
    ASSERT_EQ(unsorted.KeyCount(), 2);
    // Of two keys given for the same time, the first in the list is kept: value 1, not 9.
    EXPECT_FLOAT_EQ(unsorted.Keys()[1].value, 1.0f);
    Curve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 4, 0, 0}});
    smooth.SmoothTangents(1);
    // The slopes on either side of the middle key are 1 and 3, and the smoothed tangent is their
    // mean.
    EXPECT_FLOAT_EQ(smooth.Keys()[1].outTangent, 2.0f);
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    // Alpha has its own key times: it falls from 1 to 0 by time 0.5 while the colour is still
    // halfway to blue. At 0.25 alpha is therefore 0.5, and past its last key it holds 0.
    const Gradient gradient({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    const Color middle = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    EXPECT_FLOAT_EQ(middle.a, 0.0f);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).a, 0.5f);
    EXPECT_EQ(gradient.Evaluate(-1.0f), Color::Red());
    EXPECT_EQ(gradient.Evaluate(2.0f), Color(0, 0, 1, 0));

    // Fixed mode takes the colour of the next key at or after the time instead of blending, so 0.3
    // already gives the key at 0.6. Past the last key, that key's colour stays.
    Gradient fixed({{Color::Red(), 0.2f}, {Color::Green(), 0.6f}}, {}, GradientMode::Fixed);
    EXPECT_EQ(fixed.Evaluate(0.1f), Color::Red());
    EXPECT_EQ(fixed.Evaluate(0.3f), Color::Green());
    EXPECT_EQ(fixed.Evaluate(0.9f), Color::Green());
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
    EXPECT_EQ(Gradient::Between(Color::Clear(), Color::White()).Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}
