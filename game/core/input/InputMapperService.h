#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ISystem.h"
#include "framework/core/SystemPhases.h"
#include "platform/input/ControllerMap.h"
#include "platform/input/InputTypes.h"

namespace Platform {
class Controller;
class InputMapper;
class InputPlayer;
class InputSystem;
} // namespace Platform

namespace Vexmire {

/// The controls editors' side of the input mapping's remapper: the rows of rebindable actions,
/// listening for a new binding of one, and saving or resetting bindings. A service of the Service
/// scenario for the whole run.
class InputMapperService : public Kelmont::ISystem, public Kelmont::IExecuteSystem {
public:
    /// One rebinding row.
    struct ControlItem {
        std::string actionName;  // the action's descriptive name, or "Invert " followed by it
        std::string controlName; // the bound element's identifier name; empty when unbound
        int actionId = -1;
        Platform::AxisRange axisRange = Platform::AxisRange::Positive; // the range a new binding takes
        Platform::Pole axisPole = Platform::Pole::Positive;            // the pole a binding contributes to match
        int controllerMap = 0;                                         // id of the map that holds and receives the binding; 0 none
        Platform::ElementBinding elementMap;                           // a copy of the binding found (id 0 when unbound)
        bool isAxis = false;                                           // the "Invert " rows
    };

    /// Seconds the remapper listens before giving up.
    static constexpr double kTimeout = 10.0;

    InputMapperService();
    ~InputMapperService() override;
    InputMapperService(const InputMapperService&) = delete; // the remapper registers with the input mapping
    InputMapperService& operator=(const InputMapperService&) = delete;

    /// The input mapping served (the process-wide one unless set before the service is added; not
    /// owned, must outlive the service).
    InputMapperService& SetInputSystem(Platform::InputSystem& aSystem);

    [[nodiscard]] double TotalTime() const;
    [[nodiscard]] double RemainingTime() const;
    /// Whether a capture this service started is still waiting to give the time scale back.
    [[nodiscard]] bool IsStartedListening() const { return _isStartedListening; }

    /// Writes the player's bindings to the input mapping's store.
    void SaveControls();
    /// Puts back player 0's default maps of a controller type (rows listed before name maps that
    /// are gone; list them again).
    void SetDefaultControlsFor(Platform::ControllerType aType);
    /// Listens for a new element for the row's action, replacing the row's binding. The game runs
    /// at time scale 1 until the capture ends; the scale it had is given back then.
    void StartMapping(const ControlItem& aItem);
    /// Appends the rows of player 0's controller of that type (id 0) in map category aMapName;
    /// the list is not cleared first.
    void GetControlsFor(Platform::ControllerType aType, const std::string& aMapName, std::vector<ControlItem>& aList) const;

    /// Player 0 and its mouse; none before the service is added.
    [[nodiscard]] Platform::InputPlayer* Raw() const { return _raw; }
    [[nodiscard]] Platform::Controller* Mouse() const { return _mouse; }

    void AddedToEngine() override;
    void RemovedFromEngine() override {}
    void Execute() override;

private:
    [[nodiscard]] Platform::InputSystem& System() const;
    /// Fills the row's control name and binding from the last matching binding of its map.
    bool FindElement(ControlItem& aItem, bool aPoleTest) const;

    Platform::InputSystem* _system = nullptr;
    Platform::InputPlayer* _raw = nullptr;
    Platform::Controller* _mouse = nullptr;
    std::unique_ptr<Platform::InputMapper> _inputMapper;
    bool _isStartedListening = false;
    float _wasTimeScale = 1.0f;
};

} // namespace Vexmire
