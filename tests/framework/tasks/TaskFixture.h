#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "platform/app/Time.h"
#include "platform/scene/SceneManager.h"

namespace TaskTest {

// A fresh engine and clock for every test; Tick runs one frame of the engine.
class TaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        Platform::SceneManager::Reset();
        Platform::Time::Reset();
        Platform::SceneManager::CreateScene("Test");
    }
    void TearDown() override {
        Kelmont::KelEngine::Shutdown();
        Platform::SceneManager::Reset();
        Platform::Time::Reset();
    }
    void Tick(float aSeconds = 0.1f) {
        _realtime += aSeconds;
        Platform::Time::BeginFrame(aSeconds, _realtime);
        Kelmont::KelEngine::Execute();
    }

    std::vector<std::string> trace;

private:
    double _realtime = 0.0;
};

} // namespace TaskTest
