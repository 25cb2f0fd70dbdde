#pragma once
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace Testing {

/// A headless scene with one orthographic "Main Camera" of a plain background, for filters to sit on.
class FilterSceneTest : public SceneRenderTest {
protected:
    Platform::SceneObject& MakeCamera(Platform::Color aBackground = Platform::Color(0.7f, 0.3f, 0.2f)) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Main Camera");
        object.GetTransform().SetPosition({0, 0, -10});
        Platform::Camera& camera = object.AddComponent<Platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 2.25f;
        camera.backgroundColor = aBackground;
        return object;
    }
    /// Steps one frame and reads it back.
    Platform::Image Frame() {
        Harness().Step(1);
        return Device().ReadFrame();
    }
};

} // namespace Testing
