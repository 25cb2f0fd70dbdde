/*
 * Checks SoundPreset and EffectPreset, the tables that turn an id into a template and then into a
 * pooled copy at work in the scene. Lookup yields the template's name, and the Make methods use
 * the pool of that template to place and start a copy. Tests of lookup alone use bare templates,
 * while those that play something register a pool first. EffectPreset can also replace rows, copy
 * another preset's table, or take over its parent's when it wakes. The last test pins the names
 * and numbers that data files depend on.
 */
#include <gtest/gtest.h>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/effects/KelEffect.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/HapticId.h"
#include "game/core/sound/SoundPreset.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "tests/game/core/sound/SoundFixture.h"

using namespace Vexmire;
using Platform::SceneObject;
using Platform::ScopedLogCapture;
using Platform::Vec3;
using SoundTest::SoundFixture;
using SoundTest::Tone;

namespace {

class SoundPresetTest : public SoundFixture {};

// A template with a name and no components is enough for lookup, which reports the name; it has no
// pool, so nothing can be made from it.
std::shared_ptr<Platform::Template> Named(const std::string& aName) {
    return std::make_shared<Platform::Template>(SceneObject::CreateDetached(aName));
}

} // namespace

TEST_F(SoundPresetTest, LookupTakesTheFirstRowOfTheIdAndLeavesTheNameAloneWhenAbsent) {
    SceneObject& object = SceneObject::Create("crate");
    auto& preset = object.AddComponent<SoundPreset>();
    // Two rows share ImpactBullet, so the first must win and the second is never reached. The last
    // row has an id but a null template, which counts as absent.
    preset.sounds = {{Named("sfx_hit_a"), SoundId::ImpactBullet}, {Named("sfx_hit_b"), SoundId::ImpactBullet}, {nullptr, SoundId::Kill}};
    std::string name = "unchanged";
    EXPECT_TRUE(preset.GetSound(SoundId::ImpactBullet, name));
    EXPECT_EQ(name, "sfx_hit_a");
    name = "unchanged";
    EXPECT_FALSE(preset.GetSound(SoundId::Jump, name));
    EXPECT_FALSE(preset.GetSound(SoundId::Kill, name)); // a row without a template
    EXPECT_EQ(name, "unchanged");
}

TEST_F(SoundPresetTest, MakeSoundTakesAPooledSoundIntoTheEnginePlaysItAtThePositionAndReturnsIt) {
    auto prefab = AddSoundPool("sfx_shot", {Tone("shot", 0.25)});
    SceneObject& object = SceneObject::Create("gun");
    auto& preset = object.AddComponent<SoundPreset>();
    preset.sounds = {{prefab, SoundId::AttackPrimary}};
    const int before = Kelmont::KelEngine::EntitiesCount();

    InstantSound* sound = preset.MakeSound(SoundId::AttackPrimary, Vec3(3.0f, 4.0f, 0.0f));
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->AudioSource()->IsPlaying());
    EXPECT_FLOAT_EQ(sound->Duration(), 0.25f);
    EXPECT_EQ(sound->GetTransform().Position(), Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before + 1);

    // An id missing from the table returns null without taking a copy, so the entity count below
    // stays where it was.
    EXPECT_EQ(preset.MakeSound(SoundId::Explosion, Vec3()), nullptr);
    EXPECT_EQ(Kelmont::KelEngine::EntitiesCount(), before + 1);
}

TEST_F(SoundPresetTest, TheOwnPositionFormPlaysWhereThePresetStands) {
    auto prefab = AddSoundPool("sfx_step", {Tone("step", 0.1)});
    SceneObject& object = SceneObject::Create("hero");
    object.GetTransform().SetPosition(Vec3(-2.0f, 1.0f, 0.0f));
    auto& preset = object.AddComponent<SoundPreset>();
    preset.sounds = {{prefab, SoundId::Step}};
    preset.MakeSound(SoundId::Step);
    // The pool keeps its copies under a holder object named after the template, which gives the
    // test a way to inspect them without the returned pointer.
    Platform::SceneObject* holder = Platform::SceneManager::FindActive("sfx_step");
    ASSERT_NE(holder, nullptr);
    int playing = 0;
    // The pool was filled with the default two copies. One of them must be playing at the preset's
    // position while the other stays idle.
    for (const auto& child : holder->Children()) {
        auto* sound = child->GetComponent<InstantSound>();
        if (sound != nullptr && sound->IsPlaying()) {
            ++playing;
            EXPECT_EQ(sound->GetTransform().Position(), Vec3(-2.0f, 1.0f, 0.0f));
        }
    }
    EXPECT_EQ(playing, 1);
}

TEST_F(SoundPresetTest, EffectPresetReplacesCopiesAndIgnoresAbsentIds) {
    SceneObject& object = SceneObject::Create("zombie");
    auto& preset = object.AddComponent<EffectPreset>();
    preset.effects = {{Named("fx_blood"), EffectId::ImpactBullet}, {Named("fx_dust"), EffectId::Landing}};
    std::string name;
    // Replacing an id that has no row adds none, so the lookup that follows still fails.
    preset.ReplaceEffect(EffectId::Kill, Named("fx_gore"));
    EXPECT_FALSE(preset.GetEffect(EffectId::Kill, name));
    preset.ReplaceEffect(EffectId::Landing, Named("fx_mud"));
    EXPECT_TRUE(preset.GetEffect(EffectId::Landing, name));
    EXPECT_EQ(name, "fx_mud");

    SceneObject& other = SceneObject::Create("clone");
    auto& copy = other.AddComponent<EffectPreset>();
    copy.CopyFrom(preset);
    // Emptying the source after the copy proves that the copy holds its own rows and does not
    // share the source's.
    preset.effects.clear();
    EXPECT_TRUE(copy.GetEffect(EffectId::ImpactBullet, name));
    EXPECT_EQ(name, "fx_blood");
    // Revive is not in the table, so MakeEffect reports false before it needs a pool.
    EXPECT_FALSE(copy.MakeEffect(EffectId::Revive, Vec3(), 0.0f));
}

TEST_F(SoundPresetTest, MakeEffectStartsThePooledEffectAtThePositionAndAngle) {
    std::unique_ptr<SceneObject> root = SceneObject::CreateDetached("fx_dust");
    // Unlike the sound templates, this root gets no KelPoolable, and the pool must still be able
    // to serve its copy.
    root->AddComponent<Kelmont::KelEntity>();
    root->AddComponent<Kelmont::KelEffect>();
    Kelmont::KelPoolPreset::Item item;
    item.prefab = std::make_shared<Platform::Template>(std::move(root));
    item.initialSize = 1;
    Kelmont::KelPool::Add(item);
    SceneObject& object = SceneObject::Create("boots");
    auto& preset = object.AddComponent<EffectPreset>();
    preset.effects = {{item.prefab, EffectId::Landing}};
    ASSERT_TRUE(preset.MakeEffect(EffectId::Landing, Vec3(1, 2, 0), 30.0f));
    auto* holder = Platform::SceneManager::FindActive("fx_dust");
    ASSERT_NE(holder, nullptr);
    // The pool starts with one copy and one effect is made, so a second child would mean that the
    // pool grew needlessly.
    ASSERT_EQ(holder->Children().size(), 1u);
    auto* effect = holder->Children()[0]->GetComponent<Kelmont::KelEffect>();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NEAR(effect->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(effect->Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(effect->Angle(), 30.0f, 1e-3f);
    EXPECT_TRUE(effect->GetSceneObject().GetComponent<Kelmont::KelEntity>()->IsAddedToEngine());
}

TEST_F(SoundPresetTest, EffectPresetCopiesItsParentsTableWhenAskedAndAssertsWithoutOne) {
    SceneObject& parent = SceneObject::Create("turret");
    auto& source = parent.AddComponent<EffectPreset>();
    source.effects = {{Named("fx_sparks"), EffectId::ImpactMelee}};
    SceneObject& child = SceneObject::Create("barrel", &parent.GetTransform());
    // The parent's table is copied when the child wakes, so getFromRoot has to be set while the
    // child is inactive.
    child.SetActive(false);
    auto& inherited = child.AddComponent<EffectPreset>();
    inherited.getFromRoot = true;
    child.SetActive(true);
    std::string name;
    EXPECT_TRUE(inherited.GetEffect(EffectId::ImpactMelee, name));
    EXPECT_EQ(name, "fx_sparks");

    ScopedLogCapture log;
    SceneObject& orphan = SceneObject::Create("orphan");
    orphan.SetActive(false);
    auto& lonely = orphan.AddComponent<EffectPreset>();
    lonely.getFromRoot = true;
    // With no parent to copy from, the preset asserts but keeps its own rows, as the last check of
    // this test shows.
    lonely.effects = {{Named("fx_own"), EffectId::Kill}};
    orphan.SetActive(true);
    EXPECT_TRUE(log.Contains("Can't copy settings from parent because Preset is not found for object `orphan`."));
    // The assertion must fire exactly once; the fixture zeroed the counter in SetUp.
    EXPECT_EQ(Platform::LogSink::DebugBreakCount(), 1);
    EXPECT_TRUE(lonely.GetEffect(EffectId::Kill, name));
}

TEST_F(SoundPresetTest, DataFilesNameThePresetsAndTheirIdsByName) {
    // Data files refer to these types by name, so a type that is renamed or not registered can no
    // longer be found when they load.
    for (const char* type : {"SoundPreset", "EffectPreset", "HapticPreset", "InstantSound", "EmbedSound", "HapticPresetData"}) {
        EXPECT_NE(Platform::TypeInfo::Find(type), nullptr) << type;
    }
    // These pairs hold numbers and names together: inserting a value in the middle of an enum
    // shifts the later ones and fails here.
    EXPECT_EQ(*Platform::EnumInfoOf<SoundId>()->NameOf(32), "Activate");
    EXPECT_EQ(*Platform::EnumInfoOf<EffectId>()->NameOf(22), "HealOnce");
    // The effect ids end at 22, and a number past the end yields null instead of a name.
    EXPECT_EQ(Platform::EnumInfoOf<EffectId>()->NameOf(23), nullptr);
    EXPECT_EQ(*Platform::EnumInfoOf<HapticId>()->NameOf(7), "Revive");
}
