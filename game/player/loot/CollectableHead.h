#pragma once
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Vexmire {

/// A severed creature head: it moves to the layer "Collectable" when it starts, but only while the
/// level has the open head-collecting challenge of its kind; once collected it disappears 0.01 s later.
class CollectableHead : public Platform::SceneComponent {
public:
    enum class HeadKind : int32_t { Zombie = 0, Robot = 1, Skeleton = 2 };

    HeadKind kind = HeadKind::Zombie;

    [[nodiscard]] bool IsCollected() const { return _isCollected; }
    /// Stores the flag and sets the delay before it disappears to 0.01 s.
    void SetCollected(bool aCollected) {
        _isCollected = aCollected;
        _delay = 0.01f;
    }

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<CollectableHead>& aType);

private:
    bool _isCollected = false;
    float _delay = 0.0f;
};

inline const Platform::EnumInfo& DescribeEnum(CollectableHead::HeadKind) {
    static const auto info = Platform::EnumInfo::Make<CollectableHead::HeadKind>("CollectableHead.HeadKind",
                                                                                 {{"Zombie", CollectableHead::HeadKind::Zombie},
                                                                                  {"Robot", CollectableHead::HeadKind::Robot},
                                                                                  {"Skeleton", CollectableHead::HeadKind::Skeleton}});
    return info;
}

} // namespace Vexmire
