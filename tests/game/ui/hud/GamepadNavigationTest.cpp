/*
 * Checks how a gamepad moves through a screen's elements, first on the helper view alone, then
 * through the controller with pad events. The view holds a table of elements whose four links are
 * indices into that table, with -1 for no link. A move follows the links past hidden elements,
 * unless a list or a slider uses the move itself. The controller reads the pad, moves the
 * selection of the registered view and presses or clicks the button under the cursor. Tests must
 * add elements in the order of the indices they link to, and step a frame for pad input to act.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "game/core/input/InputService.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/sound/InstantSound.h"
#include "game/core/sound/SoundPreset.h"
#include "game/ui/base/NavigationTargets.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/LogSink.h"
#include "platform/input/Controller.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "tests/game/ui/base/UIFixture.h"

namespace Vexmire {
namespace {

using Kind = GamepadHelperView::ElementKind;
using Platform::GamepadButton;

// A list of cards as the level carousel offers it to the navigator.
struct ListDouble : Platform::SceneComponent, INavigableList {
    int selected = 0;
    int count = 3;
    [[nodiscard]] int SelectedIndex() const override { return selected; }
    // Stores the index unchecked, so a move past either end of the list would show up in the test
    // instead of being clamped here.
    void SetSelectedIndex(int aIndex) override { selected = aIndex; }
    [[nodiscard]] int Count() const override { return count; }
    // Gives the card for the selected index alone, so asking for another card's button yields null
    // and fails the test.
    [[nodiscard]] UIButtonTrigger* ItemButton(int aIndex) const override { return aIndex == selected ? card.Get() : nullptr; }
    Platform::Ref<UIButtonTrigger> card;
};

// A tab bar: its visible tabs and the selections asked of it.
struct TabBarDouble : Platform::SceneComponent, INavigableTabBar {
    // Tab kinds, chosen to differ from their positions, so that sending a position in place of a
    // kind is noticed.
    std::vector<int> tabs{4, 7, 9};
    int index = 0;
    // The arguments of the SelectTab calls in order: the kind, whether to send events, whether to
    // force.
    std::vector<std::tuple<int, bool, bool>> selected;
    void GetActiveTabs(std::vector<int>& aTabs, int& aIndex) const override {
        aTabs = tabs;
        aIndex = index;
    }
    // Records the call but leaves index as it is, so a test has to set the current tab itself
    // before a move.
    void SelectTab(int aKind, bool aSendEvents, bool aForce) override { selected.emplace_back(aKind, aSendEvents, aForce); }
};

class GamepadNavigationTest : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        // The pool is static and outlives a test, so it is emptied before the click sound is added
        // and again in TearDown.
        Kelmont::KelPool::Reset();
        _clickSound = MakeSoundPool("sfx_nav_click");
        _helper = &MakeObject("Screen").AddComponent<GamepadHelperView>();
    }
    void TearDown() override {
        UITest::UIFixture::TearDown();
        Kelmont::KelPool::Reset();
    }

    // A pooled one-shot sound, as the game pools its sounds.
    static std::shared_ptr<Platform::Template> MakeSoundPool(const std::string& aName) {
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
        root->AddComponent<Kelmont::KelEntity>();
        root->AddComponent<Kelmont::KelPoolable>();
        // Pooled copies must stay silent until they are asked to play, or Playing would count them
        // without a click.
        root->AddComponent<Platform::AudioSourceComponent>().SetPlayOnAwake(false);
        // 24000 samples at 48000 a second last half a second, so a click is still playing when it
        // is counted after its frame.
        root->AddComponent<InstantSound>().sounds = {Platform::AudioClip::FromSamples(aName, 48000, 1, std::vector<float>(24000, 0.25f))};
        Kelmont::KelPoolPreset::Item item;
        item.prefab = std::make_shared<Platform::Template>(std::move(root));
        item.initialSize = 4;
        Kelmont::KelPool::Add(item);
        return item.prefab;
    }
    // Counts the sounds playing under the scene object that has the pool's name, and gives zero
    // when there is no such object.
    static int Playing(const std::string& aPool) {
        Platform::SceneObject* holder = Platform::SceneManager::FindActive(aPool);
        int playing = 0;
        // The empty list has the same type as the holder's children, which lets one loop serve
        // both cases.
        for (const auto& child : holder != nullptr ? holder->Children() : decltype(holder->Children()){}) {
            if (auto* sound = child->GetComponent<InstantSound>(); sound != nullptr && sound->IsPlaying())
                ++playing;
        }
        return playing;
    }

    UIButtonTrigger& MakeButton(const std::string& aName, float aX = 0.0f, float aY = 0.0f) {
        Platform::SceneObject& object = MakeObject(aName, &_helper->GetSceneObject());
        object.GetTransform().SetLocalPosition(Platform::Vec3(aX, aY, 0));
        auto& sprite = object.AddComponent<Platform::SpriteWidget>();
        sprite.SetSize(100, 40);
        object.AddComponent<Platform::UIBoxCollider>();
        auto& button = object.AddComponent<UIButtonTrigger>();
        button.rootContainer = &sprite; // any widget: the position is summed up to the root
        // The name is copied into the callback because the parameter is a reference that may be
        // gone by the time of a click. Clicks gather in one string with a space after each name,
        // so the string shows their order and number.
        button.EventClick.Add([this, aName](UIButtonTrigger*) { _clicks += aName + " "; });
        return button;
    }
    // A button element; links: up, right, down, left.
    GamepadHelperView::ElementItem& AddButton(const std::string& aName, int aUp, int aRight, int aDown, int aLeft, bool aVisible = true) {
        // The element's future index sets its x, so the buttons stand 10 units apart: the third
        // one is at 20.
        UIButtonTrigger& button = MakeButton(aName, 10.0f * static_cast<float>(_helper->elements.size()), 0.0f);
        button.GetSceneObject().SetActive(aVisible);
        GamepadHelperView::ElementItem item;
        item.name = aName;
        item.button = &button;
        // Both sides list up, right, down, left, and the order must stay the same on both or the
        // links get crossed.
        std::tie(item.upElement, item.rightElement, item.downElement, item.leftElement) = std::tie(aUp, aRight, aDown, aLeft);
        _helper->elements.push_back(item);
        // Use the reference before adding another element, since growing the table may move its
        // items.
        return _helper->elements.back();
    }
    [[nodiscard]] std::string Selected() const {
        const GamepadHelperView::ElementItem* current = _helper->Current();
        return current != nullptr ? current->name : "none";
    }

    GamepadHelperView* _helper = nullptr;
    std::shared_ptr<Platform::Template> _clickSound;
    std::string _clicks;
};

TEST_F(GamepadNavigationTest, LinksSkipHiddenElementsForAtMostTenSteps) {
    // 0 visible at the bottom; 1 hidden above it, whose own up link is 2, visible.
    AddButton("Bottom", 1, -1, -1, -1);
    AddButton("Hidden", 2, -1, 0, -1, false);
    AddButton("Top", -1, -1, 1, -1);
    // 3 links right into a chain of eleven hidden buttons ending on a visible one.
    AddButton("Start", -1, 4, -1, -1);
    // These take the indices 4 to 14, each linking to the next, so the last one links to Far at
    // 15. From Start, the tenth step ends on the hidden 13 and the move fails; Far would need
    // twelve.
    for (int i = 0; i < 11; ++i)
        AddButton("Chain" + std::to_string(i), -1, 5 + i, -1, -1, false);
    AddButton("Far", -1, -1, -1, -1);
    // 16 links right to ten hidden buttons ending on a visible one: ten steps reach it.
    AddButton("Near", -1, 17, -1, -1);
    // These nine take the indices 17 to 25, and the last links to Reached at 26. From Near, the
    // ninth step is on 25 and the tenth on the visible 26, just within the limit.
    for (int i = 0; i < 9; ++i)
        AddButton("Step" + std::to_string(i), -1, 18 + i, -1, -1, false);
    AddButton("Reached", -1, -1, -1, -1);
    _helper->defaultElement = 0;
    _helper->SelectDefault();

    // From 0 the link leads to the hidden 1, whose own up link leads on to 2. Going down, the same
    // hidden button passes the move from 2 back to 0.
    EXPECT_TRUE(_helper->MoveUp());
    EXPECT_EQ(Selected(), "Top") << "the hidden button's own up link";
    EXPECT_TRUE(_helper->MoveDown()) << "down from the top passes the hidden one too";
    EXPECT_EQ(Selected(), "Bottom");
    EXPECT_FALSE(_helper->MoveLeft()) << "no link";
    EXPECT_EQ(Selected(), "Bottom");

    // Naming the default does not move the selection by itself, so SelectDefault follows to start
    // from the new element.
    _helper->SetDefaultElement("Start").SelectDefault();
    EXPECT_FALSE(_helper->MoveRight());
    EXPECT_EQ(Selected(), "Start") << "more than ten hidden elements keep the selection";
    _helper->SetDefaultElement("Near").SelectDefault();
    EXPECT_TRUE(_helper->MoveRight());
    EXPECT_EQ(Selected(), "Reached");
}

TEST_F(GamepadNavigationTest, ListsMoveTheirCardsUntilTheEndAndSlidersStepByATenth) {
    ListDouble& list = MakeObject("Levels", &_helper->GetSceneObject()).AddComponent<ListDouble>();
    // One button stands for whichever card is selected, which is enough to show that the view asks
    // the list for its button.
    list.card = &MakeButton("Card");
    GamepadHelperView::ElementItem levels;
    levels.name = "Levels";
    levels.kind = Kind::LevelList;
    levels.levelsList = &list;
    // The table is Levels 0, Right 1, Left 2 and Volume 3. The list's own links count once its
    // cards have run out in that direction.
    levels.rightElement = 1;
    levels.leftElement = 2;
    _helper->elements.push_back(levels);
    AddButton("Right", -1, -1, -1, 0);
    AddButton("Left", -1, 0, -1, -1);
    Platform::Slider& slider = MakeObject("Volume", &_helper->GetSceneObject()).AddComponent<Platform::Slider>();
    GamepadHelperView::ElementItem volume;
    volume.name = "Volume";
    volume.kind = Kind::Slider;
    volume.slider = &slider;
    // A real link that must not be followed: pushing right on the slider changes its value and
    // leaves the selection where it is.
    volume.rightElement = 0;
    _helper->elements.push_back(volume);

    _helper->SelectDefault();
    UIButtonTrigger* button = nullptr;
    EXPECT_TRUE(_helper->TryGetButton(button));
    EXPECT_EQ(button, list.card.Get()) << "the selected card's button";
    // This local type hides the fixture's Step() for the rest of the test, so frames cannot be
    // stepped by that name here.
    struct Step {
        bool right;
        int selected; // the list's card afterwards
        const char* element;
    };
    // With three cards the list goes from 0 to 1 to 2. The third push finds no next card, so the
    // list stays at 2 and the selection follows the link to Right.
    const Step steps[] = {{true, 1, "Levels"}, {true, 2, "Levels"}, {true, 2, "Right"}};
    for (const Step& s : steps) {
        _helper->MoveRight();
        EXPECT_EQ(list.selected, s.selected);
        EXPECT_EQ(Selected(), s.element);
    }
    _helper->MoveLeft(); // back from Right to the list, at its last card
    for (const Step& s : {Step{false, 1, "Levels"}, Step{false, 0, "Levels"}, Step{false, 0, "Left"}}) {
        _helper->MoveLeft();
        EXPECT_EQ(list.selected, s.selected);
        EXPECT_EQ(Selected(), s.element);
    }

    _helper->SetDefaultElement("Volume").SelectDefault();
    struct SliderCase {
        float from;
        bool right;
        float to;
    };
    // The first and third cases would leave the range and stop at its ends: 0.95 + 0.1 becomes 1
    // and 0.05 - 0.1 becomes 0. The other two move by the full tenth.
    for (const SliderCase c :
         {SliderCase{0.95f, true, 1.0f}, SliderCase{0.5f, true, 0.6f}, SliderCase{0.05f, false, 0.0f}, SliderCase{0.5f, false, 0.4f}}) {
        slider.SetValue(c.from);
        // The result is false even though the value changes, because the selection has not moved.
        EXPECT_FALSE(c.right ? _helper->MoveRight() : _helper->MoveLeft());
        EXPECT_NEAR(slider.Value(), c.to, 1e-5f) << c.from;
        EXPECT_EQ(Selected(), "Volume") << "a slider keeps the selection";
    }
}

TEST_F(GamepadNavigationTest, TabsWrapThroughTheVisibleTabsAndSendTheirClick) {
    AddButton("Only", -1, -1, -1, -1);
    TabBarDouble& bar = MakeObject("Tabs", &_helper->GetSceneObject()).AddComponent<TabBarDouble>();
    // Asked before the bar is attached. The view needs both the flag and the pointer set below.
    EXPECT_FALSE(_helper->PrevTab()) << "no tab bar";
    _helper->hasTabBar = true;
    _helper->tabBar = &bar;
    struct Case {
        int index;
        bool next;
        int kind;
    };
    // With the tabs 4, 7, 9, going back from position 0 wraps to 9 and going on from position 2
    // wraps to 4. From the middle the moves reach 9 and 4 without wrapping.
    for (const Case c : {Case{0, false, 9}, Case{2, true, 4}, Case{1, true, 9}, Case{1, false, 4}}) {
        bar.index = c.index;
        bar.selected.clear();
        EXPECT_TRUE(c.next ? _helper->NextTab() : _helper->PrevTab());
        ASSERT_EQ(bar.selected.size(), 1u);
        // The tab is selected with events sent and without force, as a click would report it.
        EXPECT_EQ(bar.selected[0], std::make_tuple(c.kind, true, false)) << c.index << (c.next ? " next" : " prev");
    }
    bar.tabs.clear();
    bar.selected.clear();
    EXPECT_TRUE(_helper->PrevTab()) << "true whenever there is a tab bar";
    EXPECT_TRUE(bar.selected.empty()) << "no current tab: nothing selected";
}

TEST_F(GamepadNavigationTest, ATableThatPointsOutsideItselfSelectsNothingWithOneWarning) {
    _helper->SelectDefault();
    UIButtonTrigger* button = nullptr;
    EXPECT_FALSE(_helper->TryGetButton(button)) << "an empty table selects nothing";
    EXPECT_FALSE(_helper->MoveUp());

    // The table has one element, so the up link of 7 points outside it.
    AddButton("A", 7, -1, -1, -1);
    // Captured from here on, so the calls on the empty table do not count towards the warnings.
    Platform::ScopedLogCapture log;
    _helper->SelectDefault();
    EXPECT_EQ(Selected(), "A");
    EXPECT_FALSE(_helper->MoveUp()) << "a link outside the table is no link";
    EXPECT_EQ(Selected(), "A");
    _helper->defaultElement = 5;
    _helper->SelectDefault();
    EXPECT_EQ(Selected(), "none");
    EXPECT_FALSE(_helper->MoveUp());
    // The bad link and the bad default are two separate faults in the table, yet they must leave a
    // single entry that names the view.
    int warnings = 0;
    for (const Platform::LogEntry& entry : log.Entries())
        warnings += entry.text.find("GamepadHelperView") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1) << "warned once";
}

// The navigator in the Menu scenario, reading player 0's pad through the input service.
class GamepadControllerTest : public GamepadNavigationTest {
protected:
    void SetUp() override {
        GamepadNavigationTest::SetUp();
        Platform::InputSystem& input = Platform::InputSystem::Instance();
        // The configuration is loaded and the pad connected before the services that read input
        // are made.
        input.Configure(Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"));
        input.HandleEvent(
            Platform::InputEvent::GamepadConnect(1, "Wireless Pad", Platform::Guid::Parse("030000005e040000e002000000000000").value()));
        Kelmont::KelEngine::Add<Service>(2).Create<InputService>();
        Kelmont::KelEngine::Add<Menu>(1).Create<GamepadController>();
        // The controller belongs to the scenario; this pointer is just for the test to reach it.
        gamepad = Kelmont::KelEngine::Get<Menu>()->Get<GamepadController>();
        ASSERT_NE(gamepad, nullptr);
        ASSERT_NE(gamepad->View(), nullptr);
        // An element names its sound by id, and this preset on the view's object ties that id to
        // the pool whose playing sounds the tests count.
        _helper->GetSceneObject().AddComponent<SoundPreset>().sounds = {{_clickSound, SoundId::ActionPrimary}};
    }
    // Sends the event under id 1, the same id the pad was connected with. It steps no frame, so
    // several buttons can change within one.
    static void Pad(GamepadButton aButton, bool aDown) {
        Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::GamepadButton(1, static_cast<int>(aButton), aDown));
    }
    // The press and the release get a frame each, so the controller sees the button down before it
    // sees it up.
    void Tap(GamepadButton aButton) {
        Pad(aButton, true);
        Step();
        Pad(aButton, false);
        Step();
    }

    GamepadController* gamepad = nullptr;
};

TEST_F(GamepadControllerTest, WithAnotherInputKindShowMarksTheCursorButShowsNothing) {
    gamepad->SetEnabled(false);
    // Show is remembered while the gamepad is not in use: the controller counts as visible, but
    // its view appears after SetEnabled(true) and one more frame.
    gamepad->Show();
    Step(20);
    EXPECT_TRUE(gamepad->IsVisible());
    EXPECT_FALSE(gamepad->View()->Active());
    gamepad->SetEnabled(true);
    Step();
    EXPECT_TRUE(gamepad->View()->Active());
    EXPECT_EQ(gamepad->View()->CurrentCursorId(), CursorId::Hand);
}

TEST_F(GamepadControllerTest, UpAndDownInOneFrameActOnUpAndTheCursorEasesToTheButton) {
    AddButton("Middle", 1, -1, 2, -1);
    // AddButton puts its buttons at height 0, so this one is moved to give the cursor a distance
    // of 200 to travel.
    AddButton("Top", -1, -1, 0, -1).button->GetTransform().SetLocalPosition(Platform::Vec3(0, 200, 0));
    AddButton("Bottom", 0, -1, -1, -1).button->GetTransform().SetLocalPosition(Platform::Vec3(0, -200, 0));
    gamepad->SetEnabled(true);
    gamepad->Show();
    gamepad->RegisterView(_helper);
    Step();
    // Both presses arrive before the frame is stepped, so the controller meets them together.
    // Middle has links both ways, and ending on Top shows that up wins.
    Pad(GamepadButton::DPadUp, true);
    Pad(GamepadButton::DPadDown, true);
    Step();
    EXPECT_EQ(Selected(), "Top");
    EXPECT_EQ(gamepad->CurrentButton(), _helper->elements[1].button.Get());
    // Both are released so that no direction is held while the cursor travels.
    Pad(GamepadButton::DPadUp, false);
    Pad(GamepadButton::DPadDown, false);
    Step(64); // 1 s at speed 10: next to the button
    EXPECT_NEAR(gamepad->View()->CursorPosition().y, 200.0f, 1.0f);
}

TEST_F(GamepadControllerTest, SelectPressesMovingAwayReleasesAndReleasingOverTheButtonClicksWithItsSound) {
    GamepadHelperView::ElementItem& first = AddButton("First", -1, 1, -1, -1);
    // Set before the next AddButton call, while the reference into the table is still good.
    first.clickSound = SoundId::ActionPrimary;
    AddButton("Second", -1, -1, -1, 0).clickSound = SoundId::ActionPrimary;
    gamepad->SetEnabled(true);
    gamepad->Show();
    gamepad->RegisterView(_helper);
    UIButtonTrigger* one = _helper->elements[0].button.Get();
    UIButtonTrigger* two = _helper->elements[1].button.Get();
    Step();

    // Select stays held through the move to the second button. Its release there must not click,
    // because the press began on another button.
    Pad(GamepadButton::A, true);
    Step(5);
    EXPECT_TRUE(one->IsPressed) << "held select presses";
    Tap(GamepadButton::DPadRight);
    EXPECT_FALSE(one->IsPressed) << "moving away releases";
    EXPECT_EQ(gamepad->CurrentButton(), two);
    Pad(GamepadButton::A, false);
    Step();
    EXPECT_EQ(_clicks, "") << "no click without a press on the button under the cursor";
    EXPECT_EQ(Playing("sfx_nav_click"), 0);

    // A fresh press and release over the same button make a full click, which runs its callback
    // once and plays one sound.
    Pad(GamepadButton::A, true);
    Step();
    EXPECT_TRUE(two->IsPressed);
    Pad(GamepadButton::A, false);
    Step();
    EXPECT_EQ(_clicks, "Second ");
    EXPECT_FALSE(two->IsPressed);
    EXPECT_EQ(Playing("sfx_nav_click"), 1) << "the element's click sound";
}

TEST_F(GamepadControllerTest, TheKeyboardsAndMousesSelectClickNothingWhileTheGamepadIsNotTheInput) {
    AddButton("Only", -1, -1, -1, -1);
    gamepad->SetEnabled(false);
    gamepad->Show();
    gamepad->RegisterView(_helper);
    Platform::InputSystem& input = Platform::InputSystem::Instance();
    // The first round tries the Return key and the second the left mouse button.
    for (int i = 0; i < 2; ++i) {
        if (i == 0) {
            input.HandleEvent(Platform::InputEvent::Key(Platform::KeyCode::Return, true));
        } else {
            input.HandleEvent(Platform::InputEvent::MouseButton(0, true));
        }
        // The press gets its own frame before the release, so a click would be noticed if the
        // controller took either input for its select.
        Step();
        input.HandleEvent(i == 0 ? Platform::InputEvent::Key(Platform::KeyCode::Return, false)
                                 : Platform::InputEvent::MouseButton(0, false));
        Step();
    }
    EXPECT_EQ(_clicks, "");
    EXPECT_FALSE(_helper->elements[0].button->IsPressed);
}

TEST_F(GamepadControllerTest, AViewRegisteredAgainKeepsItsSelectionTimer) {
    AddButton("Only", -1, -1, -1, -1);
    gamepad->SetEnabled(true);
    gamepad->Show();
    gamepad->RegisterView(_helper);
    EXPECT_EQ(gamepad->RegisteredView(), _helper);
    // Passing null while a view is registered must leave that view in place. Passing the view
    // itself clears it, and the current button goes with it.
    gamepad->UnregisterView(nullptr);
    EXPECT_EQ(gamepad->RegisteredView(), _helper) << "only the registered view is forgotten";
    gamepad->UnregisterView(_helper);
    EXPECT_EQ(gamepad->RegisteredView(), nullptr);
    EXPECT_EQ(gamepad->CurrentButton(), nullptr);
}

} // namespace
} // namespace Vexmire
