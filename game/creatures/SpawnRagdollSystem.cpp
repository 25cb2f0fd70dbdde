/*
 * Walks the nodes that pair a health with a ragdoll spawner and replaces each newly dead body by a
 * ragdoll. Spawn hides the animated body, takes a ragdoll from the spawner, sets up its parts and
 * lets it fall; HeroDied then adds the equipment, camera, last words and coins when the ragdoll
 * has a RagdollPlayer. The money goes through MoneyDrop, MoveMoney and MoveCoins into a dropper's
 * inventory. The spawner's IsRagdollSpawned flag keeps a body from being handled twice.
 */
#include "game/creatures/SpawnRagdollSystem.h"

#include "platform/core/Random.h"
#include <cmath>
#include <string>

#include "framework/core/KelDelayed.h"
#include "framework/core/KelEngine.h"
#include "framework/core/KelNodeList.h"
#include "framework/inject/DI.h"
#include "framework/log/K.h"
#include "game/core/data/ThingsDB.h"
#include "game/core/nodes/SpawnRagdollNode.h"
#include "game/core/scenarios/Service.h"
#include "game/creatures/CreatureAnimation.h"
#include "game/creatures/CreatureSkin.h"
#include "game/creatures/RagdollDrop.h"
#include "game/creatures/RagdollObject.h"
#include "game/creatures/RagdollPlayer.h"
#include "game/creatures/RagdollSpawner.h"
#include "game/player/body/ProcedureAnimation.h"
#include "game/player/items/Equipment.h"
#include "game/player/items/Inventory.h"
#include "game/progress/AwesomeService.h"
#include "game/progress/PhraseService.h"
#include "platform/camera2d/CameraFollow2D.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/physics/Body2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"

namespace Vexmire {

Platform::Random* SpawnRagdollSystem::RandomStream() const { return &Platform::Random::Stream(RagdollObject::kRandomStream); }

namespace {
constexpr const char* kSender = "SpawnRagdollSystem";
constexpr float kDeathPhraseDelay = 0.5f; // seconds of game time before the hero's last words
constexpr float kDeathPhraseChance = 0.35f;
constexpr float kDeathPhraseShowDelay = 2.0f;

RagdollDirection FacingOf(bool aIsLeft) { return aIsLeft ? RagdollDirection::Left : RagdollDirection::Right; }
} // namespace

void SpawnRagdollSystem::AddedToEngine() {
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject(this);
    _spawnRagdollNodes = Kelmont::KelEngine::GetNodes<SpawnRagdollNode>();
}

void SpawnRagdollSystem::RemovedFromEngine() {
    if (_spawnRagdollNodes)
        Kelmont::KelEngine::ReleaseNodes(*_spawnRagdollNodes);
    _spawnRagdollNodes.reset();
    // Forgetting the services along with the flag makes the next Execute after a return to the
    // engine look them up afresh.
    _servicesLooked = false;
    _awesome = nullptr;
    _phrases = nullptr;
}

void SpawnRagdollSystem::Cleanup() { RagdollObject::DisplayIndex = 0; }

// Runs from Execute rather than AddedToEngine, so the lookup waits for the first frame. The flag
// is set before the lookup: if there is no Service then, both pointers stay null until the system
// leaves the engine, and every user of them tests for null.
void SpawnRagdollSystem::LookUpServices() {
    if (_servicesLooked)
        return;
    _servicesLooked = true;
    if (Service* service = Kelmont::KelEngine::Get<Service>()) {
        _awesome = service->Get<AwesomeService>();
        _phrases = service->Get<PhraseService>();
    }
}

void SpawnRagdollSystem::Execute() {
    if (!_spawnRagdollNodes)
        return;
    LookUpServices();
    _spawnRagdollNodes->Walk([this](SpawnRagdollNode& aNode) { Spawn(aNode); });
}

void SpawnRagdollSystem::Spawn(SpawnRagdollNode& aNode) {
    Health& health = *aNode.Health;
    RagdollSpawner& spawner = *aNode.RagdollSpawner;
    if (spawner.IsRagdollSpawned || health.Value() > 0.0f || health.isImmortal)
        return;
    // Set first: a thing whose ragdoll cannot be made is not tried again every frame.
    spawner.IsRagdollSpawned = true;
    Platform::SceneObject& thing = health.GetSceneObject();
    const CreatureSkin* creatureSkin = thing.GetComponent<CreatureSkin>();

    // Plain objects keep this direction; the two cases with a body below overwrite it.
    RagdollDirection direction = spawner.initialDirection;
    RagdollSkinMask skin = RagdollSkinMask::None;
    switch (health.kind) {
    case GameObjectKind::Object: break;
    case GameObjectKind::Player: {
        const ProcedureAnimation* body = thing.GetComponent<ProcedureAnimation>();
        if (body != nullptr) {
            if (Platform::SkeletonAnimationComponent* skeleton = body->skeletonAnimation.Get())
                skeleton->GetSceneObject().SetActive(false);
        }
        // Without a body component the facing falls back to Right, since FacingOf gets false.
        direction = FacingOf(body != nullptr && body->IsLeftDir());
        break;
    }
    case GameObjectKind::Creature: {
        const CreatureAnimation* body = thing.GetComponent<CreatureAnimation>();
        if (body != nullptr) {
            if (Platform::Transform* container = body->animationContainer.Get())
                container->GetSceneObject().SetActive(false);
        }
        skin = creatureSkin != nullptr ? creatureSkin->Variety() : RagdollSkinMask::None;
        direction = FacingOf(body != nullptr && body->IsLeftDir());
        // Kills are counted for creatures only, and before the ragdoll is made, so a kill counts
        // even if Create finds no template.
        if (_awesome != nullptr)
            _awesome->Kill();
        break;
    }
    }

    const Platform::Transform& place = thing.GetTransform();
    RagdollObject* ragdoll = spawner.Create(direction, place.Position(), place.Rotation());
    if (ragdoll == nullptr) {
        Kelmont::K::Warning("Can't create ragdoll of `" + thing.GetName() + "`!", kSender, &thing);
        return;
    }
    // The skin and the parts are settled before Spawn is called below; the melee push comes after
    // it.
    ragdoll->SetSkin(skin);
    if (health.Headshot) {
        ragdoll->DisablePart(RagdollPart::Head, true);
        if (_awesome != nullptr)
            _awesome->Headshot();
    }
    // A worn helmet is dropped and a missing one is switched off, while a carried shield or bomb
    // is left as it is. Bodies without a CreatureSkin skip all of this, so their ragdoll keeps its
    // helmet, shield and bomb parts untouched.
    if (creatureSkin != nullptr) {
        if (creatureSkin->HasHelmet())
            ragdoll->DropAssignedThing(RagdollPart::Helmet);
        else
            ragdoll->DisablePart(RagdollPart::Helmet, true);
        if (!creatureSkin->HasShield())
            ragdoll->DisablePart(RagdollPart::Shield, true);
        if (!creatureSkin->HasBomb())
            ragdoll->DisablePart(RagdollPart::Bomb, true);
    }
    ragdoll->DropAssignedThing(RagdollPart::ShoulderR);
    ragdoll->Spawn();
    Kelmont::K::Verbose("`" + thing.GetName() + "` falls as the ragdoll `" + ragdoll->GetName() + "`", kSender, &thing);
    const float now = static_cast<float>(Platform::Time::SinceStart());
    // A blow at 10.0 s still pushes a body that falls at 10.1 s, but not one that falls at 10.2 s.
    // The scale turns an impulse of 300 into a force of 3.
    if (now - health.MeleeHitTime <= kMeleePushWindow)
        ragdoll->AddForce(health.Impulse * kMeleePushScale);
    // The ragdoll's own component decides this, not health.kind, so the hero's extras depend on
    // his ragdoll template carrying a RagdollPlayer.
    if (ragdoll->GetComponent<RagdollPlayer>() != nullptr)
        HeroDied(*ragdoll, aNode);
}

// aRagdoll must have a RagdollPlayer, as it is dereferenced untested; Spawn checks for it before
// calling. The coins come last because several early returns end the method there, and the skin,
// camera and phrase must not depend on them.
void SpawnRagdollSystem::HeroDied(RagdollObject& aRagdoll, SpawnRagdollNode& aNode) {
    RagdollPlayer& player = *aRagdoll.GetComponent<RagdollPlayer>();
    Platform::SceneObject& hero = aNode.Health->GetSceneObject();
    if (const Equipment* equipment = hero.GetComponent<Equipment>()) {
        for (int i = 0; i < equipment->Count(); ++i) {
            const Equipment::Slot* slot = equipment->At(i);
            if (slot != nullptr && !slot->IsEmpty() && slot->item->preset != nullptr)
                player.ApplySkin(*slot->item->preset);
        }
    }
    Platform::Transform* body = player.Body();
    if (FollowCamera != nullptr && body != nullptr) {
        FollowCamera->RemoveAllTargets();
        FollowCamera->Reset(true, true, true);
        FollowCamera->AddTarget(*body, 1.0f, 1.0f, 0.0f);
    }
    // The ragdoll may be gone when the delayed call fires, so the call holds a Ref and asks it
    // again then; a null result means no phrase. The service pointer is copied so that the lambda
    // does not reach through this system.
    const Platform::Ref<RagdollPlayer> alive(&player);
    PhraseService* phrases = _phrases;
    Kelmont::KelDelayed::Call(kDeathPhraseDelay, [alive, phrases]() {
        // The remark hangs over the ragdoll's head (over the fallen hero without one).
        if (const RagdollPlayer* ragdoll = alive.Get(); ragdoll != nullptr && phrases != nullptr) {
            if (Platform::Transform* head = ragdoll->Head())
                phrases->ShowRandomPhrase(head, PhraseService::PhraseGroup::Death, kDeathPhraseChance, kDeathPhraseShowDelay);
            else
                phrases->ShowRandomPhrase(PhraseService::PhraseGroup::Death, kDeathPhraseChance, kDeathPhraseShowDelay);
        }
    });

    Inventory* inventory = hero.GetComponent<Inventory>();
    if (inventory == nullptr)
        return;
    // The amount is settled before a dropper is taken, so none is used up for nothing. With 3
    // money the share is 0.45 and rounds to 0, which ends here; with 4 it is 0.6 and one is
    // dropped.
    const int32_t drop = MoneyDrop(inventory->GetQuantityBy(ThingKind::Money));
    if (drop < 1)
        return;
    if (ThingsDB == nullptr) {
        Kelmont::K::Warning("No things database: the hero's coins stay with him.", kSender);
        return;
    }
    const Platform::Vec3 at = body != nullptr ? body->Position() : hero.GetTransform().Position();
    Dropper* dropper = RagdollDrop::TakeDropper(at);
    if (dropper == nullptr)
        return; // none left: the hero keeps his money
    Inventory& coins = RagdollDrop::ClearedInventory(*dropper);
    // Read before MoveMoney takes from the inventory, so the log shows what he held at death.
    const int32_t held = inventory->GetQuantityBy(ThingKind::Money);
    const int32_t kept = MoveMoney(*ThingsDB, drop, *inventory, coins);
    Kelmont::K::Verbose("`" + hero.GetName() + "` drops " + std::to_string(drop - kept) + " of his " + std::to_string(held) + " money",
                        kSender, &hero);
    RagdollDrop::Release(*dropper, body);
}

int32_t SpawnRagdollSystem::MoneyDrop(int32_t aMoney) {
    // For 30 money the float product is exactly 4.5, which rounds to the even 4. Widening the same
    // float constant to double would give slightly more than 4.5, and so 5.
    const float share = static_cast<float>(aMoney) * kMoneyDropShare; // single precision on purpose
    return static_cast<int32_t>(std::nearbyint(share));
}

int32_t SpawnRagdollSystem::MoveCoins(const Vexmire::ThingsDB& aThings, ConsumableKind aCoin, int32_t aAmount, Inventory& aFrom,
                                      Inventory& aTo) {
    const auto coin = aThings.Get(ThingKind::Money, aCoin);
    if (coin == nullptr)
        return aAmount;
    const int32_t value = coin->consumable.quantity;
    if (value <= 0) {
        Kelmont::K::Warning("The coin `" + coin->GetName() + "` is worth " + std::to_string(value) + "; it is not dropped.", kSender);
        return aAmount;
    }
    // Whole coins only: an amount of 37 with a coin worth 10 gives 3 coins worth 30, and 7 is
    // returned for the next kind. An amount below the coin's value returns unchanged.
    const int32_t count = aAmount / value;
    if (count < 1)
        return aAmount;
    const int32_t worth = count * value;
    aFrom.TakeMoney(worth);
    // Give receives the worth, not the number of coins, matching what TakeMoney has just removed.
    aTo.Give(coin, worth, 1.0f);
    return aAmount - worth;
}

int32_t SpawnRagdollSystem::MoveMoney(const Vexmire::ThingsDB& aThings, int32_t aAmount, Inventory& aFrom, Inventory& aTo) {
    int32_t left = aAmount;
    // The order matters, as each kind takes all it can and passes on the rest. If the coins were
    // worth 100, 10 and 1, an amount of 237 would go as 200 in gold, 30 in silver and 7 in copper;
    // copper first would take it all.
    for (ConsumableKind coin : {ConsumableKind::GoldCoin, ConsumableKind::SilverCoin, ConsumableKind::CopperCoin})
        left = MoveCoins(aThings, coin, left, aFrom, aTo);
    return left;
}

void SpawnRagdollSystem::Describe(Platform::TypeBuilder<SpawnRagdollSystem>& aType) {
    aType.Field("FollowCamera", &SpawnRagdollSystem::FollowCamera).Inject();
    aType.Field("ThingsDB", &SpawnRagdollSystem::ThingsDB).Inject();
}

} // namespace Vexmire
