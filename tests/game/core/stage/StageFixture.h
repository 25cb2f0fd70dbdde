#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "game/core/camera/CameraManager.h"
#include "game/core/stage/Cacheable.h"
#include "game/core/stage/CacheSystem.h"
#include "game/core/stage/StageCache.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/testing/TestHarness.h"
#include "tests/support/FreshStateTest.h"

namespace StageTest {

// Ticks the engine each frame the way the game does: the engine's frame phase, then the camera's
// view bounds.
struct EngineTicker : Platform::SceneComponent {
    std::shared_ptr<Vexmire::CameraManager> camera;
    void OnFrame() override {
        Kelmont::KelEngine::Execute();
        if (camera != nullptr)
            camera->Update();
    }
};

// Notes the order in which objects are switched on.
struct SwitchOnRecorder : Platform::SceneComponent {
    std::vector<std::string>* journal = nullptr;
    void OnSwitchOn() override {
        if (journal != nullptr)
            journal->push_back(GetSceneObject().GetName());
    }
};

// The game camera rig: a zoom dummy with the tagged main camera (and the follow camera, moved by
// hand) at aPosition under it.
inline Platform::SceneObject& MakeCameraRig(const Platform::Vec3& aPosition, float aFieldOfView) {
    Platform::SceneObject& rig = Platform::SceneObject::Create("Camera Dummy");
    Platform::SceneObject& camera = Platform::SceneObject::Create("Main Camera", &rig.GetTransform());
    camera.SetTag("MainCamera");
    camera.GetTransform().SetLocalPosition(aPosition);
    camera.AddComponent<Platform::Camera>().fieldOfView = aFieldOfView;
    camera.AddComponent<Platform::CameraFollow2D>().updateMode = Platform::CameraUpdate2D::Manual;
    return camera;
}

// A camera at depth 1 with a 90 degree field of view draws into a 1 x 1 frame here (no graphics
// device), so the view is a 2 x 2 square centred on the camera.
class StageFixture : public ::Testing::FreshStateTest {
protected:
    void SetUp() override {
        Kelmont::KelEngine::Shutdown();
        _cameraObject = &MakeCameraRig({0.0f, 0.0f, -1.0f}, 90.0f);
        LookAt(1000.0f, -1000.0f); // parked on the bottom-right cell, which the tests leave empty
        _camera = std::make_shared<Vexmire::CameraManager>("Main Camera");
        _camera->Update();
        _system = std::make_shared<Vexmire::CacheSystem>();
        _system->Camera = _camera;
        Kelmont::KelEngine::Add(_system, 1);
        Platform::SceneObject::Create("Ticker").AddComponent<EngineTicker>().camera = _camera;
    }
    void TearDown() override { Kelmont::KelEngine::Shutdown(); }

    // Centres the 2 x 2 view on (aX, aY).
    void LookAt(float aX, float aY) { _cameraObject->GetTransform().SetPosition({aX, aY, -1.0f}); }

    Vexmire::StageCache& AddStageCache(int aCols = 10, int aRows = 10, float aCellSize = 5.0f, const std::string& aName = "Stage") {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        auto& cache = object.AddComponent<Vexmire::StageCache>();
        cache.cols = aCols;
        cache.rows = aRows;
        cache.cellSize = aCellSize;
        Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
        return cache;
    }
    Vexmire::Cacheable& AddCacheable(const std::string& aName, float aX, float aY, bool aAllow = true) {
        Platform::SceneObject& object = Platform::SceneObject::Create(aName);
        object.GetTransform().SetPosition({aX, aY, 0.0f});
        object.AddComponent<SwitchOnRecorder>().journal = &_switchedOn;
        auto& cacheable = object.AddComponent<Vexmire::Cacheable>();
        cacheable.allowPlaceToCache = aAllow;
        Kelmont::KelEngine::AddEntity(object.AddComponent<Kelmont::KelEntity>());
        return cacheable;
    }
    static bool IsOn(const Vexmire::Cacheable& aCacheable) { return aCacheable.GetSceneObject().IsActiveSelf(); }
    // Initialises the engine and runs past the activation delay with the view far away.
    void InitializeAndActivate() {
        Kelmont::KelEngine::Initialize();
        ASSERT_TRUE(_harness.StepUntil([&] { return _system->IsActive(); }, 30));
    }

    Platform::TestHarness _harness;
    Platform::SceneObject* _cameraObject = nullptr;
    std::shared_ptr<Vexmire::CameraManager> _camera;
    std::shared_ptr<Vexmire::CacheSystem> _system;
    std::vector<std::string> _switchedOn;
};

} // namespace StageTest
