/*
 * Describes the emitter preset and its nested sections to the platform's type system, as named
 * fields marked for serialization. The registration introduces the preset type, the preset's own
 * description lists its sections, and the description of a section lists the values inside it,
 * down to the items of a burst. No emission happens here: defaults and units stand with the
 * members in the header. The two have to be kept in step by hand, because a member added to a
 * struct gets no field until a line is written for it.
 */
#include "framework/effects/KelEmitterPreset.h"

// Stands outside the namespace, which is why the type is written with its full qualification.
PLATFORM_REGISTER_TYPE(Kelmont::KelEmitterPreset)

namespace Kelmont {

// The parameter can say plain BurstItem because names after the qualified method name are looked
// up inside the class. The same holds for the other sections below.
void KelEmitterPreset::BurstItem::Describe(Platform::TypeBuilder<BurstItem>& aType) {
    aType.Name("KelEmitterPreset.BurstItem");
    // Times are gaps, not positions on a timeline: items with 0.5 and 0.25 fire 0.5 and 0.75
    // seconds after the reset. Reordering the list or removing an item therefore shifts the
    // batches after it.
    aType.Field("time", &BurstItem::time).Serialized();
    // Both ends can occur, so min 3 and max 5 gives a batch of 3, 4 or 5 particles.
    aType.Field("min", &BurstItem::min).Serialized();
    aType.Field("max", &BurstItem::max).Serialized();
}

// The quoted type name carries the KelEmitterPreset prefix, which keeps a general word such as
// Burst, Image or Scale apart from other types of that name.
void KelEmitterPreset::Burst::Describe(Platform::TypeBuilder<Burst>& aType) {
    aType.Name("KelEmitterPreset.Burst");
    // The fold state is serialized with the real settings, so the editor can find a section as it
    // was left. It appears in all the sections and changes nothing in the effect.
    aType.Field("isOpen", &Burst::isOpen).Serialized();
    // Burst starts absent while the steady emission section starts present, so a newly constructed
    // preset emits by interval until a designer turns bursts on.
    aType.Field("isExists", &Burst::isExists).Serialized();
    // The element type has its own description above; a value added to BurstItem belongs there,
    // not here.
    aType.Field("list", &Burst::list).Serialized();
}

void KelEmitterPreset::Emission::Describe(Platform::TypeBuilder<Emission>& aType) {
    aType.Name("KelEmitterPreset.Emission");
    aType.Field("isOpen", &Emission::isOpen).Serialized();
    aType.Field("isExists", &Emission::isExists).Serialized();
    // The random part is added to the base, not put in its place: an interval of 1.0 with a range
    // of -0.2 to 0.3 waits between 0.8 and 1.3 seconds.
    aType.Field("spawnInterval", &Emission::spawnInterval).Serialized();
    aType.Field("rndToSpawnInterval", &Emission::rndToSpawnInterval).Serialized();
    // The batch size is a whole number while its random range is a Vec2 of floats, so the two
    // fields do not share a type even though they are added together.
    aType.Field("numParticles", &Emission::numParticles).Serialized();
    aType.Field("rndToNumParticles", &Emission::rndToNumParticles).Serialized();
}

void KelEmitterPreset::Source::Describe(Platform::TypeBuilder<Source>& aType) {
    aType.Name("KelEmitterPreset.Source");
    aType.Field("isOpen", &Source::isOpen).Serialized();
    aType.Field("isExists", &Source::isExists).Serialized();
    // Shared references to templates, whose names also choose the pools. Renaming a template
    // therefore changes which pool the emitter asks for.
    aType.Field("templates", &Source::templates).Serialized();
    aType.Field("selectRandom", &Source::selectRandom).Serialized();
}

void KelEmitterPreset::LifeTime::Describe(Platform::TypeBuilder<LifeTime>& aType) {
    aType.Name("KelEmitterPreset.LifeTime");
    aType.Field("isOpen", &LifeTime::isOpen).Serialized();
    aType.Field("isExists", &LifeTime::isExists).Serialized();
    // With a duration of 1.0 and a range of -0.5 to 0.5 a particle lives between 0.5 and 1.5
    // seconds. The two have to be chosen together, since a low end below the negative duration
    // reaches the 0.1 second floor.
    aType.Field("duration", &LifeTime::duration).Serialized();
    aType.Field("rndToDuration", &LifeTime::rndToDuration).Serialized();
}

// Placement has two stages: an offset from the effect, drawn separately for x and y, and then a
// distance from that point along the placement angle. With distance and its range at zero the
// angle moves nothing, though it can still turn the particle.
void KelEmitterPreset::Position::Describe(Platform::TypeBuilder<Position>& aType) {
    aType.Name("KelEmitterPreset.Position");
    aType.Field("isOpen", &Position::isOpen).Serialized();
    aType.Field("isExists", &Position::isExists).Serialized();
    aType.Field("position", &Position::position).Serialized();
    aType.Field("rndToPositionX", &Position::rndToPositionX).Serialized();
    aType.Field("rndToPositionY", &Position::rndToPositionY).Serialized();
    // Movement and PhysicImpulse have a field of the same name with another meaning; here it turns
    // the particle to its placement angle. The names do not clash because they belong to different
    // types.
    aType.Field("rotate", &Position::rotate).Serialized();
    aType.Field("inheritRotation", &Position::inheritRotation).Serialized();
    aType.Field("distance", &Position::distance).Serialized();
    aType.Field("rndToDistance", &Position::rndToDistance).Serialized();
    aType.Field("initialAngle", &Position::initialAngle).Serialized();
    // The limits are relative to initialAngle: 90 with a lower of -30 and an upper of 30 covers 60
    // to 120 degrees. They are two plain floats, not a Vec2 range like the rndTo fields.
    aType.Field("lowerAngle", &Position::lowerAngle).Serialized();
    aType.Field("upperAngle", &Position::upperAngle).Serialized();
    aType.Field("strongOrder", &Position::strongOrder).Serialized();
    // Matters together with strongOrder. The counter that walks through the cycle is kept by the
    // emitter and survives its resets, so a restarted effect continues the cycle instead of
    // beginning at the first angle.
    aType.Field("countParticles", &Position::countParticles).Serialized();
}

void KelEmitterPreset::Image::Describe(Platform::TypeBuilder<Image>& aType) {
    aType.Name("KelEmitterPreset.Image");
    aType.Field("isOpen", &Image::isOpen).Serialized();
    aType.Field("isExists", &Image::isExists).Serialized();
    // Image, Colour and Scale hold their own copy of this switch, so a particle whose sprite sits
    // on a child needs it set in the sections that should act on that child.
    aType.Field("useChildSprite", &Image::useChildSprite).Serialized();
    aType.Field("flipX", &Image::flipX).Serialized();
    aType.Field("rndFlipX", &Image::rndFlipX).Serialized();
    aType.Field("flipY", &Image::flipY).Serialized();
    aType.Field("rndFlipY", &Image::rndFlipY).Serialized();
    // The emitter sorts when this is set and the section is present; with isExists off the sorting
    // fields have no effect.
    aType.Field("sorting", &Image::sorting).Serialized();
    // An enum field, whose value names come from DescribeEnum in the header. A new sorting mode
    // needs an entry there as well as in the enum.
    aType.Field("sortingMode", &Image::sortingMode).Serialized();
    aType.Field("sortingLayer", &Image::sortingLayer).Serialized();
    aType.Field("sortingOrder", &Image::sortingOrder).Serialized();
}

void KelEmitterPreset::Actor::Describe(Platform::TypeBuilder<Actor>& aType) {
    aType.Name("KelEmitterPreset.Actor");
    aType.Field("isOpen", &Actor::isOpen).Serialized();
    aType.Field("isExists", &Actor::isExists).Serialized();
    // Counted from 1, so the first frame is 1 and not 0.
    aType.Field("startFrame", &Actor::startFrame).Serialized();
    aType.Field("selectRandomFrame", &Actor::selectRandomFrame).Serialized();
    aType.Field("useChildActor", &Actor::useChildActor).Serialized();
    aType.Field("playAnimation", &Actor::playAnimation).Serialized();
    aType.Field("reverse", &Actor::reverse).Serialized();
    // A base of 1.0 with a range of -0.25 to 0.25 plays between 0.75 and 1.25 of normal speed,
    // which keeps particles born together from animating in step.
    aType.Field("timeScale", &Actor::timeScale).Serialized();
    aType.Field("rndToTimeScale", &Actor::rndToTimeScale).Serialized();
    aType.Field("loop", &Actor::loop).Serialized();
    aType.Field("loopDelay", &Actor::loopDelay).Serialized();
    aType.Field("rndToLoopDelay", &Actor::rndToLoopDelay).Serialized();
}

void KelEmitterPreset::Colour::Describe(Platform::TypeBuilder<Colour>& aType) {
    aType.Name("KelEmitterPreset.Colour");
    aType.Field("isOpen", &Colour::isOpen).Serialized();
    aType.Field("isExists", &Colour::isExists).Serialized();
    aType.Field("startColor", &Colour::startColor).Serialized();
    aType.Field("useChildSprite", &Colour::useChildSprite).Serialized();
    // Still described although nothing reads it, so existing data keeps a field to go to. The
    // field of the same name in Scale does have an effect.
    aType.Field("effectLifeTime", &Colour::effectLifeTime).Serialized();
    aType.Field("gradientColor", &Colour::gradientColor).Serialized();
    aType.Field("gradient", &Colour::gradient).Serialized();
}

void KelEmitterPreset::Scale::Describe(Platform::TypeBuilder<Scale>& aType) {
    aType.Name("KelEmitterPreset.Scale");
    aType.Field("isOpen", &Scale::isOpen).Serialized();
    aType.Field("isExists", &Scale::isExists).Serialized();
    aType.Field("startScale", &Scale::startScale).Serialized();
    aType.Field("rndToScaleX", &Scale::rndToScaleX).Serialized();
    aType.Field("rndToScaleY", &Scale::rndToScaleY).Serialized();
    // Uses the x scale for y too, so that particles vary in size without being stretched;
    // rndToScaleY then plays no part.
    aType.Field("proportional", &Scale::proportional).Serialized();
    aType.Field("useChildSprite", &Scale::useChildSprite).Serialized();
    aType.Field("animateScale", &Scale::animateScale).Serialized();
    aType.Field("effectLifeTime", &Scale::effectLifeTime).Serialized();
    // The end scale and the two curves describe the change over life and belong to animateScale;
    // without it the particle keeps its start scale.
    aType.Field("endScale", &Scale::endScale).Serialized();
    aType.Field("scaleCurveX", &Scale::scaleCurveX).Serialized();
    aType.Field("scaleCurveY", &Scale::scaleCurveY).Serialized();
}

void KelEmitterPreset::Rotation::Describe(Platform::TypeBuilder<Rotation>& aType) {
    aType.Name("KelEmitterPreset.Rotation");
    aType.Field("isOpen", &Rotation::isOpen).Serialized();
    aType.Field("isExists", &Rotation::isExists).Serialized();
    aType.Field("startAngle", &Rotation::startAngle).Serialized();
    aType.Field("rndToAngle", &Rotation::rndToAngle).Serialized();
    aType.Field("enableRotation", &Rotation::enableRotation).Serialized();
    aType.Field("angularSpeed", &Rotation::angularSpeed).Serialized();
    aType.Field("rndToAngularSpeed", &Rotation::rndToAngularSpeed).Serialized();
    aType.Field("accel", &Rotation::accel).Serialized();
    // A factor applied per frame, so 1 keeps the speed and 0.9 leaves 0.81 of it after two frames.
    // The result therefore depends on the frame rate, unlike accel, which is given per second
    // squared.
    aType.Field("drag", &Rotation::drag).Serialized();
    aType.Field("animateAngle", &Rotation::animateAngle).Serialized();
    aType.Field("endAngle", &Rotation::endAngle).Serialized();
    aType.Field("curveAngle", &Rotation::curveAngle).Serialized();
    // Shifts the start and end angles alike: with the effect at 30 degrees, a turn from 0 to 90
    // becomes one from 30 to 120.
    aType.Field("inheritRotation", &Rotation::inheritRotation).Serialized();
}

void KelEmitterPreset::Movement::Describe(Platform::TypeBuilder<Movement>& aType) {
    aType.Name("KelEmitterPreset.Movement");
    aType.Field("isOpen", &Movement::isOpen).Serialized();
    aType.Field("isExists", &Movement::isExists).Serialized();
    aType.Field("speed", &Movement::speed).Serialized();
    aType.Field("rndToSpeed", &Movement::rndToSpeed).Serialized();
    aType.Field("accel", &Movement::accel).Serialized();
    aType.Field("drag", &Movement::drag).Serialized();
    aType.Field("animateSpeed", &Movement::animateSpeed).Serialized();
    aType.Field("endSpeed", &Movement::endSpeed).Serialized();
    aType.Field("speedCurve", &Movement::speedCurve).Serialized();
    aType.Field("gravity", &Movement::gravity).Serialized();
    // A Vec2, so the pull can point sideways as well as down. It applies when gravity is on, and
    // rotate below depends on that switch too.
    aType.Field("gravityFactor", &Movement::gravityFactor).Serialized();
    aType.Field("rotate", &Movement::rotate).Serialized();
}

void KelEmitterPreset::PhysicSettings::Describe(Platform::TypeBuilder<PhysicSettings>& aType) {
    aType.Name("KelEmitterPreset.PhysicSettings");
    aType.Field("isOpen", &PhysicSettings::isOpen).Serialized();
    aType.Field("isExists", &PhysicSettings::isExists).Serialized();
    // Mass, linear drag, angular drag and gravity scale have a custom switch of their own, off at
    // first. Mass has a second one, autoMass, which starts on.
    aType.Field("customMass", &PhysicSettings::customMass).Serialized();
    aType.Field("autoMass", &PhysicSettings::autoMass).Serialized();
    aType.Field("mass", &PhysicSettings::mass).Serialized();
    aType.Field("rndToMass", &PhysicSettings::rndToMass).Serialized();
    aType.Field("customLinearDrag", &PhysicSettings::customLinearDrag).Serialized();
    // Not the same scale as drag in Movement: this one starts at 0, while the factor there starts
    // at 1.
    aType.Field("linearDrag", &PhysicSettings::linearDrag).Serialized();
    aType.Field("rndToLinearDrag", &PhysicSettings::rndToLinearDrag).Serialized();
    aType.Field("customAngularDrag", &PhysicSettings::customAngularDrag).Serialized();
    aType.Field("angularDrag", &PhysicSettings::angularDrag).Serialized();
    aType.Field("rndToAngularDrag", &PhysicSettings::rndToAngularDrag).Serialized();
    aType.Field("customGravityScale", &PhysicSettings::customGravityScale).Serialized();
    aType.Field("gravityScale", &PhysicSettings::gravityScale).Serialized();
    aType.Field("rndToGravityScale", &PhysicSettings::rndToGravityScale).Serialized();
    aType.Field("freezeRotation", &PhysicSettings::freezeRotation).Serialized();
    aType.Field("lifeTimeLoss", &PhysicSettings::lifeTimeLoss).Serialized();
    // With 0.2 seconds per contact, five contacts use up a full second of life, which is the whole
    // default duration.
    aType.Field("amountTimeLosing", &PhysicSettings::amountTimeLosing).Serialized();
}

void KelEmitterPreset::PhysicImpulse::Describe(Platform::TypeBuilder<PhysicImpulse>& aType) {
    aType.Name("KelEmitterPreset.PhysicImpulse");
    aType.Field("isOpen", &PhysicImpulse::isOpen).Serialized();
    aType.Field("isExists", &PhysicImpulse::isExists).Serialized();
    // Stored in tenths, so 50 stands for 5 N·s; torqueForce below follows the same rule in N·m.
    aType.Field("force", &PhysicImpulse::force).Serialized();
    aType.Field("rndToForce", &PhysicImpulse::rndToForce).Serialized();
    aType.Field("startAngle", &PhysicImpulse::startAngle).Serialized();
    // Two floats hold this range, unlike the Vec2 ranges for force and position around it.
    aType.Field("rndToAngleLower", &PhysicImpulse::rndToAngleLower).Serialized();
    aType.Field("rndToAngleUpper", &PhysicImpulse::rndToAngleUpper).Serialized();
    aType.Field("useParticleAngle", &PhysicImpulse::useParticleAngle).Serialized();
    aType.Field("inheritRotation", &PhysicImpulse::inheritRotation).Serialized();
    aType.Field("rotate", &PhysicImpulse::rotate).Serialized();
    aType.Field("rotateChild", &PhysicImpulse::rotateChild).Serialized();
    aType.Field("applyToPosition", &PhysicImpulse::applyToPosition).Serialized();
    aType.Field("position", &PhysicImpulse::position).Serialized();
    aType.Field("rndToPositionX", &PhysicImpulse::rndToPositionX).Serialized();
    aType.Field("rndToPositionY", &PhysicImpulse::rndToPositionY).Serialized();
    aType.Field("addTorque", &PhysicImpulse::addTorque).Serialized();
    aType.Field("torqueForce", &PhysicImpulse::torqueForce).Serialized();
    aType.Field("rndToTorqueForce", &PhysicImpulse::rndToTorqueForce).Serialized();
}

void KelEmitterPreset::PhysicExplosion::Describe(Platform::TypeBuilder<PhysicExplosion>& aType) {
    aType.Name("KelEmitterPreset.PhysicExplosion");
    aType.Field("isOpen", &PhysicExplosion::isOpen).Serialized();
    aType.Field("isExists", &PhysicExplosion::isExists).Serialized();
    aType.Field("radius", &PhysicExplosion::radius).Serialized();
    aType.Field("force", &PhysicExplosion::force).Serialized();
    // Nothing reads this value; it stays described for the sake of existing data, so changing it
    // does not alter an explosion.
    aType.Field("numRays", &PhysicExplosion::numRays).Serialized();
    aType.Field("mask", &PhysicExplosion::mask).Serialized();
    aType.Field("startDecay", &PhysicExplosion::startDecay).Serialized();
    aType.Field("pixelsPerUnit", &PhysicExplosion::pixelsPerUnit).Serialized();
    aType.Field("minDistance", &PhysicExplosion::minDistance).Serialized();
}

// The one section without a component, which is why the preset has sixteen sections and an emitter
// fifteen components. Its fields are carried along with the data.
void KelEmitterPreset::SFLighting::Describe(Platform::TypeBuilder<SFLighting>& aType) {
    aType.Name("KelEmitterPreset.SFLighting");
    aType.Field("isOpen", &SFLighting::isOpen).Serialized();
    aType.Field("isExists", &SFLighting::isExists).Serialized();
    aType.Field("startRadius", &SFLighting::startRadius).Serialized();
    aType.Field("rndToStartRadius", &SFLighting::rndToStartRadius).Serialized();
    aType.Field("animateRadius", &SFLighting::animateRadius).Serialized();
    aType.Field("endRadius", &SFLighting::endRadius).Serialized();
    aType.Field("radiusCurve", &SFLighting::radiusCurve).Serialized();
    aType.Field("startIntensity", &SFLighting::startIntensity).Serialized();
    aType.Field("rndToStartIntensity", &SFLighting::rndToStartIntensity).Serialized();
    aType.Field("animateIntensity", &SFLighting::animateIntensity).Serialized();
    aType.Field("endIntensity", &SFLighting::endIntensity).Serialized();
    aType.Field("intensityCurve", &SFLighting::intensityCurve).Serialized();
    aType.Field("startColor", &SFLighting::startColor).Serialized();
    aType.Field("animateColor", &SFLighting::animateColor).Serialized();
    aType.Field("gradient", &SFLighting::gradient).Serialized();
}

void KelEmitterPreset::Trail::Describe(Platform::TypeBuilder<Trail>& aType) {
    aType.Name("KelEmitterPreset.Trail");
    aType.Field("isOpen", &Trail::isOpen).Serialized();
    aType.Field("isExists", &Trail::isExists).Serialized();
    aType.Field("startTime", &Trail::startTime).Serialized();
    aType.Field("rndToStartTime", &Trail::rndToStartTime).Serialized();
    aType.Field("animateTime", &Trail::animateTime).Serialized();
    aType.Field("endTime", &Trail::endTime).Serialized();
    aType.Field("timeCurve", &Trail::timeCurve).Serialized();
    aType.Field("startWidth", &Trail::startWidth).Serialized();
    aType.Field("rndToStartWidth", &Trail::rndToStartWidth).Serialized();
    // Has no switch of its own, whereas the time curve above goes with animateTime.
    aType.Field("widthCurve", &Trail::widthCurve).Serialized();
    aType.Field("gradient", &Trail::gradient).Serialized();
}

void KelEmitterPreset::Describe(Platform::TypeBuilder<KelEmitterPreset>& aType) {
    // Takes in what the asset base class describes before the preset adds its own sections.
    aType.Base<Platform::Asset>();
    // These strings are separate from the C++ names: a member can be renamed freely, but a changed
    // string no longer matches the name used in existing data.
    aType.Field("burst", &KelEmitterPreset::burst).Serialized();
    aType.Field("emission", &KelEmitterPreset::emission).Serialized();
    aType.Field("source", &KelEmitterPreset::source).Serialized();
    aType.Field("lifeTime", &KelEmitterPreset::lifeTime).Serialized();
    aType.Field("position", &KelEmitterPreset::position).Serialized();
    aType.Field("image", &KelEmitterPreset::image).Serialized();
    aType.Field("actor", &KelEmitterPreset::actor).Serialized();
    aType.Field("colour", &KelEmitterPreset::colour).Serialized();
    aType.Field("scale", &KelEmitterPreset::scale).Serialized();
    aType.Field("rotation", &KelEmitterPreset::rotation).Serialized();
    aType.Field("movement", &KelEmitterPreset::movement).Serialized();
    aType.Field("physicSettings", &KelEmitterPreset::physicSettings).Serialized();
    aType.Field("physicImpulse", &KelEmitterPreset::physicImpulse).Serialized();
    aType.Field("physicExplosion", &KelEmitterPreset::physicExplosion).Serialized();
    aType.Field("sfLighting", &KelEmitterPreset::sfLighting).Serialized();
    aType.Field("trail", &KelEmitterPreset::trail).Serialized();
}

} // namespace Kelmont
