/*
 * Tests the button trigger by calling its input methods directly, in place of a toolkit or a
 * pointer. The fixture builds buttons whose five events write their names into one trace string,
 * so a test compares the order of events as text. Click sounds come from a pool filled in SetUp
 * and are counted among its children. Step runs frames of 1/64 s. Hold filling follows scaled time
 * and press animations follow unscaled time, which several tests separate by setting the time
 * scale to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/Time.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "tests/game/ui/base/UIFixture.h"

using Platform::Vec3;
using Vexmire::ButtonAnimationKind;
using Vexmire::UIButtonTrigger;

namespace {

class UIButtonTriggerTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        // The pool is global, so it is emptied before the click sound is added and again in
        // TearDown.
        Kelmont::KelPool::Reset();
        // The click's one-shot sound, pooled as the game pools it.
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached("sfx_click");
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Kelmont::KelPoolable>();
        // Pooled copies are created ahead of use; if they played on waking, PlayingSounds would
        // count copies that no button had asked for.
        root->AddComponent<Platform::AudioSourceComponent>().SetPlayOnAwake(false);
        root->AddComponent<Vexmire::InstantSound>().sounds = {
            Platform::AudioClip::FromSamples("click", 48000, 1, std::vector<float>(24000, 0.25f))};
        Kelmont::KelPoolPreset::Item item;
        item.prefab = std::make_shared<Platform::Template>(std::move(root));
        item.initialSize = 4;
        Kelmont::KelPool::Add(item);
        // Every button made below refers to this same template in its sound preset, which is how a
        // press finds the pool.
        _clickSound = item.prefab;
    }
    void TearDown() override {
        UITest::UIFixture::TearDown();
        Kelmont::KelPool::Reset();
    }

    // A button: sprite, collider, trigger with the press sound, pressed with the Scale animation.
    UIButtonTrigger& MakeButton(const std::string& aName = "Play", ButtonAnimationKind aKind = ButtonAnimationKind::Scale) {
        Platform::SceneObject& object = MakeObject(aName);
        object.AddComponent<Platform::SpriteWidget>().SetSize(200, 80);
        object.AddComponent<Platform::UIBoxCollider>();
        object.AddComponent<Vexmire::SoundPreset>().sounds = {{_clickSound, Vexmire::SoundId::ActionPrimary}};
        auto& button = object.AddComponent<UIButtonTrigger>();
        button.animationKind = aKind;
        // One loop hooks up all five events. The name is chosen by comparing addresses, since the
        // events themselves carry no name.
        for (auto* event : {&button.EventDown, &button.EventUp, &button.EventClick, &button.EventOver, &button.EventOut}) {
            const char* name = event == &button.EventDown    ? "Down"
                               : event == &button.EventUp    ? "Up"
                               : event == &button.EventClick ? "Click"
                               : event == &button.EventOver  ? "Over"
                                                             : "Out";
            // The name is captured by value and points to a string literal, so it stays valid as
            // long as the button does. The trace belongs to the fixture, so two buttons write into
            // the same string.
            event->Add([this, name](UIButtonTrigger* aButton) {
                EXPECT_NE(aButton, nullptr);
                _trace += std::string(_trace.empty() ? "" : " ") + name;
            });
        }
        return button;
    }
    // Sounds playing from the click's pool.
    static int PlayingSounds() {
        // The pool keeps its copies under an object with the prefab's name. If there is none,
        // nothing can be playing.
        Platform::SceneObject* holder = Platform::SceneManager::FindActive("sfx_click");
        if (holder == nullptr)
            return 0;
        int playing = 0;
        for (const auto& child : holder->Children()) {
            if (auto* sound = child->GetComponent<Vexmire::InstantSound>(); sound != nullptr && sound->IsPlaying())
                ++playing;
        }
        return playing;
    }
    // Turns a plain button into one that has to be held for aFillTime seconds. The curve is
    // linear, so the fill amount equals held time over fill time and the tests can compute it
    // directly.
    UIButtonTrigger& MakeHoldButton(float aFillTime) {
        UIButtonTrigger& button = MakeButton("Hold");
        auto& fill = MakeObject("Fill", &button.GetSceneObject()).AddComponent<Platform::SpriteWidget>();
        fill.SetType(Platform::SpriteWidgetType::Filled);
        button.holdIndicator = true;
        button.sprHold = &fill;
        button.fillCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        button.fillTime = aFillTime;
        return button;
    }
    // Works only on buttons from MakeHoldButton, as a plain one has no hold sprite to read.
    [[nodiscard]] static float Fill(UIButtonTrigger& aButton) { return aButton.sprHold->fillAmount; }

    std::shared_ptr<Platform::Template> _clickSound;
    std::string _trace;
};

// A plain button reports each call as it arrives and sounds once, on the press. A hold button
// keeps quiet about press and release and clicks by itself when the fill is complete. With 0.5 s
// to fill, that takes 32 frames: 10 are too few and 40 are enough. The toolkit's own click after
// the release then adds no second Click.
TEST_F(UIButtonTriggerTest, PressReleaseAndClickRaiseTheirEventsInTheOrderTheyCome) {
    struct Case {
        const char* name;
        bool hold;
        std::vector<int> calls; // 1 press, 0 release, 2 click; -N steps N frames
        const char* trace;
        int sounds;
    };
    const Case cases[] = {
        {"a tap as the toolkit delivers it", false, {1, 0, 2}, "Down Up Click", 1},
        {"the navigator clicks before it releases", false, {1, 2, 0}, "Down Click Up", 1},
        {"a hold released early raises nothing", true, {1, -10, 0, -40}, "", 0},
        {"a hold held through raises only the click", true, {1, -40, 0, 2}, "Click", 0},
    };
    for (const Case& c : cases) {
        _trace.clear();
        UIButtonTrigger& button = c.hold ? MakeHoldButton(0.5f) : MakeButton();
        // Sounds from earlier cases are still counted, so each case compares against the number
        // before it began.
        const int before = PlayingSounds(); // no sound system here: played sounds stay playing
        for (int call : c.calls) {
            if (call == 1)
                button.OnPress(true);
            if (call == 0)
                button.OnPress(false);
            if (call == 2)
                button.OnClick();
            if (call < 0)
                Step(-call);
        }
        EXPECT_EQ(_trace, c.trace) << c.name;
        EXPECT_EQ(PlayingSounds() - before, c.sounds) << c.name;
        // Removes this case's button and lets a frame pass, so that the next case starts without
        // it.
        Platform::Destroy(&button.GetSceneObject());
        Step();
    }
}

// With a fill time of 1 s, 32 frames fill half and 16 frames of draining take it back to 0.25. The
// new press drops that rest: 8 more frames give 0.125, not 0.375.
TEST_F(UIButtonTriggerTest, AHoldDrainsAtTheRateItFilledAndAPressWhileDrainingRestartsFromZero) {
    UIButtonTrigger& button = MakeHoldButton(1.0f);
    button.OnPress(true);
    Step(32); // half a second
    EXPECT_NEAR(Fill(button), 0.5f, 1e-4f);
    button.OnPress(false);
    EXPECT_TRUE(button.IsDraining());
    Step(16);
    EXPECT_NEAR(Fill(button), 0.25f, 1e-4f);
    button.OnPress(true);
    EXPECT_FALSE(button.IsDraining());
    EXPECT_FLOAT_EQ(button.HoldTime(), 0.0f);
    Step(8);
    EXPECT_NEAR(Fill(button), 0.125f, 1e-4f);
    button.OnPress(false);
    // Draining 0.125 takes 8 frames, so after 20 the hold is over. The fill did not reach the end,
    // hence the empty trace.
    Step(20);
    EXPECT_FALSE(button.IsHolding());
    EXPECT_EQ(_trace, "");
}

// A hold button also plays the Scale animation, so one press shows both clocks at work. Twenty
// frames are 0.31 s, more than the 0.1 s the shrink to 0.9 needs.
TEST_F(UIButtonTriggerTest, AtTimeScaleZeroTheFillStandsStillButThePressAnimationPlays) {
    UIButtonTrigger& button = MakeHoldButton(0.5f);
    Platform::Time::SetTimeScale(0.0f);
    button.OnPress(true);
    Step(20);
    EXPECT_FLOAT_EQ(Fill(button), 0.0f);
    EXPECT_FLOAT_EQ(button.HoldTime(), 0.0f);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-4f); // 0.1 s, unscaled
    button.OnPress(false);
    Step(20);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(_trace, "");
}

// Progress jumps with the calls, to 1 on the press and to 0 on the release. The click and the
// sprite's fill wait for the next step.
TEST_F(UIButtonTriggerTest, AHoldWithoutFillTimeIsFullAtOnceClicksAtTheNextStepAndEmptyWhileDraining) {
    UIButtonTrigger& button = MakeHoldButton(0.0f);
    button.OnPress(true);
    EXPECT_FLOAT_EQ(button.HoldProgress(), 1.0f);
    EXPECT_EQ(_trace, "");
    Step();
    EXPECT_EQ(_trace, "Click");
    EXPECT_FLOAT_EQ(Fill(button), 1.0f); // no division by zero reached the fill
    EXPECT_TRUE(button.IsPressed);
    button.OnPress(false);
    EXPECT_FLOAT_EQ(button.HoldProgress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(Fill(button), 0.0f);
    EXPECT_FALSE(button.IsHolding());
    EXPECT_FALSE(std::isnan(Fill(button)));
}

// Down is raised even without initialisation, but the sound needs it. The Scale buttons of the
// first test do sound on their first press; with the None kind a press leaves the trigger
// uninitialised.
TEST_F(UIButtonTriggerTest, AnUninitialisedTriggerWithoutAnimationPressesSilently) {
    UIButtonTrigger& silent = MakeButton("Silent", ButtonAnimationKind::None);
    silent.OnPress(true);
    EXPECT_EQ(_trace, "Down");
    EXPECT_FALSE(silent.IsInitialized());
    EXPECT_EQ(PlayingSounds(), 0);
    silent.OnPress(false);

    UIButtonTrigger& used = MakeButton("Used", ButtonAnimationKind::None);
    (void)used.Alpha(); // any accessor initialises it
    EXPECT_TRUE(used.IsInitialized());
    used.OnPress(true);
    EXPECT_EQ(PlayingSounds(), 1);
}

TEST_F(UIButtonTriggerTest, HoverAndDragOverAndOut) {
    UIButtonTrigger& button = MakeButton("A");
    UIButtonTrigger& other = MakeButton("B");
    // Hover only raises its events. IsOver belongs to the drag logic and stays false here even
    // after Over.
    button.OnHover(false);
    EXPECT_EQ(_trace, "Out");
    button.OnHover(true);
    EXPECT_EQ(_trace, "Out Over");
    EXPECT_FALSE(button.IsOver);

    _trace.clear();
    // With this on, dragging onto a button presses it and releases its linked buttons, so a finger
    // can slide along a row of them.
    button.enableDragOverOutLogic = true;
    button.linkedButtons = {&other};
    other.OnPress(true);
    button.OnDragOver(nullptr);
    EXPECT_TRUE(button.IsOver);
    EXPECT_TRUE(button.IsPressed);
    EXPECT_FALSE(other.IsPressed); // the linked button was released
    // The first Down is the other button's press, the second comes from this button, and the Up is
    // the other one being released. The new button is pressed before the old one lets go.
    EXPECT_EQ(_trace, "Down Down Up");
    // Dragging out releases this button, which gives the last Up. The linked button is not pressed
    // again.
    button.OnDragOut(nullptr);
    EXPECT_FALSE(button.IsOver);
    EXPECT_FALSE(button.IsPressed);
    EXPECT_EQ(_trace, "Down Down Up Up");
}

// The position is the sum of local positions from the button upward, over at most ten transforms.
// Each one adds 1 to x, so depth 12 gives 10, while y comes from the button alone. Without a root
// container the result is the zero vector and a message.
TEST_F(UIButtonTriggerTest, GetPositionSumsUpToTenTransformsAndNeedsARootContainer) {
    Platform::ScopedLogCapture log;
    UIButtonTrigger& alone = MakeButton("Alone");
    EXPECT_EQ(alone.GetPosition(), Vec3());
    EXPECT_TRUE(log.Contains("GetPosition() for `Alone` requires root container reference!"));

    // A chain of depth transforms, each 1 px right of its parent, the button at the bottom.
    for (int depth : {5, 9, 10, 12}) {
        // The count further down is per depth, so messages from the previous chain must go.
        log.Clear();
        Platform::SceneObject* parent = nullptr;
        // Makes depth - 1 links; the button itself is the last transform of the chain.
        for (int i = 0; i < depth - 1; ++i) {
            Platform::SceneObject& link = Platform::SceneObject::Create("Link", parent != nullptr ? &parent->GetTransform() : nullptr);
            link.GetTransform().SetLocalPosition(Vec3(1, 0, 0));
            parent = &link;
        }
        Platform::SceneObject& object = Platform::SceneObject::Create("Deep", &parent->GetTransform());
        object.GetTransform().SetLocalPosition(Vec3(1, 2, 0));
        auto& button = object.AddComponent<UIButtonTrigger>();
        // A container without a widget is refused and the reference stays empty. The next call
        // passes an object that has a sprite widget and is accepted.
        button.SetRootContainer(&Platform::SceneObject::Create("Plain").GetTransform()); // no widget there: unchanged
        EXPECT_FALSE(button.rootContainer);
        button.SetRootContainer(&alone.GetTransform());
        ASSERT_TRUE(button.rootContainer);
        const Vec3 position = button.GetPosition();
        EXPECT_FLOAT_EQ(position.x, static_cast<float>(std::min(depth, 10))) << depth;
        EXPECT_FLOAT_EQ(position.y, 2.0f) << depth;
        // The message appears as soon as the tenth transform is reached, so depth 10 reports it
        // although its sum is complete.
        EXPECT_EQ(log.Count("GetSpriteScreenPosition error break!"), depth >= 10 ? 1 : 0) << depth;
    }
}

TEST_F(UIButtonTriggerTest, CaptionColliderAndReset) {
    UIButtonTrigger& button = MakeButton("Captioned");
    EXPECT_EQ(button.Caption(), "");
    // With no label attached, the text has nowhere to go and the call does nothing.
    button.SetCaption("ignored");
    auto& label = MakeObject("Label", &button.GetSceneObject()).AddComponent<Platform::Label>();
    button.caption = &label;
    button.SetCaption("Play");
    EXPECT_EQ(button.Caption(), "Play");

    auto& source = MakeObject("Face", &button.GetSceneObject()).AddComponent<Platform::SpriteWidget>();
    source.SetSize(150, 60);
    button.sourceSprite = &source;
    button.AjustCollider();
    const auto* collider = button.GetSceneObject().GetComponent<Platform::UIBoxCollider>();
    // The collider takes the size of the source sprite, not the 200 x 80 of the button's own
    // sprite.
    EXPECT_EQ(collider->size, (Platform::Vec2{150, 60}));

    button.OnPress(true);
    Step(10);
    // Ten frames have shrunk the button. Reset ends the press and puts the scale back at once,
    // without animating or waiting for a frame.
    button.Reset();
    EXPECT_FALSE(button.IsPressed);
    EXPECT_EQ(button.GetTransform().LocalScale(), Vec3(1, 1, 1));
}

// The press hides the basic face and shows the flash face, which shrinks to 0.9, and a wave that
// grows to 1.5 and then hides. The release swaps the faces back and the basic one grows to full
// size. With game time at a standstill, all of this has to run on unscaled time.
TEST_F(UIButtonTriggerTest, FlashAndWaveSwapsTheFacesAndRingsOnUnscaledTime) {
    UIButtonTrigger& button = MakeButton("Fancy", ButtonAnimationKind::FlashAndWave);
    auto& basic = MakeObject("Basic", &button.GetSceneObject()).AddComponent<Platform::SpriteWidget>();
    auto& flash = MakeObject("Flash", &button.GetSceneObject()).AddComponent<Platform::SpriteWidget>();
    auto& wave = MakeObject("Wave", &button.GetSceneObject()).AddComponent<Platform::SpriteWidget>();
    button.sprBasic = &basic;
    button.sprFlash = &flash;
    button.sprWave = &wave;
    Platform::Time::SetTimeScale(0.0f);
    button.OnPress(true);
    EXPECT_FALSE(basic.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(flash.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(wave.GetSceneObject().IsActiveSelf());
    Step(20);
    EXPECT_NEAR(wave.GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_FALSE(wave.GetSceneObject().IsActiveSelf()); // hidden when its fade ended
    EXPECT_NEAR(flash.GetTransform().LocalScale().x, 0.9f, 1e-4f);
    button.OnPress(false);
    EXPECT_TRUE(basic.GetSceneObject().IsActiveSelf());
    // Starting from the same size keeps the swap from showing as a jump.
    EXPECT_NEAR(basic.GetTransform().LocalScale().x, 0.9f, 1e-4f); // took the flash face's scale
    Step(20);
    EXPECT_NEAR(basic.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(flash.GetSceneObject().IsActiveSelf());
}

TEST_F(UIButtonTriggerTest, TheTweenExtensionsStartFromTheGivenValueOnScaledTimeAndInitialiseATrigger) {
    UIButtonTrigger& button = MakeButton("Faded", ButtonAnimationKind::None);
    EXPECT_FALSE(button.IsInitialized());
    // The start value of 0 is applied in the call itself, before any frame runs. Reaching for the
    // trigger's alpha also initialises it, which the None kind would not have done on a press.
    auto fade = Vexmire::UIButtonTriggerExtension::ToAlpha(button, 0.0f, 1.0f, 0.5f);
    EXPECT_TRUE(button.IsInitialized());
    EXPECT_FLOAT_EQ(button.Alpha(), 0.0f);
    auto& sprite = MakeObject("Tinted").AddComponent<Platform::SpriteWidget>();
    auto tint = Vexmire::UISpriteExtension::ToColor(sprite, Platform::Color(1, 0, 0, 1), 0.5f);
    Platform::Time::SetTimeScale(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(button.Alpha(), 0.0f); // scaled time stands still
    Platform::Time::SetTimeScale(1.0f);
    // Sixteen frames are 0.25 s, half of both tweens. The alpha has risen from 0 to 0.5 and green
    // has fallen from 1 to 0.5 on the way to red.
    Step(16);
    EXPECT_NEAR(button.Alpha(), 0.5f, 1e-4f); // linear
    EXPECT_NEAR(sprite.color.g, 0.5f, 1e-4f);
    auto& label = MakeObject("Caption").AddComponent<Platform::Label>();
    // This form takes no start value: the fade runs from the label's current alpha to 0.25 in 0.5
    // s.
    auto fadeOut = Vexmire::UILabelExtension::ToAlpha(label, 0.25f, 0.5f);
    auto move = Vexmire::UISpriteExtension::ToPosition(sprite, Vec3(10, 0, 0), Vec3(20, 0, 0), 0.25f);
    EXPECT_EQ(sprite.GetTransform().LocalPosition(), Vec3(10, 0, 0));
    // Forty frames are 0.625 s, which outlasts the move, the label's fade and the rest of the
    // button's fade. The final values also show that finished tweens stop on their targets.
    Step(40);
    EXPECT_NEAR(sprite.GetTransform().LocalPosition().x, 20.0f, 1e-4f);
    EXPECT_NEAR(button.Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(label.Alpha(), 0.25f, 1e-4f);
}

} // namespace
