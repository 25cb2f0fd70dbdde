#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/Template.h"
#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/LayerMask.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Vec2.h"

namespace Kelmont {

/// How an entry of an effect spawner's table plays: by code or at start (Basic), or when the
/// spawner's object begins a 2D contact with one of the entry's layers (Physic).
enum class KelEffectKind : int32_t { Basic = 0, Physic = 1 };
inline const Platform::EnumInfo& DescribeEnum(KelEffectKind) {
    static const auto info =
        Platform::EnumInfo::Make<KelEffectKind>("KelEffectKind", {{"Basic", KelEffectKind::Basic}, {"Physic", KelEffectKind::Physic}});
    return info;
}

/// One named entry of an effect spawner's table (`KelEffectSpawner::effects`).
struct KelEffectSettings {
    std::string name;                                   // the key of Play, Stop, HasEffect, SetOffset
    std::shared_ptr<Platform::Template> effectTemplate; // "template": the effect template; its root's name is the pool's
    KelEffectKind kind = KelEffectKind::Basic;
    bool isAutoPlay = false;                          // a Basic entry plays when the spawner starts
    bool isUpdatePosition = false;                    // the effect follows the owner each frame
    bool isInheritAngle = false;                      // the owner's z angle is added to the entry's angle
    bool isDisableOnInpact = false;                   // a contact that does not play this entry stops it
    bool isPlaceToImpactPosition = false;             // the contact point is recorded as the mediator's Position
    bool isUseImpactAngle = false;                    // the angle comes from the contact normal
    bool isImpactOnce = false;                        // one contact-triggered play until the next start
    Platform::LayerMask impactLayerMask;              // the layers whose contact plays a Physic entry
    bool customDelay = false;                         // start delay of delay + a draw in rndToDelay
    float delay = 0.0f;                               // seconds
    Platform::Vec2 rndToDelay;                        // seconds, range added to delay
    bool customLifeTime = false;                      // non-looping, with a life of lifeTime + a draw in rndToLifeTime
    float lifeTime = 0.0f;                            // seconds
    Platform::Vec2 rndToLifeTime;                     // seconds, range added to lifeTime
    float angle = 0.0f;                               // degrees
    Platform::Vec2 offset;                            // world units from the owner
    Platform::Color dotColor{1.0f, 1.0f, 1.0f, 1.0f}; // authoring marker only
    bool isOpened = false;                            // authoring fold state only

    /// The effect's pool name: the template root's name, empty without a template.
    [[nodiscard]] std::string TemplateName() const { return effectTemplate ? effectTemplate->Root().GetName() : std::string(); }

    static void Describe(Platform::TypeBuilder<KelEffectSettings>& aType);
};

} // namespace Kelmont
