#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// Pulls pick-ups towards its owner (the hero, beside its `Inventory`): those within
/// `magnetRadius` fly in, those within `hitRadius` are collected.
class Magnet : public Platform::SceneComponent {
public:
    float magnetRadius = 1.0f; // pull range
    float hitRadius = 0.5f;    // collection range
    float force = 10.0f;       // pull speed at the magnet
    bool isActive = true;

    static void Describe(Platform::TypeBuilder<Magnet>& aType);
};

} // namespace Vexmire
