/*
 * Turns the steps of the level-flow chains into calls on whichever controllers and services are
 * there at that moment. A step looks its target up anew on each call, through the Menu scenario,
 * the Service scenario or the current Game, and keeps no pointer between calls. The trace line is
 * added after the call and only when the target was found, so a missing target leaves neither
 * effect nor line. Letterbox is the step that must still act without its target, because a chain
 * may be waiting for its completion callback.
 */
#include "game/ui/screens/flow/FlowSteps.h"

#include <sstream>
#include <utility>

#include "framework/core/KelEngine.h"
#include "game/core/boot/Game.h"
#include "game/core/feedback/LutEffectService.h"
#include "game/core/feedback/SnapshotService.h"
#include "game/core/feedback/TimeScaleService.h"
#include "game/core/music/MusicPlayer.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/scenarios/Service.h"
#include "game/core/states/GameStateService.h"
#include "game/progress/TrackService.h"
#include "game/ui/hud/BlurController.h"
#include "game/ui/hud/CursorController.h"
#include "game/ui/hud/DialogueController.h"
#include "game/ui/hud/FlyingLabelsController.h"
#include "game/ui/hud/FlyingThingsController.h"
#include "game/ui/hud/GamepadController.h"
#include "game/ui/hud/HealthBarController.h"
#include "game/ui/hud/IngameController.h"
#include "game/ui/hud/IngameWideScreenController.h"
#include "game/ui/hud/TransitionController.h"
#include "game/ui/menus/touch/TouchInputController.h"
#include "game/ui/screens/flow/FlowTrace.h"
#include "platform/camera2d/CameraFollow2D.h"

namespace Vexmire::FlowSteps {

using Kelmont::KelEngine;

namespace {

// Null both when the Menu scenario is not there and when it has no T, so callers need a single
// check.
template <class T>
T* InMenu() {
    Menu* menu = KelEngine::Get<Menu>();
    return menu != nullptr ? menu->Get<T>() : nullptr;
}

template <class T>
T* InService() {
    Service* service = KelEngine::Get<Service>();
    return service != nullptr ? service->Get<T>() : nullptr;
}

// Stream formatting drops trailing zeros: 0.4 gives "0.4" and 1 gives "1", where std::to_string
// would give "0.400000". Recorded traces are compared as text, so a change here changes the
// expected lines.
std::string Number(float aValue) {
    std::ostringstream text;
    text << aValue;
    return text.str();
}

// Names the two easings the flow chains pass; another one is recorded as its number.
std::string NameOf(Kelmont::Tweening::KelEase aEase) {
    switch (aEase) {
    case Kelmont::Tweening::KelEase::InSine: return "InSine";
    case Kelmont::Tweening::KelEase::OutSine: return "OutSine";
    default: return std::to_string(static_cast<int>(aEase));
    }
}

// Takes the name from the enum's description and falls back to the number for a value without one,
// so a trace line is still complete.
template <class TEnum>
std::string EnumName(TEnum aValue) {
    const std::string* name = DescribeEnum(aValue).NameOf(static_cast<int64_t>(aValue));
    return name != nullptr ? *name : std::to_string(static_cast<int>(aValue));
}

const char* ShowOrHide(bool aShow) { return aShow ? ".Show" : ".Hide"; }

// Shows or hides a controller found in the Menu scenario and records it as aName.
template <class T>
void Switch(const char* aName, bool aShow) {
    // Without the controller there is no trace line either. With it, Hud(false) records
    // "Hud.Hide".
    if (T* controller = InMenu<T>()) {
        if (aShow)
            controller->Show();
        else
            controller->Hide();
        FlowTrace::Add(std::string(aName) + ShowOrHide(aShow));
    }
}

} // namespace

TransitionController* Cover() { return InMenu<TransitionController>(); }

// Without the state service the game counts as still loading.
GameState CurrentState() {
    const GameStateService* states = InService<GameStateService>();
    return states != nullptr ? states->State() : GameState::Loading;
}

// The word picks the timer call and also ends the trace line. A word other than the first three
// starts the timer, so spelling matters here.
void Stopwatch(const char* aCall) {
    auto* track = InService<TrackService>();
    if (track == nullptr)
        return;
    const std::string call = aCall;
    if (call == "Stop")
        track->Timer().Stop();
    else if (call == "Pause")
        track->Timer().Pause();
    else if (call == "Resume")
        track->Timer().Resume();
    else
        track->Timer().Start();
    FlowTrace::Add("Stopwatch." + call);
}

// One call on the track service is recorded as two lines, because it restarts the record and the
// stopwatch together.
void StartRun(int aMoneyHeld) {
    if (auto* track = InService<TrackService>()) {
        track->StartRun(aMoneyHeld);
        FlowTrace::Add("Track.Reset");
        FlowTrace::Add("Stopwatch.Start");
    }
}

// The player comes from the current Game rather than from a scenario; without a game or a player
// the step is skipped. As in Stopwatch, the last branch takes any word not matched before it.
void Music(const char* aCall) {
    const Game* game = Game::Current();
    MusicPlayer* music = game != nullptr ? game->musicPlayer.Get() : nullptr;
    if (music == nullptr)
        return;
    const std::string call = aCall;
    if (call == "Pause")
        music->Pause();
    else if (call == "Resume")
        music->Resume();
    else if (call == "Stop")
        music->Stop();
    else
        music->PlayMainTheme();
    FlowTrace::Add("Music." + call);
}

void GamepadCursor(bool aShow) { Switch<GamepadController>("GamepadCursor", aShow); }

void Cursor(bool aShow) { Switch<CursorController>("Cursor", aShow); }

void HandCursor() {
    if (auto* cursor = InMenu<CursorController>()) {
        cursor->SetCursor(CursorId::Hand);
        FlowTrace::Add("Cursor.Hand");
    }
}

void FlyingThings(bool aShow) { Switch<FlyingThingsController>("FlyingThings", aShow); }

void Dialogue(bool aShow) { Switch<DialogueController>("Dialogue", aShow); }

void FlyingLabels(bool aShow) { Switch<FlyingLabelsController>("FlyingLabels", aShow); }

void Hud(bool aShow) { Switch<IngameController>("Hud", aShow); }

void HealthBars(bool aShow) { Switch<HealthBarController>("HealthBars", aShow); }

void Touch(bool aShow) { Switch<TouchInputController>("Touch", aShow); }

void InitializeTouch() {
    if (auto* touch = InMenu<TouchInputController>()) {
        touch->Initialize();
        FlowTrace::Add("Touch.Initialize");
    }
}

// The 0.5 s fade stands in the call and again in the trace text, so the two must change together,
// here and in AllSounds.
void UiSoundsOnly() {
    if (auto* snapshots = InService<SnapshotService>()) {
        snapshots->ToUiSoundsOnly(0.5f);
        FlowTrace::Add("Sounds.UiOnly 0.5");
    }
}

void AllSounds() {
    if (auto* snapshots = InService<SnapshotService>()) {
        snapshots->ToAllSounds(0.5f);
        FlowTrace::Add("Sounds.All 0.5");
    }
}

// The look-up is selected before the blend starts, so the blend runs on aId.
void Lut(LutId aId, float aAmount, float aDuration) {
    if (auto* lut = InService<LutEffectService>()) {
        lut->Set(aId).Animate(aAmount, aDuration);
        FlowTrace::Add("Lut " + EnumName(aId) + " " + Number(aAmount) + " " + Number(aDuration));
    }
}

void LutToPlay() {
    auto* lut = InService<LutEffectService>();
    if (lut == nullptr)
        return;
    // The second blend is chained to the end of the first, so the old look fades out before
    // MatrixGreen is selected. Its trace line therefore comes later than "Lut.Animate 0 0.25",
    // after steps that a chain makes in the meantime.
    lut->Animate(0.0f, 0.25f).OnComplete([] { Lut(LutId::MatrixGreen, 0.2f, 0.5f); });
    FlowTrace::Add("Lut.Animate 0 0.25");
}

void TimeScale(float aValue) {
    if (auto* scale = InService<TimeScaleService>()) {
        scale->SetTimeScale(aValue);
        FlowTrace::Add("TimeScale " + Number(aValue));
    }
}

void State(GameState aState) {
    if (auto* states = InService<GameStateService>()) {
        states->Set(aState);
        FlowTrace::Add("State " + EnumName(aState));
    }
}

void Blur(float aAmount) {
    if (auto* blur = InMenu<BlurController>()) {
        blur->Show(aAmount);
        FlowTrace::Add("Blur " + Number(aAmount));
    }
}

// Leaves the amount to the blur controller's own default, unlike Blur.
void BlurDefault() {
    if (auto* blur = InMenu<BlurController>()) {
        blur->Show();
        FlowTrace::Add("Blur.Show");
    }
}

void BlurOff() {
    if (auto* blur = InMenu<BlurController>()) {
        blur->Hide();
        FlowTrace::Add("Blur.Hide");
    }
}

void Letterbox(float aFrom, float aTo, float aDuration, Kelmont::Tweening::KelEase aEase, std::function<void()> aComplete) {
    auto* bars = InMenu<IngameWideScreenController>();
    if (bars == nullptr) {
        // No bars to wait for: what follows them runs at once.
        if (aComplete)
            aComplete();
        return;
    }
    // The callback is handed over before the animation starts, so it is in place however soon the
    // bars finish.
    if (aComplete)
        bars->OnComplete(std::move(aComplete));
    bars->Animate(aFrom, aTo, aDuration, aEase, false);
    FlowTrace::Add("Letterbox " + Number(aFrom) + " " + Number(aTo) + " " + Number(aDuration) + " " + NameOf(aEase));
}

void LetterboxOff() {
    if (auto* bars = InMenu<IngameWideScreenController>()) {
        bars->HideImmediately();
        FlowTrace::Add("Letterbox.HideImmediately");
    }
}

void ResetCameraFollow() {
    const Game* game = Game::Current();
    Platform::CameraFollow2D* follow = game != nullptr ? game->cameraFollow.Get() : nullptr;
    // The game's own camera reference comes first; the global instance stands in when there is no
    // game or its reference is empty.
    if (follow == nullptr)
        follow = Platform::CameraFollow2D::Instance();
    if (follow == nullptr)
        return;
    follow->Reset(true, true, true);
    // Set after Reset, so that the zero is what remains.
    follow->startSize = 0.0f;
    FlowTrace::Add("CameraFollow.Reset");
}

void Mark(const std::string& aStep) { FlowTrace::Add(aStep); }

} // namespace Vexmire::FlowSteps
