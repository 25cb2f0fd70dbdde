/*
 * Checks that the change service switches input aids so that the one left on matches the kind the
 * input service has decided. A test puts both services in an InputTestWorld, alters the setting,
 * device or input, and runs a frame so that the kind is decided again. The world's link records
 * each switch twice over: aidCalls keeps the order of the calls, aids the last state per kind.
 * KelEngine::Initialize has to run before the follow-up frames, because it makes the first switch.
 */
#include "game/core/input/InputChangeService.h"

#include <gtest/gtest.h>

#include "game/core/input/InputService.h"
#include "platform/core/Random.h"
#include "tests/game/core/input/InputTestWorld.h"

namespace Vexmire {
namespace {

using Testing::InputTestWorld;

struct Services {
    InputService* input = nullptr;
    InputChangeService* change = nullptr;
};

// The raw pointers are taken before the moves empty the shared pointers. They stay usable while
// aWorld.services holds the two services, so the result must not outlive the world.
Services AddServices(InputTestWorld& aWorld) {
    auto input = std::make_shared<InputService>();
    input->SetInputSystem(aWorld.system);
    auto change = std::make_shared<InputChangeService>();
    Services result{input.get(), change.get()};
    aWorld.services->Add(std::move(input));
    aWorld.services->Add(std::move(change));
    return result;
}

// The keyboard and mouse aid is switched off even where it is also the kind to switch on. Setting
// 5 therefore gives (KeyboardAndMouse, false) and then (KeyboardAndMouse, true), which still
// leaves one aid on.
TEST(InputChangeService, FirstInitialisationSwitchesFromTheCursorToTheSettingsAid) {
    struct Case {
        int setting;
        Platform::DeviceType device;
        InputKind expected;
    };
    const Case cases[] = {
        {0, Platform::DeviceType::Desktop, InputKind::KeyboardAndMouse}, // the input service's kind
        {0, Platform::DeviceType::Handheld, InputKind::Touch},           {1, Platform::DeviceType::Handheld, InputKind::KeyboardAndMouse},
        {2, Platform::DeviceType::Desktop, InputKind::Gamepad},          {3, Platform::DeviceType::Desktop, InputKind::Touch},
        {5, Platform::DeviceType::Desktop, InputKind::KeyboardAndMouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting);
        InputTestWorld world;
        InputTestWorld::SetDevice(c.device);
        world.setting = c.setting;
        Services services = AddServices(world);
        world.Frame(); // the input service decides its kind
        Kelmont::KelEngine::Initialize();
        ASSERT_GE(world.aidCalls.size(), 2u);
        EXPECT_EQ(world.aidCalls[0], std::make_pair(InputKind::KeyboardAndMouse, false)) << "the cursor goes first";
        EXPECT_EQ(world.aidCalls.back(), std::make_pair(c.expected, true));
        EXPECT_EQ(services.change->Current(), c.expected);
        EXPECT_EQ(world.EnabledAids(), 1);
    }
}

TEST(InputChangeService, InitialisesOnlyOnce) {
    InputTestWorld world;
    AddServices(world);
    Kelmont::KelEngine::Initialize();
    const size_t calls = world.aidCalls.size();
    // Setting 3 would call for Touch, so a second initialisation that did any work would show up
    // as extra calls.
    world.setting = 3;
    Kelmont::KelEngine::Initialize();
    EXPECT_EQ(world.aidCalls.size(), calls);
}

TEST(InputChangeService, FollowsTheInputServiceSwitchingOldOffAndNewOn) {
    InputTestWorld world;
    Services services = AddServices(world);
    Kelmont::KelEngine::Initialize();
    // Drops the calls made by the initialisation, so the comparison below sees just the switch
    // from one frame, with the old kind going off before the new one comes on.
    world.aidCalls.clear();
    world.setting = 2;
    world.Frame();
    EXPECT_EQ(world.aidCalls, (std::vector<std::pair<InputKind, bool>>{{InputKind::KeyboardAndMouse, false}, {InputKind::Gamepad, true}}));
    EXPECT_EQ(services.change->Current(), InputKind::Gamepad);
}

// Whatever the player does, exactly one aid is on, and it is the input service's kind.
TEST(InputChangeService, ExactlyOneInputAidIsEnabledAtAnyTime) {
    InputTestWorld world;
    Services services = AddServices(world);
    Kelmont::KelEngine::Initialize();
    world.Connect(1, "Pad", Testing::kPadGuid);
    // The fixed seed repeats the same steps on each run, so a step number in a failure message can
    // be reproduced.
    Platform::Random random(1234);
    for (int step = 0; step < 300; ++step) {
        switch (random.Range(0, 6)) {
        case 0: world.setting = random.Range(0, 5); break;
        case 1: world.Tap(Platform::KeyCode::Space); break;
        case 2: world.PadButton(1, Platform::GamepadButton::A); break;
        case 3: {
            Platform::Controller* touch = world.system.FindCustomController("TouchControls");
            touch->SetButtonValue(1, true);
            world.Frame();
            // The release gets no frame of its own here; the frame after the switch statement
            // takes it in.
            touch->SetButtonValue(1, false);
            break;
        }
        case 4: InputTestWorld::SetDevice(random.Range(0, 2) == 0 ? Platform::DeviceType::Handheld : Platform::DeviceType::Desktop); break;
        default: break;
        }
        world.Frame();
        ASSERT_EQ(world.EnabledAids(), 1) << "step " << step;
        // Indexing the map adds a missing kind as false, so a kind that was never switched on
        // fails here too.
        ASSERT_TRUE(world.aids[services.input->Kind()]) << "step " << step;
        ASSERT_EQ(services.change->Current(), services.input->Kind()) << "step " << step;
    }
}

} // namespace
} // namespace Vexmire
