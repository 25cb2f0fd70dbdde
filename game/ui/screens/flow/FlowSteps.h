#pragma once
#include <functional>
#include <string>

#include "framework/tweening/KelEase.h"
#include "game/core/feedback/LutId.h"
#include "game/core/states/GameState.h"

namespace Vexmire {

class TransitionController;

/// The single service calls the level-flow chains are made of. Each finds its service (a missing
/// one skips the step), makes the call and records it in `FlowTrace`.
namespace FlowSteps {

[[nodiscard]] TransitionController* Cover();
[[nodiscard]] GameState CurrentState();

void Stopwatch(const char* aCall); // "Stop", "Pause", "Resume", "Start"
/// The run's record restarts (`TrackService.Reset`) with aMoneyHeld held, and the stopwatch starts.
void StartRun(int aMoneyHeld);
void Music(const char* aCall); // "Pause", "Resume", "Stop", "PlayMainTheme"
void GamepadCursor(bool aShow);
void Cursor(bool aShow);
void HandCursor();
void FlyingThings(bool aShow);
void Dialogue(bool aShow);
void FlyingLabels(bool aShow);
void Hud(bool aShow);
void HealthBars(bool aShow);
void Touch(bool aShow);
void InitializeTouch();
void UiSoundsOnly();
void AllSounds();
/// Selects aId and blends the look-up amount to aAmount over aDuration.
void Lut(LutId aId, float aAmount, float aDuration);
/// The look-up amount to 0 in 0.25 s, then `MatrixGreen` to 0.2 in 0.5 s: the look of play.
void LutToPlay();
void TimeScale(float aValue);
void State(GameState aState);
void Blur(float aAmount);
void BlurDefault();
void BlurOff();
void Letterbox(float aFrom, float aTo, float aDuration, Kelmont::Tweening::KelEase aEase, std::function<void()> aComplete = {});
void LetterboxOff();
/// The 2D camera-follow reset with all three options and its start size back to zero.
void ResetCameraFollow();
/// A line of the trace for a step that is no service call of its own (a screen shown or hidden).
void Mark(const std::string& aStep);

} // namespace FlowSteps

} // namespace Vexmire
