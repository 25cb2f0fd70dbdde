/*
 * Runs a marker's animations from a small state machine. UpdateLogic compares the selection with
 * _currentState and starts Open or Close, but only while _isActive is set; Show and CallAction
 * clear that flag, and the end of "show" sets it again. Animations that need a follow-up go
 * through Play, which keeps at most one completion step, identified by _pending. OnWake has to run
 * first, since it finds the actor and the sprite.
 */
#include "game/level/InteractivePointer.h"

#include "framework/effects/KelActor.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {
namespace {
// "open" and "close" have ten frames each: frame f of one matches frame 10 - f of the other.
constexpr int kMirror = 10;
} // namespace

void InteractivePointer::OnWake() {
    _t = &GetTransform();
    _animation = GetComponent<Kelmont::KelActor>();
    _sprite = GetComponent<Platform::SpriteRenderer>();
    _isActive = true;
    _currentState = 0;
}

// The completion handler captures this, so it has to leave the actor before the pointer goes away.
void InteractivePointer::OnDestroyed() { DropPending(); }

void InteractivePointer::SetFront(bool aValue) {
    _isFront = aValue;
    if (auto* sprite = _sprite.Get())
        sprite->SetSortingLayerName(aValue ? "Front" : "Gameplay");
}

void InteractivePointer::FollowTo(Platform::Transform* aParent, const Platform::Vec3& aOffset) {
    _parent = aParent;
    _parentOffset = aOffset;
    _isUpdatePosition = aParent != nullptr;
}

void InteractivePointer::UpdateLogic(float aDeltaTime) {
    if (_isUpdatePosition) {
        // The parent may be gone while following is still on; the pointer then stays at its last
        // position.
        if (const auto* parent = _parent.Get())
            GetTransform().SetPosition(parent->Position() + _parentOffset);
    }
    if (_isActive) {
        if (_isSelected) {
            // The state moves by steps, not by the end of the animation: held selected from 0, one
            // step gives 1 and calls Open, the next gives 2, and later steps change nothing.
            if (_currentState == 1) {
                _currentState = 2;
            } else if (_currentState == 0) {
                _currentState = 1;
                Open();
            }
        } else {
            // Unselected from 2, one step gives 3 and calls Close, and the next gives 0.
            if (_currentState == 3) {
                _currentState = 0;
            } else if (_currentState == 1 || _currentState == 2) {
                _currentState = 3;
                Close();
            }
        }
    } else if (_isRestore) {
        // A cooldown of 0.5 with steps of 0.2 leaves 0.3, 0.1 and then -0.1, so the pointer shows
        // on the third step. Clearing _isRestore makes that happen once.
        _cooldown -= aDeltaTime;
        if (_cooldown <= 0.0f) {
            Show(true, false);
            _isRestore = false;
        }
    }
}

void InteractivePointer::Open() {
    // Interrupting "close" at frame 3 starts "open" at 10 - 3 = 7; otherwise it starts at frame 1.
    const int frame = IsCurrent(CLOSE) && _animation.Get() != nullptr ? kMirror - _animation->CurrentFrame() : 1;
    Play(OPEN, frame, [this] {
        if (auto* actor = _animation.Get())
            actor->SwitchAnimation(OPENED_IDLE);
    });
}

void InteractivePointer::Close() {
    const int frame = IsCurrent(OPEN) && _animation.Get() != nullptr ? kMirror - _animation->CurrentFrame() : 1;
    Play(CLOSE, frame, [this] {
        if (auto* actor = _animation.Get())
            actor->SwitchAnimation(IDLE);
    });
}

void InteractivePointer::Show(bool aVisible, bool aForce) {
    if (aVisible) {
        if (IsCurrent(SHOW) && !aForce)
            return;
        // Cleared before Play for two reasons: UpdateLogic must not start "open" over "show" and
        // drop its step, and without an actor the step runs inside Play and sets the flag to true,
        // which a later write would undo.
        _isActive = false;
        SetSpriteShown(true);
        Play(SHOW, 1, [this] {
            _currentState = 0;
            // A selection made while "show" was playing is discarded here.
            _isSelected = false;
            _isActive = true;
            if (auto* actor = _animation.Get())
                actor->SwitchAnimation(IDLE);
        });
        return;
    }
    if (IsCurrent(HIDE) && !aForce)
        return;
    _isActive = false;
    _isRestore = false;
    // The sprite stays visible until "hide" has finished.
    Play(HIDE, 1, [this] {
        if (auto* actor = _animation.Get())
            actor->Stop();
        SetSpriteShown(false);
    });
}

void InteractivePointer::CallAction(float aCooldown, bool aRestore) {
    _cooldown = aCooldown;
    _isRestore = aRestore;
    _isSelected = false;
    _isActive = false;
    Play(ACTIVATE, 1, [this] { SetSpriteShown(false); });
}

void InteractivePointer::Restore(float aCooldown) {
    _cooldown = aCooldown;
    _isRestore = true;
}

void InteractivePointer::Play(const char* aKey, int aFrame, std::function<void()> aOnComplete) {
    DropPending();
    auto* actor = _animation.Get();
    if (actor == nullptr) {
        // Without an actor nothing plays: the step runs at once, so the pointer still changes state.
        aOnComplete();
        return;
    }
    actor->SwitchAnimation(aKey);
    actor->GotoAndPlay(aFrame);
    // The handler does not check which animation completed; dropping the earlier handler at the
    // top of this method is what ties a step to its own animation.
    _pending = actor->EventAnimationComplete.Add([this, step = std::move(aOnComplete)](Kelmont::KelActor*, const std::string&) {
        DropPending();
        step();
    });
}

void InteractivePointer::DropPending() {
    if (_pending == 0)
        return;
    if (auto* actor = _animation.Get())
        actor->EventAnimationComplete.Remove(_pending);
    // Cleared even when the actor is gone, so a stale id is not used later.
    _pending = 0;
}

bool InteractivePointer::IsCurrent(const char* aKey) const {
    const auto* actor = _animation.Get();
    return actor != nullptr && actor->AnimationName() == aKey;
}

void InteractivePointer::SetSpriteShown(bool aShown) {
    if (auto* sprite = _sprite.Get())
        sprite->SetEnabled(aShown);
}

void InteractivePointer::Describe(Platform::TypeBuilder<InteractivePointer>& aType) {
    // No fields are registered: components are found in OnWake and the rest is run-time state.
    aType.Base<Platform::SceneComponent>().Name("InteractivePointer");
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractivePointer)
