#pragma once
#include <string>
#include <vector>

#include "game/core/sound/EffectId.h"
#include "game/core/sound/SoundId.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/text/TextLoader.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/ShopTip.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Platform {
class ParticleSystem;
}

namespace Vexmire {

class ActionList;
class ColorAnimation;
class DialogueBubble;
class EffectPreset;
class Inventory;
class MusicPlayer;
class ScaleAnimation;
class SoundPreset;
class TextLoader;

/// A chest opened for free or, with `openForAd`, for a rewarded ad. A call acts only while the
/// chest is Closed: "Default" opens it, "ShowTip" and "HideTip" show and hide its price tip. When
/// the rig's opening animation raises "end_anim" the chest moves on, drops a copy of its loot
/// through a pooled dropper that follows it and runs its action list; "sound" and "effect" play the
/// current entry's sound and effect (the effect also hides its glow and stops its idle effects).
class InteractiveChest : public InteractiveBehaviour {
public:
    enum class State { Closed = 0, Open = 1, Opened = 2 };

    /// One step of the chest: its animation, sound and effect.
    struct ChestState {
        State state = State::Closed;
        std::string animation;
        bool animationLoop = false;
        SoundId playSound = SoundId::None;
        EffectId playEffect = EffectId::None;
        static void Describe(Platform::TypeBuilder<ChestState>& aType);
    };

    static constexpr const char* kTipFormat = "[FFCC00]+{0}(C)[-]\n\r[C3FF67](AD){1}[-]";
    static constexpr const char* kAdTextKey = "WZJ-E3J";
    static constexpr float kPointerCooldown = 0.25f; // seconds before a refused chest's pointer returns

    State defaultState = State::Closed;
    bool openForAd = false;
    std::vector<ChestState> states; // in state order
    Platform::Ref<Platform::SkeletonAnimationComponent> chestAnimation;
    std::vector<Platform::Ref<Platform::ParticleSystem>> idleEffects;
    Vexmire::TextLoader* TextLoader = nullptr;   // injected
    Vexmire::MusicPlayer* MusicPlayer = nullptr; // injected

    /// The base start-up, the helpers, the rig's events, then `defaultState`.
    void OnStart() override;
    void OnDestroyed() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// The first entry of aState becomes current; a state without an entry is warned about and
    /// the current entry kept.
    void SetState(State aState);
    /// The entry after the current one, wrapping.
    void NextState();
    /// The current entry's state; `defaultState` while none is current.
    [[nodiscard]] State CurrentState() const;
    /// What the rig's events do, by name.
    void OnAnimationEvent(const std::string& aName);

    /// The tip: the loot's money and the ad text, in a dark bubble until hidden; only while active.
    void ShowTip();
    void HideTip();
    [[nodiscard]] std::string TipText() const;
    [[nodiscard]] DialogueBubble* Bubble() const { return _tip.Bubble(); }

    static void Describe(Platform::TypeBuilder<InteractiveChest>& aType);

private:
    void OpenChestInternal();
    void Refuse();
    void UpdateVisual();
    void Unsubscribe();

    int _stateIndex = -1;
    int _prevStateIndex = -1;
    int _eventHandler = -1;
    Platform::Ref<Platform::SkeletonAnimationComponent> _subscribed;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<EffectPreset> _effect;
    Platform::Ref<ActionList> _actionList;
    Platform::Ref<Inventory> _inventory;
    Platform::Ref<ColorAnimation> _colorAnimation;
    Platform::Ref<ScaleAnimation> _scaleAnimation;
    ShopTip _tip;
};

inline const Platform::EnumInfo& DescribeEnum(InteractiveChest::State) {
    static const auto info =
        Platform::EnumInfo::Make<InteractiveChest::State>("InteractiveChest.State", {{"Closed", InteractiveChest::State::Closed},
                                                                                     {"Open", InteractiveChest::State::Open},
                                                                                     {"Opened", InteractiveChest::State::Opened}});
    return info;
}

/// Sits on a chest's visible part: once that part has left every camera's view and the chest is
/// Opened, the chest's object is switched off and its entity leaves the engine.
class InteractiveChestHelper : public Platform::SceneComponent {
public:
    Platform::Ref<InteractiveChest> interactiveChest;

    void OnBecameInvisible() override;

    static void Describe(Platform::TypeBuilder<InteractiveChestHelper>& aType);
};

} // namespace Vexmire
