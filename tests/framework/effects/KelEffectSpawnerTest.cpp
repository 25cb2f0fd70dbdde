/*
 * Tests a component that plays named effects from a table and hands out a mediator for each play.
 * The fixture builds a pool of short effects and an inactive owner, so a test can fill the table
 * before activating the owner starts the spawner. Effects then begin through a call, a contact or
 * the start itself, and ticks carry them through their life until they return to their pool. A
 * mediator outlives its effect: once idle it has none, and the spawner gives it out again with
 * values taken afresh from the table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/effects/KelEffectMediator.h"
#include "framework/effects/KelEffectSpawner.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "platform/core/Quat.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeComponents2D.h"
#include "platform/scene/Transform.h"
#include "tests/framework/effects/EffectsFixture.h"

using Kelmont::KelEffect;
using Kelmont::KelEffectMediator;
using Kelmont::KelEffectSpawner;
using Platform::Vec2;
using Platform::Vec3;

namespace {

// The number itself does not matter, only that it differs from the other layer, which the tests
// keep out of the impact mask.
constexpr int kGroundLayer = 8;
constexpr int kOtherLayer = 9;

/// An owner with a spawner whose table the test fills, and the effect "Dust": one particle at
/// once, 0.3 s of life, back to its pool when it completes.
class KelEffectSpawnerTest : public EffectsTest::EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        // The pool has to exist before a spawner asks for an effect from it.
        dust = AddDustPool("Dust", [](KelEffect&) {});
        owner = &Platform::SceneObject::Create("Hero");
        owner->SetActive(false); // woken once its table is filled
        spawner = &owner->AddComponent<KelEffectSpawner>();
    }

    // Builds a particle pool and an effect pool that uses it, under related names. The default
    // size of 2 lets two plays overlap with an effect each.
    template <class TSetup>
    std::shared_ptr<Platform::Template> AddDustPool(const std::string& aName, TSetup aSetup, int aSize = 2) {
        auto preset = MakePreset();
        preset->burst.isExists = true;
        preset->burst.list.push_back({0.0f, 1, 1});
        preset->source.templates = {AddParticlePool(aName + "Puff")};
        return AddEffectPool(
            aName, {preset},
            [&](KelEffect& aEffect) {
                aEffect.isLooping = false;
                aEffect.lifeTime = 0.3f;
                aEffect.isAutoReturnToPool = true;
                // Runs last, so a test can override the values set above, as the looping "Smoke"
                // effect does.
                aSetup(aEffect);
            },
            aSize);
    }

    // Adds an entry that uses the dust effect unless a template is given. Finish with the returned
    // reference before calling Entry again, because adding another entry can move it.
    KelEffectSpawner::Settings& Entry(const std::string& aName, std::shared_ptr<Platform::Template> aTemplate = nullptr) {
        KelEffectSpawner::Settings entry;
        entry.name = aName;
        entry.effectTemplate = aTemplate ? aTemplate : dust;
        spawner->effects.push_back(entry);
        return spawner->effects.back();
    }
    // Starts the spawner with the table as it is now. A second call finds the owner active and
    // changes nothing, so later entries need AutoPlay.
    void Wake() { owner->SetActive(true); }
    /// A contact with a collider on aLayer, its first point at aPoint with normal aNormal.
    Platform::Collision2D Contact(int aLayer, Vec2 aPoint = {}, Vec2 aNormal = {0, 1}) {
        // Each call creates another object. The collision only points to its collider, which stays
        // in the scene.
        Platform::SceneObject& other = Platform::SceneObject::Create("Ground");
        Platform::Collider2D* collider = other.AddComponent<Platform::BoxCollider2DComponent>().Collider();
        collider->SetLayer(aLayer);
        Platform::Collision2D collision;
        collision.Collider = collider;
        collision.ContactCount = 1;
        collision.Contacts[0].Point = aPoint;
        collision.Contacts[0].Normal = aNormal;
        return collision;
    }

    std::shared_ptr<Platform::Template> dust;
    // The scene keeps the owner and its spawner; these are plain pointers to them.
    Platform::SceneObject* owner = nullptr;
    KelEffectSpawner* spawner = nullptr;
};

} // namespace

TEST_F(KelEffectSpawnerTest, OverlappingPlaysMakeOneMediatorEachAndFinishedOnesAreHandedOutAgain) {
    Entry("fx_dust");
    Wake();
    KelEffectMediator* first = spawner->Play("fx_dust");
    KelEffectMediator* second = spawner->Play("fx_dust");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->Effect(), second->Effect());
    // Four ticks of 0.1 s pass the 0.3 s life of the effects.
    Tick(0.1f, 1.0f, 4); // both complete and go back to their pool
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_EQ(first->Effect(), nullptr);
    // Idle mediators are reused in the order in which they were made, so the list does not grow.
    EXPECT_EQ(spawner->Play("fx_dust"), first);
    EXPECT_EQ(spawner->Play("fx_dust"), second);
    EXPECT_EQ(spawner->Mediators().size(), 2u);
    EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());
}

TEST_F(KelEffectSpawnerTest, AFollowingEffectStaysAtTheOwnerPlusTheOffsetTurnedWithIt) {
    Entry("fx_trail").isUpdatePosition = true;
    Wake();
    KelEffectMediator* mediator = spawner->Play("fx_trail", Vec2(1.0f, 0.0f));
    ASSERT_NE(mediator, nullptr);
    // The offset (1, 0) is turned by the owner's angle and added to its position, and the depth is
    // dropped: at 90 degrees it becomes (0, 1), so an owner at (3, 4, 5) puts the effect at (3, 5,
    // 0).
    const struct {
        Vec3 position;
        float angle;
        Vec3 expected;
    } steps[] = {
        {{3, 4, 5}, 90.0f, {3, 5, 0}},
        {{-2, 0, 1}, 180.0f, {-3, 0, 0}},
        {{0, 0, 0}, 30.0f, {0.8660254f, 0.5f, 0}},
    };
    for (const auto& step : steps) {
        owner->GetTransform().SetPosition(step.position);
        owner->GetTransform().SetRotation(Platform::Quat::Euler(0, 0, step.angle));
        // The effect follows during the step, not at the moment the owner moves.
        _harness->Step();
        const Vec3 at = mediator->Effect()->Position();
        EXPECT_NEAR(at.x, step.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, step.expected.y, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-6f);
    }
}

TEST_F(KelEffectSpawnerTest, AGivenAngleWithoutInheritingIsExactlyTheEffectsAngle) {
    Entry("fx_jump").angle = 10.0f;
    Wake();
    // Neither these 45 degrees nor the entry's 10 may show up in the result while an angle is
    // given.
    owner->GetTransform().SetRotation(Platform::Quat::Euler(0, 0, 45));
    KelEffectMediator* mediator = spawner->Play("fx_jump", Vec2(), 30.0f);
    ASSERT_NE(mediator, nullptr);
    EXPECT_NEAR(mediator->Effect()->Angle(), 30.0f, 1e-3f);
    // A step must not bring back the owner's or the entry's angle.
    _harness->Step();
    EXPECT_NEAR(mediator->Effect()->Angle(), 30.0f, 1e-3f);
    // Handed out again, the mediator takes the entry's angle back.
    Tick(0.1f, 1.0f, 4);
    EXPECT_NEAR(spawner->Play("fx_jump")->Effect()->Angle(), 10.0f, 1e-3f);
}

TEST_F(KelEffectSpawnerTest, ACustomLifePlaysALoopingTemplateOnceAndStaysOnThePooledEffect) {
    // With a single copy in the pool, the later request must return the very effect the spawner
    // has changed.
    auto looping = AddDustPool(
        "Smoke", [](KelEffect& aEffect) { aEffect.isLooping = true; }, 1);
    auto& entry = Entry("fx_smoke", looping);
    // A custom life also switches looping off, otherwise the effect would not end after 0.2 s.
    entry.customLifeTime = true;
    entry.lifeTime = 0.2f;
    Wake();
    KelEffectMediator* mediator = spawner->Play("fx_smoke");
    KelEffect* effect = mediator->Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isLooping);
    EXPECT_FLOAT_EQ(effect->lifeTime, 0.2f);
    Tick(0.1f, 1.0f, 2);
    EXPECT_FALSE(mediator->IsPlaying());
    EXPECT_TRUE(effect->IsInPool());
    // The next user of that pooled copy gets the spawner's values too.
    KelEffect* again = Kelmont::KelEffectEngine::GetEffect("Smoke", Vec3(), 0.0f);
    // The changed values are not reset on return, so templates that share a pool with a spawner
    // are affected by its settings.
    EXPECT_EQ(again, effect);
    EXPECT_FALSE(again->isLooping);
}

TEST_F(KelEffectSpawnerTest, StopAllDuringAStartDelayLetsTheEffectPlayOutWithoutItsMediator) {
    auto& entry = Entry("fx_landing");
    // The delay keeps the effect waiting after Play, although its mediator already holds it.
    entry.customDelay = true;
    entry.delay = 0.5f;
    Wake();
    KelEffectMediator* mediator = spawner->Play("fx_landing");
    KelEffect* effect = mediator->Effect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetState(), KelEffect::State::Waiting);
    // Frees the mediator but does not stop an effect that has not begun.
    spawner->StopAll();
    EXPECT_FALSE(spawner->IsActive());
    EXPECT_FALSE(mediator->IsPlaying());
    EXPECT_EQ(effect->GetState(), KelEffect::State::Waiting);
    // Takes the clock to 0.6 s, past the delay of 0.5 s. The tick after it lets the burst emit its
    // particle.
    Tick(0.2f, 1.0f, 3);
    EXPECT_EQ(effect->GetState(), KelEffect::State::Playing);
    Tick(0.2f);
    EXPECT_EQ(LiveCount(), 1); // it emitted on its own
}

TEST_F(KelEffectSpawnerTest, AnImpactOnceEntryPlaysOnTheFirstMatchingContactUntilTheNextStart) {
    auto& entry = Entry("fx_hit");
    // An entry of this kind gets its mediator at the start and keeps it idle until a contact plays
    // it.
    entry.kind = KelEffectSpawner::EKind::Physic;
    entry.isImpactOnce = true;
    entry.isPlaceToImpactPosition = true;
    entry.impactLayerMask = Platform::LayerMask::Of(kGroundLayer);
    Wake();
    ASSERT_EQ(spawner->Mediators().size(), 1u);
    KelEffectMediator* mediator = spawner->Mediators()[0].get();
    EXPECT_FALSE(mediator->IsPlaying());

    // A contact outside the mask plays nothing and does not use up the one allowed impact.
    spawner->OnCollisionEnter2D(Contact(kOtherLayer));
    EXPECT_FALSE(mediator->IsPlaying());
    spawner->OnCollisionEnter2D(Contact(kGroundLayer, {2, -1}));
    ASSERT_TRUE(mediator->IsPlaying());
    EXPECT_NEAR(mediator->Position().x, 2.0f, 1e-6f);
    KelEffect* first = mediator->Effect();
    // The layer matches, but the impact is used up. An unchanged effect pointer shows that nothing
    // was played anew.
    spawner->OnCollisionEnter2D(Contact(kGroundLayer));
    EXPECT_EQ(mediator->Effect(), first); // ignored

    spawner->StopAll();
    spawner->OnCollisionEnter2D(Contact(kGroundLayer));
    EXPECT_FALSE(mediator->IsPlaying()); // an inactive spawner ignores contacts
    // Makes the spawner active again and allows the entry one more impact.
    spawner->AutoPlay();
    spawner->OnCollisionEnter2D(Contact(kGroundLayer));
    EXPECT_TRUE(mediator->IsPlaying());
}

// Inheriting applies the owner's angle on top of the contact angle. Without a normal the contact
// angle is the owner's own, so 30 degrees become 60; an upward normal gives 90, plus an owner
// angle of 0.
TEST_F(KelEffectSpawnerTest, ContactAnglesComeFromTheNormalOrTwiceFromTheOwner) {
    const struct {
        const char* name;
        bool useImpactAngle;
        float expected;
    } cases[] = {
        {"inherited: the owner's 30 degrees, added again when playing", false, 60.0f},
        {"from the contact normal pointing up", true, 90.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        spawner->effects.clear();
        auto& entry = Entry(c.useImpactAngle ? "fx_normal" : "fx_inherit");
        entry.kind = KelEffectSpawner::EKind::Physic;
        entry.isInheritAngle = true;
        entry.isUseImpactAngle = c.useImpactAngle;
        entry.impactLayerMask = Platform::LayerMask::Of(kGroundLayer);
        owner->GetTransform().SetRotation(Platform::Quat::Euler(0, 0, c.useImpactAngle ? 0.0f : 30.0f));
        Wake();
        // Needed for the second case, where the owner is already awake and Wake does not start the
        // new entry.
        spawner->AutoPlay();
        spawner->OnCollisionEnter2D(Contact(kGroundLayer, {}, {0, 1}));
        // The newest mediator belongs to the entry of this case, whatever the case before it left
        // in the list.
        KelEffectMediator* mediator = spawner->Mediators().back().get();
        ASSERT_TRUE(mediator->IsPlaying());
        EXPECT_NEAR(mediator->Effect()->Angle(), c.expected, 1e-3f);
    }
}

// The entry is played by a call and not by the contact, which here serves only to stop it.
TEST_F(KelEffectSpawnerTest, AContactThatPlaysNothingStopsADisableOnImpactEntry) {
    auto& entry = Entry("fx_sparks");
    entry.isDisableOnInpact = true;
    Wake();
    KelEffectMediator* mediator = spawner->Play("fx_sparks");
    ASSERT_TRUE(mediator->IsPlaying());
    spawner->OnCollisionEnter2D(Contact(kGroundLayer));
    EXPECT_FALSE(mediator->IsPlaying());
}

TEST_F(KelEffectSpawnerTest, AMissingNameIsReportedAndGivesNoMediator) {
    Entry("fx_dust");
    Wake();
    Platform::ScopedLogCapture log;
    // An unknown name gives null, so callers that may ask for one have to check the result before
    // using it.
    EXPECT_EQ(spawner->Play("fx_smoke"), nullptr);
    EXPECT_TRUE(log.Contains("Can't find the `fx_smoke` effect for `Hero` object!"));
    EXPECT_TRUE(spawner->Mediators().empty());
    spawner->Stop("fx_smoke"); // harmless
}

TEST_F(KelEffectSpawnerTest, AnEntryWithoutAPooledEffectLeavesItsMediatorIdle) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("Unpooled");
    // The template is valid but no pool was made for it, so the request for an effect comes back
    // empty.
    Entry("fx_unpooled", std::make_shared<Platform::Template>(std::move(root)));
    // Entry replaces a null template with dust, so it has to be removed afterwards.
    Entry("fx_no_template").effectTemplate.reset();
    Wake();
    for (const char* name : {"fx_unpooled", "fx_no_template"}) {
        SCOPED_TRACE(name);
        KelEffectMediator* mediator = spawner->Play(name);
        ASSERT_NE(mediator, nullptr);
        EXPECT_FALSE(mediator->IsPlaying());
        EXPECT_EQ(mediator->Effect(), nullptr);
        // A step and a stop must both cope with a mediator that has no effect.
        _harness->Step();
        mediator->Stop();
        EXPECT_EQ(spawner->Play(name), mediator); // idle, so handed out again
    }
}

TEST_F(KelEffectSpawnerTest, TheTableAnswersNamesAndOffsetsReachMediatorsWhenHandedOut) {
    Entry("fx_dust").offset = Vec2(0, -1);
    Entry("fx_jump");
    Wake();
    EXPECT_TRUE(spawner->HasEffect("fx_jump"));
    EXPECT_FALSE(spawner->HasEffect("fx_swim"));
    // Names come back in the order of the table.
    EXPECT_EQ(spawner->GetEffectNames(), (std::vector<std::string>{"fx_dust", "fx_jump"}));
    KelEffectMediator* mediator = spawner->Play("fx_dust");
    EXPECT_NEAR(mediator->Effect()->Position().y, -1.0f, 1e-5f);
    // Changes the table only. The playing mediator keeps its -1 until it is stopped and given out
    // again, and then takes the 2.
    spawner->SetOffset("fx_dust", Vec2(0, 2));
    EXPECT_NEAR(mediator->Offset().y, -1.0f, 1e-6f); // not until it is handed out again
    spawner->Stop("fx_dust");
    EXPECT_FALSE(mediator->IsPlaying());
    EXPECT_NEAR(spawner->Play("fx_dust")->Effect()->Position().y, 2.0f, 1e-5f);
}

// Uses an owner built by hand, since the template must contain the spawner and its filled table
// before it goes into the pool.
TEST_F(KelEffectSpawnerTest, APooledOwnerStartsOnEachTakeAndStopsOnEachReturn) {
    std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("Ragdoll");
    root->AddComponent<Kelmont::KelPoolable>();
    auto& pooledSpawner = root->AddComponent<KelEffectSpawner>();
    KelEffectSpawner::Settings entry;
    entry.name = "fx_blood";
    entry.effectTemplate = dust;
    entry.isAutoPlay = true;
    pooledSpawner.effects.push_back(entry);
    AddPool(std::make_shared<Platform::Template>(std::move(root)), 1, false);

    // The second take shows that a return leaves the spawner able to start again, still with a
    // single mediator.
    for (int take = 0; take < 2; ++take) {
        SCOPED_TRACE(take);
        Platform::SceneObject* ragdoll = Kelmont::KelPool::Get("Ragdoll", Vec3());
        ASSERT_NE(ragdoll, nullptr);
        auto* taken = ragdoll->GetComponent<KelEffectSpawner>();
        EXPECT_TRUE(taken->IsActive());
        ASSERT_EQ(taken->Mediators().size(), 1u);
        // Kept from before the return, so that the same mediator can be checked afterwards.
        KelEffectMediator* mediator = taken->Mediators()[0].get();
        EXPECT_TRUE(mediator->IsPlaying());
        ragdoll->GetComponent<Kelmont::KelPoolable>()->ReturnToPool();
        EXPECT_FALSE(taken->IsActive());
        EXPECT_FALSE(mediator->IsPlaying());
        // Lets the dust effect run out and go back to its own pool before the next take needs one.
        Tick(0.1f, 1.0f, 4);
    }
}
