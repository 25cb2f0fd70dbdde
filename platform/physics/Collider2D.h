#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Platform {

class Body2D;
class ContactHandler2D;
class PhysicsWorld;

/// Places a collider's own points on its host body: offset, rotation, then translation.
struct ShapeFrame {
    Vec2 Position;
    Vec2 Offset;
    float Cos = 1.0f;
    float Sin = 0.0f;
    [[nodiscard]] Vec2 Apply(Vec2 aPoint) const {
        const Vec2 p = aPoint + Offset;
        return {Position.x + Cos * p.x - Sin * p.y, Position.y + Sin * p.x + Cos * p.y};
    }
    [[nodiscard]] float AngleRadians() const;
};

/// The shape of a body (or, without a body, a fixed piece of the level) as the solver sees it.
/// Made and destroyed only by the world. The shape sits on its body at the local pose
/// (`SetLocalPose`, the collider object's place relative to the body) plus `Offset`; a body-less
/// collider sits at its world pose (`SetWorldPose`). Every setter rebuilds the shape.
class Collider2D {
public:
    enum class Kind { Box, Circle, Polygon, Edge };

    Collider2D(const Collider2D&) = delete; // the solver's fixtures point back into it
    Collider2D& operator=(const Collider2D&) = delete;
    virtual ~Collider2D();

    [[nodiscard]] Kind ShapeKind() const { return _kind; }
    [[nodiscard]] uint32_t Id() const { return _id; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    Collider2D& SetName(std::string aName) {
        _name = std::move(aName);
        return *this;
    }
    /// The body it is attached to; null for a body-less collider.
    [[nodiscard]] Body2D* AttachedBody() const { return _body; }
    [[nodiscard]] PhysicsWorld& World() const { return *_world; }
    /// Receives this collider's collision and trigger events; not owned, null for none.
    Collider2D& SetTarget(ContactHandler2D* aTarget) {
        _target = aTarget;
        return *this;
    }
    [[nodiscard]] ContactHandler2D* Target() const { return _target; }
    void* UserData = nullptr; // free slot for the owner

    [[nodiscard]] bool IsTrigger() const { return _trigger; }
    Collider2D& SetTrigger(bool aTrigger);
    /// A disabled collider has no shape: no contacts, no queries.
    [[nodiscard]] bool Enabled() const { return _enabled; }
    Collider2D& SetEnabled(bool aEnabled);
    /// 0..31; contacts follow the world's layer matrix, queries the caller's mask.
    [[nodiscard]] int Layer() const { return _layer; }
    Collider2D& SetLayer(int aLayer);
    [[nodiscard]] Vec2 Offset() const { return _offset; }
    Collider2D& SetOffset(Vec2 aOffset);
    [[nodiscard]] float Friction() const { return _friction; }
    Collider2D& SetFriction(float aFriction); // >= 0, 0.4 by default
    [[nodiscard]] float Bounciness() const { return _bounciness; }
    Collider2D& SetBounciness(float aBounciness); // 0..1
    /// Position and rotation (degrees) relative to the body, before the offset.
    Collider2D& SetLocalPose(Vec2 aPosition, float aDegrees);
    /// Where a body-less collider stands; ignored (with a warning) for attached ones.
    Collider2D& SetWorldPose(Vec2 aPosition, float aDegrees);

    /// The centre of the shape's offset in world space.
    [[nodiscard]] Vec2 WorldCenter() const;
    /// Whether the enabled shape contains the world point.
    [[nodiscard]] bool OverlapPoint(Vec2 aPoint) const;
    /// The native fixtures (empty while disabled); one per convex piece.
    [[nodiscard]] const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }
    [[nodiscard]] bool IsAlive() const { return _alive; }

protected:
    Collider2D(PhysicsWorld& aWorld, Body2D* aBody, Kind aKind, uint32_t aId);
    /// The shapes in the collider's own frame (offset not yet applied).
    virtual void MakeShapes(std::vector<std::unique_ptr<b2Shape>>& aShapes, const ShapeFrame& aFrame) const = 0;
    /// Rebuilds the fixtures from the current settings.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Body2D;
    void DestroyFixtures();
    [[nodiscard]] b2Body* Host() const;

    PhysicsWorld* _world = nullptr;
    Body2D* _body = nullptr;
    b2Body* _ownStatic = nullptr; // the fixed body of a body-less collider
    Kind _kind = Kind::Box;
    uint32_t _id = 0;
    std::string _name;
    ContactHandler2D* _target = nullptr;
    std::vector<b2Fixture*> _fixtures;
    bool _trigger = false;
    bool _enabled = true;
    bool _alive = true;
    int _layer = 0;
    Vec2 _offset;
    Vec2 _localPosition;
    float _localRotation = 0.0f;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
};

} // namespace Platform
