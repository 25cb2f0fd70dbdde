#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A creature's patrol strip: world x from `LowerLimit` to `UpperLimit`, set when it wakes from
/// offsets around its start x. The senses ask whether the creature has left it.
class CreatureLimit : public Platform::SceneComponent {
public:
    bool limitEnabled = false;
    float lowerLimit = -0.5f; // offset from the start x
    float upperLimit = 0.5f;

    [[nodiscard]] float LowerLimit() const { return _lowerLimit; }
    CreatureLimit& SetLowerLimit(float aValue) {
        _lowerLimit = aValue;
        return *this;
    }
    [[nodiscard]] float UpperLimit() const { return _upperLimit; }
    CreatureLimit& SetUpperLimit(float aValue) {
        _upperLimit = aValue;
        return *this;
    }

    void OnWake() override;

    static void Describe(Platform::TypeBuilder<CreatureLimit>& aType);

private:
    float _lowerLimit = 0.0f;
    float _upperLimit = 0.0f;
};

} // namespace Vexmire
