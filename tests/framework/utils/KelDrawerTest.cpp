/*
 * Checks the debug drawer by listening to the line segments it emits instead of looking at a
 * screen. The listener, the gizmo and handle modes and the visible flag are static state in
 * KelDrawer, so they outlive a test unless restored. The fixture resets both modes and records
 * each reported segment, and the tests compare counts and selected end points. Shape counts depend
 * on whether the outline is closed and on how many corners it has.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/utils/KelDrawer.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelDrawer;
using Platform::Color;
using Platform::Vec2;

namespace {

struct Segment {
    Platform::Vec3 from;
    Platform::Vec3 to;
    bool gizmo = false;
};

// Collects what KelDrawer emits during one test. Both modes are closed before and after it, so a
// test that stops early cannot leak a mode into the next.
class KelDrawerTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Reset();
        // The lambda captures this, so TearDown has to remove it before the fixture is destroyed.
        KelDrawer::SetSegmentListener([this](const Platform::Vec3& aFrom, const Platform::Vec3& aTo, const Color&, bool aGizmo) {
            _segments.push_back({aFrom, aTo, aGizmo});
        });
    }
    void TearDown() override {
        Reset();
        KelDrawer::SetSegmentListener(nullptr);
    }
    static void Reset() {
        KelDrawer::EndGizmos();
        KelDrawer::EndHandles();
    }
    [[nodiscard]] size_t Drawn() const { return _segments.size(); }
    [[nodiscard]] const std::vector<Segment>& Segments() const { return _segments; }
    // Empties only this record and leaves the drawer's modes as they are.
    void ClearFrame() { _segments.clear(); }

    std::vector<Segment> _segments;
};

} // namespace

TEST_F(KelDrawerTest, MakeConnectionGives21PointsFromP1ToP2) {
    const auto points = KelDrawer::MakeConnection(Vec2(1, 2), Vec2(11, -3));
    ASSERT_EQ(points.size(), 21u);
    // The ends are compared exactly, so the curve must not drift off its anchors through rounding.
    EXPECT_TRUE(points.front().ExactlyEquals(Vec2(1, 2)));
    EXPECT_TRUE(points.back().ExactlyEquals(Vec2(11, -3)));
    // the middle of a symmetric cubic is the middle of the two ends
    EXPECT_NEAR(points[10].x, 6.0f, 1e-4f);
    EXPECT_NEAR(points[10].y, -0.5f, 1e-4f);
    // leaving along -x bends the other way
    const auto back = KelDrawer::MakeConnection(0, 0, 10, 0, -1, 5);
    EXPECT_LT(back[1].x, 0.0f);
    EXPECT_GT(KelDrawer::MakeConnection(0, 0, 10, 0)[1].x, 0.0f);
}

TEST_F(KelDrawerTest, BezierHelpers) {
    EXPECT_EQ(KelDrawer::Factorial(0), 1.0f);
    EXPECT_EQ(KelDrawer::Factorial(1), 1.0f);
    EXPECT_EQ(KelDrawer::Factorial(5), 120.0f);
    // At t = 0 the first weight must be 1, which needs zero to the power of zero to count as 1.
    EXPECT_EQ(KelDrawer::GetBezierBasics(0, 3, 0.0f), 1.0f);
    // Three choose one, times 0.5, times 0.25, gives 0.375.
    EXPECT_FLOAT_EQ(KelDrawer::GetBezierBasics(1, 3, 0.5f), 0.375f);
    EXPECT_TRUE(KelDrawer::GetBezierCurve({}).empty());
    const auto line = KelDrawer::GetBezierCurve({Vec2(0, 0), Vec2(20, 0)});
    ASSERT_EQ(line.size(), 21u);
    // Two control points make a straight line, so 20 steps over a length of 20 put point 5 at x =
    // 5.
    EXPECT_NEAR(line[5].x, 5.0f, 1e-4f);
}

TEST_F(KelDrawerTest, ModesDecideWhereSegmentsGo) {
    KelDrawer::DrawLine(0, 0, 1, 1, Color::Red());
    ASSERT_EQ(Drawn(), 1u);
    EXPECT_FALSE(Segments()[0].gizmo);

    KelDrawer::BeginHandles();
    KelDrawer::DrawLine(0, 0, 1, 1, Color::Red());
    KelDrawer::DrawCircle(0, 0, 1, Color::Red());
    EXPECT_EQ(Drawn(), 1u); // handle mode draws nothing

    KelDrawer::BeginGizmos(); // gizmo mode wins over handle mode for lines...
    KelDrawer::DrawLine(Vec2(0, 0), Vec2(2, 2), Color::Green());
    ASSERT_EQ(Drawn(), 2u);
    EXPECT_TRUE(Segments()[1].gizmo);
    KelDrawer::DrawRect(0, 0, 1, 1, Color::Green()); // ...but not for rectangles
    EXPECT_EQ(Drawn(), 2u);
    KelDrawer::EndHandles();
    KelDrawer::DrawRect(Platform::Rect(0, 0, 2, 1), Color::Green());
    // With handle mode closed the rectangle adds its four sides to the two lines so far.
    EXPECT_EQ(Drawn(), 6u);
    KelDrawer::EndGizmos();
    ClearFrame();
    EXPECT_EQ(Drawn(), 0u);
}

TEST_F(KelDrawerTest, ShapesDrawTheirSegments) {
    // Two corners are too few for a circle and one point is too few for a path. The solid
    // rectangle reports no segments either.
    KelDrawer::DrawCircle(0, 0, 1, Color::White(), 2);
    KelDrawer::DrawPath({Vec2(1, 1)}, Color::White(), true);
    KelDrawer::DrawSolidRect(0, 0, 1, 1, Color::White());
    EXPECT_EQ(Drawn(), 0u);

    KelDrawer::DrawCircle(0, 0, 2, Color::White(), 4);
    ASSERT_EQ(Drawn(), 4u);
    // Refers to the live record, so it must be read before ClearFrame empties it.
    const auto& circle = Segments();
    EXPECT_NEAR(circle[0].from.x, 2.0f, 1e-6f);
    EXPECT_NEAR(circle[0].to.y, -2.0f, 1e-5f); // corners walk clockwise
    ClearFrame();

    KelDrawer::DrawRotatedCircle(0, 0, 1, 90, Color::White(), 4);
    // Four sides plus one extra segment, which a plain circle does not have.
    ASSERT_EQ(Drawn(), 5u);
    EXPECT_NEAR(Segments()[0].to.y, 1.0f, 1e-5f); // first corner at 90 degrees
    ClearFrame();

    KelDrawer::DrawCross(1, 1, Color::White(), 0.5f);
    ASSERT_EQ(Drawn(), 2u);
    // The vertical stroke comes first, from 1 - 0.5 in y, followed by the horizontal one from 1 -
    // 0.5 in x.
    EXPECT_FLOAT_EQ(Segments()[0].from.y, 0.5f);
    EXPECT_FLOAT_EQ(Segments()[1].from.x, 0.5f);
    ClearFrame();

    KelDrawer::DrawPie(0, 0, 1, 0, -45, 45, Color::White(), 3);
    ASSERT_EQ(Drawn(), 4u); // three arc corners and the centre, closed
    EXPECT_NEAR(Segments()[0].from.x, std::cos(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(Segments()[0].from.y, std::sin(3.14159265f / 4), 1e-5f); // starts at aAngle - aLowerAngle
    ClearFrame();

    KelDrawer::DrawRotatedPath(0, 0, {Vec2(1, 0), Vec2(2, 0)}, 90, Color::White());
    ASSERT_EQ(Drawn(), 1u);
    // The point (2, 0) turned by 90 degrees lands on (0, 2).
    EXPECT_NEAR(Segments()[0].to.y, 2.0f, 1e-5f);
    ClearFrame();

    KelDrawer::DrawConnection(0, 0, 10, 10, Color::White());
    // The 21 points of a connection are joined by 20 segments.
    EXPECT_EQ(Drawn(), 20u);
}

#include "platform/render/DebugDraw.h"

TEST_F(KelDrawerTest, OnlyAVisibleDrawerReachesTheScreen) {
    Platform::DebugDraw::Clear();
    KelDrawer::DrawCircle(0, 0, 1, Color::Red(), 6);
    EXPECT_EQ(Platform::DebugDraw::LineCount(), 0);
    EXPECT_EQ(Drawn(), 6u); // heard all the same
    KelDrawer::SetVisible(true);
    KelDrawer::DrawCircle(0, 0, 1, Color::Red(), 6);
    KelDrawer::BeginGizmos();
    KelDrawer::DrawLine(0, 0, 1, 0, Color::Red());
    KelDrawer::EndGizmos();
    // Hidden again here because the fixture's reset does not touch this flag. The lines already
    // queued stay counted: six from the circle and one from the gizmo line.
    KelDrawer::SetVisible(false);
    EXPECT_EQ(Platform::DebugDraw::LineCount(), 7);
    Platform::DebugDraw::Clear();
}
