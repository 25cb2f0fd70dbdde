/*
 * Checks how pooled effects start, emit particles, order them for drawing, finish and go back to
 * their pool. The tests register particle pools and an effect pool through the fixture, take an
 * effect by name from KelEffectEngine and move time by hand with Tick. Results are read from the
 * effect, its particles and the captured log. Taking an effect starts it but emits nothing, so a
 * test has to tick before it can expect particles. A listener added after GetEffect misses the
 * automatic first play.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/pools/KelPoolContainer.h"
#include "platform/scene/Transform.h"
#include "tests/framework/effects/EffectsFixture.h"

using Kelmont::ESortingMode;
using Kelmont::KelEffect;
using Kelmont::KelEffectEngine;
using Kelmont::KelEmitterPreset;
using Kelmont::KelParticle;
using Platform::Vec3;

namespace {

using State = KelEffect::State;

class KelEffectTest : public EffectsTest::EffectsFixture {
protected:
    // One particle per burst item, each burst item aGap seconds after the previous.
    std::shared_ptr<KelEmitterPreset> BurstPreset(const std::shared_ptr<Platform::Template>& aParticle, std::vector<float> aTimes) {
        // The entries of aTimes are gaps, not absolute times: {0, 0.5, 0.5} gives births at 0, 0.5
        // and 1 s. All items share the one template, so the particles of a preset come from a
        // single pool.
        auto preset = MakePreset();
        preset->burst.isExists = true;
        for (float time : aTimes)
            preset->burst.list.push_back({time, 1, 1});
        preset->source.templates = {aParticle};
        return preset;
    }
};

TEST_F(KelEffectTest, AnAutoPlayEffectPlaysWhenTakenAndEmitsOnTheNextTickAtItsPositionAndAngle) {
    auto preset = BurstPreset(AddParticlePool("Spark"), {0.0f});
    // The offset of 1 turns with the effect: at 90 degrees it points up instead of right, so the
    // particle lands at (2 + 0, 3 + 1) = (2, 4). The rotate flag makes the particle itself take
    // the 90 degrees as well.
    preset->position.inheritRotation = true;
    preset->position.distance = 1.0f;
    preset->position.rotate = true;
    AddEffectPool("fx", {preset});
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(2, 3, 0), 90.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    // The state changes inside GetEffect, but emission waits for the first tick, even for a burst
    // at time 0.
    EXPECT_EQ(LiveCount(), 0);
    Tick();
    ASSERT_EQ(LiveCount(), 1);
    const Vec3 at = LiveParticles()[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 4.0f, 1e-4f);
    EXPECT_NEAR(LiveParticles()[0]->GetTransform().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(LiveParticles()[0]->Effect(), effect);
}

TEST_F(KelEffectTest, AStartDelayOfHalfASecondWaitsThreeTicksOfAFifth) {
    // The delay runs down 0.5, 0.3, 0.1, -0.1, so two ticks leave the effect waiting and the third
    // crosses zero. Crossing zero only changes the state, which is why the burst at time 0 needs a
    // fourth tick.
    AddEffectPool("fx", {BurstPreset(AddParticlePool("Spark"), {0.0f})}, [](KelEffect& aEffect) { aEffect.startDelay = 0.5f; });
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetState(), State::Waiting);
    Tick(0.2f, 1.0f, 2);
    EXPECT_EQ(effect->GetState(), State::Waiting);
    Tick(0.2f); // reaches -0.1: Playing, but no emission yet
    EXPECT_EQ(effect->GetState(), State::Playing);
    EXPECT_EQ(LiveCount(), 0);
    Tick(0.2f);
    EXPECT_EQ(LiveCount(), 1);
}

TEST_F(KelEffectTest, ANonLoopingEffectOfNoLifeEmitsAndCompletesInOneTick) {
    // Emission has to run before the end of life is checked within a tick. The other order would
    // complete this effect before its burst fired.
    AddEffectPool("fx", {BurstPreset(AddParticlePool("Spark"), {0.0f})}, [](KelEffect& aEffect) { aEffect.isLooping = false; });
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    int completed = 0;
    // Adding the listener after the take is early enough, because completion happens inside Tick
    // and not inside GetEffect.
    effect->EventComplete.Add([&](KelEffect*) { ++completed; });
    Tick();
    EXPECT_EQ(LiveCount(), 1);
    EXPECT_TRUE(effect->IsCompleted());
    EXPECT_EQ(completed, 1);
}

TEST_F(KelEffectTest, AutoRepeatRestartsOnTheNextTickAndAutoReturnComesFirst) {
    AddEffectPool("fx", {BurstPreset(AddParticlePool("Spark"), {0.0f})}, [](KelEffect& aEffect) {
        aEffect.isLooping = false;
        // One default tick is 0.1 s, so this life ends in the first Tick and the repeat falls into
        // the second.
        aEffect.lifeTime = 0.1f;
        aEffect.isAutoRepeat = true;
    });
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    int plays = 0;
    effect->EventPlay.Add([&](KelEffect*) { ++plays; });
    Tick();
    EXPECT_TRUE(effect->IsCompleted());
    Tick();
    // The count is 1 and not 2 because the play on being taken came before the listener was added.
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(effect->GetState(), State::Playing);
    // The restart uses up the whole tick: the clock stands at 0, not at 0.1, and nothing is
    // emitted until the tick after.
    EXPECT_FLOAT_EQ(effect->Duration(), 0.0f);
    Tick(); // its emitters were reset: the burst fires again
    // The preset sets no particle life, so the particle of the first run is still alive beside the
    // new one.
    EXPECT_EQ(LiveCount(), 2);

    // With both flags set the effect goes back to its pool instead of restarting. It keeps the
    // completed state there, which a restart would have replaced with Playing.
    AddEffectPool("fx_back", {BurstPreset(AddParticlePool("Spark2"), {0.0f})}, [](KelEffect& aEffect) {
        aEffect.isLooping = false;
        aEffect.isAutoRepeat = true;
        aEffect.isAutoReturnToPool = true;
    });
    KelEffect* returning = KelEffectEngine::GetEffect("fx_back", Vec3(), 0.0f);
    Tick();
    EXPECT_TRUE(returning->IsInPool());
    EXPECT_FALSE(returning->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(returning->IsCompleted());
}

TEST_F(KelEffectTest, AnEffectCleanedUpWhilePlayingGoesOnFromItsOldClockWhenTakenAgain) {
    // The gap of 5 s keeps the second burst pending, so the effect still has work left when it is
    // cleaned up. The pool of one copy makes the second GetEffect hand out the same object, which
    // the clock comparison below relies on.
    AddEffectPool(
        "fx", {BurstPreset(AddParticlePool("Spark"), {0.0f, 5.0f})}, [](KelEffect& aEffect) {}, 1);
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    Tick(0.1f, 1.0f, 3);
    EXPECT_EQ(LiveCount(), 1);
    // Cleanup returns the effect and its particle and empties the node list, but leaves state and
    // clock alone. The three ticks of 0.1 s therefore survive as 0.3, and the next tick carries on
    // to 0.4 instead of starting from 0.
    _system->Cleanup();
    EXPECT_TRUE(effect->IsInPool());
    EXPECT_EQ(LiveCount(), 0);
    EXPECT_EQ(Kelmont::KelEngine::GetNodes<Kelmont::KelEffectNode>()->Count(), 0);
    KelEffect* again = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    ASSERT_EQ(again, effect);
    EXPECT_EQ(again->GetState(), State::Playing);
    EXPECT_NEAR(again->Duration(), 0.3f, 1e-5f);
    Tick();
    EXPECT_NEAR(again->Duration(), 0.4f, 1e-5f);
}

TEST_F(KelEffectTest, BirthOrderDecidesTheDrawOrderOfOneEmitter) {
    // Three particles share the base order 10 and get the offsets 0 to 2. OldestInFront gives 10 +
    // 2 to the first born, YoungestInFront gives it to the last born, and None leaves all three at
    // 10.
    const struct {
        ESortingMode mode;
        std::vector<int> orders; // for births at 0, 0.5 and 1 s
    } cases[] = {
        {ESortingMode::OldestInFront, {12, 11, 10}}, {ESortingMode::YoungestInFront, {10, 11, 12}}, {ESortingMode::None, {10, 10, 10}}};
    int round = 0;
    for (const auto& c : cases) {
        // A fresh name per round keeps the effect and particle pools apart from those of the
        // rounds before.
        const std::string name = "fx" + std::to_string(round++);
        auto preset = BurstPreset(AddParticlePool("P" + name), {0.0f, 0.5f, 0.5f});
        preset->image.isExists = true;
        preset->image.sorting = true;
        preset->image.sortingMode = c.mode;
        preset->image.sortingLayer = "Front";
        preset->image.sortingOrder = 10;
        AddEffectPool(name, {preset});
        KelEffect* effect = KelEffectEngine::GetEffect(name, Vec3(), 0.0f);
        // A tick of length zero fires the burst at 0 without moving the clock, so the first birth
        // time is exactly 0. The two half seconds then bring the births at 0.5 and 1.
        Tick(0.0f);
        Tick(0.5f, 1.0f, 2);
        std::vector<KelParticle*> particles;
        for (const auto& slot : effect->Particles())
            particles.push_back(slot.Get());
        // Sorting by birth time lines the particles up with the expected orders, whatever order
        // the effect stores them in.
        std::sort(particles.begin(), particles.end(), [](KelParticle* aA, KelParticle* aB) { return aA->BirthTime() < aB->BirthTime(); });
        ASSERT_EQ(particles.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(particles[i]->BirthTime(), 0.5f * static_cast<float>(i));
            EXPECT_EQ(particles[i]->SortingOrder(), c.orders[i]) << "mode " << static_cast<int>(c.mode) << ", particle " << i;
            EXPECT_EQ(particles[i]->SortingLayer(), "Front");
        }
    }
}

TEST_F(KelEffectTest, TwoEmittersOrderOnlyTheirOwnParticles) {
    // Base orders of 0 and 100 lie so far apart that a particle's order shows which emitter
    // numbered it.
    auto sortedBurst = [&](const std::string& aParticle, int aOrder) {
        auto preset = BurstPreset(AddParticlePool(aParticle), {0.0f, 0.5f});
        preset->image.isExists = true;
        preset->image.sorting = true;
        preset->image.sortingMode = ESortingMode::OldestInFront;
        preset->image.sortingOrder = aOrder;
        return preset;
    };
    AddEffectPool("fx", {sortedBurst("A", 0), sortedBurst("B", 100)});
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    Tick(0.0f);
    Tick(0.5f);
    const int firstId = effect->Emitters()[0]->ID;
    const int secondId = effect->Emitters()[1]->ID;
    EXPECT_NE(firstId, secondId);
    ASSERT_EQ(effect->Particles().size(), 4u);
    for (const auto& slot : effect->Particles()) {
        KelParticle* particle = slot.Get();
        // Within each emitter the older particle gets base + 1 and the younger gets base, so the
        // four orders are 1, 0, 101 and 100. Numbering all four together would push some offsets
        // to 2 and 3.
        const int base = particle->EffectID() == firstId ? 0 : 100;
        EXPECT_EQ(particle->GetName(), base == 0 ? "A" : "B");
        EXPECT_EQ(particle->SortingOrder(), base + (particle->BirthTime() == 0.0f ? 1 : 0));
    }
}

TEST_F(KelEffectTest, AMissingPresetIsReportedAndItsEmitterStaysOff) {
    // The capture has to exist before the pool is added, because the report comes while the pool
    // is set up and not when an effect is taken.
    Platform::ScopedLogCapture log;
    AddEffectPool("fx_broken", {nullptr});
    EXPECT_TRUE(log.Contains("KelEmitter `fx_broken` has missed preset."));
    KelEffect* effect = KelEffectEngine::GetEffect("fx_broken", Vec3(), 0.0f);
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->Emitters().size(), 1u);
    Tick(0.1f, 1.0f, 3);
    EXPECT_FALSE(effect->Emitters()[0]->IsActive());
    // A missing preset switches off its emitter only; the effect itself goes on playing with
    // nothing to emit.
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(LiveCount(), 0);
}

TEST_F(KelEffectTest, AQueueEntryWithoutAParticleIsSkippedWithOneWarningPerEmitter) {
    auto spark = AddParticlePool("Spark", 1, false); // one copy, no growth
    auto noTemplates = MakePreset();
    // Two particles every 0.1 s over four ticks make each emitter fail several times, so a single
    // warning from each shows that repeats are held back.
    noTemplates->emission.isExists = true;
    noTemplates->emission.spawnInterval = 0.1f;
    noTemplates->emission.numParticles = 2;
    auto notLoaded = MakePreset();
    notLoaded->emission = noTemplates->emission;
    // This template wraps a bare object for which no pool was added, so the source has an entry
    // but still yields no particle.
    std::unique_ptr<Platform::SceneObject> loose = Platform::SceneObject::CreateDetached("NoPool");
    notLoaded->source.templates = {std::make_shared<Platform::Template>(std::move(loose))};
    auto exhausted = MakePreset();
    exhausted->emission = noTemplates->emission;
    exhausted->source.templates = {spark};
    Platform::ScopedLogCapture log;
    AddEffectPool("fx", {noTemplates, notLoaded, exhausted});
    KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    Tick(0.1f, 1.0f, 4);
    EXPECT_EQ(LiveCount(), 1); // the only copy
    // The short text is part of both longer messages, so the 3 here is the sum of the two counts
    // below: two emitters fail at their source and one at its used-up pool.
    EXPECT_EQ(log.Count("got no particle"), 3);
    EXPECT_EQ(log.Count("got no particle from its source"), 2);
    EXPECT_EQ(log.Count("got no particle from pool `Spark`"), 1);
}

TEST_F(KelEffectTest, ALifeOfOneSecondAtHalfTimeScaleEndsAtAgeTwo) {
    auto preset = BurstPreset(AddParticlePool("Spark"), {0.0f});
    preset->lifeTime.isExists = true;
    preset->lifeTime.duration = 1.0f;
    AddEffectPool("fx", {preset});
    KelEffect* effect = KelEffectEngine::GetEffect("fx", Vec3(), 0.0f);
    // A sixteenth is exact in binary, so no rounding blurs the tick count. The countdown loses
    // 1/32 per tick and 1 s takes 32 ticks, while the age grows by 1/16 per tick and reaches 32/16
    // = 2.
    constexpr float kFrameTime = 1.0f / 16.0f; // scaled frame time; the countdown takes half of it
    Tick(kFrameTime, 0.5f);
    ASSERT_EQ(LiveCount(), 1);
    KelParticle* particle = LiveParticles()[0];
    // The count starts at 1 because the tick that emits the particle already ages it. The limit of
    // 1000 ends the loop if the particle fails to die.
    int ticks = 1;
    while (LiveCount() > 0 && ticks < 1000) {
        Tick(kFrameTime, 0.5f);
        ++ticks;
    }
    EXPECT_EQ(ticks, 32);
    EXPECT_FLOAT_EQ(particle->CurrentLifeTime(), 2.0f); // the killing pass still ages it
    EXPECT_FLOAT_EQ(effect->Duration(), 2.0f);
    // The pointer can still be read after the death because the particle went back to its pool and
    // was not destroyed. Its link to the effect is cleared on the way.
    EXPECT_TRUE(particle->GetSceneObject().GetComponent<Kelmont::KelPoolable>()->IsInPool());
    EXPECT_EQ(particle->Effect(), nullptr);
}

} // namespace
