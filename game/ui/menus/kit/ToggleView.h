#pragma once
#include <memory>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Color.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"

namespace Platform {
class SpriteWidget;
}

namespace Vexmire {

class UIButtonTrigger;

/// An on/off switch: a track whose colour and a knob whose x follow the state. A click on the
/// trigger of its own object raises `EventChange`; the switch never flips itself, the subscriber
/// sets the new value.
class ToggleView : public UIElement {
public:
    using SettingsToggleDelegate = Kelmont::KelEvent<ToggleView*>; // aToggle

    enum class State { On = 0, Off = 1 };

    /// How one state looks: the knob's local x and the track's colour.
    struct StateItem {
        State state = State::On;
        float togglePosition = 0.0f;
        Platform::Color color = Platform::Color::Clear();

        static void Describe(Platform::TypeBuilder<StateItem>& aType);
    };

    SettingsToggleDelegate EventChange;
    Platform::Ref<Platform::SpriteWidget> sprBackground; // the track
    Platform::Ref<Platform::SpriteWidget> sprToggle;     // the knob
    std::vector<StateItem> states;
    int Tag = 0; // free for the owner

    ~ToggleView() override;

    [[nodiscard]] bool Value() const { return _value; }
    /// Sets the value and redraws, with animation unless aAnimate is off.
    void SetValue(bool aValue, bool aAnimate = true);
    /// The first state item of that state; an empty one (knob at 0, transparent black) when none.
    [[nodiscard]] StateItem GetState(State aState) const;
    /// Colour and knob of the current state: at once, or in 0.25 s on unscaled time.
    void UpdateVisual(bool aAnimate);

    void OnWake() override;
    void OnDestroyed() override;
    static void Describe(Platform::TypeBuilder<ToggleView>& aType);

private:
    void Forget();

    Platform::Ref<UIButtonTrigger> _trigger; // on the same object
    uint64_t _clickHandler = 0;
    bool _value = false;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenColor;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenTogglePosition;
};

inline const Platform::EnumInfo& DescribeEnum(ToggleView::State) {
    static const auto info =
        Platform::EnumInfo::Make<ToggleView::State>("ToggleState", {{"On", ToggleView::State::On}, {"Off", ToggleView::State::Off}});
    return info;
}

} // namespace Vexmire
