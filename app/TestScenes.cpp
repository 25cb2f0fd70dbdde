/*
 * Picks a built-in check scene by name and installs it. "input" and "effects" go to their own
 * installers; "buttons" is built here by an Events-phase hook, whose shared flag confines the work
 * to its first call. BuildWorld makes a camera and four tiles, BuildButton a UI root with a
 * clickable button. The two halves share kUiLayer: the world camera leaves that layer out, and the
 * UI objects are put on it.
 */
#include "app/TestScenes.h"

#include <memory>

#include "app/EffectsCheckScene.h"
#include "app/InputCheckScene.h"

#include "platform/app/FrameLoop.h"
#include "platform/core/LogSink.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/UIBoxCollider.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"

namespace Vexmire {
namespace {

using namespace Platform;

constexpr int kUiLayer = 5;

void BuildWorld() {
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 3;
    // Without this the world camera would draw the UI layer too.
    camera.cullingMask = LayerMask::Everything().Remove(kUiLayer);
    Image pixels(8, 8);
    std::fill(pixels.Pixels.begin(), pixels.Pixels.end(), uint8_t(255));
    // Eight pixels at 8 pixels per unit make a tile one unit square; being white, it takes on the
    // colour set below.
    auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(pixels, "White"), 8, "White");
    const Color colours[] = {Color(0.9f, 0.3f, 0.3f), Color(0.3f, 0.8f, 0.4f), Color(0.3f, 0.5f, 1.0f), Color(1.0f, 0.85f, 0.2f)};
    for (int i = 0; i < 4; ++i) {
        SceneObject& object = SceneObject::Create("Tile");
        // Steps of 0.6 across and 0.4 down are smaller than a tile, so neighbours overlap and the
        // sorting order shows: the last tile, at (-2.1, 0.8), has order 3 and lies on top.
        object.GetTransform().SetPosition({-3.9f + i * 0.6f, 2.0f - i * 0.4f, 0});
        object.AddComponent<SpriteRenderer>().SetSprite(sprite).SetColor(colours[i]).SetSortingOrder(i);
    }
}

void BuildButton(const std::string& aDataRoot) {
    // May be null; the root then gets a height of 360.
    const GraphicsDevice* device = GraphicsDevice::Current();
    // One virtual pixel a screen pixel.
    UIRoot& root = UIRoot::Create("UI Root", kUiLayer, device != nullptr ? device->FrameHeight() : 360);
    SceneObject& rootObject = root.GetSceneObject();

    SceneObject& button = SceneObject::Create("Button", &rootObject.GetTransform());
    button.SetLayer(kUiLayer);
    SpriteWidget& face = button.AddComponent<SpriteWidget>();
    face.SetAtlas(Atlas::Load(aDataRoot + "/UI/Atlases/Common")).SetSpriteName("button").SetType(SpriteWidgetType::Sliced);
    // Depth 1 keeps the face behind the caption, which has depth 2.
    face.SetSize(200, 60).SetDepth(1);
    button.AddComponent<UIBoxCollider>();
    SceneObject& caption = SceneObject::Create("Caption", &button.GetTransform());
    caption.SetLayer(kUiLayer);
    Label& label = caption.AddComponent<Label>();
    label.SetText("Click me").SetSize(190, 40).SetDepth(2);
    label.alignment = TextAlignment::Center;
    label.fontSize = 24;
    UIEventListener& listener = button.AddComponent<UIEventListener>();
    // The callback holds references to both widgets, so they must live as long as the listener.
    // The face shares its object, and the label is on a child of that object.
    listener.EventClick.Add([&face, &label] {
        LogSink::Write(LogSeverity::Info, "[TestScene] Button clicked");
        face.SetSpriteName("button_pressed");
        label.SetText("Clicked");
    });
}

} // namespace

bool InstallTestScene(const std::string& aName, const std::string& aDataRoot) {
    if (aName == "input") {
        InstallInputCheckScene(aDataRoot);
        return true;
    }
    if (aName == "effects") {
        InstallEffectsCheckScene(aDataRoot);
        return true;
    }
    if (aName != "buttons")
        return false;
    // Shared, because the hook outlives this function and a plain captured bool could not be
    // changed from inside a non-mutable lambda.
    auto built = std::make_shared<bool>(false);
    FrameLoop::AddHook(FramePhase::Events, [built, aDataRoot] {
        if (*built)
            return;
        *built = true;
        BuildWorld();
        BuildButton(aDataRoot);
    });
    return true;
}

} // namespace Vexmire
