/*
 * Shared ground for the pool tests: it resets the global pool and engine state around each test
 * and builds small templates, items and presets in memory. A preset is made of items and an item
 * wraps a template, so the tests need no asset files for them. Derived fixtures that override
 * SetUp or TearDown have to call the versions here.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "framework/core/KelEngine.h"
#include "framework/pools/KelPool.h"
#include "framework/pools/KelPoolPreset.h"
#include "framework/pools/KelPoolable.h"
#include "platform/assets/Template.h"
#include "platform/core/LogSink.h"
#include "platform/scene/SceneObject.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace PoolTest {

// Gives typed lookups in the pools something to find. It is registered in a test source, not here.
struct Spark : Platform::SceneComponent {
    int fired = 0;
    static void Describe(Platform::TypeBuilder<Spark>& aType) {
        aType.Base<Platform::SceneComponent>();
        aType.Field("fired", &Spark::fired).Serialized();
    }
};

// A fresh scene world, engine and pool registry for every test.
class PoolFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Kelmont::KelPool::Reset();
        Platform::LogSink::ResetDebugBreakCount();
        _harness = std::make_unique<Platform::TestHarness>();
    }
    void TearDown() override {
        // Pools and engine are cleared while the harness still exists, and the harness goes last.
        Kelmont::KelPool::Reset();
        Kelmont::KelEngine::Shutdown();
        _harness.reset();
    }

    // A template named aName carrying a KelPoolable (unless told otherwise) and a Spark.
    static std::shared_ptr<Platform::Template> MakeTemplate(const std::string& aName, bool aPoolable = true) {
        // Built outside the active scene, so a search by name does not find the template itself.
        // The Template then takes over ownership.
        std::unique_ptr<Platform::SceneObject> root = Platform::SceneObject::CreateDetached(aName);
        if (aPoolable)
            root->AddComponent<Kelmont::KelPoolable>();
        root->AddComponent<Spark>();
        return std::make_shared<Platform::Template>(std::move(root));
    }
    // With only a name and a count, the pool starts with that many copies and Get cannot make
    // more.
    static Kelmont::KelPoolPreset::Item MakeItem(const std::string& aName, int aInitial, bool aGrow = false, bool aLimit = false,
                                                 int aMax = 0) {
        Kelmont::KelPoolPreset::Item item;
        item.prefab = MakeTemplate(aName);
        item.initialSize = aInitial;
        item.isGrow = aGrow;
        item.isLimitCapacity = aLimit;
        item.maxCapacity = aMax;
        return item;
    }
    static std::shared_ptr<Kelmont::KelPoolPreset> MakePreset(const std::string& aPrefix, int aItems) {
        auto preset = std::make_shared<Kelmont::KelPoolPreset>();
        // The index goes into the name, so MakePreset("A", 7) gives A0 to A6 with one copy each.
        // Zero items give a valid, empty preset.
        for (int i = 0; i < aItems; ++i)
            preset->items.push_back(MakeItem(aPrefix + std::to_string(i), 1));
        return preset;
    }

    // Held by pointer so that SetUp and TearDown decide when it is created and destroyed.
    std::unique_ptr<Platform::TestHarness> _harness;
};

} // namespace PoolTest
