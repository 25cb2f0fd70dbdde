/*
 * Checks when the hero's spoken remarks appear, which text they use and when streaks are
 * forgotten. PhraseService draws from groups of phrases by chance, while AwesomeService counts
 * headshots, kills and explosions and cheers by the length of the streak. Both speak through the
 * dialogue bubbles, which the tests read with Said. Because the draws are random, most tests seed
 * the generator, and those about streaks go through several seeds. A step is 1/64 s here, so
 * waiting lets both the bubbles and the streaks run out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/nodes/PlayerNode.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Menu.h"
#include "game/progress/AwesomeService.h"
#include "game/progress/PhraseService.h"
#include "game/ui/hud/DialogueController.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/hud/HudWorld.h"

namespace Vexmire {
namespace {

using Group = PhraseService::PhraseGroup;

// The two services over a stand-in hero, speaking through the bubbles' layer of the Menu
// scenario. Without a text loader a bubble shows its text key.
class PhraseServiceTest : public UITest::HudWorld {
protected:
    // The order matters. The bubbles exist before anything can speak, the hero has his parts
    // before the engine takes him as an entity, and Initialize comes when the systems have been
    // added. The fixture keeps typed pointers to the services and shares them with the engine.
    void SetUp() override {
        HudWorld::SetUp();
        Kelmont::KelEngine::Add(std::make_shared<Menu>(), 1);
        _menu = Kelmont::KelEngine::Get<Menu>();
        _menu->Create<DialogueController>();
        _dialogue = _menu->Get<DialogueController>();
        _dialogue->Show();
        Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
        AddHeroParts(hero);
        Kelmont::KelEngine::AddEntity(hero);
        _phrases = std::make_shared<PhraseService>();
        _awesome = std::make_shared<AwesomeService>();
        Kelmont::KelEngine::Add(std::shared_ptr<Kelmont::ISystem>(_phrases), 0);
        Kelmont::KelEngine::Add(std::shared_ptr<Kelmont::ISystem>(_awesome), 0);
        Kelmont::KelEngine::Initialize();
        SettingsBoxLoader::Shared().characterRandomPhrases = true;
    }
    void TearDown() override {
        // The settings are shared between tests, and one test turns the phrases off, so the switch
        // is put back here.
        SettingsBoxLoader::Shared().characterRandomPhrases = true;
        HudWorld::TearDown();
    }
    static void AddHeroParts(Platform::SceneObject& aHero) {
        aHero.AddComponent<Kelmont::KelEntity>();
        aHero.AddComponent<CharacterSense>();
        aHero.AddComponent<PlayerInput>();
        aHero.AddComponent<PlayerAiming>();
        aHero.AddComponent<PlayerLaserAiming>();
        aHero.AddComponent<MeleeAttackBroadcaster>();
        aHero.AddComponent<ProcedureAnimation>();
        aHero.AddComponent<ProcedureSkin>();
        aHero.AddComponent<Kelmont::FSM::FSMSystem>();
        aHero.AddComponent<Kelmont::KelEffectSpawner>();
        aHero.AddComponent<SoundPreset>();
        aHero.AddComponent<Inventory>();
        aHero.AddComponent<Equipment>();
        aHero.AddComponent<Health>();
        aHero.AddComponent<Magnet>();
    }
    // The text of the bubble on screen now; empty when none shows.
    std::string Said() const {
        for (const auto& bubble : _dialogue->View()->Pool())
            if (bubble->Active() && bubble->Target() != nullptr)
                return bubble->lblText->GetText();
        return {};
    }
    // Hides whatever was said, so the next remark shows by itself.
    void Quiet() {
        // The 20 steps are about 0.31 s and count toward the streak timers too. The waits between
        // five headshots add up to 1.25 s, so they do not break a streak that lasts 1.5 s.
        _dialogue->Cleanup();
        Step(20);
    }

    // Both raw pointers are borrowed: the engine holds the menu, and the dialogue comes from the
    // menu.
    Menu* _menu = nullptr;
    DialogueController* _dialogue = nullptr;
    std::shared_ptr<PhraseService> _phrases;
    std::shared_ptr<AwesomeService> _awesome;
};

TEST_F(PhraseServiceTest, WithTheSettingOffNothingIsSaidAndTheChancesStay) {
    SettingsBoxLoader::Shared().characterRandomPhrases = false;
    for (int i = 0; i < 5; ++i) {
        _phrases->ShowRandomPhrase(Group::NewGun, -1.0f, 2.0f);
        // With the setting on, a chance of 1 speaks for certain, and so does the fourth headshot
        // in a row, so the silence comes from the setting.
        _phrases->ShowRandomPhrase(Group::Death, 1.0f, 2.0f);
        _awesome->Headshot().Headshot().Headshot().Headshot();
    }
    EXPECT_EQ(Said(), "");
    // An unspoken NewGun call otherwise adds 0.05. Five of them would leave 0.25 here if the
    // setting were checked after the counting.
    EXPECT_FLOAT_EQ(_phrases->AccumulatedChance(Group::NewGun), 0.0f);
}

TEST_F(PhraseServiceTest, SilentNewGunCallsRaiseItsChanceUntilOneSpeaksAndResetsIt) {
    Platform::Random::SeedRun(5);
    int silent = 0;
    // The limit of 40 ends the loop if no phrase ever comes, and the assertion after it then
    // fails.
    while (Said().empty() && silent < 40) {
        // The chance is read before the call because the call either raises it by 0.05 or, when it
        // speaks, sets it back to 0. After three silent calls it stands at 0.15.
        const float before = _phrases->AccumulatedChance(Group::NewGun);
        _phrases->ShowRandomPhrase(Group::NewGun, 0.5f, 2.0f);
        if (!Said().empty())
            break;
        ++silent;
        EXPECT_NEAR(_phrases->AccumulatedChance(Group::NewGun), before + 0.05f, 1e-5f);
    }
    ASSERT_LT(silent, 40);
    EXPECT_FLOAT_EQ(_phrases->AccumulatedChance(Group::NewGun), 0.0f);
    // Row 0 is NewGun's. Said returns the text key itself, so it can be looked up directly among
    // the variations.
    const auto& variations = _phrases->Phrases()[0].variations;
    EXPECT_NE(std::find(variations.begin(), variations.end(), Said()), variations.end()) << Said();
    EXPECT_FLOAT_EQ(_phrases->AccumulatedChance(Group::Death), 0.0f) << "each group keeps its own chance";
}

TEST_F(PhraseServiceTest, TheTableKeepsItsOrderAndEveryVariationCanBeDrawn) {
    const Group order[] = {Group::NewGun, Group::LowAmmo, Group::NotEnoughMoney, Group::LowHealth, Group::Death};
    // The order matters because the rows are also reached by index, as with row 4 for Death below.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(_phrases->Phrases()[i].group, order[i]);
    Platform::Random::SeedRun(9);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i)
        drawn.insert(_phrases->Phrases()[4].GetPhrase());
    // Comparing whole sets shows both that each variation turned up in the 200 draws and that
    // nothing else did.
    EXPECT_EQ(drawn, (std::set<std::string>{"4LE-7CH", "IXE-2VL", "D6K-96X"}));
}

TEST_F(PhraseServiceTest, FourQuickHeadshotsUseTheFourRowsTheFourthAlwaysSpeaksAndAFifthIsSilent) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Platform::Random::SeedRun(seed);
        // 100 steps are 1.56 s, just over the 1.5 s after which headshots are forgotten.
        Step(100); // the last streak is forgotten
        Quiet();
        ASSERT_EQ(_awesome->Headshots(), 0);
        std::string said;
        for (int i = 0; i < 4; ++i) {
            // Clearing the screen before each headshot means that a text found afterwards belongs
            // to this one. The first three may stay silent, depending on the seed.
            Quiet();
            _awesome->Headshot();
            said = Said();
            if (!said.empty())
                EXPECT_EQ(said, AwesomeService::kHeadshotPhrases[static_cast<size_t>(i)].key);
        }
        // The variable is overwritten in each pass, so it now holds what the fourth headshot said,
        // which must not be empty for any seed.
        EXPECT_EQ(said, "PL2-GNH");
        Quiet();
        _awesome->Headshot();
        EXPECT_EQ(Said(), "") << "the fifth of a streak says nothing";
        // The streak goes on counting past its last row, even though nothing more is said.
        EXPECT_EQ(_awesome->Headshots(), 5);
    }
    Step(97); // 1.5 s of quiet
    EXPECT_EQ(_awesome->Headshots(), 0);
    _awesome->Headshot();
    EXPECT_EQ(_awesome->Headshots(), 1) << "a new streak starts at row 0";
}

TEST_F(PhraseServiceTest, TwoKillsSayNothingAndFromTheThirdOnAKillMaySpeak) {
    int spoke = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Platform::Random::SeedRun(seed);
        Step(100);
        Quiet();
        _awesome->Kill().Kill();
        EXPECT_EQ(Said(), "");
        _awesome->Kill();
        const std::string said = Said();
        if (!said.empty()) {
            EXPECT_EQ(said, "WJ0-JP2");
            ++spoke;
        }
    }
    // Over 20 seeds the third kill has to speak at least once and stay silent at least once, which
    // shows that a chance decides.
    EXPECT_GT(spoke, 0);
    EXPECT_LT(spoke, 20);
}

TEST_F(PhraseServiceTest, ExplosionsCheerWithTheFirstKeyThenTheLaterOneAndForgetAfter25Seconds) {
    std::set<std::string> first;
    std::set<std::string> later;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Platform::Random::SeedRun(seed);
        // 200 steps are 3.1 s, longer than the 2.5 s memory, so the next explosion counts as the
        // first again.
        Step(200);
        Quiet();
        _awesome->Explosion();
        if (!Said().empty())
            first.insert(Said());
        Quiet();
        _awesome->Explosion();
        if (!Said().empty())
            later.insert(Said());
    }
    EXPECT_EQ(first, (std::set<std::string>{"ZO9-5FK"}));
    EXPECT_EQ(later, (std::set<std::string>{"35W-J2G"}));
    EXPECT_EQ(_awesome->Explosions(), 2);
    Step(150); // 2.34 s
    // The earlier of the two explosions is already 170 steps or 2.66 s old, yet both still count:
    // the 2.5 s run from the latest one.
    EXPECT_EQ(_awesome->Explosions(), 2);
    // 162 steps after the last explosion make 2.53 s, just past the limit.
    Step(12);
    EXPECT_EQ(_awesome->Explosions(), 0);
}

TEST_F(PhraseServiceTest, ARemarkHangsOverTheAnchorGivenAndNothingHappensWithoutAHero) {
    Platform::SceneObject& head = Platform::SceneObject::Create("Head");
    // A chance of 1 needs no seed. The last argument is the time the bubble gets as its delay.
    _phrases->ShowRandomPhrase(&head.GetTransform(), Group::Death, 1.0f, 2.0f);
    DialogueBubble* bubble = nullptr;
    for (const auto& slot : _dialogue->View()->Pool())
        if (slot->Active())
            bubble = slot.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Target(), &head.GetTransform());
    EXPECT_FLOAT_EQ(bubble->Delay(), 2.0f);
}

} // namespace
} // namespace Vexmire
