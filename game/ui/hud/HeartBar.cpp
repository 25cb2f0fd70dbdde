/*
 * Draws a value as a row of hearts with two partial fills, which part and meet again when the
 * value changes. Value records the target and the start time, OnFrame moves the two running values
 * toward it, and UpdateVisual spreads them over the hearts. The row is rebuilt only when the
 * number of hearts changes. SetValue skips the animation by setting the target and both running
 * values together.
 */
#include "game/ui/hud/HeartBar.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

// --- Heart -------------------------------------------------------------------------------------

void Heart::HeartValue(float aValue) {
    _heartValue = aValue;
    if (Platform::SpriteWidget* sprite = sprHeart.Get())
        sprite->SetFillAmount(aValue);
    Refresh();
}

void Heart::WhiteValue(float aValue) {
    _whiteValue = aValue;
    if (Platform::SpriteWidget* sprite = sprWhite.Get())
        sprite->SetFillAmount(aValue);
    Refresh();
}

void Heart::Refresh() {
    // Both setters end here, so between the two calls of one update the comparison sees one new
    // and one old value; the second call settles it.
    _isVisibleFill = std::fabs(_heartValue - _whiteValue) > kSame;
    if (Platform::SpriteWidget* sprite = sprWhite.Get())
        sprite->GetSceneObject().SetActive(_isVisibleFill);
}

void Heart::Describe(Platform::TypeBuilder<Heart>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprWhite", &Heart::sprWhite).Serialized();
    aType.Field("sprHeart", &Heart::sprHeart).Serialized();
}

PLATFORM_REGISTER_TYPE(Heart)

// --- HeartBar ----------------------------------------------------------------------------------

void HeartBar::Total(float aTotal) {
    _total = aTotal;
    UpdateVisual();
}

void HeartBar::Value(float aValue) {
    _value = aValue;
    // The target is stored before this return, so an animation already running still heads for it.
    // After a hit from 3 to 2, a heal back to 3 while white still shows 3 returns here, and the
    // red fill climbs back.
    if (std::fabs(_whiteValue - aValue) <= kSame)
        return;
    _isAnimate = true;
    _isReverse = _whiteValue < aValue;
    _time = Platform::Time::SinceStart();
    UpdateVisual();
}

void HeartBar::SetValue(float aValue) {
    _value = aValue;
    _heartValue = aValue;
    _whiteValue = aValue;
    _isAnimate = false;
    UpdateVisual();
}

void HeartBar::UpdateVisual() {
    // A started unit gets a whole heart: 2.5 gives 3. A zero or negative total gives none.
    const int count = std::max(0, static_cast<int>(std::ceil(_total)));
    // `_prevTotal` starts at -1, which no count can equal, so the first call builds the row.
    if (count != _prevTotal) {
        for (const auto& heart : _hearts) {
            if (Heart* old = heart.Get())
                Platform::Destroy(&old->GetSceneObject());
        }
        _hearts.clear();
        _prevTotal = count;
        if (const Platform::SceneObject* prefab = heartPrefab.Get()) {
            for (int i = 0; i < count; ++i) {
                Platform::SceneObject& copy = Platform::Instantiate(*prefab, &GetTransform(), false);
                copy.SetActive(true);
                copy.GetTransform().SetLocalPosition({static_cast<float>(i * interval), 0.0f, 0.0f});
                if (auto* heart = copy.GetComponent<Heart>())
                    _hearts.emplace_back(heart);
            }
        } else if (count > 0) {
            Kelmont::K::Warning("No `heartPrefab`: the hearts are not shown", "HeartBar");
        }
    }
    float red = _heartValue;
    float white = _whiteValue;
    for (const auto& entry : _hearts) {
        Heart* heart = entry.Get();
        if (heart == nullptr)
            continue;
        // Each heart takes at most 1 and leaves the rest to the next: 2.5 over three hearts gives
        // 1, 1 and 0.5.
        heart->HeartValue(std::min(red, 1.0f));
        heart->WhiteValue(std::min(white, 1.0f));
        red = red >= 1.0f ? red - 1.0f : 0.0f;
        white = white >= 1.0f ? white - 1.0f : 0.0f;
    }
}

void HeartBar::OnFrame() {
    if (!_isAnimate)
        return;
    // The share of the remaining gap closed in this frame: speed 4 and a frame of 0.05 s give 0.2.
    // The clamp keeps a long frame from overshooting the target.
    const float k = std::clamp(animationSpeed * Platform::Time::DeltaTime(), 0.0f, 1.0f);
    // The leading fill moves at once, the other after the delay.
    float& leading = _isReverse ? _whiteValue : _heartValue;
    float& trailing = _isReverse ? _heartValue : _whiteValue;
    leading += (_value - leading) * k;
    if (Platform::Time::SinceStart() - _time > delayBeforeAnimate) {
        trailing += (_value - trailing) * k;
        // With a share below 1 the gap shrinks without closing, so the last bit is snapped and the
        // animation ends.
        if (std::fabs(trailing - _value) <= kSnap) {
            trailing = _value;
            leading = _value;
            _isAnimate = false;
        }
    }
    UpdateVisual();
}

void HeartBar::Describe(Platform::TypeBuilder<HeartBar>& aType) {
    aType.Base<UIElement>();
    aType.Field("heartPrefab", &HeartBar::heartPrefab).Serialized();
    aType.Field("interval", &HeartBar::interval).Serialized();
    aType.Field("animationSpeed", &HeartBar::animationSpeed).Serialized();
    aType.Field("delayBeforeAnimate", &HeartBar::delayBeforeAnimate).Serialized();
}

PLATFORM_REGISTER_TYPE(HeartBar)

} // namespace Vexmire
