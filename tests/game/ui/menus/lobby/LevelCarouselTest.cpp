/*
 * Drives the lobby's level carousel and the coming-soon card's phrase picker, and checks where the
 * row rests, which events it raises and which texts come out. The carousel fixture feeds pointer
 * events to its own input system, passes presses and releases straight to the card handlers and
 * then steps the engine, in that order within a frame. Two listeners append card indices to
 * vectors, which a gesture test clears after its setup and compares after the gesture. The phrase
 * tests use no lobby: they give a dialogue chosen weights and read those weights back after a
 * pick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/analytics/RemoteConfig.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/scenarios/Menu.h"
#include "game/ui/menus/lobby/LevelScrollListDialogue.h"
#include "game/ui/menus/lobby/LevelScrollListNotify.h"
#include "game/ui/menus/lobby/LevelScrollListView.h"
#include "game/ui/menus/lobby/LobbyController.h"
#include "game/ui/menus/lobby/MenuCameraAnchor.h"
#include "platform/core/Random.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Platform::InputEvent;
using Platform::Vec2;

// The lobby's real view with its carousel of twelve cards (a fresh record: card 1 open, 2 to 11
// locked, the coming-soon card 12), its pointer and swipes read from an input system of the test's
// own. Frames last 1/64 s; the row rests on card 0 before each test.
class LevelCarouselTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        input.Configure(Platform::InputConfig{});
        Kelmont::KelEngine::Add<Menu>(1).Create<LobbyController>();
        lobby = Kelmont::KelEngine::Get<Menu>()->Get<LobbyController>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use lobby and
        // carousel without checking them again.
        ASSERT_NE(lobby, nullptr);
        ASSERT_NE(lobby->View(), nullptr) << "the view data loads";
        carousel = lobby->View()->levelScrollList.Get();
        ASSERT_NE(carousel, nullptr);
        carousel->SetInput(&input);
        lobby->SetupLobby();
        lobby->View()->SetActive(true); // shown, without the lobby's own handlers
        // Added after SetupLobby, so nothing raised while the cards are built lands in selects or
        // taps.
        carousel->EventSelectItem.Add([this](int aIndex) { selects.push_back(aIndex); });
        carousel->EventTapItem.Add([this](int aIndex) { taps.push_back(aIndex); });
        Step(2);
    }
    // One frame: the input's events, the card's press or release, then the carousel's frame.
    void Frame(const std::vector<InputEvent>& aEvents, int aDown = -1, int aUp = -1) {
        for (const InputEvent& event : aEvents)
            input.HandleEvent(event);
        // The input system gets an absolute time that grows by one frame a call, so a gesture's
        // speed follows from its frame count and not from the machine. Step alone leaves this time
        // where it was.
        _now += kFrame;
        input.Update(_now);
        // A negative index means no card is touched. Both handlers run before Step, so the
        // carousel's frame sees the touch together with the pointer state of the same frame.
        if (aDown >= 0)
            carousel->TouchDownHandler(aDown);
        if (aUp >= 0)
            carousel->TouchUpHandler(aUp);
        Step();
    }
    // A press on card aCard at aFrom, a move to aTo over aMoveFrames frames, and the release there.
    void Drag(int aCard, Vec2 aFrom, Vec2 aTo, int aMoveFrames = 1) {
        // The move comes before the button, so the press happens at aFrom and not where the last
        // gesture left the pointer.
        Frame({InputEvent::MouseMove(aFrom.x, aFrom.y), InputEvent::MouseButton(0, true)}, aCard);
        // With aMoveFrames at 0 the loop is skipped and the gesture is a tap. Otherwise the last
        // pass has t = 1 and ends on aTo.
        for (int i = 1; i <= aMoveFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(aMoveFrames);
            Frame({InputEvent::MouseMove(aFrom.x + (aTo.x - aFrom.x) * t, aFrom.y + (aTo.y - aFrom.y) * t)});
        }
        Frame({InputEvent::MouseButton(0, false)}, -1, aCard);
    }

    Platform::InputSystem input;
    LobbyController* lobby = nullptr;
    LevelScrollListView* carousel = nullptr;
    std::vector<int> selects;
    std::vector<int> taps;

private:
    double _now = 0.0;
};

TEST_F(LevelCarouselTest, AFreshRecordGivesElevenLevelsWithOnlyTheFirstOpenThenTheComingSoonCard) {
    ASSERT_EQ(carousel->Count(), 12);
    for (int i = 0; i < carousel->Count(); ++i) {
        const LevelScrollListItem* card = carousel->Item(i);
        ASSERT_NE(card, nullptr);
        // Indices count from 0 and levels from 1: index 10 is level 11, the last locked one, and
        // index 11 is the coming-soon card.
        EXPECT_EQ(card->Level(), i + 1);
        const LevelListItemKind expected = i == 0   ? LevelListItemKind::Available
                                           : i < 11 ? LevelListItemKind::Locked
                                                    : LevelListItemKind::ComingSoon;
        EXPECT_EQ(card->Kind(), expected) << "card " << i + 1;
    }
    EXPECT_TRUE(carousel->Item(0)->IsSelected());
    // Cards stand 320 apart and the scroll falls as the row moves left, so the right bound is the
    // smaller one: 320 - 3840 = -3520, which is 11 steps of -320.
    EXPECT_FLOAT_EQ(carousel->RightBound(), 320.0f - 12.0f * 320.0f) << "the last card's snap point";
    EXPECT_FLOAT_EQ(carousel->LeftBound(), 0.0f);
}

TEST_F(LevelCarouselTest, TapsOnTheSelectedCardAndOnANeighbour) {
    struct Case {
        const char* name;
        int card;
        std::vector<int> taps, selects;
        int selected;
    };
    const Case cases[] = {
        {"the selected card", 0, {0}, {}, 0},
        {"its neighbour", 1, {}, {1}, 1},
    };
    for (const Case& c : cases) {
        carousel->SetSelectedIndex(0);
        Step(120); // resting on card 0
        taps.clear();
        selects.clear();
        // The touched card is given by its index and not looked up from the pointer, so one
        // position serves both cases.
        Drag(c.card, {640, 400}, {640, 400}, 0);
        EXPECT_EQ(taps, c.taps) << c.name;
        EXPECT_EQ(selects, c.selects) << c.name;
        EXPECT_EQ(carousel->SelectedIndex(), c.selected) << c.name;
    }
}

TEST_F(LevelCarouselTest, DragsAndSwipesChooseTheCardOnRelease) {
    struct Case {
        const char* name;
        float dx;   // pointer pixels, over several frames
        int frames; // of the move
        std::vector<int> selects;
        int selected;
    };
    // By the same sum the second case would stay put on distance alone: 40 px left leaves the next
    // card 280 away, and 280 - 200 = 80 loses to the selected card's 40. Only the swipe explains
    // the change.
    const Case cases[] = {
        // 170 px left: the next card is 150 from rest, and 150 - 200 beats the selected card's 170.
        {"a short drag to the next card", -170.0f, 6, {1}, 1},
        // 40 px left ends nearest the selected card: the swipe moves one card on.
        {"a swipe left", -40.0f, 2, {1}, 1},
        // 40 px right on card 0: no card before it.
        {"a swipe right on the first card", 40.0f, 2, {}, 0},
    };
    for (const Case& c : cases) {
        carousel->SetSelectedIndex(0);
        Step(120);
        // The distances in the cases are measured from rest; a row still gliding would shift them
        // and could change the chosen card.
        ASSERT_NEAR(carousel->ScrollX(), 0.0f, 0.5f);
        selects.clear();
        taps.clear();
        Drag(0, {640, 400}, {640 + c.dx, 400}, c.frames);
        EXPECT_EQ(selects, c.selects) << c.name;
        EXPECT_TRUE(taps.empty()) << c.name << ": a drag is no tap";
        EXPECT_EQ(carousel->SelectedIndex(), c.selected) << c.name;
        Step(120);
        EXPECT_NEAR(carousel->ScrollX(), -320.0f * static_cast<float>(c.selected), 1.0f) << c.name << ": the row settles on it";
    }
}

TEST_F(LevelCarouselTest, AFlingDecaysByANinthEachFrameToZero) {
    // 540 px left over 3 frames is 180 px a frame, or 11520 px a second, far beyond the limit
    // checked below. Leftward speed is negative.
    Drag(0, {640, 400}, {100, 400}, 3);
    float last = carousel->Velocity();
    ASSERT_LT(last, -1000.0f) << "a fast drag leaves a fling";
    int frames = 0;
    // A start of 11520 needs about 111 steps of 0.9 to fall under 0.1. The cap of 500 ends the
    // loop if the speed never reaches zero, and the check after it then fails.
    while (last != 0.0f && frames < 500) {
        Step();
        const float now = carousel->Velocity();
        if (now != 0.0f)
            EXPECT_NEAR(now, last * 0.9f, std::fabs(last) * 1e-5f) << "frame " << frames;
        else
            EXPECT_LE(std::fabs(last * 0.9f), 0.1f) << "zeroed only once the decayed value is at most 0.1";
        last = now;
        ++frames;
    }
    EXPECT_EQ(last, 0.0f);
}

TEST_F(LevelCarouselTest, ARebuiltRowGlidesBackToTheFirstCardWithoutAnEvent) {
    carousel->SetSelectedIndex(5);
    Step(200);
    const float before = carousel->ScrollX();
    ASSERT_NEAR(before, -1600.0f, 1.0f);
    selects.clear();
    lobby->SetupLobby();
    EXPECT_TRUE(selects.empty()) << "the first selection after a rebuild is silent";
    EXPECT_EQ(carousel->SelectedIndex(), 0);
    Step();
    // One frame after the rebuild the scroll must lie between -1600 and -1000: on its way to 0,
    // with less than 600 of the way done.
    const float next = carousel->ScrollX();
    EXPECT_GT(next, before) << "it glides from where it stood";
    EXPECT_LT(next, -1000.0f) << "it does not jump";
    Step(200);
    EXPECT_NEAR(carousel->ScrollX(), 0.0f, 1.0f);
}

TEST_F(LevelCarouselTest, TheCameraAnchorFollowsTheScroll) {
    auto& object = Platform::SceneObject::Create("Anchor");
    object.AddComponent<Kelmont::KelEntity>();
    auto& anchor = object.AddComponent<MenuCameraAnchor>();
    Kelmont::KelEngine::AddEntity(object);
    EXPECT_FLOAT_EQ(anchor.scrollFactor, -0.0025f);
    EXPECT_FLOAT_EQ(anchor.offset, 8.0f);
    lobby->SetupLobby(); // takes the anchors' node list
    carousel->SetSelectedIndex(3);
    // Sampled every 7 frames during the glide, so the anchor is compared with a moving scroll too.
    // At rest on card 3 the scroll is -960 and the anchor stands at 8 + 2.4 = 10.4.
    for (int i = 0; i < 5; ++i) {
        Step(7);
        EXPECT_NEAR(object.GetTransform().Position().x, 8.0f - 0.0025f * carousel->ScrollX(), 1e-4f);
    }
    EXPECT_GT(object.GetTransform().Position().x, 8.0f) << "the camera moves right as the row moves left";
}

TEST_F(LevelCarouselTest, ALockedCardShowsItsNoticeAndASecondTapKeepsIt) {
    LevelScrollListItem* locked = carousel->Item(1);
    LevelScrollListNotify* notice = locked->notify.Get();
    ASSERT_NE(notice, nullptr);
    lobby->SelectLevelHandler(1);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(notice->lblCaption->GetText(), "8EA-QKP") << "the text of the locked notice (no text tables in this test)";
    // A marker text: showing the notice anew would write over it.
    notice->lblCaption->SetText("first");
    Step(64);
    lobby->StartLevelHandler(1); // a tap on it while the notice is up
    EXPECT_EQ(notice->lblCaption->GetText(), "first") << "the notice keeps its text";
    // These 96 frames and the 64 before the second tap make 2.5 s since the notice showed, but
    // only 1.5 s since that tap. Had the tap restarted the 2 s, the notice would still be up.
    Step(64 + 32);
    EXPECT_FALSE(notice->IsVisible()) << "2 s after it showed, and its fade";
}

// The coming-soon card's phrases, drawn with the shared generator's fixed seed.
class PhrasesTest : public UITest::UIFixture {
protected:
    LevelScrollListDialogue& Dialogue(std::vector<LevelScrollListDialogue::PhraseItem> aPhrases) {
        auto& object = MakeObject("Bubble");
        auto& dialogue = object.AddComponent<LevelScrollListDialogue>();
        dialogue._phrases = std::move(aPhrases);
        return dialogue;
    }
    void WakeRemote() {
        auto& object = Platform::SceneObject::Create("Remote");
        // Inactive until the configuration is set, so the component finds it in place when the
        // object is activated.
        object.SetActive(false);
        object.AddComponent<Kelmont::Ab::RemoteConfig>().configuration = std::make_shared<Kelmont::Ab::RemoteConfigAsset>();
        object.SetActive(true);
    }
};

TEST_F(PhrasesTest, TheDefaultListHasTwelvePhrasesOfWeightOne) {
    auto& dialogue = Dialogue({});
    LevelScrollListDialogue fresh;
    ASSERT_EQ(fresh._phrases.size(), 12u);
    EXPECT_EQ(fresh._phrases.front().key, "NLN-GSU");
    EXPECT_EQ(fresh._phrases.back().key, "W9D-A0Y");
    for (const auto& phrase : fresh._phrases)
        EXPECT_FLOAT_EQ(phrase.weight, 1.0f);
    EXPECT_EQ(dialogue.GetRandomPhrase(), "") << "an emptied list gives an empty text";
}

TEST_F(PhrasesTest, APickDropsToTheLeastWeightAndTheOthersGrow) {
    auto& dialogue = Dialogue({{"A", 1.0f}, {"B", 1.0f}, {"C", 1.0f}});
    for (int round = 0; round < 20; ++round) {
        std::vector<float> before;
        for (const auto& phrase : dialogue._phrases)
            before.push_back(phrase.weight);
        // The weights carry over between rounds. From 1, 1, 1 a pick of B gives 1.01, 0.01, 1.01;
        // a pick of A after that gives 0.01, 0.02, 1.02.
        const int pick = dialogue.SelectPhrase();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
        for (int i = 0; i < 3; ++i) {
            const float expected = i == pick ? 0.01f : before[static_cast<size_t>(i)] + 0.01f;
            EXPECT_FLOAT_EQ(dialogue._phrases[static_cast<size_t>(i)].weight, expected) << "round " << round << ", phrase " << i;
        }
    }
}

TEST_F(PhrasesTest, TheLastPhraseCarriesTheChapterNumberOrFallsBackToASecondPick) {
    struct Case {
        const char* name;
        const char* chapter; // the remote value; none when null
        bool formatted;
    };
    const Case cases[] = {
        {"chapter 2 given", "2", true},    {"chapter 0 given", "0", true}, {"no value", nullptr, false},
        {"a negative value", "-1", false}, {"not a number", "two", false},
    };
    WakeRemote();
    for (const Case& c : cases) {
        // Debug values outlast a case: without this the third case would still read the 0 of the
        // second and format it.
        Kelmont::Ab::RemoteConfig::ClearDebugValues();
        if (c.chapter != nullptr)
            Kelmont::Ab::RemoteConfig::SetDebugValue("chapter_2", c.chapter);
        int unformatted = 0;
        for (int round = 0; round < 30; ++round) {
            // The first pick is the last phrase (all the weight is on it).
            auto& dialogue = Dialogue({{"A", 0.0f}, {"B", 0.0f}, {"Chapter {0}", 1e6f}});
            // With no usable number the first pick leaves all three weights at 0.01, so the second
            // pick is an even draw. Landing on the last phrase again gives 0.02, 0.02, 0.01, and
            // about 10 of the 30 rounds should do so.
            const std::string text = dialogue.GetRandomPhrase();
            if (c.formatted) {
                EXPECT_EQ(text, std::string("Chapter ") + c.chapter) << c.name;
                continue;
            }
            if (text == "Chapter {0}") {
                ++unformatted;
                EXPECT_FLOAT_EQ(dialogue._phrases[2].weight, 0.01f) << "only the second pick landing on it again";
                EXPECT_FLOAT_EQ(dialogue._phrases[0].weight, 0.02f) << "two picks grew the others";
            } else {
                EXPECT_TRUE(text == "A" || text == "B") << c.name << ": " << text;
            }
        }
        if (!c.formatted) {
            EXPECT_GT(unformatted, 0) << c.name << ": the second pick may land on the last phrase";
            EXPECT_LT(unformatted, 30) << c.name << ": and usually does not";
        }
    }
}

} // namespace
} // namespace Vexmire
