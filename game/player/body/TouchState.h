#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class SceneObject;
class Body2DComponent;
} // namespace Platform

namespace Vexmire {

/// One contact of a walking character, with a began/continuing/ended life: 2 began, 1 continuing,
/// -1 ended, 0 none. A scan drops every contact, refreshes those it sees, and the per-frame
/// advance turns began into continuing after one frame and unrefreshed contacts into ended.
class TouchData {
public:
    Platform::Ref<Platform::SceneObject> gameObject;    // kept until the contact has fully ended
    Platform::Ref<Platform::Body2DComponent> rigidbody; // only for the lower contacts with platform detection
    Platform::Vec2 point;                               // world point of the last hit
    bool IsTransport = false;                           // the touched object is a moving platform

    /// Registers a hit: a contact at none or ended begins; a touched one keeps its state.
    void BeginTouching(Platform::SceneObject* aObject, bool aStrong, Platform::Vec2 aPoint);
    /// Forgets the body and platform flag and marks the contact dropped.
    void EndTouching();
    /// The per-frame advance (once after each scan).
    void Update();

    [[nodiscard]] bool IsTouched() const { return _current == 2 || _current == 1; }
    [[nodiscard]] bool BeganTouch() const { return _current == 2; }
    [[nodiscard]] bool EndedTouch() const { return _current == -1; }
    [[nodiscard]] bool IsStrong() const { return _strong; }
    [[nodiscard]] int State() const { return _current; }

private:
    int _current = 0;
    int _last = 0;
    bool _strong = false;
    bool _drop = false;
};

/// The eight contacts of a character's sensor.
class TouchState {
public:
    static constexpr size_t NUM_TOUCHES = 8;

    TouchData AboveLeft;
    TouchData Above;
    TouchData AboveRight;
    TouchData Right;
    TouchData BelowRight;
    TouchData Below;
    TouchData BelowLeft;
    TouchData Left;
    bool wasGroundedThisFrame = false; // Below was touched when this frame's scan began

    /// Marks all eight contacts dropped (and forgets their platform flag and body).
    void DropTouches();
    /// Advances all eight contacts.
    void Update();
    [[nodiscard]] bool HasAnyTouch() const;

private:
    [[nodiscard]] std::array<TouchData*, NUM_TOUCHES> All();
    [[nodiscard]] std::array<const TouchData*, NUM_TOUCHES> All() const;
};

} // namespace Vexmire
