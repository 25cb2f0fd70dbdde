/*
 * Lends speech bubbles from a pool that grows when no bubble of the wanted kind is idle. A request
 * first secures an inactive bubble or copies a template, then fades out the active ones, and
 * lastly sets up and shows its own. Whether a bubble is active is the mark of its being in use.
 * The methods that search the pool fill it first, so they also work before OnStart has run.
 */
#include "game/ui/hud/DialogueView.h"

#include "framework/log/K.h"
#include "platform/core/EnumInfo.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void DialogueView::Deinitialize() {
    InitializePool();
    for (const Platform::Ref<DialogueBubble>& slot : _pool)
        if (DialogueBubble* bubble = slot.Get(); bubble != nullptr && bubble->Active())
            bubble->SetTarget(nullptr);
}

void DialogueView::HideActiveBubbles() {
    InitializePool();
    for (const Platform::Ref<DialogueBubble>& slot : _pool)
        if (DialogueBubble* bubble = slot.Get(); bubble != nullptr && bubble->Active())
            bubble->Hide();
}

DialogueBubble* DialogueView::ShowBubble(Platform::Transform* aTarget, const std::string& aText, float aDelay, BubbleKind aKind,
                                         bool aAnimate) {
    // The free bubble is taken first: without a template of the kind nothing is hidden either.
    DialogueBubble* bubble = Get(aKind);
    if (bubble == nullptr)
        return nullptr;
    // The chosen bubble is still inactive at this point, so the pass skips it and hides just the
    // others.
    HideActiveBubbles();
    bubble->SetTarget(aTarget).SetText(aText, aAnimate).SetDelay(aDelay);
    bubble->Show();
    return bubble;
}

DialogueBubble* DialogueView::Get(BubbleKind aKind) {
    InitializePool();
    for (const Platform::Ref<DialogueBubble>& slot : _pool)
        if (DialogueBubble* bubble = slot.Get(); bubble != nullptr && !bubble->Active() && bubble->kind == aKind)
            return bubble;
    // With no idle bubble, the templates are tried in list order; an item that yields no bubble is
    // passed over for the next one of the same kind.
    for (const BubbleItem& item : bubbles)
        if (item.kind == aKind && item.prefab)
            if (DialogueBubble* bubble = MakeBubble(item))
                return bubble;
    // A value outside the enum has no name, so its number is logged instead.
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    Kelmont::K::Warning("No bubble template of kind `" + (name != nullptr ? *name : std::to_string(static_cast<int>(aKind))) +
                            "`: nothing is shown.",
                        "DialogueView");
    return nullptr;
}

void DialogueView::InitializePool() {
    if (_isInit)
        return;
    // There is one fill per view: items added to `bubbles` later get no advance copies, though Get
    // can still copy from them.
    _isInit = true;
    for (const BubbleItem& item : bubbles)
        for (int i = 0; i < item.poolCount && item.prefab; ++i)
            MakeBubble(item);
}

DialogueBubble* DialogueView::MakeBubble(const BubbleItem& aItem) {
    const DialogueBubble* source = aItem.prefab.Get();
    if (source == nullptr)
        return nullptr;
    Platform::SceneObject& copy = Platform::Instantiate(source->GetSceneObject(), &GetTransform());
    auto* bubble = copy.GetComponent<DialogueBubble>();
    if (bubble == nullptr)
        return nullptr;
    // The item's kind overrides whatever the template carried, because Get matches pooled bubbles
    // by this field.
    bubble->kind = aItem.kind;
    bubble->SetActive(false);
    _pool.emplace_back(bubble);
    return bubble;
}

void DialogueView::BubbleItem::Describe(Platform::TypeBuilder<BubbleItem>& aType) {
    aType.Name("DialogueView.BubbleItem");
    aType.Field("kind", &BubbleItem::kind).Serialized();
    aType.Field("prefab", &BubbleItem::prefab).Serialized();
    aType.Field("poolCount", &BubbleItem::poolCount).Serialized();
}

void DialogueView::Describe(Platform::TypeBuilder<DialogueView>& aType) {
    aType.Base<HudLayer>();
    aType.Field("bubbles", &DialogueView::bubbles).Serialized();
}

PLATFORM_REGISTER_TYPE(DialogueView)

} // namespace Vexmire
