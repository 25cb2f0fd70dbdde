#pragma once
#include "framework/core/SystemPhases.h"
#include "game/core/data/ThingEnums.h"
#include "game/core/data/ThingPreset.h"
#include "game/ui/base/InputAidController.h"
#include "game/ui/hud/CursorView.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Camera;
class Transform;
class UICamera;
} // namespace Platform

namespace Vexmire {

class Game;
struct SettingsBox;

/// The software mouse cursor: each frame its chosen look follows the mouse (clamped to the
/// screen), feels the left button and animates on unscaled time, and the system cursor is hidden
/// exactly while the view is on. It appears while it is shown and enabled for keyboard and mouse
/// input, unless the settings choose hardware cursors (`hardwareCursors`), which keep the system
/// cursor instead. The view starts with the Hand look.
class CursorController : public InputAidController<CursorView>, public Kelmont::IExecuteSystem {
public:
    Game* game = nullptr;                   // injected
    Platform::UICamera* uiCamera = nullptr; // injected; the first UI camera without one

    CursorController() : InputAidController("CursorView") {}

    /// Nothing while hardware cursors are chosen; otherwise as every input aid.
    void Show() override;

    /// Switches the view and the system cursor against each other (the settings' choice of
    /// hardware cursors calls it with false).
    void SetActive(bool aValue);

    /// Chooses the look aId and resets its animation.
    CursorController& SetCursor(CursorId aId);
    /// A weapon chooses its attack look; anything else changes nothing.
    CursorController& SetCursor(const ThingPreset& aThing);
    /// The look asked for last, and the one before it.
    [[nodiscard]] CursorId Current() const { return _current; }
    [[nodiscard]] CursorId Previous() const { return _previous; }

    void AniamteCursor();
    void AniamteCursor(float aDuration);
    void ResetCursor();

    /// A screen point (pixels, origin bottom left) in aSpace's local space, as aCamera sees it;
    /// the point is clamped to the screen first.
    [[nodiscard]] static Platform::Vec3 GetScreenToGuiSpace(const Platform::Vec3& aScreen, const Platform::Transform& aSpace,
                                                            const Platform::Camera& aCamera);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

    static void Describe(Platform::TypeBuilder<CursorController>& aType);

protected:
    void ShowInternal() override;
    void HideInternal() override;

private:
    [[nodiscard]] bool HardwareCursors() const;
    [[nodiscard]] Platform::Camera* Camera() const;

    Platform::Transform* _cursorParent = nullptr; // the view's transform
    SettingsBox* _settings = nullptr;             // the process-wide record
    CursorId _current = CursorId::Hand;
    CursorId _previous = CursorId::Hand;
};

} // namespace Vexmire
