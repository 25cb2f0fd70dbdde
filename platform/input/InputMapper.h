#pragma once
#include <vector>

#include "platform/core/HandlerList.h"
#include "platform/input/ControllerMap.h"

namespace Platform {

class InputSystem;
class Controller;

/// What to listen for: a new element for an action in one controller map, replacing a binding.
struct InputMapperContext {
    int actionId = -1;
    AxisRange actionRange = AxisRange::Full; // Positive for button rows; Full for axis rows
    int controllerMapId = 0;                 // the map that receives the binding
    int bindingToReplaceId = 0;              // 0: add a new binding
};

enum class InputMapperStatus { Idle, Listening };

/// Options of the remapper.
struct InputMapperOptions {
    double timeout = 10.0; // seconds of listening before giving up; > 0
    ConflictResponse conflictResponse = ConflictResponse::Replace;
    bool ignoreMouseXAxis = true; // mouse motion never becomes a binding
    bool ignoreMouseYAxis = true;
    bool allowButtonsOnFullAxisAssignment = false; // a button may not take a whole-axis row
};

/// The binding that was made, and what it pushed out.
struct InputMappedEvent {
    int controllerMapId = 0;
    ElementBinding binding;
    std::vector<ElementBinding> removedConflicts;
};

/// Listens for the next element a player presses on the context map's controller and binds it.
/// Registers with its input system while it lives; the system polls it after each update.
class InputMapper {
public:
    explicit InputMapper(InputSystem& aSystem);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete; // the system holds its address
    InputMapper& operator=(const InputMapper&) = delete;

    [[nodiscard]] InputMapperOptions& Options() { return _options; }
    /// Starts listening; false (and nothing changes) while already listening or for an unknown map.
    bool Start(const InputMapperContext& aContext);
    /// Stops listening without binding anything.
    void Stop();
    [[nodiscard]] InputMapperStatus Status() const { return _status; }
    /// Seconds of listening left; 0 when idle.
    [[nodiscard]] double TimeRemaining() const;

    HandlerList<const InputMappedEvent&> EventInputMapped;
    HandlerList<> EventTimedOut;
    HandlerList<> EventStopped; // after a binding, a time-out, a conflict cancel or Stop

    /// Called by the input system after each update.
    void Poll(double aNow);
    /// Called by a dying input system.
    void Detach() { _system = nullptr; }

private:
    bool Capture(const Controller& aController, ElementBinding& aBinding) const;
    void Bind(ControllerMap& aMap, const Controller& aController, ElementBinding aBinding);
    void Finish();

    InputSystem* _system;
    InputMapperOptions _options;
    InputMapperContext _context;
    InputMapperStatus _status = InputMapperStatus::Idle;
    double _startTime = 0.0;
    double _lastPoll = 0.0;
};

} // namespace Platform
