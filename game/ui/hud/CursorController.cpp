/*
 * Drives the software mouse cursor and switches the system cursor against it. AddedToEngine() must
 * run first, as it loads the view and caches the view's transform and the settings that the other
 * methods read. Execute() then turns the mouse position into that transform's local space, hands
 * it to the view, advances the animation, passes on the left button and finally compares the
 * system cursor with the view. The methods check for a missing view, so calls without one do no
 * harm.
 */
#include "game/ui/hud/CursorController.h"

#include <algorithm>

#include "framework/inject/DI.h"
#include "game/core/boot/Game.h"
#include "game/core/saves/SettingsBox.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICamera.h"

namespace Vexmire {

using Platform::Vec3;

void CursorController::AddedToEngine() {
    // Without an injector the injected pointers stay null, and Camera() falls back to the current
    // UI camera.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<CursorController>(this);
    LoadOwnView();
    if (CursorView* view = _view.Get()) {
        _cursorParent = &view->GetTransform();
        // Goes straight to the view, so _current and _previous, which both start as Hand, are not
        // shifted.
        view->SetCursor(CursorId::Hand);
    }
    _settings = &SettingsBoxLoader::Shared();
}

void CursorController::RemovedFromEngine() {
    DestroyView();
    // This pointed into the view just destroyed; Execute() skips positioning while it is null.
    _cursorParent = nullptr;
}

// Before AddedToEngine() there are no settings, which counts as software cursors.
bool CursorController::HardwareCursors() const { return _settings != nullptr && _settings->hardwareCursors; }

void CursorController::Show() {
    if (HardwareCursors())
        return;
    InputAidController::Show();
}

void CursorController::ShowInternal() {
    // Checked here too, for a call that does not come through Show().
    if (HardwareCursors())
        return;
    if (CursorView* view = _view.Get())
        view->Show();
}

void CursorController::HideInternal() {
    if (CursorView* view = _view.Get())
        view->Hide();
}

void CursorController::SetActive(bool aValue) {
    if (CursorView* view = _view.Get())
        view->SetActive(aValue && IsEnabled());
    // Execute() compares the two again each frame, so this value lasts only while it agrees with
    // the view's state.
    Platform::Device::SetCursorVisible(!aValue);
}

CursorController& CursorController::SetCursor(CursorId aId) {
    // Repeating an id also shifts it: from Hand, Default gives previous Hand, and Default once
    // more makes both Default.
    _previous = _current;
    _current = aId;
    if (CursorView* view = _view.Get()) {
        view->SetCursor(aId);
        // Must follow the view's SetCursor(), because the reset reaches only the look that is
        // chosen at that moment.
        view->ResetCursor();
    }
    return *this;
}

CursorController& CursorController::SetCursor(const ThingPreset& aThing) {
    _previous = _current;
    if (aThing.category != ThingCategory::Weapon)
        return *this;
    _current = aThing.attackCursorId;
    if (CursorView* view = _view.Get())
        view->SetCursor(aThing.attackCursorId);
    return *this;
}

void CursorController::AniamteCursor() {
    if (CursorView* view = _view.Get())
        view->AniamteCursor();
}

void CursorController::AniamteCursor(float aDuration) {
    if (CursorView* view = _view.Get())
        view->AniamteCursor(aDuration);
}

void CursorController::ResetCursor() {
    if (CursorView* view = _view.Get())
        view->ResetCursor();
}

Platform::Camera* CursorController::Camera() const {
    Platform::UICamera* ui = uiCamera != nullptr ? uiCamera : Platform::UICamera::Current();
    return ui != nullptr ? ui->GetCamera() : nullptr;
}

Vec3 CursorController::GetScreenToGuiSpace(const Vec3& aScreen, const Platform::Transform& aSpace, const Platform::Camera& aCamera) {
    const int width = aCamera.PixelWidth() > 0 ? aCamera.PixelWidth() : Platform::Device::ScreenWidth();
    const int height = aCamera.PixelHeight() > 0 ? aCamera.PixelHeight() : Platform::Device::ScreenHeight();
    // With a width of 1920, x 960 gives 0.5 and x 2000 is clamped to 1. A size of zero gives 0
    // instead of a division by zero.
    const Vec3 viewport(width > 0 ? std::clamp(aScreen.x / static_cast<float>(width), 0.0f, 1.0f) : 0.0f,
                        height > 0 ? std::clamp(aScreen.y / static_cast<float>(height), 0.0f, 1.0f) : 0.0f, aScreen.z);
    // The point on the camera's plane, flattened onto the UI's plane (z 0) so it is drawn.
    Vec3 local = aSpace.InverseTransformPoint(aCamera.ViewportToWorldPoint(viewport));
    local.z = 0.0f;
    return local;
}

void CursorController::Execute() {
    CursorView* view = _view.Get();
    if (view == nullptr)
        return;
    Platform::InputSystem& input = Platform::InputSystem::Instance();
    // 1. The chosen look to the mouse, once the mouse has a place in the window.
    if (Platform::Camera* camera = Camera(); camera != nullptr && _cursorParent != nullptr && input.HasMousePosition()) {
        const Platform::Vec2 mouse = input.MousePosition();
        // A position also switches on the object of a newly chosen look, so this comes before the
        // animation step.
        view->SetCursorPosition(GetScreenToGuiSpace(Vec3(mouse.x, mouse.y, 0.0f), *_cursorParent, *camera));
    }
    // 2. Its animation, on unscaled time.
    view->Execute(Platform::Time::UnscaledDeltaTime());
    // 3. The left button.
    if (input.GetMouseButtonDown(0)) {
        view->SetCursorDown(true);
    } else if (input.GetMouseButtonUp(0)) {
        view->SetCursorDown(false);
    }
    // 4. The system cursor against the view.
    const bool viewOn = view->Active();
    if (viewOn && Platform::Device::IsCursorVisible()) {
        Platform::Device::SetCursorVisible(false);
    } else if (!viewOn && !Platform::Device::IsCursorVisible()) {
        Platform::Device::SetCursorVisible(true);
    }
}

void CursorController::Describe(Platform::TypeBuilder<CursorController>& aType) {
    aType.Field("game", &CursorController::game).Inject();
    aType.Field("uiCamera", &CursorController::uiCamera).Inject();
}

} // namespace Vexmire
