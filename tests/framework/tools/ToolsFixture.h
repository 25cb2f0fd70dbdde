#pragma once
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "framework/tools/ToolsSave.h"
#include "platform/device/Device.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "tests/game/ui/base/UIFixture.h"

namespace ToolsTest {

/// The UI fixture's world (a "UI Root" of 720 virtual pixels over the game's data, the engine
/// ticked every frame, a preferences store of its own) with input fed frame by frame.
class ToolsFixture : public UITest::UIFixture {
protected:
    void SetUp() override {
        UITest::UIFixture::SetUp();
        _harness->SetInputInjector([this](int64_t aFrame) {
            const auto found = _input.find(aFrame);
            if (found == _input.end())
                return;
            for (const Platform::InputEvent& event : found->second)
                Platform::InputSystem::Instance().HandleEvent(event);
        });
    }
    void TearDown() override {
        UITest::UIFixture::TearDown();
        Platform::Device::Configure(Platform::DeviceOverrides{});
    }

    /// Feeds aEvents at the start of the next frame and runs it.
    void Feed(std::vector<Platform::InputEvent> aEvents) {
        _input[_harness->Frames()] = std::move(aEvents);
        Step();
    }
    static Platform::InputEvent Touch(Platform::InputEvent::Kind aKind, int64_t aFinger, float aX, float aY) {
        return Platform::InputEvent::Touch(aKind, aFinger, aX, aY);
    }
    static void SetScreen(int aWidth, int aHeight) {
        Platform::DeviceOverrides overrides;
        overrides.screenWidth = aWidth;
        overrides.screenHeight = aHeight;
        Platform::Device::Configure(overrides);
    }

    std::map<int64_t, std::vector<Platform::InputEvent>> _input;
};

} // namespace ToolsTest
