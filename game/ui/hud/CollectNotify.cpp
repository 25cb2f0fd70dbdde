/*
 * Shows pick-up counters in a column: CollectNotify is one counter that counts, flashes and fades,
 * and CollectNotifyContainer builds one per configured item and stacks them. ShowNotify finds the
 * counter by kind, places it below those in use and starts its animation; OnFrame then runs the
 * count, the flash and the automatic hiding. When a fade-out ends, EventHide brings control back
 * to the container, which closes the gap. A counter is _isVisible until hiding starts but _isAvail
 * until the fade is over, and the container places and stacks by the latter.
 */
#include "game/ui/hud/CollectNotify.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/utils/KelMath.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

namespace {

std::string KindName(ConsumableKind aKind) {
    // A value without a registered name is printed as its number, so a warning can still tell
    // which kind was asked for.
    const std::string* name = DescribeEnum(aKind).NameOf(static_cast<int64_t>(aKind));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aKind));
}

// Takes the pointer by reference so that the caller's member is emptied along with the kill.
void KillTween(std::shared_ptr<Kelmont::Tweening::KelTween>& aTween) {
    if (aTween)
        aTween->Kill(false);
    aTween.reset();
}

} // namespace

// --- CollectNotify -------------------------------------------------------------------------

CollectNotify::~CollectNotify() {
    // The fade-out's completion callback captures `this`, so it must not outlive the counter.
    KillTween(_tweenAlpha);
    KillTween(_tweenPosition);
}

void CollectNotify::SetAnimatedValue(float aValue) {
    _value = aValue;
    _isAnimate = true;
    Show();
    // Every new value restarts the flash from fromColor, even in the middle of an earlier one.
    _isFlash = true;
    _flashTime = 0.0f;
    if (Platform::SpriteWidget* background = sprBackground.Get())
        background->SetColor(fromColor);
}

// Changes the number without showing the counter or flashing it. The next animated count starts
// from this value.
void CollectNotify::SetValue(float aValue) {
    _displayValue = aValue;
    _value = aValue;
    _isAnimate = false;
    RefreshLabel();
}

void CollectNotify::MoveTo(float aY) {
    KillTween(_tweenPosition);
    Platform::Widget* widget = GetWidget();
    if (widget == nullptr) {
        GetTransform().SetLocalPosition({0.0f, aY, 0.0f});
        return;
    }
    _tweenPosition = UIWidgetExtension::ToPosition(*widget, {0.0f, aY, 0.0f}, kMoveDuration);
    _tweenPosition->SetEase(KelEase::OutSine);
}

void CollectNotify::Show() {
    // Renewed before the early return, so another pick-up on a visible counter puts off the
    // automatic hiding.
    _displayTime = Platform::Time::SinceStart();
    if (_isVisible)
        return;
    _isAvail = true;
    _isVisible = true;
    // A pick-up during the fade-out ends that fade here and turns it into a fade-in. _isAvail was
    // still true, so the counter keeps its place in the column.
    KillTween(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 1.0f, kShowDuration);
    _tweenAlpha->SetEase(KelEase::InSine);
}

void CollectNotify::Hide() {
    if (!_isVisible)
        return;
    _isVisible = false;
    KillTween(_tweenAlpha);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kHideDuration);
    _tweenAlpha->SetEase(KelEase::InSine).OnComplete([this] {
        // Cleared before the event because the container's handler stacks the counters that are
        // still available, and this one must no longer be among them.
        _isAvail = false;
        EventHide.Invoke(_kind);
    });
}

void CollectNotify::OnFrame() {
    const float dt = Platform::Time::DeltaTime();
    if (_isAnimate) {
        // Moves by a fraction of the remaining gap. If animationSpeed * dt is 0.1, going from 0 to
        // 100 shows 10, 19, then 27.1; kSnap ends the slow tail on the exact value.
        _displayValue = Kelmont::KelMath::Lerp(_displayValue, _value, animationSpeed * dt);
        if (std::fabs(_displayValue - _value) <= kSnap) {
            _displayValue = _value;
            _isAnimate = false;
        }
        RefreshLabel();
    }
    // The delay runs from the last Show, not from the end of the count. Hide clears _isVisible, so
    // this starts one fade and not one a frame.
    if (_isVisible && autoHide && Platform::Time::SinceStart() - _displayTime > hideDelay)
        Hide();
    if (_isFlash) {
        _flashTime += dt;
        Platform::SpriteWidget* background = sprBackground.Get();
        // The last step sets toColor directly, so the flash ends on it whatever the curve returns
        // at its end. A duration of 0 ends on the first frame.
        if (_flashTime >= flashDuration) {
            _isFlash = false;
            if (background != nullptr)
                background->SetColor(toColor);
        } else if (background != nullptr) {
            const float t = flashDuration > 0.0f ? _flashTime / flashDuration : 1.0f;
            // Without keys the flash is linear: 0.1 s into a 0.4 s flash, t is 0.25 and the colour
            // is a quarter of the way to toColor.
            const float eased = flashCurve.KeyCount() > 0 ? flashCurve.Evaluate(t) : t;
            background->SetColor(Kelmont::KelMath::Lerp(fromColor, toColor, eased));
        }
    }
}

void CollectNotify::RefreshLabel() {
    if (Platform::Label* label = lblValue.Get())
        label->SetText(TextFormat::Format("{0}", {Platform::Math::RoundToInt(_displayValue)}));
}

void CollectNotify::Describe(Platform::TypeBuilder<CollectNotify>& aType) {
    aType.Base<UIElement>();
    aType.Field("lblValue", &CollectNotify::lblValue).Serialized();
    aType.Field("sprIcon", &CollectNotify::sprIcon).Serialized();
    aType.Field("sprBackground", &CollectNotify::sprBackground).Serialized();
    aType.Field("animationSpeed", &CollectNotify::animationSpeed).Serialized();
    aType.Field("autoHide", &CollectNotify::autoHide).Serialized();
    aType.Field("hideDelay", &CollectNotify::hideDelay).Serialized();
    aType.Field("fromColor", &CollectNotify::fromColor).Serialized();
    aType.Field("toColor", &CollectNotify::toColor).Serialized();
    aType.Field("flashDuration", &CollectNotify::flashDuration).Serialized();
    aType.Field("flashCurve", &CollectNotify::flashCurve).Serialized();
}

// --- CollectNotifyContainer ----------------------------------------------------------------

CollectNotifyContainer::~CollectNotifyContainer() { Release(); }

// Release may run both here and from the destructor; the second run finds empty lists and does
// nothing.
void CollectNotifyContainer::OnDestroyed() { Release(); }

void CollectNotifyContainer::Release() {
    for (size_t i = 0; i < _notifyList.size(); ++i) {
        if (CollectNotify* notify = _notifyList[i].Get()) {
            // _hideHandlers runs parallel to _notifyList, so the same index gives this counter's
            // subscription. It is removed before the counter is destroyed because the handler
            // captures the container.
            notify->EventHide.Remove(_hideHandlers[i]);
            Platform::Destroy(&notify->GetSceneObject());
        }
    }
    _notifyList.clear();
    _hideHandlers.clear();
}

void CollectNotifyContainer::Init() {
    if (_isInit)
        return;
    // Marks the attempt, not its success: without a template the list stays empty and is not built
    // later. Release leaves the flag set, so a released container does not build its counters
    // again either.
    _isInit = true;
    const Platform::SceneObject* source = notifyPrefab.Get();
    if (source == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` has no counter template; it shows no pick-ups", "[CollectNotifyContainer]", this);
        return;
    }
    for (const NotifyItem& item : items) {
        Platform::SceneObject& copy = Platform::Instantiate(*source, &GetTransform());
        CollectNotify* notify = copy.GetComponent<CollectNotify>();
        if (notify == nullptr) {
            Kelmont::K::Warning("The counter template of `" + GetName() + "` has no CollectNotify", "[CollectNotifyContainer]", this);
            Platform::Destroy(&copy);
            return;
        }
        copy.SetActive(true);
        // From here to the end of the loop body nothing leaves early, so the handler and the
        // counter are always added as a pair and the two lists stay aligned.
        _hideHandlers.push_back(notify->EventHide.Add([this](ConsumableKind aKind) { NotifyHideHandler(aKind); }));
        if (Platform::SpriteWidget* icon = notify->sprIcon.Get())
            icon->SetSpriteName(item.iconName);
        notify->SetKind(item.kind);
        // The copy is active but fully transparent; Show later fades it in from here.
        notify->SetAlpha(0.0f);
        _notifyList.emplace_back(notify);
    }
}

// Builds the counters on first use. If two items share a kind, the earlier one is returned and the
// later one is not reached.
CollectNotify* CollectNotifyContainer::Find(ConsumableKind aKind) {
    Init();
    for (const Platform::Ref<CollectNotify>& slot : _notifyList) {
        if (CollectNotify* notify = slot.Get(); notify != nullptr && notify->Kind() == aKind)
            return notify;
    }
    return nullptr;
}

void CollectNotifyContainer::ShowNotify(ConsumableKind aKind, float aValue) {
    CollectNotify* notify = Find(aKind);
    if (notify == nullptr) {
        Kelmont::K::Warning("Can't find notify for `" + KindName(aKind) + "`!", "[CollectNotifyContainer]", this);
        return;
    }
    // A counter that is shown or still fading out keeps its place; only one out of use gets a new
    // one.
    if (!notify->IsAvail()) {
        // Below the lowest counter shown; the first one shown goes to y 0.
        float last = static_cast<float>(interval);
        bool any = false;
        for (const Platform::Ref<CollectNotify>& slot : _notifyList) {
            const CollectNotify* other = slot.Get();
            if (other == nullptr || !other->IsAvail())
                continue;
            const float y = other->GetTransform().LocalPosition().y;
            // The first counter found replaces the starting value, and later ones can only lower
            // it. With an interval of 40 and counters at 0 and -40, last is -40 and the new one
            // goes to -80. With none in use, last stays 40 and the result is 0.
            last = any ? std::min(last, y) : y;
            any = true;
        }
        notify->GetTransform().SetLocalPosition({0.0f, last - static_cast<float>(interval), 0.0f});
    }
    // Must follow the placement, since the Show inside it raises _isAvail and the counter would
    // then count as already placed.
    notify->SetAnimatedValue(aValue);
}

void CollectNotifyContainer::SetNotify(ConsumableKind aKind, float aValue) {
    CollectNotify* notify = Find(aKind);
    if (notify == nullptr) {
        Kelmont::K::Warning("Can't find notify for `" + KindName(aKind) + "`!", "[CollectNotifyContainer]", this);
        return;
    }
    notify->SetValue(aValue);
}

// The kind is not needed because the whole column is stacked afresh.
void CollectNotifyContainer::NotifyHideHandler(ConsumableKind /*aKind*/) {
    _sorter.Clear();
    for (const Platform::Ref<CollectNotify>& slot : _notifyList) {
        if (CollectNotify* notify = slot.Get(); notify != nullptr && notify->IsAvail())
            _sorter.Add(notify, notify->GetTransform().LocalPosition().y);
    }
    // Highest first, so the counters keep their order and only move up into gaps. With an interval
    // of 40, counters left at 0 and -80 go to 0 and -40.
    _sorter.Sort(Kelmont::KelSorterOrder::DESC);
    for (int i = 0; i < _sorter.Count(); ++i)
        _sorter[i]->MoveTo(-static_cast<float>(i * interval));
}

void CollectNotifyContainer::NotifyItem::Describe(Platform::TypeBuilder<NotifyItem>& aType) {
    aType.Field("kind", &NotifyItem::kind).Serialized();
    aType.Field("iconName", &NotifyItem::iconName).Serialized();
}

void CollectNotifyContainer::Describe(Platform::TypeBuilder<CollectNotifyContainer>& aType) {
    aType.Base<UIElement>();
    aType.Field("notifyPrefab", &CollectNotifyContainer::notifyPrefab).Serialized();
    aType.Field("interval", &CollectNotifyContainer::interval).Serialized();
    aType.Field("_items", &CollectNotifyContainer::items).Serialized();
}

PLATFORM_REGISTER_TYPE(CollectNotify)
PLATFORM_REGISTER_TYPE(CollectNotifyContainer)

} // namespace Vexmire
