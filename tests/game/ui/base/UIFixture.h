#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/KelEngine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "platform/ui/UIRoot.h"
#include "tests/support/FreshStateTest.h"
#include "tests/support/TestSupport.h"

namespace UITest {

/// Ticks the engine from the frame loop, as the composition root does in the game.
struct EngineTicker : Platform::SceneComponent {
    void OnFrame() override { Kelmont::KelEngine::Execute(); }
};

/// A headless world with a UI root of 720 virtual pixels and the engine ticked every frame.
/// Frames last 1/64 s, so 0.05 s ends inside the 4th frame and 0.5 s after exactly 32.
class UIFixture : public ::Testing::FreshStateTest {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    void SetUp() override {
        Platform::HarnessOptions options;
        options.frameSeconds = kFrame;
        options.dataRoot = ::Testing::SourceDir() + "/data";
        _harness = std::make_unique<Platform::TestHarness>(options);
        Platform::SceneObject::Create("Engine").AddComponent<EngineTicker>();
        _root = &Platform::UIRoot::Create("UI Root", 5, 720);
    }
    void TearDown() override {
        _harness.reset();
        Kelmont::KelEngine::Shutdown();
    }

    void Step(int aFrames = 1) { _harness->Step(aFrames); }
    /// Frames until aCondition holds (at most aMax); aMax + 1 when it never did.
    int FramesUntil(const std::function<bool()>& aCondition, int aMax = 200) {
        for (int i = 1; i <= aMax; ++i) {
            Step();
            if (aCondition())
                return i;
        }
        return aMax + 1;
    }
    Platform::SceneObject& MakeObject(const std::string& aName, Platform::SceneObject* aParent = nullptr) {
        return Platform::SceneObject::Create(aName, &(aParent != nullptr ? *aParent : _root->GetSceneObject()).GetTransform());
    }

    std::unique_ptr<Platform::TestHarness> _harness;
    Platform::UIRoot* _root = nullptr;
};

} // namespace UITest
