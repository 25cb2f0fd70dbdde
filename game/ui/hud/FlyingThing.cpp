/*
 * Switches one flying sprite between flight and rest. Show makes it visible and busy; Hide blanks
 * it, runs its callback at once and starts a timer that later frees and deactivates it. Between
 * landing and that moment it is neither visible nor free.
 */
#include "game/ui/hud/FlyingThing.h"

#include "framework/core/KelDelayed.h"
#include "platform/core/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

FlyingThing::~FlyingThing() {
    if (_free)
        _free->Kill();
}

float FlyingThing::SpriteAngle() const { return _spriteAngle; }

void FlyingThing::SetSpriteAngle(float aDegrees) {
    _spriteAngle = aDegrees;
    GetTransform().SetLocalRotation(Platform::Quat::Euler(0.0f, 0.0f, aDegrees));
}

void FlyingThing::Show() {
    // A timer left from an earlier landing would free and deactivate the thing in mid-flight.
    if (_free) {
        _free->Kill();
        _free.reset();
    }
    if (Platform::SpriteWidget* widget = sprite.Get(); widget != nullptr)
        widget->SetAlpha(1.0f);
    // The spawn has already moved the object to its start, so old trail points could draw a streak
    // from the last landing.
    if (Platform::TrailRenderer* path = trail.Get(); path != nullptr)
        path->Clear();
    if (Platform::ParticleSystem* system = particles.Get(); system != nullptr)
        system->Play();
    IsVisible = true;
    IsFree = false;
    SetActive(true);
}

void FlyingThing::Hide() {
    IsVisible = false;
    if (Platform::SpriteWidget* widget = sprite.Get(); widget != nullptr)
        widget->SetAlpha(0.0f);
    if (Platform::ParticleSystem* system = particles.Get(); system != nullptr)
        system->Stop();
    // The callback is moved out and cleared before it runs, so it runs once and may itself set a
    // new one. A moved-from std::function has no specified content, hence the explicit null.
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (callback)
        callback();
    // The timer holds a reference instead of `this` and tests it when it fires.
    Platform::Ref<FlyingThing> self(this);
    _free = Kelmont::KelDelayed::Call(kFreeDelay, [self] {
        if (FlyingThing* thing = self.Get()) {
            thing->IsFree = true;
            thing->SetActive(false);
        }
    });
}

void FlyingThing::Describe(Platform::TypeBuilder<FlyingThing>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprite", &FlyingThing::sprite).Serialized();
    aType.Field("trail", &FlyingThing::trail).Serialized();
    aType.Field("particles", &FlyingThing::particles).Serialized();
}

PLATFORM_REGISTER_TYPE(FlyingThing)

} // namespace Vexmire
