#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class DialogueBubble;

/// The price tip a shop object keeps over itself: a dark bubble shown until it is hidden. The
/// bubble and the owner are held weakly, since either may go first; the bubble's completion handler
/// forgets the bubble only while the owner lives.
class ShopTip {
public:
    /// Shows aText over aOwner's object; false when there is no bubble service.
    bool Show(Platform::SceneComponent& aOwner, const std::string& aText);
    /// Hides the held bubble, if any, and forgets it.
    void Hide();
    [[nodiscard]] DialogueBubble* Bubble() const { return _bubble.Get(); }

private:
    void Forget();

    Platform::Ref<DialogueBubble> _bubble;
    uint64_t _handler = 0;
};

} // namespace Vexmire
