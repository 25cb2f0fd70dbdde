#pragma once
#include <string>

#include "game/player/body/TouchState.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/physics/ContactHandler2D.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Body2DComponent;
}

namespace Vexmire {

/// Ray-cast contact sensing of a walking character (the hero's and the creatures'). Every frame it
/// casts short rays out of a box around the character to the left, right, up and down and records
/// what they meet in `touchState`: eight contacts with began/continuing/ended states. A ray's
/// length grows with the character's speed by at most `velocityLimit` per frame; a hit closer
/// than the side's threshold is seen but not registered. Without `castAll` a side stops at its
/// first hitting ray.
class CharacterSense : public Platform::SceneComponent {
public:
    enum class Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

    Platform::LayerMask topMask;
    float topThreshold = 0.0f;
    Platform::LayerMask bottomMask;
    float bottomThreshold = 0.0f;
    Platform::LayerMask leftMask;
    float leftThreshold = 0.0f;
    Platform::LayerMask rightMask;
    float rightThreshold = 0.0f;
    Platform::LayerMask strongMask; // layers of unclimbable contacts
    float velocityLimit = 0.75f;
    float width = 1.0f;
    float height = 2.0f;
    Platform::Vec2 offset;       // box centre relative to the character's position
    int totalVerticalRays = 0;   // spread over the height (left and right)
    int totalHorizontalRays = 0; // spread over the width (up and down)
    float leftRayLength = 0.0f;
    float topRayLength = 0.0f;
    float rightRayLength = 0.0f;
    float bottomRayLength = 0.0f;
    bool castAll = false;
    bool checkForTransport = false;
    std::string transportTag = "Transport";
    TouchState touchState;

    /// The velocity of the moving platform under the character (z 0), when platform detection is
    /// on and `Below` stands on one; zero otherwise.
    [[nodiscard]] Platform::Vec3 TransportVelocity() const;

    /// Recomputes the box corners and the ray spacings from the size and ray counts.
    void ResetHelpers();
    /// One scan and contact advance (the frame callback runs it).
    void Scan();

    void OnWake() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<CharacterSense>& aType);

private:
    struct Side {
        Platform::Vec3 corner;
        Platform::Vec2 direction;
        float length;
        Platform::LayerMask mask;
        float threshold;
        TouchData* contact;
        TouchData* lowerDiagonal; // rays in the first half
        TouchData* upperDiagonal; // rays in the second half
        bool vertical;            // rays spread along y (the left and right sides)
        bool lower;               // the down side: platform detection
    };
    void Check(const Side& aSide, Platform::Vec2 aOrigin);
    [[nodiscard]] Platform::Vec2 BodyVelocity() const;

    Platform::Ref<Platform::Body2DComponent> _body;
    Platform::Vec3 _topLeft, _topRight, _bottomRight, _bottomLeft;
    float _verticalDistanceBetweenRays = 0.0f;
    float _horizontalDistanceBetweenRays = 0.0f;
};

/// Remembers the first solid obstacle inside a creature's attack zone (a trigger) and its side.
class AttackSense : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    Platform::LayerMask collideMask;
    bool HasObstacle = false;
    Platform::Ref<Platform::SceneObject> Obstacle;

    [[nodiscard]] bool IsLeftDir() const;
    [[nodiscard]] bool IsRightDir() const;

    /// Ignored while an obstacle is held, for triggers and for layers outside `collideMask`.
    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;
    /// Clears the obstacle when it is the one leaving.
    void OnTriggerExit2D(Platform::Collider2D& aOther) override;

    static void Describe(Platform::TypeBuilder<AttackSense>& aType);

private:
    float _obstacleDir = 1.0f;
};

/// Knocks physics bodies entering its trigger away from its centre with a random impulse and spin.
class KickTrigger : public Platform::SceneComponent, public Platform::ContactHandler2D {
public:
    Platform::LayerMask collideMask;
    Platform::Vec2 kickForce{0.25f, 0.5f};   // impulse range, times the body's mass
    Platform::Vec2 torqueForce{-0.5f, 0.5f}; // angular impulse range, times the body's mass

    /// Kicks the entering collider's attached body when its layer is in `collideMask`.
    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;

    static void Describe(Platform::TypeBuilder<KickTrigger>& aType);
};

} // namespace Vexmire
