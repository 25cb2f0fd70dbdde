/*
 * Runs the life of each contact and applies drops and advances to all eight. A scan calls
 * DropTouches, then BeginTouching for each hit, then Update; a hit cancels the drop, so only
 * missed contacts end.
 */
#include "game/player/body/TouchState.h"

#include "platform/physics/Body2DComponent.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {

void TouchData::BeginTouching(Platform::SceneObject* aObject, bool aStrong, Platform::Vec2 aPoint) {
    if (_current <= 0)
        _current = 2;
    gameObject = aObject;
    point = aPoint;
    _strong = aStrong;
    _drop = false;
}

void TouchData::EndTouching() {
    rigidbody = nullptr;
    IsTransport = false;
    _drop = true;
}

void TouchData::Update() {
    // A state must survive one Update before it moves on: a new contact reads 2 after the first
    // and 1 after the second.
    if (_current == 2 && _last == 2) {
        _current = 1;
    } else if (_current == -1 && _last == -1) {
        _current = 0;
        gameObject = nullptr;
        _strong = false;
    }
    // Tested after the transitions, so a dropped contact reads -1 until the next Update turns it
    // into 0.
    if (_drop && _current > 0)
        _current = -1;
    _last = _current;
}

std::array<TouchData*, TouchState::NUM_TOUCHES> TouchState::All() {
    return {&AboveLeft, &Above, &AboveRight, &Right, &BelowRight, &Below, &BelowLeft, &Left};
}

std::array<const TouchData*, TouchState::NUM_TOUCHES> TouchState::All() const {
    return {&AboveLeft, &Above, &AboveRight, &Right, &BelowRight, &Below, &BelowLeft, &Left};
}

void TouchState::DropTouches() {
    for (TouchData* touch : All())
        touch->EndTouching();
}

void TouchState::Update() {
    for (TouchData* touch : All())
        touch->Update();
}

bool TouchState::HasAnyTouch() const {
    for (const TouchData* touch : All())
        if (touch->IsTouched())
            return true;
    return false;
}

} // namespace Vexmire
