/*
 * Checks the conversions between layer names, layer numbers and 32-bit masks, and the membership
 * test, against a fixed table of four named layers. The fixture installs the table before each
 * test and puts back one that names only "Default" afterwards, because the names are set through a
 * static call that outlives a test. Layers without a name still work as bits but drop out of name
 * lists.
 */
#include <gtest/gtest.h>

#include "framework/utils/KelLayerMask.h"
#include "platform/core/LayerMask.h"
#include "tests/support/FreshStateTest.h"

using Kelmont::KelLayerMask;

namespace {

class KelLayerMaskTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        // The unnamed slots stay empty strings; the listing test sets bit 5 to show that such a
        // layer is skipped.
        std::array<std::string, Platform::LayerMask::LayerCount> names{};
        names[0] = "Default";
        names[3] = "Ground";
        names[8] = "Player";
        names[31] = "Last";
        Platform::LayerMask::SetLayerNames(names);
    }
    void TearDown() override { Platform::LayerMask::SetLayerNames({"Default"}); }
};

} // namespace

TEST_F(KelLayerMaskTest, NamesAndNumbersMakeMasks) {
    EXPECT_EQ(KelLayerMask::NamesToMask({"Ground", "Player"}), (1 << 3) | (1 << 8));
    EXPECT_EQ(KelLayerMask::Create(std::vector<std::string>{"Default"}), 1);
    EXPECT_EQ(KelLayerMask::LayerNumbersToMask({0, 35}), 1 | (1 << 3)); // 35 modulo 32
    // Bit 31 is the sign bit, so the mask for layer 31 alone is the most negative int32_t.
    EXPECT_EQ(KelLayerMask::Create(std::vector<int>{31}), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(KelLayerMask::SetLayerMask({}), 0);
    EXPECT_EQ(KelLayerMask::SetNotLayerMask({}), -1);
    EXPECT_EQ(KelLayerMask::SetNotLayerMask({"Ground"}), ~(1 << 3));
}

TEST_F(KelLayerMaskTest, AnUnknownNameBecomesBit31AndNeverMatches) {
    const int32_t mask = KelLayerMask::NamesToMask({"NoSuchLayer"});
    EXPECT_EQ(static_cast<uint32_t>(mask), 0x80000000u);
    EXPECT_FALSE(KelLayerMask::IsInLayerMask(31, mask));
    // -1 has all 32 bits set, so the refusal comes from the layer number and not from a missing
    // bit.
    EXPECT_FALSE(KelLayerMask::IsInLayerMask(31, -1));
    EXPECT_TRUE(KelLayerMask::IsInLayerMask(3, -1));
    EXPECT_FALSE(KelLayerMask::IsInLayerMask(4, 1 << 3));
    EXPECT_FALSE(KelLayerMask::IsInLayerMask(-1, -1));
}

TEST_F(KelLayerMaskTest, MasksListOnlyNamedLayersInOrder) {
    EXPECT_EQ(KelLayerMask::MaskToNames(-1), (std::vector<std::string>{"Default", "Ground", "Player", "Last"}));
    EXPECT_EQ(KelLayerMask::MaskToString((1 << 8) | (1 << 3) | (1 << 5)), "Ground, Player");
    EXPECT_EQ(KelLayerMask::MaskToString((1 << 8) | 1, "|"), "Default|Player");
    EXPECT_EQ(KelLayerMask::MaskToString(0), "");
}

TEST_F(KelLayerMaskTest, AddRemoveAndInverse) {
    const int32_t ground = KelLayerMask::NamesToMask({"Ground"});
    EXPECT_EQ(KelLayerMask::AddToMask(ground, {"Player"}), ground | (1 << 8));
    // Only bit 3 is cleared: -1 without 8 is -9, which is ~8.
    EXPECT_EQ(KelLayerMask::RemoveFromMask(-1, {"Ground"}), ~ground);
    EXPECT_EQ(KelLayerMask::Inverse(0), -1);
}
