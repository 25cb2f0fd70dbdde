#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "framework/tools/Console.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsSave.h"
#include "framework/tools/ToolsView.h"
#include "platform/core/LogSink.h"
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

/// A console over the view of the overlay's template, shown, the frames ticking.
class ConsoleFixture : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Platform::LogSink::SetConsoleEnabled(false);
        auto* tools = Kelmont::Tools::Tools::Create<Kelmont::Tools::ToolsView>("ToolsView/ToolsView", &_root->GetTransform());
        ASSERT_NE(tools, nullptr);
        _view = tools->consoleView.Get();
        ASSERT_NE(_view, nullptr);
        _console = std::make_unique<Kelmont::Tools::Console>(_view);
        _console->Initialize();
        _console->Show(true);
        Step();
    }
    void TearDown() override {
        _console.reset();
        ToolsFixture::TearDown();
    }

    Kelmont::Tools::ConsoleView* _view = nullptr;
    std::unique_ptr<Kelmont::Tools::Console> _console;
};

} // namespace ToolsTest
