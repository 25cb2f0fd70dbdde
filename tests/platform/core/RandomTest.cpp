/*
 * Checks a seedable generator and the static streams built on it: a shared one, a cosmetic one and
 * others found by name. Scope objects redirect the shared generator to another stream while they
 * live, so code that draws from it needs no change. The stream tests first predict values from
 * copies, which leaves the originals in place, then draw for real and compare. Seeding a run
 * restarts the streams and therefore comes first in each of those tests. The remaining tests check
 * ranges, distribution and geometric draws on local generators.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Random.h"

using namespace Platform;

TEST(Random, SameSeedSameSequenceAndStateRestores) {
    Random a(42);
    Random b(42);
    Random c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t value = a.NextUInt();
        EXPECT_EQ(value, b.NextUInt());
        // Different seeds may agree on a single draw, so one difference in a hundred is enough.
        differs = differs || value != c.NextUInt();
    }
    EXPECT_TRUE(differs);

    const Random::State saved = a.GetState();
    // The saved state must cover both a float draw and a ranged draw, since both are replayed
    // after it is restored.
    const float first = a.Value();
    const int second = a.Range(0, 1000);
    a.SetState(saved);
    EXPECT_EQ(a.Value(), first);
    EXPECT_EQ(a.Range(0, 1000), second);

    Random zero(0);
    zero.SetState(Random::State{});
    EXPECT_NE(zero.NextUInt(), zero.NextUInt()); // an all-zero state would be stuck at 0
}

// A run's seed replays both streams, and look-only draws leave the shared sequence untouched.
TEST(Random, SeedRunReplaysBothStreamsAndKeepsThemApart) {
    Random::SeedRun(7);
    const Random::State shared = Random::Shared().GetState();
    const Random::State cosmetic = Random::Cosmetic().GetState();
    EXPECT_NE(shared, cosmetic);
    const uint32_t firstShared = Random::Shared().NextUInt();

    Random::SeedRun(7);
    // Fifty cosmetic draws come between seeding and the first shared draw. If the streams had a
    // common state, the shared value would no longer match.
    for (int i = 0; i < 50; ++i)
        (void)Random::Cosmetic().NextUInt();
    EXPECT_EQ(Random::Shared().NextUInt(), firstShared);

    Random::SeedRun(7);
    EXPECT_EQ(Random::Cosmetic().GetState(), cosmetic);
    Random::SeedRun(8);
    EXPECT_NE(Random::Cosmetic().GetState(), cosmetic);
    Random::SeedRun(0);
}

// Inside a cosmetic scope (nested or not) the shared generator draws the cosmetic sequence; after
// it the shared sequence goes on where it stood, and the cosmetic one where the scope left it.
TEST(Random, ACosmeticScopeDrawsTheCosmeticStreamAndLeavesTheSharedOneWaiting) {
    Random::SeedRun(11);
    const uint32_t shared1 = Random::Shared().NextUInt();
    const uint32_t shared2 = Random::Shared().NextUInt();
    // Draws from a copy show the coming cosmetic values without advancing the real stream. The
    // copy's final state also serves as the expected end state below.
    Random cosmeticCopy = Random::Cosmetic();
    const uint32_t cosmetic1 = cosmeticCopy.NextUInt();
    const uint32_t cosmetic2 = cosmeticCopy.NextUInt();
    const uint32_t cosmetic3 = cosmeticCopy.NextUInt();

    // The shared stream was advanced twice to learn its values, so the run is seeded again to
    // start from the beginning.
    Random::SeedRun(11);
    EXPECT_EQ(Random::Shared().NextUInt(), shared1);
    {
        Random::CosmeticDraws outer;
        EXPECT_EQ(Random::Shared().NextUInt(), cosmetic1);
        {
            Random::CosmeticDraws inner;
            EXPECT_EQ(Random::Shared().NextUInt(), cosmetic2);
        }
        EXPECT_EQ(Random::Shared().NextUInt(), cosmetic3);
    }
    // The three draws inside the scopes took nothing from the shared sequence, so its second value
    // comes next. The cosmetic stream now stands three draws on, like the copy.
    EXPECT_EQ(Random::Shared().NextUInt(), shared2);
    EXPECT_EQ(Random::Cosmetic().GetState(), cosmeticCopy.GetState());
    // The generators are static and outlive the test, so they are reseeded here rather than left
    // in the middle of a sequence.
    Random::SeedRun(0);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random random(7);
    float lowest = 1.0f;
    float highest = 0.0f;
    // With 200000 draws, about 20 are expected within 0.0001 of either end, so missing an end by
    // chance is very unlikely.
    for (int i = 0; i < 200000; ++i) {
        const float value = random.Range(2.0f, 5.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 5.0f);
        lowest = std::min(lowest, random.Value());
        highest = std::max(highest, random.Value());
    }
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
    // Float bounds given in the wrong order still describe the same interval.
    const float reversed = random.Range(5.0f, 2.0f);
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 5.0f);
}

TEST(Random, IntRangesCoverEveryValueEvenly) {
    Random random(1);
    std::map<int, int> counts;
    for (int i = 0; i < 30000; ++i) {
        // Integer ranges leave out the second bound, so the possible values are -1, 0 and 1.
        const int value = random.Range(-1, 2);
        ASSERT_TRUE(value >= -1 && value < 2);
        ++counts[value];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [value, count] : counts) {
        // The standard deviation of each count is about 82, so a tolerance of 500 is roughly six
        // of them.
        EXPECT_NEAR(count, 10000, 500) << value;
    }
    std::set<int> inclusive;
    std::set<int> reversed;
    for (int i = 0; i < 1000; ++i) {
        inclusive.insert(random.RangeInclusive(3, 5));
        // With reversed bounds the first is still included and the second left out: 5, 4 and 3,
        // but not 2.
        reversed.insert(random.Range(5, 2));
    }
    EXPECT_EQ(inclusive, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(reversed, (std::set<int>{3, 4, 5}));
    // An empty range returns its bound instead of dividing by a zero width.
    EXPECT_EQ(random.Range(4, 4), 4);
    // The width of this range is 4294967295, which does not fit in an int, so it must be computed
    // unsigned.
    const int wide = random.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, GeometricDrawsStayInShape) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(random.InsideUnitCircle().Length(), 1.0001f);
        EXPECT_NEAR(random.OnUnitCircle().Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(random.OnUnitSphere().Length(), 1.0f, 1e-4f);
        EXPECT_LE(random.InsideUnitSphere().Length(), 1.0001f);
        const Quat q = random.Rotation();
        // The dot product of a quaternion with itself is its squared length, so this checks that
        // the rotation has unit length.
        EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-4f);
    }
    EXPECT_FALSE(random.Chance(0.0f));
    EXPECT_TRUE(random.Chance(1.0f));
}

namespace {

// The next aCount values of a copy of aSource (aSource itself does not advance).
std::vector<uint32_t> Next(Random aSource, int aCount) {
    std::vector<uint32_t> values;
    for (int i = 0; i < aCount; ++i) {
        values.push_back(aSource.NextUInt());
    }
    return values;
}

} // namespace

TEST(RandomStreams, DrawsInsideAStreamsScopeLeaveTheSharedSequenceWhereItWas) {
    Random::SeedRun(5);
    // Next takes its generator by value, so these lists are forecasts and both streams still stand
    // at their start.
    const std::vector<uint32_t> shared = Next(Random::Shared(), 4);
    const std::vector<uint32_t> stream = Next(Random::Stream("Test.A"), 3);

    std::vector<uint32_t> drawnShared;
    std::vector<uint32_t> drawnStream;
    drawnShared.push_back(Random::Shared().NextUInt());
    {
        const Random::StreamDraws draws(Random::Stream("Test.A"));
        for (int i = 0; i < 3; ++i) {
            drawnStream.push_back(Random::Shared().NextUInt());
        }
    }
    // One draw before the scope and three after it must join up to the four forecast values, with
    // no gap for the draws made inside.
    for (int i = 0; i < 3; ++i) {
        drawnShared.push_back(Random::Shared().NextUInt());
    }
    EXPECT_EQ(drawnShared, shared);
    EXPECT_EQ(drawnStream, stream);
    // The stream goes on where its scope left it.
    std::vector<uint32_t> more;
    {
        const Random::StreamDraws draws(Random::Stream("Test.A"));
        more.push_back(Random::Shared().NextUInt());
    }
    Random::SeedRun(5);
    // The first scope used three values, so the one drawn in the second scope must be the fourth
    // of a freshly seeded stream.
    EXPECT_EQ(Next(Random::Stream("Test.A"), 4).back(), more.front());
}

TEST(RandomStreams, AStreamDependsOnlyOnTheRunsSeedAndItsName) {
    Random::SeedRun(9);
    (void)Random::Stream("Test.Other").NextUInt(); // another stream drawn first changes nothing
    const std::vector<uint32_t> first = Next(Random::Stream("Test.Named"), 5);
    Random::SeedRun(9);
    EXPECT_EQ(Next(Random::Stream("Test.Named"), 5), first);
    EXPECT_NE(Next(Random::Stream("Test.Else"), 5), first);
    EXPECT_NE(Next(Random::Shared(), 5), first);
    Random::SeedRun(10);
    EXPECT_NE(Next(Random::Stream("Test.Named"), 5), first);
    // A stream is found by the content of its name, and asking again returns the same object,
    // which is what lets its position carry over between scopes.
    EXPECT_EQ(&Random::Stream("Test.Named"), &Random::Stream(std::string("Test.Named")));
}

TEST(RandomStreams, NestedScopesEachDrawTheirOwnStreamAndRestoreTheOneOutside) {
    Random::SeedRun(3);
    // The three values forecast for the first stream are drawn at three nesting depths, and the
    // two for the second stream fall on either side of the innermost blocks.
    const std::vector<uint32_t> a = Next(Random::Stream("Test.A"), 3);
    const std::vector<uint32_t> b = Next(Random::Stream("Test.B"), 2);
    const std::vector<uint32_t> shared = Next(Random::Shared(), 2);

    std::vector<uint32_t> drawnA;
    std::vector<uint32_t> drawnB;
    {
        const Random::StreamDraws outer(Random::Stream("Test.A"));
        drawnA.push_back(Random::Shared().NextUInt());
        {
            const Random::StreamDraws inner(Random::Stream("Test.B"));
            drawnB.push_back(Random::Shared().NextUInt());
            {
                // A again inside B: A's sequence goes on, and B's waits.
                const Random::StreamDraws again(Random::Stream("Test.A"));
                drawnA.push_back(Random::Shared().NextUInt());
                {
                    const Random::StreamDraws same(Random::Stream("Test.A")); // already drawn from: no change
                    drawnA.push_back(Random::Shared().NextUInt());
                }
            }
            // Ending the inner scopes must bring back the second stream, not the shared one or the
            // outermost one.
            drawnB.push_back(Random::Shared().NextUInt());
        }
    }
    EXPECT_EQ(drawnA, a);
    EXPECT_EQ(drawnB, b);
    EXPECT_EQ(Next(Random::Shared(), 2), shared);
    const Random::StreamDraws self(Random::Shared()); // the shared generator's own scope changes nothing
    EXPECT_EQ(Next(Random::Shared(), 2), shared);
}

TEST(RandomStreams, SeedingTheRunRestartsTheSharedSequenceAndEveryStream) {
    Random::SeedRun(21);
    const std::vector<uint32_t> shared = Next(Random::Shared(), 3);
    const std::vector<uint32_t> stream = Next(Random::Stream("Test.Seeded"), 3);
    (void)Random::Shared().NextUInt();
    {
        // Moves the named stream as well as the shared one off its start, so the reseeding below
        // has something to undo in both.
        const Random::StreamDraws draws(Random::Stream("Test.Seeded"));
        (void)Random::Shared().NextUInt();
    }
    Random::SeedRun(21);
    EXPECT_EQ(Next(Random::Shared(), 3), shared);
    EXPECT_EQ(Next(Random::Stream("Test.Seeded"), 3), stream);
    // The shared stream takes the run's seed directly, so it matches a local generator built from
    // the same number.
    EXPECT_EQ(Random::Shared().GetState(), Random(21).GetState());
}
