#pragma once
#include "platform/core/FrameHooks.h"

namespace Platform {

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
/// The hooks themselves live in FrameHooks, which every module can reach; the loop is what ties
/// the modules together. Static; main thread only.
class FrameLoop : public FrameHooks {
public:
    /// Runs one frame of aUnscaledDelta seconds; aRealtime is the real time since the run began.
    static void RunFrame(double aUnscaledDelta, double aRealtime);
};

} // namespace Platform
