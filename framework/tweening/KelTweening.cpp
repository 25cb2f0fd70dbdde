/*
 * Creates tweens, hands them to the tweening scenario and supplies their ease curves. One shared
 * state record holds a weak link to the scenario, the preset and a flag for the load attempt. The
 * To overloads all go through the Start template, which fills a tween and lists it. Asking for the
 * scenario when the link has expired adds a new one to the engine and loads the preset if that was
 * not tried yet.
 */
#include "framework/tweening/KelTweening.h"

#include "framework/core/KelEngine.h"
#include "framework/log/K.h"
#include "framework/tweening/KelTweenPreset.h"
#include "framework/tweening/KelTweeningScenario.h"
#include "platform/assets/Assets.h"

namespace Kelmont::Tweening {
namespace {

struct TweeningState {
    std::weak_ptr<ISystem> scenario; // owned by the engine's root scenario
    // True once a load was attempted, so `preset` can still be null beside it.
    bool presetLoaded = false;
    std::shared_ptr<const KelTweenPreset> preset;
};

TweeningState& State() {
    // Made on the first call, so it is ready even when used during another file's static
    // initialisation.
    static TweeningState state;
    return state;
}

void LoadPreset() {
    TweeningState& state = State();
    if (state.presetLoaded) {
        return;
    }
    // Set before the attempt, so that a missing or unreadable asset is looked up and reported once
    // rather than on each call.
    state.presetLoaded = true;
    if (!Platform::Assets::Exists("tween_preset")) {
        return; // every ease is linear
    }
    const std::shared_ptr<Platform::Object> asset = Platform::Assets::LoadObject("tween_preset");
    // Null for a failed load and for a wrong type alike; `asset` tells the two apart in the
    // message.
    state.preset = std::dynamic_pointer_cast<const KelTweenPreset>(asset);
    if (!state.preset) {
        const std::string error = asset ? "the asset is not a KelTweenPreset" : "the asset could not be read";
        K::Error("Error getting KelTweenPreset: " + error, "KelTweening");
    }
}

// Reads the start value once; an empty getter gives a default value such as 0. The setters are
// called on the concrete TTween because the typed tweens hide the float versions of SetFrom, SetTo
// and SetSetter.
template <class TTween, class TValue, class TGetter, class TSetter>
std::shared_ptr<TTween> Start(TGetter& aFrom, TSetter aSetTo, const TValue& aTo, float aDuration) {
    auto tween = std::make_shared<TTween>();
    tween->SetFrom(aFrom ? aFrom() : TValue{});
    tween->SetSetter(std::move(aSetTo));
    tween->SetTo(aTo);
    tween->SetDuration(aDuration);
    KelTweening::Scenario().Add(tween);
    return tween;
}

} // namespace

KelTweeningScenario& KelTweening::Scenario() {
    TweeningState& state = State();
    if (const std::shared_ptr<ISystem> current = state.scenario.lock()) {
        // The cast holds because the link is assigned only below, from a KelTweeningScenario.
        return static_cast<KelTweeningScenario&>(*current);
    }
    KelTweeningScenario& scenario = KelEngine::Add<KelTweeningScenario>(-2);
    state.scenario = scenario.weak_from_this();
    LoadPreset();
    return scenario;
}

// Loads the preset without adding a scenario to the engine, unlike GetCurve.
std::shared_ptr<const KelTweenPreset> KelTweening::Preset() {
    LoadPreset();
    return State().preset;
}

void KelTweening::ResetPreset() {
    State().presetLoaded = false;
    State().preset.reset();
}

std::shared_ptr<const Platform::Curve> KelTweening::GetCurve(KelEase aEase) {
    Scenario();
    if (const auto& preset = State().preset) {
        if (const KelTweenPreset::EaseItem* item = preset->Find(aEase)) {
            // Shared with the preset, which the state keeps alive.
            return {preset, &item->curve};
        }
    }
    return std::make_shared<const Platform::Curve>(Platform::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
}

// The getter is needed only during this call, while the setter moves into the tween. Whatever the
// setter refers to must therefore last until the tween is released.
std::shared_ptr<KelTween> KelTweening::To(GetFloatDelegate aFrom, SetFloatDelegate aSetTo, float aTo, float aDuration) {
    return Start<KelTween, float>(aFrom, std::move(aSetTo), aTo, aDuration);
}

std::shared_ptr<KelTweenVector2> KelTweening::To(GetVector2Delegate aFrom, SetVector2Delegate aSetTo, const Platform::Vec2& aTo,
                                                 float aDuration) {
    return Start<KelTweenVector2, Platform::Vec2>(aFrom, std::move(aSetTo), aTo, aDuration);
}

std::shared_ptr<KelTweenVector3> KelTweening::To(GetVector3Delegate aFrom, SetVector3Delegate aSetTo, const Platform::Vec3& aTo,
                                                 float aDuration) {
    return Start<KelTweenVector3, Platform::Vec3>(aFrom, std::move(aSetTo), aTo, aDuration);
}

std::shared_ptr<KelTweenQuaternion> KelTweening::To(GetQuaternionDelegate aFrom, SetQuaternionDelegate aSetTo, const Platform::Quat& aTo,
                                                    float aDuration) {
    return Start<KelTweenQuaternion, Platform::Quat>(aFrom, std::move(aSetTo), aTo, aDuration);
}

std::shared_ptr<KelTweenColor> KelTweening::To(GetColorDelegate aFrom, SetColorDelegate aSetTo, const Platform::Color& aTo,
                                               float aDuration) {
    return Start<KelTweenColor, Platform::Color>(aFrom, std::move(aSetTo), aTo, aDuration);
}

} // namespace Kelmont::Tweening
