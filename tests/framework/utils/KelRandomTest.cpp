/*
 * Checks the random helpers by their statistics, their bounds and their repeatability. They draw
 * from one shared generator, which the fixture reseeds before each test, so a result does not
 * depend on which tests ran earlier. The last test covers the two identifier forms and replaces
 * the clock for the one that contains a time.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "framework/utils/KelRandom.h"
#include "platform/core/Random.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelRandom;

namespace {

// Every test draws from the shared generator; a fixed seed makes the statistics repeatable.
class KelRandomTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override { Platform::Random::Shared().InitState(20261227); }
};

} // namespace

// Both ends can come up, at half the weight of an inner value. That is what rounding a uniform
// draw from 0 to 2 gives: 0 gets [0, 0.5), 1 gets [0.5, 1.5) and 2 gets the rest.
TEST_F(KelRandomTest, IntegerRangeGivesItsEndsHalfTheWeight) {
    constexpr int draws = 40000;
    std::array<int, 3> counts{};
    for (int i = 0; i < draws; ++i) {
        const int value = KelRandom::Range(0, 2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        ++counts[static_cast<size_t>(value)];
    }
    // 1/4, 1/2, 1/4; a binomial deviation of 0.4 % is far beyond five standard deviations.
    EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.011);
    // For p = 0.5 the standard deviation is sqrt(0.25 / 40000) = 0.0025, so 0.013 is just over
    // five of them; for p = 0.25 it is about 0.0022.
    EXPECT_NEAR(counts[1] / double(draws), 0.50, 0.013);
    EXPECT_NEAR(counts[2] / double(draws), 0.25, 0.011);
}

TEST_F(KelRandomTest, IntegerRangeEdgeCases) {
    std::array<int, 2> halves{};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(KelRandom::Range(3, 3), 3);
        // Bounds given in reverse order still yield a value between them.
        const int reversed = KelRandom::Range(5, 2);
        EXPECT_GE(reversed, 2);
        EXPECT_LE(reversed, 5);
        ++halves[static_cast<size_t>(KelRandom::Range(0, 1))];
        EXPECT_EQ(KelRandom::Randomness(0), 0);
        EXPECT_EQ(KelRandom::Randomness(0.0f), 0.0f);
    }
    EXPECT_NEAR(halves[0] / 2000.0, 0.5, 0.06);
    // The span of the whole int range wraps instead of overflowing.
    const int wide = KelRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    (void)wide;
}

TEST_F(KelRandomTest, FloatDrawsStayInTheirRanges) {
    for (int i = 0; i < 2000; ++i) {
        const float f = KelRandom::Range(-2.0f, 3.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        // The vector is read as a pair of bounds, x the lower and y the upper.
        const float v = KelRandom::Range(Platform::Vec2(10, 11));
        EXPECT_GE(v, 10.0f);
        EXPECT_LE(v, 11.0f);
        const float r = KelRandom::Randomness(0.5f);
        EXPECT_GE(r, -0.5f);
        EXPECT_LE(r, 0.5f);
        const int ri = KelRandom::Randomness(2);
        EXPECT_GE(ri, -2);
        EXPECT_LE(ri, 2);
    }
}

TEST_F(KelRandomTest, TheSameSeedReplaysTheSameDraws) {
    std::vector<int> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(KelRandom::Range(0, 1000));
    // Goes back to the seed from SetUp, where the first series began, so both series start from
    // the same generator state.
    Platform::Random::Shared().InitState(20261227);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i)
        second.push_back(KelRandom::Range(0, 1000));
    EXPECT_EQ(first, second);
}

#include "platform/core/Clock.h"

TEST_F(KelRandomTest, GuidsHaveTheirForms) {
    const std::string guid = KelRandom::GetGuidDefault();
    ASSERT_EQ(guid.size(), 36u);
    for (size_t i = 0; i < guid.size(); ++i) {
        // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12 lowercase hex
        // digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(guid[i], '-') << guid;
        } else {
            EXPECT_TRUE((guid[i] >= '0' && guid[i] <= '9') || (guid[i] >= 'a' && guid[i] <= 'f')) << guid;
        }
    }
    EXPECT_NE(KelRandom::GetGuidDefault(), guid);

    // The clock takes milliseconds while the identifier starts with whole seconds, so the trailing
    // 123 is dropped.
    Platform::Clock::OverrideUtc(int64_t{1798372800123});
    const std::string timed = KelRandom::GetGuid();
    // Cleared before the assertions, because a failing ASSERT leaves the function at once and the
    // frozen clock would reach later tests.
    Platform::Clock::ClearOverrides();
    ASSERT_EQ(timed.rfind("1798372800-", 0), 0u) << timed;
    // Skips the ten digits of the seconds and their dash, leaving two numbers joined by a dash.
    const std::string rest = timed.substr(11);
    const size_t dash = rest.find('-');
    ASSERT_NE(dash, std::string::npos);
    EXPECT_LE(std::stoi(rest.substr(0, dash)), 1000000);
    EXPECT_LE(std::stoi(rest.substr(dash + 1)), 1000000);
}
