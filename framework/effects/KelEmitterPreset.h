#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/Template.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Gradient.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Vec2.h"

namespace Kelmont {

/// How an emitter orders the draw of its particles by birth time.
enum class ESortingMode : int32_t { None = 0, OldestInFront = 1, YoungestInFront = 2 };
inline const Platform::EnumInfo& DescribeEnum(ESortingMode) {
    static const auto info = Platform::EnumInfo::Make<ESortingMode>(
        "ESortingMode",
        {{"None", ESortingMode::None}, {"OldestInFront", ESortingMode::OldestInFront}, {"YoungestInFront", ESortingMode::YoungestInFront}});
    return info;
}

/// A designer's emitter ({"type": "KelEmitterPreset", …} in data/Data/Effects/): the sixteen
/// sections that decide when, how many and from which pools particles are emitted, and what the
/// particles then do.
class KelEmitterPreset : public Platform::Asset {
public:
    /// One timed batch of a burst sequence.
    struct BurstItem {
        float time = 0.0f; // seconds after the previous burst (the first: after the reset)
        int32_t min = 0;   // the batch holds min..max particles, both possible
        int32_t max = 0;
        static void Describe(Platform::TypeBuilder<BurstItem>& aType);
    };

    // The sections of an emitter preset. Every one begins with `isOpen` (the editor's fold state, no
    // effect at run time) and `isExists` (the section is present and its component runs). Fields named
    // rndTo… are ranges (lower in x, upper in y) whose uniform draw is added to the base value.

    struct Burst {
        bool isOpen = false;
        bool isExists = false;
        std::vector<BurstItem> list;
        static void Describe(Platform::TypeBuilder<Burst>& aType);
    };

    struct Emission {
        bool isOpen = false;
        bool isExists = true;
        float spawnInterval = 1.0f; // seconds between batches
        Platform::Vec2 rndToSpawnInterval;
        int32_t numParticles = 1; // batch size
        Platform::Vec2 rndToNumParticles;
        static void Describe(Platform::TypeBuilder<Emission>& aType);
    };

    struct Source {
        bool isOpen = false;
        bool isExists = true;
        std::vector<std::shared_ptr<Platform::Template>> templates; // particle templates; a template's name is its pool's
        bool selectRandom = false;                                  // a random template per particle instead of in turn
        static void Describe(Platform::TypeBuilder<Source>& aType);
    };

    struct LifeTime {
        bool isOpen = false;
        bool isExists = true;
        float duration = 1.0f; // seconds of particle life; 0 or less becomes 0.1
        Platform::Vec2 rndToDuration;
        static void Describe(Platform::TypeBuilder<LifeTime>& aType);
    };

    struct Position {
        bool isOpen = false;
        bool isExists = true;
        Platform::Vec2 position; // offset from the effect's position, world units
        Platform::Vec2 rndToPositionX;
        Platform::Vec2 rndToPositionY;
        bool rotate = false;          // turn the particle to its placement angle
        bool inheritRotation = false; // rotate the offset and the angles by the effect's angle
        float distance = 0.0f;        // world units from the offset point along the placement angle
        Platform::Vec2 rndToDistance;
        float initialAngle = 0.0f; // degrees; the placement range is initial + lower .. initial + upper
        float lowerAngle = 0.0f;
        float upperAngle = 0.0f;
        bool strongOrder = false;   // evenly spaced angles instead of random ones
        int32_t countParticles = 0; // particles per evenly spaced cycle
        static void Describe(Platform::TypeBuilder<Position>& aType);
    };

    struct Image {
        bool isOpen = false;
        bool isExists = false;
        bool useChildSprite = false; // flip the first sprite renderer on the object or below
        bool flipX = false;
        bool rndFlipX = false;
        bool flipY = false;
        bool rndFlipY = false;
        bool sorting = false; // order the emitter's particles
        ESortingMode sortingMode = ESortingMode::None;
        std::string sortingLayer;
        int32_t sortingOrder = 0;
        static void Describe(Platform::TypeBuilder<Image>& aType);
    };

    struct Actor {
        bool isOpen = false;
        bool isExists = false;
        int32_t startFrame = 1; // 1-based
        bool selectRandomFrame = false;
        bool useChildActor = false;
        bool playAnimation = false;
        bool reverse = false;
        float timeScale = 1.0f;
        Platform::Vec2 rndToTimeScale;
        bool loop = false;
        float loopDelay = 0.0f; // seconds
        Platform::Vec2 rndToLoopDelay;
        static void Describe(Platform::TypeBuilder<Actor>& aType);
    };

    struct Colour {
        bool isOpen = false;
        bool isExists = false;
        Platform::Color startColor = Platform::Color::White();
        bool useChildSprite = false;
        bool effectLifeTime = false; // kept for the data; nothing reads it
        bool gradientColor = false;  // colour over life from the gradient
        Platform::Gradient gradient;
        static void Describe(Platform::TypeBuilder<Colour>& aType);
    };

    struct Scale {
        bool isOpen = false;
        bool isExists = true;
        Platform::Vec2 startScale{1.0f, 1.0f};
        Platform::Vec2 rndToScaleX;
        Platform::Vec2 rndToScaleY;
        bool proportional = false;   // the x scale for y as well
        bool useChildSprite = false; // the first transform on the object or below: its own
        bool animateScale = false;   // scale over life
        bool effectLifeTime = false; // start from where the effect is in its own life
        Platform::Vec2 endScale;
        Platform::Curve scaleCurveX;
        Platform::Curve scaleCurveY;
        static void Describe(Platform::TypeBuilder<Scale>& aType);
    };

    struct Rotation {
        bool isOpen = false;
        bool isExists = false;
        float startAngle = 0.0f; // degrees
        Platform::Vec2 rndToAngle;
        bool enableRotation = false; // spin
        float angularSpeed = 0.0f;   // degrees per second
        Platform::Vec2 rndToAngularSpeed;
        float accel = 0.0f; // degrees per second squared
        float drag = 1.0f;  // speed factor per frame
        bool animateAngle = false;
        float endAngle = 0.0f;
        Platform::Curve curveAngle;
        bool inheritRotation = false; // add the effect's angle to the start and end angles
        static void Describe(Platform::TypeBuilder<Rotation>& aType);
    };

    struct Movement {
        bool isOpen = false;
        bool isExists = false;
        float speed = 0.0f; // world units per second
        Platform::Vec2 rndToSpeed;
        float accel = 0.0f; // units per second squared
        float drag = 1.0f;  // speed factor per frame
        bool animateSpeed = false;
        float endSpeed = 0.0f;
        Platform::Curve speedCurve;
        bool gravity = false;         // ballistic motion
        Platform::Vec2 gravityFactor; // units per second squared
        bool rotate = false;          // with gravity, turn along the velocity
        static void Describe(Platform::TypeBuilder<Movement>& aType);
    };

    struct PhysicSettings {
        bool isOpen = false;
        bool isExists = false;
        bool customMass = false;
        bool autoMass = true; // mass from the colliders' area
        float mass = 1.0f;    // kg
        Platform::Vec2 rndToMass;
        bool customLinearDrag = false;
        float linearDrag = 0.0f;
        Platform::Vec2 rndToLinearDrag;
        bool customAngularDrag = false;
        float angularDrag = 0.05f;
        Platform::Vec2 rndToAngularDrag;
        bool customGravityScale = false;
        float gravityScale = 1.0f;
        Platform::Vec2 rndToGravityScale;
        bool freezeRotation = false;
        bool lifeTimeLoss = false;     // each contact ages the particle
        float amountTimeLosing = 0.0f; // seconds of age per contact
        static void Describe(Platform::TypeBuilder<PhysicSettings>& aType);
    };

    struct PhysicImpulse {
        bool isOpen = false;
        bool isExists = false;
        float force = 0.0f; // tenths of N·s
        Platform::Vec2 rndToForce;
        float startAngle = 0.0f; // degrees
        float rndToAngleLower = 0.0f;
        float rndToAngleUpper = 0.0f;
        bool useParticleAngle = false;
        bool inheritRotation = false;
        bool rotate = false;      // keep turning along the velocity
        bool rotateChild = false; // turn the sprite's transform rather than the body
        bool applyToPosition = false;
        Platform::Vec2 position;
        Platform::Vec2 rndToPositionX;
        Platform::Vec2 rndToPositionY;
        bool addTorque = false;
        float torqueForce = 0.0f; // tenths of N·m
        Platform::Vec2 rndToTorqueForce;
        static void Describe(Platform::TypeBuilder<PhysicImpulse>& aType);
    };

    struct PhysicExplosion {
        bool isOpen = false;
        bool isExists = false;
        float radius = 0.5f; // world units
        float force = 20.0f;
        int32_t numRays = 12; // kept for the data; nothing reads it
        Platform::LayerMask mask = Platform::LayerMask(1u);
        float startDecay = 0.0f;
        float pixelsPerUnit = 100.0f;
        float minDistance = 0.01f;
        static void Describe(Platform::TypeBuilder<PhysicExplosion>& aType);
    };

    /// Kept for the data; no component reads it.
    struct SFLighting {
        bool isOpen = false;
        bool isExists = false;
        float startRadius = 0.5f;
        Platform::Vec2 rndToStartRadius;
        bool animateRadius = false;
        float endRadius = 0.0f;
        Platform::Curve radiusCurve;
        float startIntensity = 0.5f;
        Platform::Vec2 rndToStartIntensity;
        bool animateIntensity = false;
        float endIntensity = 0.0f;
        Platform::Curve intensityCurve;
        Platform::Color startColor = Platform::Color::White();
        bool animateColor = false;
        Platform::Gradient gradient;
        static void Describe(Platform::TypeBuilder<SFLighting>& aType);
    };

    struct Trail {
        bool isOpen = false;
        bool isExists = false;
        float startTime = 0.5f; // seconds
        Platform::Vec2 rndToStartTime;
        bool animateTime = false;
        float endTime = 0.5f;
        Platform::Curve timeCurve;
        float startWidth = 1.0f; // width multiplier
        Platform::Vec2 rndToStartWidth;
        Platform::Curve widthCurve;
        Platform::Gradient gradient;
        static void Describe(Platform::TypeBuilder<Trail>& aType);
    };

    Burst burst;
    Emission emission;
    Source source;
    LifeTime lifeTime;
    Position position;
    Image image;
    Actor actor;
    Colour colour;
    Scale scale;
    Rotation rotation;
    Movement movement;
    PhysicSettings physicSettings;
    PhysicImpulse physicImpulse;
    PhysicExplosion physicExplosion;
    SFLighting sfLighting;
    Trail trail;

    static void Describe(Platform::TypeBuilder<KelEmitterPreset>& aType);
};

} // namespace Kelmont
