#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/creatures/CreatureMotion.h"
#include "game/creatures/CreatureTracks.h"
#include "game/player/body/IDirectionProvider.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Platform {
class Attachment;
class Body2DComponent;
class SceneObject;
class Slot;
class Transform;
} // namespace Platform

namespace Vexmire {

class StaticWeapon;

/// A creature's skeletal body: plays named animations on two tracks with a lock and a queue
/// (`CreatureTracks`), holds the facing (mirroring the rig when allowed), turns the rig's
/// animation events into flags that the body states and actions consume, reports the world
/// positions of its weapon's points and bones, and tilts the body by its velocity each frame.
///
/// Setup it needs and lacks (a tilt reference, a barrel bone, a point slot) is reported once
/// per object and the step that needs it is skipped: a missing point gives the object's position
/// plus the container offset.
class CreatureAnimation : public Platform::SceneComponent, public IDirectionProvider {
public:
    /// One turn-around step of the scout actions.
    struct FlipAnimation {
        Platform::Curve curve;
        float duration = 0.0f;
        float value = 0.0f;
        static void Describe(Platform::TypeBuilder<FlipAnimation>& aType);
    };

    Platform::Ref<Platform::Transform> animationContainer;                 // the visible body; `ScaleY` scales it
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation; // none: the object's own
    Platform::Ref<Platform::Transform> containerTransform;                 // its local position is the container offset
    bool allowFlipAnimation = true;
    std::string idle, walkForward, walkBackward, runForward, runBackward, jump, jumpPush, fall, landing, basicAttack, secondAttack,
        thirdAttack;
    Platform::Ref<Platform::SceneObject> rotationTarget;
    Platform::Ref<Platform::SceneObject> rotationRoot;
    Platform::Curve animTilt;
    Platform::Curve animTiltVertical;
    Platform::Vec2 offsetRange{0.3f, -0.6f};
    Platform::Vec2 minVelocity;
    Platform::Vec2 maxVelocity;
    bool useFlipAnimation = false;
    std::vector<FlipAnimation> flipAnimations;
    bool toLeft = true;
    Platform::Ref<Platform::Transform> dirBackBone;
    Platform::Ref<Platform::Transform> dirFrontBone;
    std::string hotPointSlot = "Hot_Point_Slot";
    std::string colletPointSlot = "Collet_Point_Slot";
    std::string magazinePointSlot = "Magazine_Point_Slot";
    std::shared_ptr<StaticWeapon> weapon;

    bool IsBeginAttack = false;
    bool IsEndAttack = false;
    bool IsEffectFootStep = false;
    bool IsEffectCollet = false;
    int Magazine = 0;

    /// +1 right, -1 left.
    [[nodiscard]] float Direction() const override { return _dir; }
    void SetDirection(float aDirection) override;
    [[nodiscard]] bool IsRightDir() const;
    [[nodiscard]] bool IsLeftDir() const;
    void SetRightDir(bool aValue) { SetDirection(aValue ? 1.0f : -1.0f); }
    void SetLeftDir(bool aValue) { SetDirection(aValue ? -1.0f : 1.0f); }
    /// -1 while the body moves left, else +1.
    [[nodiscard]] float VelocityDirection() const;
    /// The smoothed body velocity.
    [[nodiscard]] Platform::Vec2 Velocity() const { return _curVelocity; }
    [[nodiscard]] float ScaleY() const;
    void SetScaleY(float aValue);
    [[nodiscard]] Platform::Vec3 ContainerOffset() const { return _containerOffset; }

    [[nodiscard]] Platform::Vec2 HotPointPosition() const;
    [[nodiscard]] Platform::Vec2 ColletPosition() const;
    [[nodiscard]] Platform::Vec2 MagazinePosition() const;
    [[nodiscard]] Platform::Vec2 ColletPositionRaw() const;
    [[nodiscard]] Platform::Vec2 MagazinePositionRaw() const;
    /// Radians from the back barrel bone to the front one; 0 without them.
    [[nodiscard]] float HotPointAngle() const;

    void PlayAnimation(int aTrackIndex, const std::string& aAnimName, bool aLoop, bool aLock, bool aForce);
    void UnlockAnim(int aTrackIndex);
    /// Restarts track 0's animation, looped, at a random time within it.
    void PlayRandomFrame();
    /// Object position + container offset + the bone's skeleton-space position; zero without the bone.
    [[nodiscard]] Platform::Vec3 GetBonePosition(const std::string& aBoneName) const;
    /// World position of the point shown in the named slot plus the container offset (cached per name).
    [[nodiscard]] Platform::Vec3 GetPointPosition(const std::string& aSlotName);
    [[nodiscard]] const CreatureTracks& Tracks() const { return _tracks; }
    [[nodiscard]] bool IsInit() const { return _isInit; }

    /// The tilt step (the frame callback runs it).
    void UpdateTilt();

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<CreatureAnimation>& aType);

private:
    struct Point {
        const Platform::Slot* slot = nullptr;
        std::shared_ptr<const Platform::Attachment> attachment; // a point attachment, else none
    };
    struct PointAttachmentItem {
        std::string name;
        Point point;
    };

    [[nodiscard]] Platform::SkeletonAnimationComponent* Rig() const;
    void ResetAnimations();
    [[nodiscard]] Point FindPoint(const std::string& aSlotName) const;
    /// The point's world position (no container offset); the object's position, warned once, when unset.
    [[nodiscard]] Platform::Vec2 PointWorld(const Point& aPoint, const std::string& aSlotName) const;
    void WarnOnce(const std::string& aWhat) const;
    void OnEvent(const std::string& aName);

    CreatureTracks _tracks;
    Platform::Body2DComponent* _body = nullptr;
    float _rootAngle = 90.0f;
    float _dir = 1.0f;
    Platform::Vec2 _curVelocity;
    Platform::Vec3 _containerOffset;
    std::vector<PointAttachmentItem> _pointAttachments;
    Point _hotPoint, _colletPoint, _magazinePoint;
    bool _isInit = false;
    mutable std::vector<std::string> _warned;
    Platform::SkeletonAnimation* _subscribed = nullptr;
    int _eventHandler = -1;
};

} // namespace Vexmire
