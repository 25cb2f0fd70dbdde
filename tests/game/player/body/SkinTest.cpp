/*
 * Checks how the hero is dressed slot by slot and how it flickers in a colour. Slot names are
 * matched with attachments of the skeleton's skins, and applying a preset rebuilds one combined
 * skin, which the tests read back through the skeleton's slots. The hero has to be made and
 * stepped once before its skin is looked at. The flicker test instead reads the values that the
 * component writes into the renderer's property block.
 */
#include <gtest/gtest.h>

#include "game/core/data/ThingPreset.h"
#include "game/player/body/ProcedureSkin.h"
#include "game/player/body/SkinSlotHelper.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/ShaderProperty.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/Slot.h"
#include "tests/game/player/HeroWorld.h"

using namespace Vexmire;
using HeroTesting::HeroWorld;

namespace {

class SkinTest : public HeroWorld {
protected:
    ProcedureSkin& Hero() {
        node = &MakeHero({0.0f, 5.0f, 0.0f});
        // The default clothes are expected to be on after this step, so tests can take them as the
        // starting point.
        Step();
        return *node->Skin;
    }
    // The region path the hero shows in a slot, or "" for none.
    std::string Shown(const std::string& aSlot) {
        // Needs node, so a hero must have been made before the first call.
        const Platform::Slot* slot = node->Animation->skeletonAnimation->GetSkeleton().FindSlot(aSlot);
        if (slot == nullptr || slot->CurrentAttachment() == nullptr)
            return "";
        const auto* attachment = slot->CurrentAttachment();
        // The cast below is valid for region attachments alone, as the kind check ensures. Other
        // kinds have no path to give and all answer "point".
        if (attachment->AttachmentKind() != Platform::Attachment::Kind::Region)
            return "point";
        return static_cast<const Platform::RegionAttachment*>(attachment)->Path;
    }
    PlayerNode* node = nullptr;
};

} // namespace

TEST(SkinSlotHelperTest, NamesAndGroups) {
    EXPECT_EQ(SkinSlotHelper::AsString(SkinSlot::Head), "Head");
    EXPECT_EQ(SkinSlotHelper::AsString(SkinSlot::WeaponB04), "WeaponB04");
    // 27 and -1 lie just outside the range of 0 to 26. Such a value gives an empty name instead of
    // reading past the table.
    EXPECT_EQ(SkinSlotHelper::AsString(static_cast<SkinSlot>(27)), "");
    EXPECT_EQ(SkinSlotHelper::AsString(static_cast<SkinSlot>(-1)), "");
    ASSERT_EQ(SkinSlotHelper::GetValues().size(), 27u);
    EXPECT_EQ(SkinSlotHelper::GetValues()[14], "Hot_Point");
    EXPECT_TRUE(SkinSlotHelper::IsBodySlot(SkinSlot::Arm_R_On));
    EXPECT_FALSE(SkinSlotHelper::IsBodySlot(SkinSlot::WeaponA));
    EXPECT_TRUE(SkinSlotHelper::IsLegsSlot(SkinSlot::Groin));
    EXPECT_TRUE(SkinSlotHelper::IsLegsSlot(SkinSlot::Foot_R));
    EXPECT_FALSE(SkinSlotHelper::IsLegsSlot(SkinSlot::WeaponB02));
}

TEST_F(SkinTest, TheStartDressesEverySlotInTheDefaultSkinWithoutAWarning) {
    // Must stand before the hero is made, since the dressing happens during its start and earlier
    // warnings would be missed.
    Platform::ScopedLogCapture log;
    ProcedureSkin& skin = Hero();
    EXPECT_FALSE(log.Contains("Can't find the slot"));
    EXPECT_EQ(skin.Slots().size(), 27u);
    const auto& current = node->Animation->skeletonAnimation->GetSkeleton().CurrentSkin();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Name(), "CustomSkinBody");
    EXPECT_EQ(current->Count(), 27u);
    EXPECT_EQ(Shown("Body_Slot"), "hero/body_466096");
    // The hot point is one of the 27 attachments, but it is not a region and so has no picture
    // path.
    EXPECT_EQ(Shown("Hot_Point_Slot"), "point");
}

TEST_F(SkinTest, AMissingSkinPathWarnsOnceAndTheOtherSlotsApply) {
    ProcedureSkin& skin = Hero();
    ThingPreset coat;
    coat.equipment.items = {{SkinSlot::Body, "suit_01"}, {SkinSlot::Head, "no_such_hat"}, {SkinSlot::Hip_L, "suit_01"}};
    Platform::ScopedLogCapture log;
    skin.ApplySkinFrom(coat);
    EXPECT_EQ(log.Count("Can't find the slot `no_such_hat/Head_Slot/Head_Skin`!"), 1) << "one visual update per batch";
    const auto& built = node->Animation->skeletonAnimation->GetSkeleton().CurrentSkin();
    const int head = built->Count() > 0 ? node->Animation->skeletonAnimation->GetSkeleton().Data().FindSlotIndex("Head_Slot") : -1;
    // 27 slots less the head. A path that is not found empties its slot instead of leaving the
    // earlier attachment there, while the two valid items of the same preset still apply.
    EXPECT_EQ(built->Count(), 26u);
    EXPECT_EQ(built->GetAttachment(head, "Head_Skin"), nullptr) << "the head has no attachment in the built skin";
    EXPECT_EQ(Shown("Body_Slot"), "hero/body_606e46");
    EXPECT_EQ(Shown("Hip_L_Slot"), "hero/hip_l_606e46");
    // Drops the warning from above, so that the next check sees what the reset alone logs.
    log.Clear();
    // The preset serves here as a list of slots: each one named in it goes back to the default,
    // even the head, whose path was not found.
    skin.ResetSkinFrom(coat);
    EXPECT_FALSE(log.Contains("Can't find the slot"));
    EXPECT_EQ(Shown("Head_Slot"), "hero/head_ecbc96");
    EXPECT_EQ(Shown("Body_Slot"), "hero/body_466096");
}

TEST_F(SkinTest, TheThingsOfTheEquipmentDressTheHeroInSlotOrder) {
    ProcedureSkin& skin = Hero();
    ThingPreset helmet, pistol;
    helmet.equipment.items = {{SkinSlot::Head, "helmet_01"}};
    pistol.equipment.items = {{SkinSlot::WeaponA, "pistol_01"}, {SkinSlot::Head, "default"}};
    // The null entry is passed over. The pistol comes last and names the default head, so it
    // replaces the helmet; in the reversed call below the helmet is applied last and stays.
    skin.ApplySkinFromThings({&helmet, nullptr, &pistol});
    EXPECT_EQ(Shown("Head_Slot"), "hero/head_ecbc96") << "the later thing wins";
    EXPECT_EQ(Shown("WeaponA_Slot"), "hero/weapona_2c2e34");
    skin.ApplySkinFromThings({&pistol, &helmet});
    EXPECT_EQ(Shown("Head_Slot"), "hero/head_787c76");
}

TEST_F(SkinTest, AFlickerRunsItsCourseAndPlayDuringItDoesNotRestartIt) {
    node = &MakeHero({0.0f, 5.0f, 0.0f}, [](Platform::SceneObject& aHero) {
        aHero.AddComponent<Platform::SkeletonRenderer>();
        auto& flicker = aHero.AddComponent<CharacterFlickering>();
        flicker.duration = 0.2f;
        flicker.color = Platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
        // The curve falls from 1 to 0 over the whole duration, so the fill phase halfway through
        // the 0.2 s is 0.5.
        flicker.curve = Platform::Curve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    });
    auto& flicker = *node->Transform->GetSceneObject().GetComponent<CharacterFlickering>();
    auto& renderer = *node->Transform->GetSceneObject().GetComponent<Platform::SkeletonRenderer>();
    const int phase = Platform::ShaderProperty::ToId("_FillPhase");
    const int colour = Platform::ShaderProperty::ToId("_FillColor");
    // Fetches a fresh copy of the block at each call, because an earlier copy would not show later
    // changes.
    auto block = [&renderer] {
        Platform::PropertyBlock result;
        renderer.GetPropertyBlock(result);
        return result;
    };
    Step();
    flicker.Play();
    EXPECT_FLOAT_EQ(block().GetVector(colour)[0], 1.0f);
    EXPECT_FLOAT_EQ(block().GetVector(colour)[1], 0.0f);
    Step(5); // 0.1 s
    EXPECT_NEAR(block().GetFloat(phase), 0.5f, 1e-4f);
    // Called 0.1 s into the flicker. A restart would make it last until 0.3 s, but it is over at
    // the check made 0.22 s after the first call.
    flicker.Play();
    Step(4); // 0.18 s since the first Play
    EXPECT_TRUE(flicker.IsPlaying());
    Step(2);
    EXPECT_FALSE(flicker.IsPlaying());
    EXPECT_NEAR(block().GetFloat(phase), 0.0f, 1e-4f);
    flicker.Play();
    Step(2);
    flicker.Reset();
    EXPECT_FALSE(flicker.IsPlaying());
    // The fallback of -1 tells a phase that was written as 0 from one that is missing in the
    // block.
    EXPECT_FLOAT_EQ(block().GetFloat(phase, -1.0f), 0.0f);
}
