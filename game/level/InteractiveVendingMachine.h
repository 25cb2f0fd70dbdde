#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/core/data/ThingEnums.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/text/TextLoader.h"
#include "game/core/sound/SoundId.h"
#include "game/level/InteractiveBehaviour.h"
#include "game/level/ShopTip.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class ParticleSystem;
class Sprite;
class SpriteRenderer;
} // namespace Platform
namespace Kelmont {
class KelActor;
namespace Tweening {
class KelTween;
}
} // namespace Kelmont

namespace Vexmire {

class ActionList;
class AngleAnimation;
class Inventory;
class MusicPlayer;
class SoundPreset;
class TextLoader;
class ThingPreset;

/// The floating picture of a vending machine's offered thing: it bobs between two places, pops in
/// from scale 0 in 0.25 s (`Show`) and drops 0.75 in 0.25 s before popping in again (`Hide`).
class VendingMachineItem : public Platform::SceneComponent {
public:
    struct AnimationItem {
        Platform::Vec3 from;
        Platform::Vec3 to;
        float duration = 1.0f;
        Platform::Curve curve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bool isAnimate = false;
        float time = 0.0f;
        static void Describe(Platform::TypeBuilder<AnimationItem>& aType);
    };

    static constexpr float kTweenSeconds = 0.25f;
    static constexpr float kDropDistance = 0.75f;

    /// Raised by `Show` (at once, not when the pop-in ends).
    Kelmont::KelEvent<> EventAnimationComplete;
    AnimationItem anim;
    Platform::Curve showCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Platform::Curve hideCurve = Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    void OnFrame() override;
    void Advance(float aDeltaTime);
    void Show();
    void Hide();

    [[nodiscard]] bool IsAnimate() const { return anim.isAnimate; }
    /// True also restarts the bob at a random point of its cycle.
    void SetAnimate(bool aValue);
    [[nodiscard]] float Scale() const;
    void SetScale(float aValue);
    [[nodiscard]] Platform::SpriteRenderer* Sprite();
    void SetSprite(const std::shared_ptr<Platform::Sprite>& aSprite);
    void SetFlipX(bool aValue);
    [[nodiscard]] const Platform::Vec3& Offset() const { return _offset; }
    void SetOffset(const Platform::Vec3& aValue) { _offset = aValue; }
    [[nodiscard]] Platform::Vec3 Position() const;
    void SetPosition(const Platform::Vec3& aValue);
    void SetRotation(float aDegrees);

    static void Describe(Platform::TypeBuilder<VendingMachineItem>& aType);

private:
    Platform::Ref<Platform::SpriteRenderer> _sprite;
    Platform::Vec3 _offset;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenScale;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenPosition;
};

/// A machine that sells one kind of thing, picked once from its stock when it wakes. "Default"
/// buys with the caller's money (or, with `sellForAd`, for a rewarded ad): the thing goes to the
/// first target of its action list (a dropper), which the list then fires. "ShowTip" and
/// "HideTip" show and hide the price tip. It never checks or switches its activity on a call and
/// always returns true.
class InteractiveVendingMachine : public InteractiveBehaviour {
public:
    /// One rarity light.
    struct AnimationItem {
        ThingRarity rarity = ThingRarity::Common;
        Platform::Ref<Platform::SpriteRenderer> target;
        float duration = 1.0f;
        Platform::Gradient gradient; // lit at 0, off at 1
        bool disableOnEnd = false;
        bool isAnimate = false;
        float time = 0.0f;
        static void Describe(Platform::TypeBuilder<AnimationItem>& aType);
    };
    struct ThingItem {
        std::shared_ptr<ThingPreset> preset;
        float chance = 0.0f;
    };

    static constexpr const char* kAdTextKey = "WZJ-E3J";
    static constexpr const char* kRandomStream = "Shop";

    Platform::Ref<VendingMachineItem> item;
    Platform::Ref<Platform::ParticleSystem> particles;
    Platform::Ref<Kelmont::KelActor> terminalActor;
    std::vector<AnimationItem> animations;
    float priceCoef = 1.0f;
    bool sellForAd = false;
    Vexmire::TextLoader* TextLoader = nullptr;   // injected
    Vexmire::MusicPlayer* MusicPlayer = nullptr; // injected

    /// The colour code of each rarity, Common to Legendary.
    static const std::vector<std::string>& RarityColors();

    /// Finds its helpers, picks the offered thing and shows it; with none it wakes inactive.
    void OnWake() override;
    void OnFrame() override;
    void OnDestroyed() override;

    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    [[nodiscard]] std::vector<std::string> Ports() const override;
    [[nodiscard]] bool IsSupportPorts() const override { return true; }

    /// The one-time weighted pick from the stock; none for an empty stock or all chances 0.
    [[nodiscard]] std::shared_ptr<ThingPreset> SelectThing();
    void UpdateVisual();
    void SetLight(ThingRarity aRarity);
    void TurnOffLight(ThingRarity aRarity, bool aAnimate);
    /// One frame of the light fades.
    void AdvanceLights(float aDeltaTime);

    void BuyThing(Inventory& aBuyer);
    void BuyThingInternal(Inventory& aBuyer);
    void GiveThingInternal();
    void ShowTip(Inventory* aBuyer);
    void HideTip();
    [[nodiscard]] std::string TipText(const Inventory& aBuyer) const;

    /// `priceCoef` × the thing's price, rounded half to even.
    [[nodiscard]] static int PriceOf(const ThingPreset& aThing, float aCoef);
    [[nodiscard]] int Price() const;
    [[nodiscard]] const std::shared_ptr<ThingPreset>& CurrentThing() const { return _currentThing; }
    [[nodiscard]] Inventory* Stock() const { return _inventory.Get(); }
    [[nodiscard]] DialogueBubble* Bubble() const { return _tip.Bubble(); }

    static void Describe(Platform::TypeBuilder<InteractiveVendingMachine>& aType);

private:
    /// The sale's hand-over to the dropper (steps shared by money and ad sales); false when the
    /// wiring is missing and nothing was handed over.
    bool HandOver(Inventory* aPayer, int aPrice);
    void PlaySound(SoundId aId);

    Platform::Ref<ActionList> _actionList;
    Platform::Ref<SoundPreset> _sound;
    Platform::Ref<AngleAnimation> _angleAnimation;
    Platform::Ref<Inventory> _inventory;
    std::vector<ThingItem> _availableThings;
    std::shared_ptr<ThingPreset> _currentThing;
    ShopTip _tip;
    ThingRarity _prevRarity = ThingRarity::Common;
    bool _isAnimate = false;
    uint64_t _itemHandler = 0;
};

} // namespace Vexmire
