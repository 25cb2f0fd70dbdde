#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/tools/ToolsSave.h"
#include "platform/device/Device.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/UIRoot.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace ToolsTest {

/// Ticks the engine from the frame loop, as the composition root does in the game.
struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

/// A headless world over the game's data folder with a "UI Root" of 720 virtual pixels, the
/// engine ticked every frame, a preferences store of its own and input fed frame by frame.
class ToolsFixture : public ::Testing::FreshStateTest {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        Platform::HarnessOptions options;
        options.frameSeconds = kFrame;
        options.dataRoot = ::Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        _harness->SetInputInjector([this](int64_t aFrame) {
            const auto found = _input.find(aFrame);
            if (found == _input.end())
                return;
            for (const Platform::InputEvent& event : found->second)
                Platform::InputSystem::Instance().HandleEvent(event);
        });
        Platform::SceneObject::Create("Engine").AddComponent<EngineTicker>();
        _root = &Platform::UIRoot::Create("UI Root", 5, 720);
        Kelmont::Tools::ToolsSaveLoader::ResetCache();
    }
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
        Kelmont::Tools::ToolsSaveLoader::ResetCache();
        Platform::Device::Configure(Platform::DeviceOverrides{});
    }

    void Step(int aFrames = 1) { _harness->Step(aFrames); }
    /// Feeds aEvents at the start of the next frame and runs it.
    void Feed(std::vector<Platform::InputEvent> aEvents) {
        _input[_harness->Frames()] = std::move(aEvents);
        Step();
    }
    static Platform::InputEvent Touch(Platform::InputEvent::Kind aKind, int64_t aFinger, float aX, float aY) {
        return Platform::InputEvent::Touch(aKind, aFinger, aX, aY);
    }
    static Platform::Vec2 ScreenCentre() {
        return {static_cast<float>(Platform::Device::ScreenWidth()) / 2.0f, static_cast<float>(Platform::Device::ScreenHeight()) / 2.0f};
    }
    static void SetScreen(int aWidth, int aHeight) {
        Platform::DeviceOverrides overrides;
        overrides.screenWidth = aWidth;
        overrides.screenHeight = aHeight;
        Platform::Device::Configure(overrides);
    }
    Platform::SceneObject& MakeObject(const std::string& aName, Platform::SceneObject* aParent = nullptr) {
        return Platform::SceneObject::Create(aName, &(aParent != nullptr ? *aParent : _root->GetSceneObject()).GetTransform());
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    std::map<int64_t, std::vector<Platform::InputEvent>> _input;
    Platform::UIRoot* _root = nullptr;
};

} // namespace ToolsTest
