#pragma once
#include <functional>

namespace Platform {

/// Where other modules plug their per-frame work into the loop.
enum class FramePhase {
    Events,        // after the platform's events were pumped: input devices, input injection (tests)
    Input,         // input mapping, after the devices
    PhysicsStep,   // once per fixed step, after the components' fixed-step callbacks
    Contacts,      // once per fixed step, after the physics step: collision and trigger callbacks
    Animation,     // after frame callbacks and routines: rigs, particles, trails
    Render,        // after the after-frame callbacks: cameras, image effects, UI, present
    Audio,         // after rendering: the mixer pull of a headless run
    Visibility,    // after rendering: became visible / invisible
};

/// One frame of the engine, in this order:
///  1. time advances; worker jobs that finished complete on the main thread;
///  2. Events and Input hooks;
///  3. every due fixed step (none at time scale 0): starts of new components, their fixed-step
///     callbacks, PhysicsStep and Contacts hooks, routines waiting for a fixed step;
///  4. starts of new components, frame callbacks, routines;
///  5. Animation hooks;
///  6. after-frame callbacks;
///  7. Render hooks (cameras, image effects, UI, present), then Audio hooks;
///  8. Visibility hooks;
///  9. deferred destruction and scene loading and activation.
/// Static; main thread only.
class FrameLoop {
public:
    using Hook = std::function<void()>;

    /// Adds work to a phase; lower aOrder runs first, ties in the order added. Returns an id for
    /// RemoveHook. A hook may add or remove hooks; those take effect from the next phase run.
    static int AddHook(FramePhase aPhase, Hook aHook, int aOrder = 0);
    static void RemoveHook(int aId);

    /// Runs one frame of aUnscaledDelta seconds; aRealtime is the real time since the run began.
    static void RunFrame(double aUnscaledDelta, double aRealtime);
    /// Runs one phase's hooks (the application runs Render through this when it draws itself).
    static void RunPhase(FramePhase aPhase);
};

} // namespace Platform
