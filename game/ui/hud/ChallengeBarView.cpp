/*
 * Owns a row of challenge badges, fills them from ChallengeDetails and keeps them packed against
 * the bar's origin. Init copies the template on first use, and the public calls then reach a badge
 * through Badge, which gives null for a bad index or an empty slot. AddChallenge subscribes to a
 * badge's completion; when that fires, the badge is hidden and the row is packed again after a
 * delay. _badges and _completeHandlers share their index, and a handler id of 0 means that no
 * subscription is held.
 */
#include "game/ui/hud/ChallengeBarView.h"

#include "framework/core/KelDelayed.h"
#include "framework/log/K.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/hud/ChallengeBadgeView.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

namespace {

bool ValidIndex(int aIndex) { return aIndex >= 0 && aIndex < ChallengeBarView::kBadgeCount; }

} // namespace

ChallengeBarView::~ChallengeBarView() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    for (int i = 0; i < kBadgeCount; ++i) {
        // The handler captures the bar, so a badge that is still alive must not keep it once the
        // bar is gone.
        if (ChallengeBadgeView* badge = _badges[i].Get(); badge != nullptr && _completeHandlers[i] != 0)
            badge->EventComplete.Remove(_completeHandlers[i]);
    }
}

void ChallengeBarView::Init() {
    if (_isInit)
        return;
    // Set before the template is checked, so a missing template is reported once and not tried
    // again. The slots then stay empty and later calls find no badge.
    _isInit = true;
    const Platform::SceneObject* source = challengeBadge.Get();
    if (source == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` has no badge template; it shows no challenges", "ChallengeBarView", this);
        return;
    }
    for (Platform::Ref<ChallengeBadgeView>& slot : _badges) {
        Platform::SceneObject& copy = Platform::Instantiate(*source, &GetTransform());
        ChallengeBadgeView* badge = copy.GetComponent<ChallengeBadgeView>();
        if (badge == nullptr) {
            Kelmont::K::Warning("The badge template of `" + GetName() + "` has no ChallengeBadgeView", "ChallengeBarView", this);
            Platform::Destroy(&copy);
            // Every copy comes from the same template, so the remaining ones would lack the
            // component too.
            return;
        }
        // Badges wait inactive, which also keeps them out of UpdateAligment until AddChallenge
        // shows them.
        badge->SetActive(false);
        slot = badge;
    }
}

ChallengeBadgeView* ChallengeBarView::Badge(int aIndex) const { return ValidIndex(aIndex) ? _badges[aIndex].Get() : nullptr; }

ChallengeBarView& ChallengeBarView::Show() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kFadeDuration);
    _tweenAlpha->SetEase(Kelmont::Tweening::KelEase::InSine);
    return *this;
}

ChallengeBarView& ChallengeBarView::Hide() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha.reset();
    SetAlpha(0.0f);
    return *this;
}

// Fills the badge but does not place it: the row is packed only when UpdateAligment runs, so the
// caller has to ask for that after adding its challenges.
ChallengeBarView& ChallengeBarView::AddChallenge(int aIndex, const ChallengeDetails& aData) {
    Init();
    ChallengeBadgeView* badge = Badge(aIndex);
    if (badge == nullptr)
        return *this;
    badge->SetCompleted(aData.isAchieved);
    badge->SetAutoAchieve(aData.isAutoAchieve);
    badge->SetTotal(aData.condition);
    // Filling the same slot again replaces the subscription; otherwise one completion would call
    // the handler twice.
    if (_completeHandlers[aIndex] != 0)
        badge->EventComplete.Remove(_completeHandlers[aIndex]);
    _completeHandlers[aIndex] = badge->EventComplete.Add([this](ChallengeBadgeView& aBadge) { BadgeCompleteHandler(aBadge); });
    // SetValue does not run the completion test, so loading a value that already meets the
    // condition raises no event here.
    badge->SetIcon(aData.iconName)
        .SetValue(aData.value)
        .SetDescription(aData.description, aData.isInsertValue)
        .SetEffect(aData.isPlayEffect);
    if (!aData.isAchieved)
        badge->Show();
    return *this;
}

ChallengeBarView& ChallengeBarView::DelayedUpdateAligment(float aDelay) {
    // The delayed call holds a Ref and looks the bar up again when it fires, because the bar may
    // be destroyed during the wait.
    Platform::Ref<ChallengeBarView> self = this;
    Kelmont::KelDelayed::Call(aDelay, [self] {
        if (ChallengeBarView* bar = self.Get())
            bar->UpdateAligment();
    });
    return *this;
}

ChallengeBarView& ChallengeBarView::HideChallenge(int aIndex) {
    Init();
    if (ChallengeBadgeView* badge = Badge(aIndex)) {
        badge->Hide();
        DelayedUpdateAligment(kAlignDelay);
    }
    return *this;
}

ChallengeBarView& ChallengeBarView::UpdateChallenge(int aIndex, float aValue) {
    Init();
    if (ChallengeBadgeView* badge = Badge(aIndex))
        badge->SetAnimatedValue(aValue);
    return DelayedUpdateAligment(kAlignDelay);
}

ChallengeBarView& ChallengeBarView::ClearChallenges() {
    // Clearing an unused bar returns here, so it does not create the badges just to switch them
    // off.
    if (!_isInit)
        return *this;
    for (int i = 0; i < kBadgeCount; ++i) {
        ChallengeBadgeView* badge = _badges[i].Get();
        if (badge == nullptr)
            continue;
        if (_completeHandlers[i] != 0)
            badge->EventComplete.Remove(_completeHandlers[i]);
        // The id is zeroed along with the removal so that neither AddChallenge nor the destructor
        // removes it a second time.
        _completeHandlers[i] = 0;
        badge->SetActive(false);
    }
    return *this;
}

void ChallengeBarView::BadgeCompleteHandler(ChallengeBadgeView& aBadge) {
    // The badge has marked itself completed before this call, so the delayed packing leaves it out
    // and closes its gap while the Hide animation has had kAlignDelay to play.
    aBadge.Hide();
    DelayedUpdateAligment(kAlignDelay);
}

void ChallengeBarView::UpdateAligment() {
    float total = 0.0f;
    int count = 0;
    for (const Platform::Ref<ChallengeBadgeView>& slot : _badges) {
        if (const ChallengeBadgeView* badge = slot.Get(); badge != nullptr && badge->Active() && !badge->IsCompleted()) {
            total += badge->Width();
            ++count;
        }
    }
    // The left edge of the row: all widths plus the gaps between them, to the left of 0. Three
    // badges of width 60 with an interval of 10 give -(180 + 20) = -200, and their centres land at
    // -170, -100 and -30, so the last one ends at 0. With no badge to place, x is not used.
    float x = -(total + static_cast<float>(count - 1) * static_cast<float>(interval));
    for (const Platform::Ref<ChallengeBadgeView>& slot : _badges) {
        ChallengeBadgeView* badge = slot.Get();
        // This must be the same test as in the first loop; a badge counted in one and not in the
        // other would shift the row's end away from the origin.
        if (badge == nullptr || !badge->Active() || badge->IsCompleted())
            continue;
        x += badge->Width() / 2.0f;
        badge->MoveTo({x, 0.0f, 0.0f});
        x += badge->Width() / 2.0f + static_cast<float>(interval);
    }
}

Platform::Vec3 ChallengeBarView::GetChallengeScreenPosition(int aIndex) const {
    // A const query does not run Init, so it never creates the badges.
    const ChallengeBadgeView* badge = _isInit ? Badge(aIndex) : nullptr;
    return badge != nullptr ? badge->GetSpriteScreenPosition() : Platform::Vec3{};
}

void ChallengeBarView::Describe(Platform::TypeBuilder<ChallengeBarView>& aType) {
    aType.Base<UIElement>();
    aType.Field("challengeBadge", &ChallengeBarView::challengeBadge).Serialized();
    aType.Field("interval", &ChallengeBarView::interval).Serialized();
}

PLATFORM_REGISTER_TYPE(ChallengeBarView)

} // namespace Vexmire
