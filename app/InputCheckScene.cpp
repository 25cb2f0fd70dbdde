/*
 * Runs the game's input services on their own and logs what they report. InstallInputCheckScene
 * sets the asset root and adds an Input-phase hook; the hook's first call runs Build, and each
 * call then executes the engine and lets LogActions read player 0. The hook keeps the shared
 * InputCheck alive, and Build fills its pointers before LogActions uses them. Changes of input
 * kind arrive by another path, an event that Build subscribes to.
 */
#include "app/InputCheckScene.h"

#include <memory>
#include <string>

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "game/core/glyphs/GlyphInfo.h"
#include "game/core/input/InputChangeService.h"
#include "game/core/input/InputMapperService.h"
#include "game/core/input/InputService.h"
#include "game/core/scenarios/Priority.h"
#include "game/core/scenarios/Service.h"
#include "platform/app/FrameLoop.h"
#include "platform/assets/Assets.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

using Kelmont::K;

// The two pointers own nothing and are null until Build has run.
struct InputCheck {
    InputService* input = nullptr;
    GlyphInfo* glyphs = nullptr;
    bool built = false;
};

void Build(InputCheck& aCheck) {
    Platform::SceneObject& object = Platform::SceneObject::Create("GlyphInfo");
    GlyphInfo& glyphs = object.AddComponent<GlyphInfo>();
    glyphs.controllerGlyphsList = Platform::Assets::Load<ControllerGlyphsList>("Data/Glyphs/controller_glyphs_list");
    glyphs.keyboardGlyphs = Platform::Assets::Load<KeyboardGlyphs>("Data/Glyphs/keyboard_glyphs");
    glyphs.mouseGlyphs = Platform::Assets::Load<MouseGlyphs>("Data/Glyphs/mouse_glyphs");
    auto service = std::make_shared<Service>();
    Kelmont::KelEngine::Add(service, Priority::Services);
    service->Create<InputService>().Create<InputMapperService>().Create<InputChangeService>();
    aCheck.input = service->Get<InputService>();
    // The glyph tables and the listener below are both in place before Initialize is called.
    aCheck.input->SetGlyphInfo(&glyphs);
    aCheck.glyphs = &glyphs;
    // Each kind raised here needs a described name, because the result of NameOf is dereferenced
    // directly.
    aCheck.input->EventChangeController.Add(
        [](InputKind aKind) { K::Log("Input kind " + *DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind)), "InputCheck"); });
    Kelmont::KelEngine::Initialize();
}

void LogActions(const InputCheck& aCheck) {
    Platform::InputSystem& system = Platform::InputSystem::Instance();
    Platform::InputPlayer& player = system.Player(0);
    const Platform::InputCategory* infantry = system.Config().FindActionCategory("Infantry");
    if (infantry == nullptr)
        return;
    for (const Platform::InputAction& action : system.Config().actions) {
        // Lets through only the category's Button actions that went down this frame, so a held
        // button gives one line, not one per frame.
        if (action.categoryId != infantry->id || action.type != Platform::InputActionType::Button || !player.GetButtonDown(action.id))
            continue;
        // The glyph is chosen for the player's last active controller, so the same action can log
        // a keyboard glyph once and a gamepad glyph the next time.
        const Platform::ControllerType type = player.LastActiveControllerType();
        K::Log("Action `" + action.name + "` down on " + std::string(Platform::ToString(type)) + ", glyph " +
                   aCheck.glyphs->GetGlyphForController(type, action.name, false),
               "InputCheck");
    }
}

} // namespace

void InstallInputCheckScene(const std::string& aDataRoot) {
    // Set straight away, because Build later loads the glyph tables by paths relative to this
    // root.
    Platform::Assets::SetRoot(aDataRoot);
    auto check = std::make_shared<InputCheck>();
    // The input mapping made this frame's state in the Events phase: the engine's frame, then the
    // log lines, before the application's own frame handler (order 1000).
    Platform::FrameLoop::AddHook(
        Platform::FramePhase::Input,
        [check] {
            if (!check->built) {
                check->built = true;
                Build(*check);
            }
            Kelmont::KelEngine::Execute();
            LogActions(*check);
        },
        10);
}

} // namespace Vexmire
