#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont {
class KelActor;
}

namespace Platform {
class SpriteRenderer;
class Transform;
} // namespace Platform

namespace Vexmire {

/// The pooled marker (pool "pointer") over an object the hero can use. It plays named animations
/// on the sprite-frame actor of its object: "show" then "idle" when it appears, "open" then
/// "opened_idle" while its object is the one the action key would use, "close" then "idle" when it
/// stops being so, "activate" when used, "hide" when its object is switched off. The hero's action
/// system drives it every frame through `UpdateLogic`.
///
/// Open/close state: 0 closed, 1 opening, 2 open, 3 closing. An open or close that is interrupted
/// runs back from the mirrored frame (10 minus the current one) of the opposite animation, for
/// "open" and "close" of ten frames each.
///
/// A completion step belongs to the animation it was set for: it runs once, when that animation
/// completes, and starting another animation drops it.
class InteractivePointer : public Platform::SceneComponent {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* OPEN = "open";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* SHOW = "show";
    static constexpr const char* HIDE = "hide";
    static constexpr const char* IDLE = "idle";
    static constexpr const char* OPENED_IDLE = "opened_idle";

    /// Finds the transform, the actor and the sprite renderer; active, state 0.
    void OnWake() override;
    void OnDestroyed() override;

    [[nodiscard]] bool IsSelected() const { return _isSelected; }
    void SetSelected(bool aValue) { _isSelected = aValue; }
    /// Shown and ready to open.
    [[nodiscard]] bool IsActive() const { return _isActive; }
    [[nodiscard]] bool IsFront() const { return _isFront; }
    /// Draws on the sorting layer "Front" when true, "Gameplay" when false.
    void SetFront(bool aValue);
    /// 0 closed, 1 opening, 2 open, 3 closing.
    [[nodiscard]] int CurrentState() const { return _currentState; }
    /// Whether a restore countdown runs, and what is left of it.
    [[nodiscard]] bool IsRestoring() const { return _isRestore; }
    [[nodiscard]] float Cooldown() const { return _cooldown; }

    /// Follows aParent's world position plus aOffset every step while a parent is given; stays
    /// where it is with none.
    void FollowTo(Platform::Transform* aParent, const Platform::Vec3& aOffset = {});
    /// The per-frame step: follows, opens or closes by the selection while active, counts the
    /// restore down while not.
    void UpdateLogic(float aDeltaTime);
    /// Visible: plays "show" (unless it already plays, or forced), then becomes active on "idle".
    /// Hidden: plays "hide" (unless it already plays, or forced), then stops and hides the sprite;
    /// hiding also ends a restore countdown, so a pointer whose object was switched off stays hidden
    /// until the object is on again.
    void Show(bool aVisible, bool aForce = false);
    /// The object was used: stores the cooldown and the restore switch, unselects, deactivates and
    /// plays "activate", then hides the sprite. With restore set it shows again once the cooldown has
    /// run out (the countdown starts at once).
    void CallAction(float aCooldown, bool aRestore);
    /// Shows again once aCooldown seconds have run out while it is not active.
    void Restore(float aCooldown);

    static void Describe(Platform::TypeBuilder<InteractivePointer>& aType);

private:
    void Open();
    void Close();
    /// Plays aKey from aFrame (1-based), dropping any pending completion step, and sets aOnComplete
    /// as the step run once when the animation completes.
    void Play(const char* aKey, int aFrame, std::function<void()> aOnComplete);
    void DropPending();
    [[nodiscard]] bool IsCurrent(const char* aKey) const;
    void SetSpriteShown(bool aShown);

    Platform::Ref<Platform::Transform> _t;
    Platform::Ref<Kelmont::KelActor> _animation;
    Platform::Ref<Platform::SpriteRenderer> _sprite;
    bool _isSelected = false;
    bool _isActive = false;
    bool _isFront = false;
    float _cooldown = 0.0f;
    bool _isRestore = false;
    bool _isUpdatePosition = false;
    Platform::Ref<Platform::Transform> _parent;
    Platform::Vec3 _parentOffset;
    int _currentState = 0;
    uint64_t _pending = 0; // the actor's completion handler of the current animation; 0 for none
};

} // namespace Vexmire
