#pragma once
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/game/ui/base/UIFixture.h"

namespace UITest {

/// The UI world with a 1280 x 720 screen and a main camera looking at the origin, for the layers
/// that hang widgets over world points.
class HudWorld : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::Device::SetDefaultScreenSize(1280, 720);
        Platform::SceneObject& camera = Platform::SceneObject::Create("Main Camera");
        camera.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.SetTag("MainCamera");
        camera.AddComponent<Platform::Camera>();
    }
};

} // namespace UITest
