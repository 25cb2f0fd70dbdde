#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/effects/KelActor.h"
#include "framework/effects/KelAnimation.h"
#include "game/level/InteractivePointer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/level/LevelObjectsFixture.h"

using Vexmire::InteractivePointer;

namespace {

// The seven pointer animations: "open" and "close" of ten frames, the others of four.
std::vector<std::shared_ptr<Kelmont::KelAnimation>> PointerAnimations() {
    std::vector<std::shared_ptr<Kelmont::KelAnimation>> animations;
    for (const char* key : {InteractivePointer::SHOW, InteractivePointer::IDLE, InteractivePointer::OPEN, InteractivePointer::OPENED_IDLE,
                            InteractivePointer::CLOSE, InteractivePointer::ACTIVATE, InteractivePointer::HIDE}) {
        auto animation = std::make_shared<Kelmont::KelAnimation>();
        animation->key = key;
        const bool long_ = std::string(key) == InteractivePointer::OPEN || std::string(key) == InteractivePointer::CLOSE;
        animation->frames.resize(long_ ? 10 : 4);
        animations.push_back(animation);
    }
    return animations;
}

class InteractivePointerTest : public LevelTest::LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Platform::SceneObject& object = Platform::SceneObject::Create("pointer");
        object.SetActive(false);
        _sprite = &object.AddComponent<Platform::SpriteRenderer>();
        _actor = &object.AddComponent<Kelmont::KelActor>();
        _actor->animations = PointerAnimations();
        _actor->initialAnimation = InteractivePointer::IDLE;
        _pointer = &object.AddComponent<InteractivePointer>();
        object.SetActive(true);
    }
    // Frames of the pointer's own step and its actor, aSeconds long.
    void Run(double aSeconds) {
        for (int i = 0; i < static_cast<int>(aSeconds / kFrame + 0.5); ++i) {
            _pointer->UpdateLogic(static_cast<float>(kFrame));
            _harness.Step(1);
        }
    }
    // Shows the pointer and lets "show" finish.
    void Shown() {
        _pointer->Show(true);
        Run(0.3);
        ASSERT_TRUE(_pointer->IsActive());
    }
    std::string Animation() const { return _actor->AnimationName(); }

    Platform::SpriteRenderer* _sprite = nullptr;
    Kelmont::KelActor* _actor = nullptr;
    InteractivePointer* _pointer = nullptr;
};

} // namespace

TEST_F(InteractivePointerTest, ShowsThenOpensWhileSelectedAndClosesWhenNot) {
    _pointer->Show(false, true);
    Run(0.3);
    EXPECT_FALSE(_sprite->IsEnabled());
    EXPECT_FALSE(_pointer->IsActive());
    _pointer->Show(true);
    EXPECT_TRUE(_sprite->IsEnabled());
    EXPECT_FALSE(_pointer->IsActive()); // not before "show" has played
    EXPECT_EQ(Animation(), InteractivePointer::SHOW);
    Run(0.3);
    EXPECT_TRUE(_pointer->IsActive());
    EXPECT_EQ(Animation(), InteractivePointer::IDLE);
    EXPECT_EQ(_pointer->CurrentState(), 0);

    _pointer->SetSelected(true);
    Run(kFrame);
    EXPECT_EQ(_pointer->CurrentState(), 1);
    EXPECT_EQ(Animation(), InteractivePointer::OPEN);
    Run(kFrame);
    EXPECT_EQ(_pointer->CurrentState(), 2);
    Run(0.5);
    EXPECT_EQ(Animation(), InteractivePointer::OPENED_IDLE);
    EXPECT_EQ(_pointer->CurrentState(), 2);

    _pointer->SetSelected(false);
    Run(kFrame);
    EXPECT_EQ(_pointer->CurrentState(), 3);
    EXPECT_EQ(Animation(), InteractivePointer::CLOSE);
    EXPECT_EQ(_actor->CurrentFrame(), 0); // from "opened_idle": the start of "close"
    Run(kFrame);
    EXPECT_EQ(_pointer->CurrentState(), 0);
    Run(0.5);
    EXPECT_EQ(Animation(), InteractivePointer::IDLE);
    EXPECT_TRUE(_actor->EventAnimationComplete.Empty()); // every completion step ran once and went
}

// Turned round halfway, "close" starts where "open" stood (10 minus its frame), and back again;
// the handler of the interrupted animation never runs.
TEST_F(InteractivePointerTest, AnInterruptedOpenOrCloseRunsBackFromTheMirroredFrame) {
    Shown();
    _pointer->SetSelected(true);
    Run(5 * kFrame);
    ASSERT_EQ(Animation(), InteractivePointer::OPEN);
    const int openFrame = _actor->CurrentFrame();
    ASSERT_GT(openFrame, 0);
    ASSERT_LT(openFrame, 9);
    _pointer->SetSelected(false);
    Run(kFrame);
    EXPECT_EQ(Animation(), InteractivePointer::CLOSE);
    EXPECT_EQ(_actor->CurrentFrame() + 1, 10 - openFrame); // GotoAndPlay takes the frame 1-based
    Run(2 * kFrame);
    const int closeFrame = _actor->CurrentFrame();
    _pointer->SetSelected(true);
    Run(kFrame);
    EXPECT_EQ(Animation(), InteractivePointer::OPEN);
    EXPECT_EQ(_actor->CurrentFrame() + 1, 10 - closeFrame);
    Run(0.5);
    EXPECT_EQ(Animation(), InteractivePointer::OPENED_IDLE); // the dropped close step did not turn it to "idle"
}

struct UseCase {
    const char* name;
    bool restore;
    double wait;      // seconds after the use
    bool activeAfter; // shown again and ready
};

TEST_F(InteractivePointerTest, AUsedPointerHidesAndComesBackAfterItsCooldownOnlyWhenRestoring) {
    const UseCase cases[] = {
        {"repeatable, before the cooldown", true, 0.5, false},
        {"repeatable, after the cooldown and its show", true, 0.6 + 0.3, true},
        {"one-time, long after", false, 3.0, false},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shown();
        _pointer->SetSelected(true);
        Run(0.1);
        _pointer->CallAction(0.6f, c.restore);
        EXPECT_FALSE(_pointer->IsActive());
        EXPECT_FALSE(_pointer->IsSelected());
        EXPECT_EQ(Animation(), InteractivePointer::ACTIVATE);
        Run(c.wait);
        EXPECT_EQ(_pointer->IsActive(), c.activeAfter);
        EXPECT_EQ(_sprite->IsEnabled(), c.activeAfter);
        _pointer->Show(false, true);
        Run(0.3);
    }
}

TEST_F(InteractivePointerTest, RestoreBringsAHiddenPointerBackAfterItsDelay) {
    Shown();
    _pointer->CallAction(0.6f, false); // a one-time use that stays hidden ...
    Run(0.5);
    _pointer->Restore(0.25f); // ... until its object asks for it again
    Run(0.2);
    EXPECT_FALSE(_pointer->IsActive());
    EXPECT_EQ(Animation(), InteractivePointer::ACTIVATE);
    Run(0.1);
    EXPECT_EQ(Animation(), InteractivePointer::SHOW);
    Run(0.3);
    EXPECT_TRUE(_pointer->IsActive());
    EXPECT_TRUE(_sprite->IsEnabled());
}

// Hiding wins over what was pending: a pointer hidden during its "show" does not become active
// when the hide ends, and one hidden during its restore countdown does not come back.
TEST_F(InteractivePointerTest, HidingDropsAPendingShowAndARestore) {
    _pointer->Show(false, true);
    Run(0.3);
    _pointer->Show(true);
    Run(2 * kFrame);
    _pointer->Show(false);
    Run(1.0);
    EXPECT_FALSE(_pointer->IsActive());
    EXPECT_FALSE(_sprite->IsEnabled());

    Shown();
    _pointer->CallAction(0.6f, true);
    _pointer->Show(false); // the object was switched off by the use
    Run(2.0);
    EXPECT_FALSE(_pointer->IsActive());
    EXPECT_FALSE(_sprite->IsEnabled());
    EXPECT_FALSE(_pointer->IsRestoring());
    _pointer->Show(true); // on again
    Run(0.3);
    EXPECT_TRUE(_pointer->IsActive());
}

TEST_F(InteractivePointerTest, ShowIgnoresARepeatUnlessForcedAndTheFrontFlagPicksTheSortingLayer) {
    _pointer->Show(true);
    Run(2 * kFrame);
    const float playhead = _actor->Playhead();
    _pointer->Show(true); // "show" already plays: nothing
    EXPECT_FLOAT_EQ(_actor->Playhead(), playhead);
    _pointer->Show(true, true);
    EXPECT_FLOAT_EQ(_actor->Playhead(), 0.0f);

    _pointer->SetFront(true);
    EXPECT_TRUE(_pointer->IsFront());
    EXPECT_EQ(_sprite->SortingLayerName(), "Front");
    _pointer->SetFront(false);
    EXPECT_EQ(_sprite->SortingLayerName(), "Gameplay");
}

TEST_F(InteractivePointerTest, AFollowingPointerKeepsItsOffsetFromItsParent) {
    Platform::SceneObject& crate = Platform::SceneObject::Create("Crate");
    crate.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
    _pointer->FollowTo(&crate.GetTransform(), {0.0f, 0.5f, -1.0f});
    Run(kFrame);
    EXPECT_EQ(_pointer->GetTransform().Position(), (Platform::Vec3{2.0f, 1.5f, -1.0f}));
    crate.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    Run(kFrame);
    EXPECT_EQ(_pointer->GetTransform().Position(), (Platform::Vec3{3.0f, 1.5f, -1.0f}));
    _pointer->FollowTo(nullptr);
    crate.GetTransform().SetPosition({9.0f, 1.0f, 0.0f});
    Run(kFrame);
    EXPECT_EQ(_pointer->GetTransform().Position(), (Platform::Vec3{3.0f, 1.5f, -1.0f}));
}
