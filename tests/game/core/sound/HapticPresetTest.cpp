/*
 * Checks which vibrations a HapticPreset sends out, by reading the "Haptics" entries of the
 * platform journal. An id is looked up in the preset's table and the device's capability picks one
 * of the two items stored there, while the static MakeHaptic takes a ready item and needs some
 * preset to have woken before it. An item that is disabled, or the vibration setting being off,
 * stops either route. The current preset, settings record, journal and device capability are
 * shared by the whole process, so the fixture resets them on both sides of each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/sound/HapticPreset.h"
#include "platform/assets/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Haptics.h"
#include "platform/services/Journal.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

using namespace Vexmire;
using Platform::HapticPattern;
using Platform::ScopedLogCapture;

namespace {

// A fresh settings record and journal; the device does not meet the advanced requirements.
class HapticPresetTest : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        HapticPreset::ResetCurrent();
        SettingsBoxLoader::ResetInstance();
        Platform::Journal::Instance().Clear();
        Platform::Haptics::Instance().SetMeetsAdvancedRequirements(false);
    }
    void TearDown() override {
        HapticPreset::ResetCurrent();
        SettingsBoxLoader::ResetInstance();
        Platform::Haptics::Instance().SetMeetsAdvancedRequirements(false);
        Platform::Journal::Instance().Clear();
    }
    static std::vector<std::string> Played() { return Platform::Journal::Instance().Names("Haptics"); }

    // A preset object whose table maps aId to a pattern enabled only on the chosen devices.
    HapticPreset& MakePreset(HapticId aId, bool aOnAdvanced, bool aOnOthers) {
        auto data = std::make_shared<HapticPresetData>();
        // The two forms differ in kind on purpose: Emphasis is journaled as "Emphasis" and Simple
        // as "Preset", so the journal tells which form was chosen.
        data->haptic = {HapticKind::Emphasis, HapticPattern::Selection, 0.0f, 0.7f, 0.4f, aOnAdvanced};
        data->nonHaptic = {HapticKind::Simple, HapticPattern::LightImpact, 0.0f, 0.0f, 0.0f, aOnOthers};
        Platform::SceneObject& object = Platform::SceneObject::Create("hero");
        // The object stays inactive until the table is filled, because the component becomes the
        // current preset when it wakes and should then be complete.
        object.SetActive(false);
        auto& preset = object.AddComponent<HapticPreset>();
        preset.haptics = {{data, aId}};
        object.SetActive(true);
        return preset;
    }

    Platform::TestHarness harness;
};

} // namespace

TEST_F(HapticPresetTest, NothingVibratesBeforeAnyPresetWoke) {
    ScopedLogCapture log;
    HapticPreset::MakeHaptic(HapticPresetData::Item{HapticKind::Simple, HapticPattern::Success, 0.0f, 0.0f, 0.0f, true});
    EXPECT_TRUE(log.Contains("HapticPreset not initialized yet!"));
    EXPECT_TRUE(Played().empty());
}

TEST_F(HapticPresetTest, EachKindPlaysItsOwnWayAndADisabledItemNever) {
    // The table is not used by the static calls below; the preset is made because without a woken
    // one they would just log and play nothing.
    MakePreset(HapticId::Fire, true, true);
    HapticPreset::MakeHaptic({HapticKind::Simple, HapticPattern::HeavyImpact, 0.0f, 0.0f, 0.0f, true});
    HapticPreset::MakeHaptic({HapticKind::Emphasis, HapticPattern::Selection, 0.0f, 0.5f, 0.5f, true});
    HapticPreset::MakeHaptic({HapticKind::Constant, HapticPattern::Selection, 0.3f, 1.0f, 0.2f, true});
    HapticPreset::MakeHaptic({HapticKind::Constant, HapticPattern::Selection, 0.3f, 1.0f, 0.2f, false});
    // A kind outside the enum is dropped silently. Five calls therefore leave three entries: the
    // disabled Constant and this one add none.
    HapticPreset::MakeHaptic({static_cast<HapticKind>(7), HapticPattern::Selection, 0.3f, 1.0f, 0.2f, true});
    EXPECT_EQ(Played(), (std::vector<std::string>{"Preset", "Emphasis", "Constant"}));
    EXPECT_EQ(Platform::Journal::Instance().Entries()[0].Field("pattern"), "HeavyImpact");
}

TEST_F(HapticPresetTest, TheDeviceChoosesTheFormAndAnItemEnabledOnlyElsewhereStaysStill) {
    HapticPreset& preset = MakePreset(HapticId::Pickup, false, true);
    preset.MakeHaptic(HapticId::Pickup);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Preset"}));
    Platform::Haptics::Instance().SetMeetsAdvancedRequirements(true);
    // On an advanced device the haptic item is chosen, and it is disabled here. There is no
    // falling back to the enabled nonHaptic item, so the count stays at 1.
    preset.MakeHaptic(HapticId::Pickup);
    EXPECT_EQ(Played().size(), 1u);
    preset.MakeHaptic(HapticId::Kill); // not in the table
    EXPECT_EQ(Played().size(), 1u);
    const auto [found, data] = preset.GetHaptic(HapticId::Kill);
    EXPECT_FALSE(found);
    EXPECT_EQ(data, nullptr);
}

TEST_F(HapticPresetTest, TheVibrationSettingOffBlocksEveryHaptic) {
    HapticPreset& preset = MakePreset(HapticId::Explosion, true, true);
    EXPECT_EQ(HapticPreset::Current(), &preset);
    // Read gives access to the live settings record, so writing the flag takes effect at the next
    // MakeHaptic without saving or reloading.
    SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).vibrations = false;
    preset.MakeHaptic(HapticId::Explosion);
    HapticPreset::MakeHaptic({HapticKind::Simple, HapticPattern::Success, 0.0f, 0.0f, 0.0f, true});
    EXPECT_TRUE(Played().empty());
    SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey).vibrations = true;
    preset.MakeHaptic(HapticId::Explosion);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(HapticPresetTest, TheGamesHapticDataFilesLoad) {
    // The asset path below is relative to this root, which points at the game's real data, so
    // renaming or retuning haptic_explosion breaks this test.
    Platform::Assets::SetRoot(Testing::SourceDir() + "/data");
    auto data = Platform::Assets::Load<HapticPresetData>("Data/Haptics/haptic_explosion");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->haptic.kind, HapticKind::Constant);
    EXPECT_FLOAT_EQ(data->haptic.duration, 0.4f);
    EXPECT_EQ(data->nonHaptic.simpleHaptic, HapticPattern::HeavyImpact);
    EXPECT_TRUE(data->nonHaptic.enabled);
    // The asset cache is shared, so the loaded preset data is dropped from it at the end.
    Platform::Assets::ClearCache();
}
