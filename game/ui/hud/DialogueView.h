#pragma once
#include <string>
#include <vector>

#include "game/ui/hud/HudLayer.h"
#include "game/ui/hud/DialogueBubble.h"
#include "platform/core/Ref.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// The layer of speech bubbles, made from "UI/DialogueView/DialogueView": a pool of bubbles per
/// kind, made from the templates in `bubbles`. One bubble shows at a time: showing one hides the
/// others. A bubble still fading is not handed out again, so a quick run of bubbles grows the pool.
class DialogueView : public HudLayer {
public:
    static constexpr float kShowDuration = 0.5f; // seconds of unscaled time, OutSine

    struct BubbleItem {
        BubbleKind kind = BubbleKind::White;
        Platform::Ref<DialogueBubble> prefab; // the template
        int poolCount = 0;                    // bubbles made in advance

        static void Describe(Platform::TypeBuilder<BubbleItem>& aType);
    };

    std::vector<BubbleItem> bubbles;

    /// Every active bubble leaves its target and stays where it is.
    void Deinitialize();
    /// Every active bubble fades out.
    void HideActiveBubbles();
    /// A bubble of aKind over aTarget with aText (typed when aAnimate) that stays aDelay seconds
    /// after its text is typed; the other bubbles fade out. None, with a warning and nothing else
    /// changed, when no template has that kind.
    DialogueBubble* ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay, BubbleKind aKind, bool aAnimate);
    /// The first inactive pooled bubble of aKind, else a new copy of the first template of that
    /// kind; none (with a warning) without such a template.
    DialogueBubble* Get(BubbleKind aKind);
    /// Makes each item's `poolCount` bubbles, once.
    void InitializePool();

    [[nodiscard]] const std::vector<Platform::Ref<DialogueBubble>>& Pool() const { return _pool; }

    DialogueView() : HudLayer(kShowDuration) {}
    void OnStart() override { InitializePool(); }
    static void Describe(Platform::TypeBuilder<DialogueView>& aType);

private:
    DialogueBubble* MakeBubble(const BubbleItem& aItem);

    std::vector<Platform::Ref<DialogueBubble>> _pool;
    bool _isInit = false;
};

} // namespace Vexmire
