/*
 * Runs one frame as a fixed sequence of direct calls into scenes and routines, with hook phases
 * between them. One call advances the frame, and the fixed steps run before the per-frame work.
 */
#include "platform/app/FrameLoop.h"

#include "platform/scene/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/Tasks.h"
#include "platform/scene/SceneManager.h"

namespace Platform {

void FrameLoop::RunFrame(double aUnscaledDelta, double aRealtime) {
    Time::BeginFrame(aUnscaledDelta, aRealtime);
    Tasks::PumpMainThread();
    RunPhase(FramePhase::Events);
    RunPhase(FramePhase::Input);

    // A step finishes its physics, contacts and routines before the next is asked for.
    while (Time::BeginFixedStep()) {
        SceneManager::RunFixedStep();
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::Contacts);
        Routines::RunFixedStep();
    }
    Time::EndFixedSteps();

    SceneManager::RunFrame();
    Routines::RunFrame();
    RunPhase(FramePhase::Animation);
    SceneManager::RunAfterFrame();
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Visibility);
    SceneManager::RunEndOfFrame();
}

} // namespace Platform
