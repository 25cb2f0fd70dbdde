/*
 * Fixes the numeric conventions of the math and value types with small cases worked out by hand:
 * rounding, angle wrapping, comparison tolerance, rotation direction, matrix order, depth range,
 * edge inclusion and byte packing. Degenerate input such as zero vectors, NaN or a singular matrix
 * has a defined result, which is checked next to the normal cases. Rotations and matrices are
 * judged by what they do to the basis vectors, so a changed sign or order shows up there. Layer
 * names are set in shared static state and outlast their test.
 */
#include <gtest/gtest.h>

#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Mat4.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Quat.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

using namespace Platform;

namespace {
// Allows an absolute error per component, because rotated and projected points carry rounding
// error. A failure shows which component is off.
void ExpectNear(const Vec3& aActual, const Vec3& aExpected, float aTolerance = 1e-4f) {
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}
} // namespace

TEST(MathFunctions, RoundsHalvesToEvenAndSaturates) {
    // A half goes to its even neighbour, so 2.5 gives 2 and 3.5 gives 4; rounding away from zero
    // would give 3 and 4.
    EXPECT_EQ(Math::RoundToInt(2.5f), 2);
    EXPECT_EQ(Math::RoundToInt(3.5f), 4);
    EXPECT_EQ(Math::RoundToInt(-2.5f), -2);
    // Converting a float outside the int range, or NaN, is undefined in C++, so the function has
    // to handle both before the cast.
    EXPECT_EQ(Math::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Math::RoundToInt(NAN), 0);
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::CeilToInt(0.1f), 1);
}

TEST(MathFunctions, AnglesWrapTheShortWay) {
    // 10 - 350 is -340, and one full turn more gives the short way, 20.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10.0f, 350.0f), -20.0f);
    // Exactly half a turn comes out as +180, not -180.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(0.0f, 180.0f), 180.0f);
    // 350 + 20 * 0.5 = 360: the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    // -1 is moved up by one length of 3 to give 2, where fmod would keep the sign and give -1.
    EXPECT_FLOAT_EQ(Math::Repeat(-1.0f, 3.0f), 2.0f);
    // The value climbs to 2 and falls back to 0 at 4, so 3.5 is 0.5 before the end of the fall.
    EXPECT_FLOAT_EQ(Math::PingPong(3.5f, 2.0f), 0.5f);
    // Both ends are equal, so the division by their difference has to be avoided.
    EXPECT_FLOAT_EQ(Math::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
}

TEST(MathFunctions, SmoothDampArrivesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        // velocity is state that SmoothDamp reads and updates, so the same variable must be passed
        // on each step. 300 steps are 5 s, more than 16 times the smoothing time of 0.3 s.
        value = Math::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        highest = std::fmax(highest, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(highest, 10.0f);
}

TEST(Vec2, LengthsAnglesAndRotation) {
    const Vec2 v(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    EXPECT_EQ(v.Normalized(), Vec2(0.6f, 0.8f));
    // Too short to have a dependable direction, so the result is zero rather than a unit vector.
    EXPECT_EQ(Vec2(1e-7f, 0.0f).Normalized(), Vec2::Zero());
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::Right(), Vec2::Up()), 90.0f);
    // Counter-clockwise is positive, and Up to Right runs clockwise.
    EXPECT_FLOAT_EQ(Vec2::SignedAngle(Vec2::Up(), Vec2::Right()), -90.0f);
    // A zero vector has no direction; the angle is 0 instead of the NaN that a division by its
    // length would give.
    EXPECT_FLOAT_EQ(Vec2::Angle(Vec2::Zero(), Vec2::Up()), 0.0f);
    EXPECT_EQ(Vec2::Right().Rotated(90.0f), Vec2::Up());
    EXPECT_FLOAT_EQ(Vec2::Cross(Vec2::Right(), Vec2::Up()), 1.0f);
    // The factor 2 is clamped to 1 here, while LerpUnclamped runs on past the end to 20.
    EXPECT_EQ(Vec2::Lerp(Vec2::Zero(), Vec2(10.0f, 0.0f), 2.0f), Vec2(10.0f, 0.0f));
    EXPECT_EQ(Vec2::LerpUnclamped(Vec2::Zero(), Vec2(10.0f, 0.0f), 2.0f), Vec2(20.0f, 0.0f));
    EXPECT_EQ(Vec2::MoveTowards(Vec2::Zero(), Vec2(10.0f, 0.0f), 4.0f), Vec2(4.0f, 0.0f));
    // d - 2 * dot(d, n) * n with a dot of -1 gives (1, -1) + (0, 2) = (1, 1).
    EXPECT_EQ(Vec2::Reflect(Vec2(1.0f, -1.0f), Vec2::Up()), Vec2(1.0f, 1.0f));
    EXPECT_EQ(Vec2::ClampLength(Vec2(0.0f, 10.0f), 2.0f), Vec2(0.0f, 2.0f));
}

TEST(Vec2, EqualityIsApproximateButExactlyEqualsIsNot) {
    const Vec2 a(1.0f, 1.0f);
    // A difference of about 1e-6 counts as equal and one of 1e-3 does not, so the tolerance of ==
    // lies in between.
    const Vec2 b(1.0f + 1e-6f, 1.0f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.ExactlyEquals(b));
    EXPECT_TRUE(a != Vec2(1.001f, 1.0f));
}

TEST(Vec3, CrossDotProjectAndConversions) {
    EXPECT_EQ(Vec3::Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
    EXPECT_FLOAT_EQ(Vec3::Dot(Vec3(1, 2, 3), Vec3(4, 5, 6)), 32.0f);
    EXPECT_EQ(Vec3::Project(Vec3(2, 3, 0), Vec3::Right()), Vec3(2, 0, 0));
    EXPECT_EQ(Vec3::ProjectOnPlane(Vec3(2, 3, 0), Vec3::Up()), Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::Right(), Vec3::Up(), Vec3::Forward()), 90.0f);
    // The implicit conversion sets z to 0. It also lets the sum below add a Vec2 to a Vec3 and
    // leave z at 3.
    const Vec3 fromFlat = Vec2(1.0f, 2.0f);
    EXPECT_EQ(fromFlat, Vec3(1, 2, 0));
    EXPECT_EQ(Vec3(5, 6, 7).XY(), Vec2(5, 6));
    EXPECT_EQ(Vec3(1, 2, 3) + Vec2(1, 1), Vec3(2, 3, 3));
}

TEST(Quat, EulerRoundTripsAndRotatesCounterClockwise) {
    const Quat turn = Quat::Euler(0.0f, 0.0f, 90.0f);
    ExpectNear(turn * Vec3::Right(), Vec3::Up());
    ExpectNear(Quat::Euler(90.0f, 0.0f, 0.0f) * Vec3::Up(), Vec3::Forward());
    ExpectNear(Quat::Euler(0.0f, 90.0f, 0.0f) * Vec3::Forward(), Vec3::Right());

    // Different angle triples can describe the same rotation, so the loop compares the rebuilt
    // rotation and not the angles.
    const Vec3 angles[] = {{10, 20, 30}, {0, 0, 270}, {45, 0, 0}, {350, 100, 5}, {80, 200, 300}};
    for (const Vec3& a : angles) {
        const Quat q = Quat::Euler(a);
        EXPECT_TRUE(Quat::Euler(q.EulerAngles()) == q) << a.x << " " << a.y << " " << a.z;
    }
    // Angles are reported as positive values, so -90 comes back as 270.
    ExpectNear(Quat::Euler(0, 0, -90).EulerAngles(), Vec3(0, 0, 270));
    ExpectNear(Quat::Euler(30, 40, 50).EulerAngles(), Vec3(30, 40, 50), 1e-3f);
    // Straight up: y and z share an axis, the rotation still round-trips.
    const Quat up = Quat::Euler(90.0f, 30.0f, 20.0f);
    EXPECT_TRUE(Quat::Euler(up.EulerAngles()) == up);
}

TEST(Quat, ComposesInverseSlerpAndFromTo) {
    const Quat a = Quat::Euler(0, 0, 30);
    const Quat b = Quat::Euler(0, 0, 60);
    EXPECT_TRUE(a * a == b);
    EXPECT_TRUE(a * Quat::Inverse(a) == Quat::Identity());
    EXPECT_NEAR(Quat::Angle(a, b), 30.0f, 1e-3f);
    EXPECT_TRUE(Quat::Slerp(Quat::Identity(), b, 0.5f) == a);
    EXPECT_TRUE(Quat::RotateTowards(Quat::Identity(), b, 30.0f) == a);
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Up()) * Vec3::Right(), Vec3::Up());
    // The cross product of opposite vectors is zero and gives no axis, so some perpendicular axis
    // has to be chosen instead.
    ExpectNear(Quat::FromToRotation(Vec3::Right(), Vec3::Left()) * Vec3::Right(), Vec3::Left());
    // The axis has length 5 and must be normalized first, or the result would not be a pure
    // rotation.
    ExpectNear(Quat::AngleAxis(90.0f, Vec3(0, 0, 5)) * Vec3::Right(), Vec3::Up());
    EXPECT_TRUE(Quat::AngleAxis(45.0f, Vec3::Zero()) == Quat::Identity());
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    // A forward and an up fix a rotation completely, so LookRotation has to rebuild each one from
    // its rotated axes. The 135 degree case turns the up vector's y negative, which would expose
    // code that forces up towards the world's up.
    const struct {
        const char* name;
        Quat rotation;
    } cases[] = {
        {"identity", Quat::Identity()},
        {"turned about z", Quat::Euler(0, 0, 37)},
        {"turned about every axis", Quat::Euler(20, -50, 110)},
        {"turned about x by more than a right angle", Quat::Euler(135, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat look = Quat::LookRotation(c.rotation * Vec3::Forward(), c.rotation * Vec3::Up());
        EXPECT_TRUE(look == c.rotation);
    }
    // An up that is not square to the forward is straightened; a zero forward gives identity.
    ExpectNear(Quat::LookRotation(Vec3::Right(), Vec3(0.3f, 1.0f, 0.0f)) * Vec3::Up(), Vec3::Up());
    EXPECT_TRUE(Quat::LookRotation(Vec3::Zero()) == Quat::Identity());
    // With up parallel to forward there is no plane to keep up in. Only the forward direction is
    // checked, since the roll about it is not determined.
    ExpectNear(Quat::LookRotation(Vec3::Up(), Vec3::Up()) * Vec3::Forward(), Vec3::Up());
}

TEST(Mat4, TrsInverseAndProjections) {
    const Mat4 trs = Mat4::TRS(Vec3(1, 2, 3), Quat::Euler(0, 0, 90), Vec3(2, 2, 2));
    // Scale acts first, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 2,
    // 0), then (1, 4, 3). MultiplyVector below leaves out the last step.
    ExpectNear(trs.MultiplyPoint3x4(Vec3::Right()), Vec3(1, 4, 3));
    ExpectNear(trs.MultiplyVector(Vec3::Right()), Vec3(0, 2, 0));
    EXPECT_TRUE((trs * trs.Inverse()).IsIdentity());
    ExpectNear(trs.Inverse().MultiplyPoint(Vec3(1, 4, 3)), Vec3::Right());
    // The scales multiply to 2 * 2 * 2 = 8; rotation and translation do not change the
    // determinant.
    EXPECT_NEAR(trs.Determinant(), 8.0f, 1e-4f);
    // A scale of 0 on one axis cannot be undone, and the zero matrix signals that.
    EXPECT_EQ(Mat4::Scale(Vec3(1, 0, 1)).Inverse(), Mat4::Zero());
    // The right factor acts first: 1 is scaled to 2, then moved to 3. The other order would give
    // 4.
    EXPECT_TRUE((Mat4::Translate(Vec3(1, 0, 0)) * Mat4::Scale(Vec3(2, 2, 2))).MultiplyPoint(Vec3(1, 0, 0)) == Vec3(3, 0, 0));

    const Mat4 ortho = Mat4::Orthographic(-10, 10, -5, 5, 0.1f, 100.0f);
    // The view looks along -z, so the near plane lies at z = -0.1 and maps to depth -1; the far
    // plane maps to +1.
    ExpectNear(ortho.MultiplyPoint(Vec3(10, 5, -0.1f)), Vec3(1, 1, -1));
    ExpectNear(ortho.MultiplyPoint(Vec3(-10, -5, -100.0f)), Vec3(-1, -1, 1));
    const Mat4 perspective = Mat4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
    // A 90 degree vertical view has half height 1 at distance 1, and aspect 2 makes the half width
    // 2, so this point is a corner of the near plane.
    ExpectNear(perspective.MultiplyPoint(Vec3(2, 1, -1)), Vec3(1, 1, -1));
    // Before the divide both z and w are 10 here, so MultiplyPoint has to divide by w to reach 1.
    ExpectNear(perspective.MultiplyPoint(Vec3(0, 0, -10)), Vec3(0, 0, 1));
    ExpectNear(Mat4::LookAt(Vec3(0, 0, 5), Vec3::Zero(), Vec3::Up()).MultiplyPoint(Vec3::Zero()), Vec3(0, 0, -5));
    // Indexed as row, then column: row 0 of column 3 is element 3 * 4 + 0 = 12 of the raw data.
    EXPECT_FLOAT_EQ(trs(0, 3), 1.0f);
    EXPECT_FLOAT_EQ(trs.Data()[12], 1.0f); // column-major: translation in the last column
}

TEST(Rect, ContainsTheMinimumEdgeButNotTheMaximum) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vec2(0, 0)));
    EXPECT_FALSE(r.Contains(Vec2(10, 2)));
    EXPECT_FALSE(r.Contains(Vec2(5, 5)));
    EXPECT_EQ(r.Center(), Vec2(5, 2.5f));
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))); // touching only
    // Covers the same area as r, but stored from the far corner with a negative size. Overlaps
    // takes the edges as stored unless the second argument allows inverted rectangles.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
    EXPECT_EQ(r.Encapsulated(Vec2(-2, 8)), Rect::MinMax(-2, 0, 10, 8));
    // y would be 10 / 5 = 2 and is clamped to 1.
    EXPECT_EQ(r.PointToNormalized(Vec2(5, 10)), Vec2(0.5f, 1.0f));
}

TEST(Bounds, EncapsulateIntersectAndRays) {
    // Takes a centre and a full size, so a size of 2 reaches 1 to each side.
    Bounds b(Vec3::Zero(), Vec3(2, 2, 2));
    EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
    b.Encapsulate(Vec3(3, 0, 0));
    EXPECT_EQ(b.Min(), Vec3(-1, -1, -1));
    EXPECT_EQ(b.Max(), Vec3(3, 1, 1));
    // The x range is now -1 to 3, so growing the box also moved its centre.
    EXPECT_EQ(b.center, Vec3(1, 0, 0));
    b.Encapsulate(Bounds(Vec3(0, 5, 0), Vec3(1, 1, 1)));
    EXPECT_EQ(b.Max(), Vec3(3, 5.5f, 1));
    // The other box starts at x = 3, exactly where b ends. Unlike Rect, shared edges count here,
    // and Contains accepts the maximum corner too.
    EXPECT_TRUE(b.Intersects(Bounds(Vec3(4, 0, 0), Vec3(2, 2, 2)))); // touching counts
    EXPECT_FALSE(b.Intersects(Bounds(Vec3(5, 0, 0), Vec3(2, 2, 2))));
    EXPECT_TRUE(b.Contains(Vec3(3, 5.5f, 1)));
    EXPECT_EQ(b.ClosestPoint(Vec3(10, 0, 0)), Vec3(3, 0, 0));
    // The nearest point is (3, 0, 0), 2 away, and 2 squared is 4.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vec3(5, 0, 0)), 4.0f);
    const Bounds unit(Vec3::Zero(), Vec3(2, 2, 2));
    // The result is the distance along the ray: from x = -5 to the face at x = -1 is 4. A start
    // inside gives 0 and a miss gives a negative number, so callers must treat 0 as a hit.
    EXPECT_FLOAT_EQ(unit.IntersectRay(Vec3(-5, 0, 0), Vec3::Right()), 4.0f);
    EXPECT_FLOAT_EQ(unit.IntersectRay(Vec3::Zero(), Vec3::Right()), 0.0f);
    EXPECT_LT(unit.IntersectRay(Vec3(-5, 3, 0), Vec3::Right()), 0.0f);
    EXPECT_LT(unit.IntersectRay(Vec3(-5, 0, 0), Vec3::Left()), 0.0f);
}

TEST(Color, HexBytesAndInterpolation) {
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "FF8000FF"); // 127.5 rounds to the even 128
    // Channels are clamped first, so 2 gives FF and -1 gives 00; 0.25 * 255 = 63.75 rounds to 64,
    // which is 40 in hex.
    EXPECT_EQ(Color(2, -1, 0.25f, 0).ToHex(), "FF004000");
    EXPECT_EQ(*Color::FromHex("FF000080"), Color(1, 0, 0, 128 / 255.0f));
    // The leading # is optional, and six digits leave alpha at its full value.
    EXPECT_EQ(*Color::FromHex("#00FF00"), Color::Green());
    EXPECT_FALSE(Color::FromHex("F00").has_value());
    EXPECT_FALSE(Color::FromHex("GG0000").has_value());
    EXPECT_EQ(Color32::FromColor(Color(0.5f, 1, 0, 1)), Color32(128, 255, 0, 255));
    EXPECT_EQ(Color32(255, 0, 0, 255).ToColor(), Color::Red());
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(Color32(1, 2, 3, 4).Packed(), 0x04030201u);
    float h = 0, s = 0, v = 0;
    Color::ToHSV(Color(0, 0.5f, 1, 1), h, s, v);
    // HSV carries no alpha, so FromHSV has to supply the 1 itself.
    EXPECT_EQ(Color::FromHSV(h, s, v), Color(0, 0.5f, 1, 1));
    EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).Linear().Gamma().r, 0.5f, 1e-5f);
}

TEST(LayerMask, BitsAndNames) {
    std::array<std::string, LayerMask::LayerCount> names;
    names[0] = "Default";
    names[8] = "Ground";
    names[9] = "Enemy";
    LayerMask::SetLayerNames(names);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(8), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The unknown name is skipped: its layer number of -1 must not reach the shift, so the mask
    // holds just bits 8 and 9, or 768.
    const LayerMask mask = LayerMask::GetMask({"Ground", "Enemy", "Nope"});
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(mask.Contains(9));
    EXPECT_FALSE(mask.Contains(31));
    // A negative shift count is undefined in C++, so the index has to be checked before the bit
    // test.
    EXPECT_FALSE(mask.Contains(-1));
    // Bit 31 is the sign bit of a 32-bit int, hence the smallest value.
    EXPECT_EQ(LayerMask::Of(31).AsInt(), INT32_MIN);
    EXPECT_EQ((~LayerMask::Nothing()), LayerMask::Everything());
}

TEST(Vec2, SmoothDampArrivesWithoutOvershootAndCapsItsSpeed) {
    Vec2 position = Vec2::Zero();
    Vec2 velocity = Vec2::Zero();
    float fastest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // The target is 50 away and the speed is limited to 20, so the way takes at least 2.5 of
        // the 10 simulated seconds.
        const Vec2 next = Vec2::SmoothDamp(position, Vec2(30.0f, 40.0f), velocity, 0.5f, 1.0f / 60.0f, 20.0f);
        fastest = std::fmax(fastest, Vec2::Distance(position, next) * 60.0f);
        position = next;
        // The path starts at the origin, so the target doubles as the direction of travel, and the
        // dot product turns positive once the position has passed it.
        ASSERT_LE(Vec2::Dot(position - Vec2(30.0f, 40.0f), Vec2(30.0f, 40.0f)), 1e-3f) << "overshot at step " << i;
    }
    EXPECT_LT(Vec2::Distance(position, Vec2(30.0f, 40.0f)), 1e-3f);
    EXPECT_LE(fastest, 20.5f);
    Vec3 velocity3 = Vec3::Zero();
    // Starting at rest on the target must give exactly no movement, with no division by the zero
    // distance.
    EXPECT_EQ(Vec3::SmoothDamp(Vec3::Zero(), Vec3::Zero(), velocity3, 0.3f, 0.02f), Vec3::Zero());
}
