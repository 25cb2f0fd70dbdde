/*
 * Runs a chest through a table of states that its rig's animation events push forward. OnStart
 * finds the helpers, subscribes to the rig and only then shows the starting state. A call on a
 * Closed chest opens it at once or after an ad by making the Open entry current; the "end_anim"
 * event later advances the table, drops the loot and runs the action list. The methods share
 * _stateIndex, the current row, and _prevStateIndex, the row last shown. A helper component
 * retires the Opened chest when it leaves view.
 */
#include "game/level/InteractiveChest.h"

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/data/ChallengeEnums.h"
#include "game/core/data/ThingEnums.h"
#include "game/core/sound/EffectPreset.h"
#include "game/core/sound/SoundPreset.h"
#include "game/core/text/TextLoader.h"
#include "game/level/ActionList.h"
#include "game/level/AnimationHelpers.h"
#include "game/level/DistanceAction.h"
#include "game/level/InteractivePointer.h"
#include "game/level/InteractivePorts.h"
#include "game/level/LevelServices.h"
#include "game/level/LevelStateTable.h"
#include "game/level/LootDrop.h"
#include "game/level/RewardedPurchase.h"
#include "game/player/items/Inventory.h"
#include "game/progress/ChallengesService.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/hud/DialogueBubble.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"

namespace Vexmire {
namespace {

// A name's position is its case number in CallAction, so the order here and the switch must change
// together: "ShowTip" is 1.
const PortList& ChestPorts() {
    static const PortList ports{"Default", "ShowTip", "HideTip"};
    return ports;
}

} // namespace

void InteractiveChest::ChestState::Describe(Platform::TypeBuilder<ChestState>& aType) {
    aType.Name("InteractiveChest.ChestState");
    aType.Field("state", &ChestState::state).Serialized();
    aType.Field("animation", &ChestState::animation).Serialized();
    aType.Field("animationLoop", &ChestState::animationLoop).Serialized();
    aType.Field("playSound", &ChestState::playSound).Serialized();
    aType.Field("playEffect", &ChestState::playEffect).Serialized();
}

void InteractiveChest::OnStart() {
    InteractiveBehaviour::OnStart();
    // Without an injector the injected pointers keep their null defaults.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::InjectMono(this);
    // Each helper is optional: the methods that use these Refs test them for null first.
    _sound = GetComponent<SoundPreset>();
    _effect = GetComponent<EffectPreset>();
    _actionList = GetComponent<ActionList>();
    _inventory = GetComponent<Inventory>();
    _colorAnimation = GetComponent<ColorAnimation>();
    _scaleAnimation = GetComponent<ScaleAnimation>();
    // Drops an earlier subscription, so a repeated start does not leave two handlers that run each
    // event twice.
    Unsubscribe();
    if (auto* rig = chestAnimation.Get(); rig != nullptr && rig->Animation() != nullptr) {
        _subscribed = rig;
        // The handler captures a bare this, so it must not outlive the chest; OnDestroyed removes
        // it by the id kept here.
        _eventHandler = rig->State().EventRaised.Add(
            [this](Platform::TrackEntry&, const Platform::SkeletonEvent& aEvent) { OnAnimationEvent(aEvent.Name()); });
    } else {
        Kelmont::K::Warning("`" + GetName() + "` has no rig to play.", "InteractiveChest", this);
    }
    SetState(defaultState);
}

void InteractiveChest::OnDestroyed() {
    Unsubscribe();
    HideTip();
}

// Works from the rig that was subscribed to, not from chestAnimation, which may have been pointed
// elsewhere since. Clearing the Ref and the id makes a second call harmless.
void InteractiveChest::Unsubscribe() {
    if (auto* rig = _subscribed.Get(); rig != nullptr && rig->Animation() != nullptr && _eventHandler >= 0)
        rig->State().EventRaised.Remove(_eventHandler);
    _subscribed.Reset();
    _eventHandler = -1;
}

bool InteractiveChest::CallAction(Platform::SceneObject* /*aCaller*/, const std::string& aPort, const std::string& /*aArguments*/) {
    // A chest that is already opening or opened answers true without acting, so a second call
    // cannot start another opening or another ad.
    if (CurrentState() != State::Closed)
        return true;
    switch (ChestPorts().IndexOfHash(aPort)) {
    case 0:
        if (!openForAd) {
            OpenChestInternal();
        } else {
            // The ad's answer may come after this call has returned, so the callbacks hold Refs
            // instead of this and do nothing when the Ref gives null.
            const Platform::Ref<Platform::SceneComponent> self = this;
            const Platform::Ref<InteractiveChest> chest = this;
            const bool shown = RewardedPurchase::Show(
                self, MusicPlayer,
                [chest] {
                    if (InteractiveChest* opened = chest.Get()) {
                        opened->OpenChestInternal();
                        opened->HideTip();
                    }
                },
                [chest] {
                    if (InteractiveChest* refused = chest.Get())
                        refused->Refuse();
                });
            // A false result is handled like the refused callback, so the player hears the same
            // response.
            if (!shown)
                Refuse();
        }
        break;
    case 1: ShowTip(); break;
    case 2: HideTip(); break;
    default: break;
    }
    return true;
}

std::vector<std::string> InteractiveChest::Ports() const { return ChestPorts().Names(); }

// The answer to an ad that brought no reward: the chest stays in its current state, and a
// DistanceAction on the object, if there is one, is flagged to restore its pointer.
void InteractiveChest::Refuse() {
    if (auto* sound = _sound.Get())
        sound->MakeSound(SoundId::NotEnoughMoney);
    if (auto* action = GetComponent<DistanceAction>())
        action->RestorePointer = true;
}

// Shared by the free and the ad path, so both report the opening. It is reported as the opening
// starts, not at "end_anim", and a missing service does not stop the chest from opening.
void InteractiveChest::OpenChestInternal() {
    SetState(State::Open);
    if (auto* challenges = LevelServices::Find<ChallengesService>())
        challenges->Track(ChallengeStatId::OpenChest, GetSceneObject().GetTransform().Position(), -90.0f, 1.0f);
}

void InteractiveChest::SetState(State aState) {
    const int index = StateTable::IndexOf(states, aState);
    if (index < 0) {
        StateTable::WarnMissing(*this, "InteractiveChest", StateTable::NameOf(aState));
        return;
    }
    // UpdateVisual indexes the table without a check, so the row is stored only after the lookup
    // has found it.
    _stateIndex = index;
    UpdateVisual();
}

// A negative result leaves the current row alone. In a table of three rows, row 1 leads to 2 and
// row 2 back to 0.
void InteractiveChest::NextState() {
    const int index = StateTable::Next(*this, "InteractiveChest", _stateIndex, states.size());
    if (index < 0)
        return;
    _stateIndex = index;
    UpdateVisual();
}

// The range check covers both the initial -1 and a table that has become shorter than the stored
// row.
InteractiveChest::State InteractiveChest::CurrentState() const {
    return _stateIndex >= 0 && _stateIndex < static_cast<int>(states.size()) ? states[static_cast<size_t>(_stateIndex)].state
                                                                             : defaultState;
}

void InteractiveChest::UpdateVisual() {
    // Choosing the row already shown must not restart its animation. The shown row begins at -1,
    // so the first valid row gets through.
    if (_stateIndex == _prevStateIndex)
        return;
    _prevStateIndex = _stateIndex;
    const ChestState& entry = states[static_cast<size_t>(_stateIndex)];
    if (auto* rig = chestAnimation.Get(); rig != nullptr && rig->Animation() != nullptr)
        (void)rig->State().SetAnimation(0, entry.animation, entry.animationLoop);
}

void InteractiveChest::OnAnimationEvent(const std::string& aName) {
    const Platform::Vec3 at = GetSceneObject().GetTransform().Position();
    // The row is still -1 when defaultState has no entry, so the sound and effect branches check
    // this before they index the table.
    const bool hasEntry = _stateIndex >= 0 && _stateIndex < static_cast<int>(states.size());
    if (aName == "end_anim") {
        // Moving on comes first, so the action list finds the chest in its next state: with the
        // rows in enum order, Open at 1 has become Opened at 2. The event is not tied to a state;
        // whichever animation raises it advances the table.
        NextState();
        if (Inventory* loot = _inventory.Get(); loot != nullptr && loot->dropLoot)
            (void)LootDrop::Loot(*loot, at, &GetSceneObject().GetTransform());
        if (auto* list = _actionList.Get())
            list->CallAction(&GetSceneObject());
    } else if (aName == "sound") {
        if (auto* sound = _sound.Get(); sound != nullptr && hasEntry)
            (void)sound->MakeSound(states[static_cast<size_t>(_stateIndex)].playSound, at);
    } else if (aName == "effect") {
        if (auto* effect = _effect.Get(); effect != nullptr && hasEntry)
            (void)effect->MakeEffect(states[static_cast<size_t>(_stateIndex)].playEffect, at, 0.0f);
        // The glow and the idle effects end even when there is no effect to play.
        if (auto* color = _colorAnimation.Get())
            color->Play(AnimationStateKind::Hide);
        if (auto* scale = _scaleAnimation.Get())
            scale->Play(AnimationStateKind::Hide);
        for (const auto& particles : idleEffects) {
            if (auto* system = particles.Get())
                system->Stop();
        }
    }
}

// Without an inventory the amount is 0, and without a text loader the key itself is shown. With 50
// money, {0} becomes 50 and {1} the ad text.
std::string InteractiveChest::TipText() const {
    const int money = _inventory.Get() != nullptr ? _inventory.Get()->GetQuantityBy(ThingKind::Money) : 0;
    const std::string adText = TextLoader != nullptr ? TextLoader->Get(kAdTextKey) : std::string(kAdTextKey);
    return TextFormat::Format(kTipFormat, {money, adText});
}

void InteractiveChest::ShowTip() {
    if (!isActive)
        return;
    // The sound hangs on the result of Show, so a tip that was not put up stays silent.
    if (_tip.Show(*this, TipText())) {
        if (auto* sound = _sound.Get())
            sound->MakeSound(SoundId::ActionSecondary);
    }
}

void InteractiveChest::HideTip() { _tip.Hide(); }

void InteractiveChest::Describe(Platform::TypeBuilder<InteractiveChest>& aType) {
    aType.Base<InteractiveBehaviour>().Name("InteractiveChest");
    aType.Field("defaultState", &InteractiveChest::defaultState).Serialized();
    aType.Field("openForAd", &InteractiveChest::openForAd).Serialized();
    aType.Field("states", &InteractiveChest::states).Serialized();
    aType.Field("chestAnimation", &InteractiveChest::chestAnimation).Serialized();
    aType.Field("idleEffects", &InteractiveChest::idleEffects).Serialized();
    // These two are marked for injection and not as serialized data; InjectMono in OnStart is what
    // fills them.
    aType.Field("TextLoader", &InteractiveChest::TextLoader).Inject();
    aType.Field("MusicPlayer", &InteractiveChest::MusicPlayer).Inject();
}

// Only an Opened chest is retired; one that leaves view while Closed or still opening stays in the
// level. The entity is taken out of the engine before its object is switched off, and only if it
// had been added.
void InteractiveChestHelper::OnBecameInvisible() {
    InteractiveChest* chest = interactiveChest.Get();
    if (chest == nullptr || chest->CurrentState() != InteractiveChest::State::Opened)
        return;
    if (auto* entity = chest->GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
        Kelmont::KelEngine::RemoveEntity(*entity);
    chest->GetSceneObject().SetActive(false);
}

void InteractiveChestHelper::Describe(Platform::TypeBuilder<InteractiveChestHelper>& aType) {
    aType.Base<Platform::SceneComponent>().Name("InteractiveChestHelper");
    aType.Field("interactiveChest", &InteractiveChestHelper::interactiveChest).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::InteractiveChest)
PLATFORM_REGISTER_TYPE(Vexmire::InteractiveChestHelper)
