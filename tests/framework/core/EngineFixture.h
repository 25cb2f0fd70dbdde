#pragma once
#include <gtest/gtest.h>

#include <string>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "platform/core/Time.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/support/FreshStateTest.h"

namespace EngineTest {

// Components the tests hang on entities.
struct Health : Platform::SceneComponent {
    float value = 100.0f;
};
struct Armor : Platform::SceneComponent {
    int level = 1;
};
struct Shield : Armor {}; // a subtype: nodes over Armor match it

struct HealthNode : Kelmont::KelNode<> {
    EngineTest::Health* Health = nullptr;
    static constexpr auto Components() { return Kelmont::KelNodeFields(&HealthNode::Health); }
};
struct ArmoredNode : Kelmont::KelNode<> {
    EngineTest::Health* Health = nullptr;
    EngineTest::Armor* Armor = nullptr;
    static constexpr auto Components() { return Kelmont::KelNodeFields(&ArmoredNode::Health, &ArmoredNode::Armor); }
};

// A fresh engine, scene and clock for every test.
class EngineFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Platform::SceneManager::Reset();
        Platform::Time::Reset();
        Platform::SceneManager::CreateScene("Test");
        Platform::LogSink::ResetDebugBreakCount();
    }
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        Platform::SceneManager::Reset();
        Platform::Time::Reset();
    }

    // A new active object with an entity, under aParent (a root when null).
    static Kelmont::KelEntity& MakeEntity(const std::string& aName, Platform::SceneObject* aParent = nullptr) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName, aParent != nullptr ? &aParent->GetTransform() : nullptr);
        return object.AddComponent<Kelmont::KelEntity>();
    }
    static Platform::SceneObject& MakeObject(const std::string& aName, Platform::SceneObject* aParent = nullptr) {
        return Platform::SceneObject::Create(aName, aParent != nullptr ? &aParent->GetTransform() : nullptr);
    }
    // The end of the frame: deferred destruction happens.
    static void EndFrame() { Platform::SceneManager::RunEndOfFrame(); }
};

} // namespace EngineTest
