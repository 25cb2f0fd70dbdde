/*
 * Checks geometry builders and simulations that run on the CPU alone. Sprites, lines and trails
 * become plain vertex lists, points or styles, and the tests read positions, texture coordinates
 * and colours straight from them. The particle and trail path tests step time by hand, which keeps
 * their counts predictable.
 */
#include <gtest/gtest.h>

#include "platform/render/LineGeometry.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/TrailPath.h"
#include "platform/render/TrailRenderer.h"

using namespace Platform;

namespace {

// A sprite on no texture: its UVs cover 0..1 (no device is needed to build geometry).
Sprite Framed(float aBorder) { return Sprite(nullptr, Rect(0, 0, 40, 20), {0.5f, 0.5f}, 10.0f, Vec4(aBorder, aBorder, aBorder, aBorder)); }

// With no vertices this returns the start value 1e9, so a test for empty geometry has to look at
// Vertices itself.
float MinX(const Geometry2D& aGeometry) {
    float x = 1e9f;
    for (const Vertex& v : aGeometry.Vertices)
        x = std::min(x, v.X);
    return x;
}
float MaxX(const Geometry2D& aGeometry) {
    float x = -1e9f;
    for (const Vertex& v : aGeometry.Vertices)
        x = std::max(x, v.X);
    return x;
}

} // namespace

TEST(SpriteGeometry, SlicedKeepsBordersAndStretchesTheMiddle) {
    const Sprite sprite = Framed(5);
    Geometry2D geometry;
    SpriteGeometry::Sliced(geometry, sprite, Rect(0, 0, 100, 50), Color32(), 1.0f);
    ASSERT_EQ(geometry.Vertices.size(), 36u) << "nine quads";
    // The first quad is the bottom-left corner: 5 x 5 units, the border's share of the texture.
    EXPECT_FLOAT_EQ(geometry.Vertices[2].X, 5.0f);
    EXPECT_FLOAT_EQ(geometry.Vertices[2].Y, 5.0f);
    EXPECT_FLOAT_EQ(geometry.Vertices[2].U, 5.0f / 40.0f);
    EXPECT_FLOAT_EQ(geometry.Vertices[2].V, 5.0f / 20.0f);

    Geometry2D tiny;
    SpriteGeometry::Sliced(tiny, sprite, Rect(0, 0, 6, 6), Color32(), 1.0f);
    // The two borders ask for 5 + 5 = 10 across a width of 6, so both scale by 6 / 10 and become
    // 3.
    EXPECT_FLOAT_EQ(tiny.Vertices[2].X, 3.0f) << "borders wider than the rectangle shrink to fit";
}

TEST(SpriteGeometry, FilledCoversItsShareAndNothingAtZero) {
    const Sprite sprite = Framed(0);
    struct Case {
        FillMethod method;
        bool invert;
        float minX, maxX;
    };
    // A quarter of the width 100 is 25, measured from the left, or from the right when inverted
    // (75 to 100). The vertical fill cuts the height, so x still runs over the full width.
    for (const Case& c : {Case{FillMethod::Horizontal, false, 0, 25}, Case{FillMethod::Horizontal, true, 75, 100},
                          Case{FillMethod::Vertical, false, 0, 100}}) {
        Geometry2D geometry;
        SpriteGeometry::Filled(geometry, sprite, Rect(0, 0, 100, 40), Color32(), c.method, 0.25f, c.invert);
        EXPECT_FLOAT_EQ(MinX(geometry), c.minX);
        EXPECT_FLOAT_EQ(MaxX(geometry), c.maxX);
    }
    Geometry2D radial;
    SpriteGeometry::Filled(radial, sprite, Rect(-50, -50, 100, 100), Color32(), FillMethod::Radial360, 0.25f);
    // The rectangle is centred on the origin, so the quarter between twelve and three o'clock
    // covers x from 0 to 50. The small tolerance absorbs rounding.
    EXPECT_GE(MinX(radial), -0.001f) << "a quarter clockwise from the top stays right of the centre";
    EXPECT_NEAR(MaxX(radial), 50.0f, 0.001f);
    Geometry2D none;
    SpriteGeometry::Filled(none, sprite, Rect(0, 0, 10, 10), Color32(), FillMethod::Radial360, 0.0f);
    EXPECT_TRUE(none.Vertices.empty());
}

TEST(SpriteGeometry, FlipMirrorsTheTextureCoordinates) {
    const Sprite sprite = Framed(0);
    Geometry2D geometry;
    SpriteGeometry::Simple(geometry, sprite, Rect(0, 0, 1, 1), Color32(), true, false);
    EXPECT_FLOAT_EQ(geometry.Vertices[0].U, 1.0f);
    EXPECT_FLOAT_EQ(geometry.Vertices[1].U, 0.0f);
}

TEST(LineGeometry, WidthAndColourRunFromStartToEnd) {
    const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}};
    LineStyle style{2.0f, 0.0f, Color::Red(), Color::Blue()};
    Geometry2D geometry;
    BuildLineStrip(geometry, points, style);
    ASSERT_EQ(geometry.Vertices.size(), 4u);
    // The line runs along x, so its width shows in y. Vertices 0 and 1 sit at the first point, 2
    // and 3 at the second.
    EXPECT_FLOAT_EQ(std::fabs(geometry.Vertices[0].Y - geometry.Vertices[1].Y), 2.0f);
    EXPECT_FLOAT_EQ(geometry.Vertices[2].Y, geometry.Vertices[3].Y) << "zero width at the end";
    EXPECT_EQ(geometry.Vertices[0].R, 255);
    EXPECT_EQ(geometry.Vertices[3].B, 255);
    Geometry2D single;
    BuildLineStrip(single, std::span<const Vec3>(points, 1), style);
    EXPECT_TRUE(single.Vertices.empty());
}

TEST(TrailPath, KeepsPointsForItsTimeAndSpacing) {
    TrailPath trail;
    trail.Time = 0.5f;
    trail.MinVertexDistance = 1.0f;
    // The object moves 0.5 every 0.1 s, so a spacing of 1 is reached every second update, 0.2 s
    // apart, and about three such points fit in the last 0.5 s. The checks give bounds because
    // rounding at the limits can shift the count.
    for (int i = 0; i <= 10; ++i)
        trail.Update({i * 0.5f, 0, 0}, i * 0.1f);
    // Points at least a unit apart, none older than half a second.
    EXPECT_LE(trail.PointCount(), 4u);
    EXPECT_GE(trail.PointCount(), 2u);
    EXPECT_FLOAT_EQ(trail.Points().back().x, 5.0f) << "the head follows the object";
    trail.Update({5, 0, 0}, 10.0f);
    EXPECT_EQ(trail.PointCount(), 1u) << "a still object leaves no trail";
}

TEST(ParticleSimulation, SameSeedSameParticlesAndBurstsFireOnce) {
    auto run = [](uint32_t aSeed) {
        ParticleSimulation particles;
        particles.Settings.Seed = aSeed;
        // With no continuous rate, particles come from the burst alone. They live 1 s and the run
        // lasts 10 / 60 s, so a count of 12 means that the burst fired once and nothing has died
        // yet.
        particles.Settings.RateOverTime = 0;
        particles.Settings.Bursts = {{0.0f, 12}};
        particles.Settings.StartSpeed = {1, 3};
        particles.Settings.StartLifetime = {1, 1};
        particles.Settings.Looping = false;
        particles.Settings.Duration = 1.0f;
        particles.Play();
        for (int i = 0; i < 10; ++i)
            particles.Simulate(1.0f / 60, Mat4::Identity());
        return particles.Particles();
    };
    const auto a = run(7);
    const auto b = run(7);
    const auto c = run(8);
    ASSERT_EQ(a.size(), 12u);
    ASSERT_EQ(b.size(), 12u);
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i].Position.ExactlyEquals(b[i].Position));
    EXPECT_FALSE(a[0].Position.ExactlyEquals(c[0].Position));

    ParticleSimulation fading;
    fading.Settings.RateOverTime = 30;
    fading.Settings.StartLifetime = {0.5f, 0.5f};
    fading.Settings.Duration = 1;
    fading.Settings.Looping = false;
    fading.Play();
    for (int i = 0; i < 60; ++i)
        fading.Simulate(1.0f / 60, Mat4::Identity());
    // 30 per second times 0.5 s of life is 15; the tolerance of 1 covers births and deaths that
    // fall on a step boundary.
    EXPECT_NEAR(static_cast<int>(fading.Particles().size()), 15, 1) << "half a second of a 30-per-second rate is alive";
    for (int i = 0; i < 60; ++i)
        fading.Simulate(1.0f / 60, Mat4::Identity());
    // Emission ends at 1 s and the last particles die by about 1.5 s, so at 2 s nothing is left.
    EXPECT_FALSE(fading.IsAlive()) << "a finished system with no particles is done";
}

TEST(TrailRenderer, WidthMultiplierCurveAndGradientShapeTheStyle) {
    TrailRenderer trail; // a plain component: its style needs no scene
    trail.startWidth = 0.2f;
    trail.endWidth = 0.1f;
    trail.widthMultiplier = 2.0f;
    LineStyle style = trail.Style();
    EXPECT_FLOAT_EQ(style.StartWidth, 0.4f);
    EXPECT_FLOAT_EQ(style.EndWidth, 0.2f);
    EXPECT_EQ(style.StartColor, trail.startColor); // no gradient keys: the two colours
    // A width curve takes over from startWidth and endWidth, still times the multiplier: 0.5 * 2 =
    // 1 and 0.25 * 2 = 0.5. Gradient colour and alpha have separate keys, so the end is blue with
    // alpha 0.
    trail.widthCurve = Curve({{0.0f, 0.5f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f, 0.0f}});
    trail.colorGradient.SetKeys({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    style = trail.Style();
    EXPECT_FLOAT_EQ(style.StartWidth, 1.0f);
    EXPECT_FLOAT_EQ(style.EndWidth, 0.5f);
    EXPECT_EQ(style.StartColor, Color(1, 0, 0, 1));
    EXPECT_EQ(style.EndColor, Color(0, 0, 1, 0));
}
