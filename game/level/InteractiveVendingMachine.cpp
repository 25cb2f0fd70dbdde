/*
 * Runs a machine that sells one picked thing, together with the floating picture that shows it. On
 * waking, the machine picks the thing from its stock and draws it. A purchase then checks the
 * buyer's money or goes through an ad, and both ways meet in HandOver, which moves the goods,
 * takes any payment, starts the picture's drop and fires the action list. The drop ends by calling
 * Show, whose event makes the machine redraw itself, so the new stock state appears only after the
 * drop. The picked thing stays the same from then on; only its stock runs down.
 */
#include "game/level/InteractiveVendingMachine.h"

#include <cmath>

#include "framework/effects/KelActor.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "framework/tweening/KelTweening.h"
#include "framework/utils/KelRandom.h"
#include "game/core/data/ChallengeEnums.h"
#include "game/core/data/ThingPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/text/TextLoader.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/level/RewardedPurchase.h"
#include "game/player/items/Inventory.h"
#include "game/progress/ChallengesService.h"
#include "game/progress/PhraseService.h"
#include "game/progress/TrackService.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/hud/IngameController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Vexmire {
namespace {

// The order matters: CallAction switches on a port's position in this list.
const PortList& MachinePorts() {
    static const PortList ports{"Default", "ShowTip", "HideTip"};
    return ports;
}

constexpr const char* kSender = "[InteractiveVendingMachine]";

void ShowMoney(int aMoney) {
    if (IngameController* hud = LevelServices::Screen<IngameController>())
        hud->ShowCollectableNotify(ConsumableKind::Money, aMoney);
}

} // namespace

// --- VendingMachineItem ---

void VendingMachineItem::AnimationItem::Describe(Platform::TypeBuilder<AnimationItem>& aType) {
    aType.Name("VendingMachineItem.AnimationItem");
    aType.Field("from", &AnimationItem::from).Serialized();
    aType.Field("to", &AnimationItem::to).Serialized();
    aType.Field("duration", &AnimationItem::duration).Serialized();
    aType.Field("curve", &AnimationItem::curve).Serialized();
    aType.Field("isAnimate", &AnimationItem::isAnimate).Serialized();
    aType.Field("time", &AnimationItem::time).Serialized();
}

void VendingMachineItem::OnFrame() { Advance(Platform::Time::DeltaTime()); }

// Places the picture at the offset plus a point between from and to chosen by the curve. With
// from.y 0, to.y 0.2, a duration of 2 and a linear curve, time 0.5 evaluates to 0.25 and puts it
// 0.05 above the offset.
void VendingMachineItem::Advance(float aDeltaTime) {
    if (!anim.isAnimate)
        return;
    anim.time += aDeltaTime;
    // Keeps the division defined when the duration is zero or negative.
    const float duration = anim.duration > 0.0f ? anim.duration : 1e-6f;
    const float c = anim.curve.Evaluate(anim.time / duration);
    SetPosition(_offset + anim.from + (anim.to - anim.from) * c);
    // The cycle restarts from 0 and drops any overshoot. The motion is seamless only if the curve
    // ends at the value it starts with; otherwise the picture jumps back.
    if (anim.time >= duration)
        anim.time = 0.0f;
}

// Stopping leaves the picture where it is and keeps the time. The random start keeps neighbouring
// machines from bobbing in step.
void VendingMachineItem::SetAnimate(bool aValue) {
    anim.isAnimate = aValue;
    if (aValue)
        anim.time = Kelmont::KelRandom::Range(0.0f, anim.duration);
}

// One axis is enough here because SetScale gives all three the same value.
float VendingMachineItem::Scale() const { return GetSceneObject().GetTransform().LocalScale().z; }
void VendingMachineItem::SetScale(float aValue) { GetSceneObject().GetTransform().SetLocalScale({aValue, aValue, aValue}); }

// Looks the renderer up on first use and again whenever the held reference is empty. The result
// can still be null, so callers check it.
Platform::SpriteRenderer* VendingMachineItem::Sprite() {
    if (_sprite.Get() == nullptr)
        _sprite = GetComponent<Platform::SpriteRenderer>();
    return _sprite.Get();
}

void VendingMachineItem::SetSprite(const std::shared_ptr<Platform::Sprite>& aSprite) {
    if (auto* renderer = Sprite())
        renderer->SetSprite(aSprite);
}

void VendingMachineItem::SetFlipX(bool aValue) {
    if (auto* renderer = Sprite())
        renderer->flipX = aValue;
}

Platform::Vec3 VendingMachineItem::Position() const { return GetSceneObject().GetTransform().LocalPosition(); }
void VendingMachineItem::SetPosition(const Platform::Vec3& aValue) { GetSceneObject().GetTransform().SetLocalPosition(aValue); }
void VendingMachineItem::SetRotation(float aDegrees) {
    GetSceneObject().GetTransform().SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees));
}

// The present scale becomes the goal of the pop-in, so the full scale must be set before the call,
// as UpdateVisual does.
void VendingMachineItem::Show() {
    const float goal = Scale();
    SetScale(0.0f);
    if (_tweenScale)
        _tweenScale->Kill(false);
    // The callbacks hold a Ref and check it before use, so a tween step that finds the picture
    // gone does nothing.
    const Platform::Ref<VendingMachineItem> self = this;
    _tweenScale = Kelmont::Tweening::KelTweening::To([self] { return self.Get() != nullptr ? self.Get()->Scale() : 0.0f; },
                                                     [self](float aScale) {
                                                         if (auto* picture = self.Get())
                                                             picture->SetScale(aScale);
                                                     },
                                                     goal, kTweenSeconds);
    _tweenScale->SetEase(std::make_shared<const Platform::Curve>(showCurve))
        .SetGameObject(&GetSceneObject())
        .SetKillOnDeinitialize(true)
        .OnComplete([self] {
            if (auto* picture = self.Get())
                picture->SetAnimate(true);
        });
    // Raised once the new tween is stored, so a handler may set another scale and call Show again:
    // the nested call finds this tween and kills it.
    if (!EventAnimationComplete.Empty())
        EventAnimationComplete.Invoke();
}

// The bob is stopped first because Advance would otherwise overwrite the tweened position each
// frame. The target is relative to the present place: from y 1.2 the drop ends at 0.45.
void VendingMachineItem::Hide() {
    anim.isAnimate = false;
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    const Platform::Ref<VendingMachineItem> self = this;
    const Platform::Vec3 target = Position() - Platform::Vec3(0.0f, kDropDistance, 0.0f);
    _tweenPosition =
        Kelmont::Tweening::KelTweening::To([self] { return self.Get() != nullptr ? self.Get()->Position() : Platform::Vec3(); },
                                           [self](const Platform::Vec3& aAt) {
                                               if (auto* picture = self.Get())
                                                   picture->SetPosition(aAt);
                                           },
                                           target, kTweenSeconds);
    _tweenPosition->SetEase(std::make_shared<const Platform::Curve>(hideCurve))
        .SetGameObject(&GetSceneObject())
        .SetKillOnDeinitialize(true)
        .OnComplete([self] {
            // Show changes only the scale. The picture returns to its upper place when the bob is
            // switched on again and Advance sets the position.
            if (auto* picture = self.Get())
                picture->Show();
        });
}

void VendingMachineItem::Describe(Platform::TypeBuilder<VendingMachineItem>& aType) {
    aType.Base<Platform::SceneComponent>().Name("VendingMachineItem");
    aType.Field("anim", &VendingMachineItem::anim).Serialized();
    aType.Field("showCurve", &VendingMachineItem::showCurve).Serialized();
    aType.Field("hideCurve", &VendingMachineItem::hideCurve).Serialized();
}

// --- InteractiveVendingMachine ---

void InteractiveVendingMachine::AnimationItem::Describe(Platform::TypeBuilder<AnimationItem>& aType) {
    aType.Name("InteractiveVendingMachine.AnimationItem");
    aType.Field("rarity", &AnimationItem::rarity).Serialized();
    aType.Field("target", &AnimationItem::target).Serialized();
    aType.Field("duration", &AnimationItem::duration).Serialized();
    aType.Field("gradient", &AnimationItem::gradient).Serialized();
    aType.Field("disableOnEnd", &AnimationItem::disableOnEnd).Serialized();
}

// Indexed by the numeric value of the rarity, so the order here must follow the enum.
const std::vector<std::string>& InteractiveVendingMachine::RarityColors() {
    static const std::vector<std::string> colors{"ff8d62", "B8FD4E", "FF7AAC", "57B4F6"};
    return colors;
}

void InteractiveVendingMachine::OnWake() {
    // Without an injector the injected pointers keep their null default, which is why TipText
    // checks TextLoader before using it.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    _actionList = GetComponent<ActionList>();
    _sound = GetComponent<SoundPreset>();
    _angleAnimation = GetComponent<AngleAnimation>();
    _inventory = GetComponent<Inventory>();
    // The pick reads the inventory found just above, and UpdateVisual reads the pick, so these
    // steps must keep their order.
    _currentThing = SelectThing();
    UpdateVisual();
    if (_currentThing == nullptr)
        isActive = false;
}

void InteractiveVendingMachine::OnFrame() { AdvanceLights(Platform::Time::DeltaTime()); }

// A handler is still registered here if the machine goes away between a sale and the end of the
// picture's drop. An id of 0 means there is none.
void InteractiveVendingMachine::OnDestroyed() {
    HideTip();
    if (auto* picture = item.Get(); picture != nullptr && _itemHandler != 0)
        picture->EventAnimationComplete.Remove(_itemHandler);
    _itemHandler = 0;
}

std::vector<std::string> InteractiveVendingMachine::Ports() const { return MachinePorts().Names(); }

bool InteractiveVendingMachine::CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& /*aArguments*/) {
    // The buyer is the inventory on the calling object. A null caller, or one without an
    // inventory, can neither buy nor see the tip, while HideTip needs no buyer.
    Inventory* buyer = aCaller != nullptr ? aCaller->GetComponent<Inventory>() : nullptr;
    switch (MachinePorts().IndexOfHash(aPort)) {
    case 0:
        if (buyer != nullptr) {
            BuyThing(*buyer);
            // Plays after a refused purchase too, since BuyThing returns no result.
            if (auto* angle = _angleAnimation.Get())
                angle->Play(AnimationStateKind::On);
        }
        break;
    case 1:
        if (buyer != nullptr) {
            ShowMoney(buyer->GetQuantityBy(ThingKind::Money));
            ShowTip(buyer);
        }
        break;
    case 2: HideTip(); break;
    default: break;
    }
    return true;
}

// Each entry owns a stretch of the range from 0 to the total, as long as its chance. With chances
// 1, 3 and 6 the total is 10, and a draw of 3.5 passes the first stretch (0 to 1) and lands in the
// second (1 to 4).
std::shared_ptr<ThingPreset> InteractiveVendingMachine::SelectThing() {
    Inventory* stock = _inventory.Get();
    if (stock == nullptr || stock->Count() == 0)
        return nullptr;
    const auto& items = stock->Items();
    // A lone entry is taken without a draw and whatever its chance, even 0.
    if (items.size() == 1)
        return items[0]->preset;
    _availableThings.clear();
    float total = 0.0f;
    for (const auto& entry : items) {
        _availableThings.push_back({entry->preset, entry->chance});
        total += entry->chance;
    }
    float r = 0.0f;
    {
        // The inner block ends the guard's life right after this single draw.
        Platform::Random::StreamDraws draws(Platform::Random::Stream(kRandomStream));
        r = Kelmont::KelRandom::Range(0.0f, total);
    }
    float s = 0.0f;
    for (const ThingItem& thing : _availableThings) {
        // The stretch includes its start but not its end, so an entry with chance 0 cannot match
        // and a draw on a border goes to the later entry.
        if (s <= r && r < s + thing.chance)
            return thing.preset;
        s += thing.chance;
    }
    // A draw equal to the total fits no stretch, such as 10 out of 10. It goes to the last entry
    // that has a chance above 0, so trailing entries with chance 0 stay excluded.
    if (total > 0.0f && r >= total) {
        for (auto it = _availableThings.rbegin(); it != _availableThings.rend(); ++it) {
            if (it->chance > 0.0f)
                return it->preset;
        }
    }
    return nullptr;
}

// nearbyint follows the current rounding mode, by default half to even: 0.5 times 5 is 2.5 and
// gives 2, while 0.5 times 7 is 3.5 and gives 4.
int InteractiveVendingMachine::PriceOf(const ThingPreset& aThing, float aCoef) {
    const float price = aCoef * static_cast<float>(aThing.GetPrice());
    return static_cast<int>(std::nearbyint(price));
}

int InteractiveVendingMachine::Price() const { return _currentThing != nullptr ? PriceOf(*_currentThing, priceCoef) : 0; }

// Decides afresh between the sold-out and the in-stock look by asking whether the stock still
// holds the picked thing. It runs on waking and again after a sale, once the picture has dropped.
void InteractiveVendingMachine::UpdateVisual() {
    Inventory* stock = _inventory.Get();
    VendingMachineItem* picture = item.Get();
    const bool inStock = _currentThing != nullptr && stock != nullptr && stock->Contains(_currentThing);
    if (!inStock) {
        if (auto* terminal = terminalActor.Get())
            terminal->SwitchAnimation("idle_red");
        // This is the rarity lit last. A machine that woke without a thing still has the default,
        // Common, so that light is the one faded out.
        TurnOffLight(_prevRarity, true);
        if (picture != nullptr) {
            picture->GetSceneObject().SetActive(false);
            picture->SetAnimate(false);
        }
        if (auto* system = particles.Get())
            system->Stop();
        return;
    }
    _prevRarity = _currentThing->rarity;
    SetLight(_prevRarity);
    if (auto* terminal = terminalActor.Get())
        terminal->SwitchAnimation("idle_green");
    if (picture != nullptr) {
        const ThingPreset::Shop& shop = _currentThing->shop;
        picture->SetOffset(shop.offset);
        picture->SetSprite(shop.sprite);
        picture->SetRotation(shop.rotation);
        // Must come before Show, which reads this scale as its goal and then starts from 0. After
        // a drop, this call replaces the pop-in that has just begun.
        picture->SetScale(shop.scale);
        picture->SetFlipX(shop.flipX);
        picture->SetAnimate(true);
        picture->Show();
    }
}

// Sets the colour once and starts no fade. The loop goes on after a match because several lights
// may share a rarity.
void InteractiveVendingMachine::SetLight(ThingRarity aRarity) {
    for (AnimationItem& light : animations) {
        if (light.rarity != aRarity)
            continue;
        if (auto* target = light.target.Get())
            target->SetColor(light.gradient.Evaluate(light.time));
    }
}

// With aAnimate the light takes the gradient's start colour and AdvanceLights fades it to the end;
// without it the end colour is set at once.
void InteractiveVendingMachine::TurnOffLight(ThingRarity aRarity, bool aAnimate) {
    for (AnimationItem& light : animations) {
        if (light.rarity != aRarity)
            continue;
        if (auto* target = light.target.Get())
            target->SetColor(light.gradient.Evaluate(aAnimate ? 0.0f : 1.0f));
        light.isAnimate = aAnimate;
        light.time = 0.0f;
    }
    // Set even when no fade was started; the next AdvanceLights then finds nothing running and
    // clears it.
    _isAnimate = true;
}

// The machine-wide flag lets idle frames skip the loop. It is cleared only after a full pass in
// which no light is still fading.
void InteractiveVendingMachine::AdvanceLights(float aDeltaTime) {
    if (!_isAnimate)
        return;
    bool running = false;
    for (AnimationItem& light : animations) {
        if (!light.isAnimate)
            continue;
        light.time += aDeltaTime;
        const float duration = light.duration > 0.0f ? light.duration : 1e-6f;
        auto* target = light.target.Get();
        // The last step evaluates at exactly 1, not at the overshot fraction, so a light with
        // duration 1 and time 1.02 still ends on its final colour.
        if (light.time >= duration) {
            if (target != nullptr) {
                target->SetColor(light.gradient.Evaluate(1.0f));
                if (light.disableOnEnd)
                    target->GetSceneObject().SetActive(false);
            }
            light.isAnimate = false;
            light.time = duration;
        } else {
            if (target != nullptr)
                target->SetColor(light.gradient.Evaluate(light.time / duration));
            running = true;
        }
    }
    if (!running)
        _isAnimate = false;
}

// Checks that there is a list to deliver through, some stock and a picked thing before choosing
// the way of payment. A money sale finishes within this call; an ad sale is handed over later,
// from a callback.
void InteractiveVendingMachine::BuyThing(Inventory& aBuyer) {
    ActionList* list = _actionList.Get();
    if (list == nullptr || list->list.empty()) {
        Kelmont::K::Warning(GetName() + " not binded to dropper!", kSender, this);
        return;
    }
    Inventory* stock = _inventory.Get();
    if (stock == nullptr || stock->Count() == 0)
        return;
    if (_currentThing == nullptr)
        return;
    if (!sellForAd) {
        BuyThingInternal(aBuyer);
        return;
    }
    // The callbacks may run after this machine is gone, so they hold a Ref and check it. The buyer
    // is not captured because an ad sale takes nothing from it.
    const Platform::Ref<InteractiveVendingMachine> machine = this;
    const bool shown = RewardedPurchase::Show(
        Platform::Ref<Platform::SceneComponent>(this), MusicPlayer,
        [machine] {
            if (auto* seller = machine.Get())
                seller->GiveThingInternal();
        },
        [machine] {
            if (auto* seller = machine.Get())
                seller->PlaySound(SoundId::NotEnoughMoney);
        });
    if (!shown)
        PlaySound(SoundId::NotEnoughMoney);
}

void InteractiveVendingMachine::BuyThingInternal(Inventory& aBuyer) {
    const int money = aBuyer.GetQuantityBy(ThingKind::Money);
    const int price = Price();
    // Money equal to the price is enough. A refusal shows the balance and leaves the price tip as
    // it is.
    if (money < price) {
        ShowMoney(money);
        PlaySound(SoundId::NotEnoughMoney);
        if (auto* phrases = LevelServices::Find<PhraseService>())
            phrases->ShowRandomPhrase(PhraseService::PhraseGroup::NotEnoughMoney, 0.75f, 2.0f);
        return;
    }
    HideTip();
    // A failed hand-over returns before the spending is recorded. The money itself is taken inside
    // HandOver, so nothing has been charged at this point.
    if (!HandOver(&aBuyer, price))
        return;
    if (auto* track = LevelServices::Find<TrackService>())
        track->SpendCash(price);
    // Read again after the payment, so the notice shows the reduced balance.
    ShowMoney(aBuyer.GetQuantityBy(ThingKind::Money));
}

void InteractiveVendingMachine::GiveThingInternal() {
    // The ad takes the place of the money: with no payer, HandOver skips the payment, and no
    // spending is recorded.
    HideTip();
    (void)HandOver(nullptr, 0);
}

// Everything that can make the sale fail is looked up before the first change, so a false result
// leaves stock, money and the dropper's inventory untouched. After that the sale runs through to
// the end.
bool InteractiveVendingMachine::HandOver(Inventory* aPayer, int aPrice) {
    ActionList* list = _actionList.Get();
    InteractiveBehaviour* first = list != nullptr && !list->list.empty() ? list->list[0].target.Get() : nullptr;
    Inventory* target = first != nullptr ? first->GetComponent<Inventory>() : nullptr;
    if (target == nullptr) {
        Kelmont::K::Warning("First object in the action list should be Dropper.", kSender, this);
        return false;
    }
    Inventory* stock = _inventory.Get();
    Inventory::ItemPtr entry = stock != nullptr && _currentThing != nullptr ? stock->GetByPreset(_currentThing) : nullptr;
    if (entry == nullptr)
        return false;
    // Kept from before Take, for the sold-out test further down.
    const int before = entry->quantity;
    const std::shared_ptr<ThingPreset>& thing = _currentThing;
    int n = 1;
    // Ammo is sold by the pack: a consumable quantity of 30 moves 30 pieces for a single price.
    // Other kinds move one piece.
    if (thing->kind == ThingKind::Ammo)
        n = thing->consumable.quantity;
    (void)target->Add(thing, n, 1.0f);
    // Tells the first target what to release, as name and count: 8 pieces of a thing named Shells
    // give Shells:8. It must be written before the list is fired below.
    list->list[0].arguments = TextFormat::Format("{0}:{1}", {thing->GetName(), n});
    (void)stock->Take(thing, n);
    if (aPayer != nullptr)
        aPayer->TakeMoney(aPrice);
    // This sale took the last pieces, for example a pack of 30 out of 30. Going inactive also
    // makes ShowTip refuse from now on.
    if (before == n) {
        isActive = false;
        isOnce = true;
    }
    if (thing->IsGun()) {
        if (auto* challenges = LevelServices::Find<ChallengesService>())
            challenges->Track(ChallengeStatId::BuyNewWeapon, Platform::Vec3(), -90.0f, 1.0f);
    }
    if (auto* picture = item.Get()) {
        const Platform::Ref<InteractiveVendingMachine> machine = this;
        // A second sale during the drop replaces the waiting handler, so this machine has at most
        // one registered.
        if (_itemHandler != 0)
            picture->EventAnimationComplete.Remove(_itemHandler);
        _itemHandler = picture->EventAnimationComplete.Add([machine] {
            InteractiveVendingMachine* seller = machine.Get();
            if (seller == nullptr)
                return;
            // The handler must be removed before UpdateVisual, which calls Show and so raises the
            // same event again; left in place, it would keep calling itself.
            if (auto* shown = seller->item.Get(); shown != nullptr && seller->_itemHandler != 0)
                shown->EventAnimationComplete.Remove(seller->_itemHandler);
            seller->_itemHandler = 0;
            seller->UpdateVisual();
        });
        picture->Hide();
    }
    // Fired last, when the goods are in the target's inventory and the arguments are set.
    list->CallAction(&GetSceneObject());
    PlaySound(SoundId::ActionPrimary);
    return true;
}

void InteractiveVendingMachine::PlaySound(SoundId aId) {
    if (auto* sound = _sound.Get())
        sound->MakeSound(aId);
}

// Builds two lines: the name in its rarity's colour, then the ad text or the price. At a price of
// 50, a buyer with 50 gets the C3FF67 colour and one with 49 gets FF4545.
std::string InteractiveVendingMachine::TipText(const Inventory& aBuyer) const {
    if (_currentThing == nullptr)
        return {};
    const auto rarity = static_cast<size_t>(_currentThing->rarity);
    // A rarity beyond the table falls back to the first colour instead of reading past its end.
    const std::string& colour = rarity < RarityColors().size() ? RarityColors()[rarity] : RarityColors()[0];
    const std::string name = TextLoader != nullptr ? TextLoader->Get(_currentThing->shop.name) : _currentThing->shop.name;
    if (sellForAd) {
        const std::string adText = TextLoader != nullptr ? TextLoader->Get(kAdTextKey) : std::string(kAdTextKey);
        return "[" + colour + "]" + name + "[-]\n\r[C3FF67](AD)" + adText + "[-]";
    }
    const int price = Price();
    const bool short_ = aBuyer.GetQuantityBy(ThingKind::Money) < price;
    return TextFormat::Format(short_ ? "[{0}]{1}[-]\n\r[FF4545](C){2}[-]" : "[{0}]{1}[-]\n\r[C3FF67](C){2}[-]", {colour, name, price});
}

// An inactive machine shows no tip, although the ShowTip port has already shown the buyer's
// balance by then.
void InteractiveVendingMachine::ShowTip(Inventory* aBuyer) {
    if (aBuyer == nullptr || !isActive)
        return;
    if (_tip.Show(*this, TipText(*aBuyer)))
        PlaySound(SoundId::ActionSecondary);
}

void InteractiveVendingMachine::HideTip() { _tip.Hide(); }

void InteractiveVendingMachine::Describe(Platform::TypeBuilder<InteractiveVendingMachine>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveVendingMachine");
    aType.Field("item", &InteractiveVendingMachine::item).Serialized();
    aType.Field("particles", &InteractiveVendingMachine::particles).Serialized();
    aType.Field("terminalActor", &InteractiveVendingMachine::terminalActor).Serialized();
    aType.Field("animations", &InteractiveVendingMachine::animations).Serialized();
    aType.Field("priceCoef", &InteractiveVendingMachine::priceCoef).Serialized();
    aType.Field("sellForAd", &InteractiveVendingMachine::sellForAd).Serialized();
    // These two are marked for injection, which OnWake requests, and not as serialized like the
    // fields above.
    aType.Field("TextLoader", &InteractiveVendingMachine::TextLoader).Inject();
    aType.Field("MusicPlayer", &InteractiveVendingMachine::MusicPlayer).Inject();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::VendingMachineItem)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveVendingMachine)
