#pragma once
#include <functional>

namespace Platform {

/// Where other modules plug their per-frame work into the loop.
enum class FramePhase {
    Events,      // after the platform's events were pumped: input devices, input injection (tests)
    Input,       // input mapping, after the devices
    PhysicsStep, // once per fixed step, after the components' fixed-step callbacks
    Contacts,    // once per fixed step, after the physics step: collision and trigger callbacks
    Animation,   // after frame callbacks and routines: rigs, particles, trails
    Render,      // after the after-frame callbacks: cameras, image effects, UI, present
    Audio,       // after rendering: the mixer pull of a headless run
    Visibility,  // after rendering: became visible / invisible
};

/// The table of per-frame work, by phase. Modules add their hooks here; the frame loop (which
/// knows every module) runs the phases in their order. Static; main thread only.
class FrameHooks {
public:
    using Hook = std::function<void()>;

    /// Adds work to a phase; lower aOrder runs first, ties in the order added. Returns an id for
    /// RemoveHook. A hook may add or remove hooks; those take effect from the next phase run.
    static int AddHook(FramePhase aPhase, Hook aHook, int aOrder = 0);
    static void RemoveHook(int aId);
    /// Runs one phase's hooks (the application runs Render through this when it draws itself).
    static void RunPhase(FramePhase aPhase);
};

} // namespace Platform
