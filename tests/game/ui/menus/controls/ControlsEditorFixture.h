/*
 * Boots the game to its lobby and drives its controls menus as a player would, through buttons,
 * keys and the confirm popup. Boot has to run first, because Menu and Mapper fetch their objects
 * from the running engine. Key and Answer step frames themselves, while the Press overloads only
 * send the events and leave the stepping to the caller.
 */
#pragma once
#include <string>

#include "framework/core/KelEngine.h"
#include "game/core/input/InputMapperService.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/PopupController.h"
#include "game/ui/hud/PopupView.h"
#include "game/ui/menus/kit/ToggleView.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PrefsInputDataStore.h"
#include "platform/scene/SceneObject.h"
#include "tests/game/core/boot/BootFixture.h"

namespace Vexmire::Testing {

/// The game's own data booted to the lobby, for the controls editors.
class ControlsEditorFixture : public BootFixture {
protected:
    // The mapping and the address of _bindings go to the input system before the boot data loads,
    // so the game starts on the configured input.
    void Boot() {
        // The game's mapping over the preferences store, as a run opens it.
        Platform::InputSystem::Instance().Configure(
            Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"), &_bindings);
        LoadBoot();
        ASSERT_TRUE(BootToLobby());
    }
    template <class T>
    static T& Menu() {
        return *Kelmont::KelEngine::Get<Vexmire::Menu>()->Get<T>();
    }
    static InputMapperService& Mapper() { return *Kelmont::KelEngine::Get<Service>()->Get<InputMapperService>(); }
    void Step(int aFrames = 1) { _harness->Step(aFrames); }
    static void Press(UIButtonTrigger& aButton) {
        aButton.OnPress(true);
        aButton.OnPress(false);
        aButton.OnClick();
    }
    static void Press(ToggleView& aToggle) { Press(*aToggle.GetSceneObject().GetComponent<UIButtonTrigger>()); }
    // Down and up get a frame each, so code that looks at keys once per frame sees both states.
    void Key(Platform::KeyCode aKey) {
        Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::Key(aKey, true));
        Step();
        Platform::InputSystem::Instance().HandleEvent(Platform::InputEvent::Key(aKey, false));
        Step();
    }
    // The confirm popup's answer, clicked once it has come in.
    void Answer(bool aYes) {
        Step(10);
        PopupView& view = *Menu<PopupController>().View();
        Press(aYes ? *view.btnAccept.Get() : *view.btnCancel.Get());
        Step();
    }
    static bool PopupAsked() { return Menu<PopupController>().HasHandlers(); }
    // The input system is a singleton that outlives the test, while _bindings dies with the
    // fixture. It is configured again without that store before the base tears the game down.
    void TearDown() override {
        Platform::InputSystem::Instance().Configure(Platform::InputConfig{});
        BootFixture::TearDown();
    }

    Platform::PrefsInputDataStore _bindings;
};

} // namespace Vexmire::Testing
