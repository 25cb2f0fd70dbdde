/*
 * Lists player 0's bindings as rows, captures a new binding for one row at a time and holds the
 * game at time scale 1 meanwhile. AddedToEngine must come first: it fetches the player and creates
 * the remapper. A row from GetControlsFor carries the action, map and binding ids that
 * StartMapping passes to the remapper. Execute then polls the remaining time and gives the saved
 * time scale back when none is left. Rows are copies, so the list has to be built again to show a
 * new binding.
 */
#include "game/core/input/InputMapperService.h"

#include <algorithm>
#include <array>

#include "game/core/input/InputLinks.h"
#include "platform/core/Time.h"
#include "platform/input/InputMapper.h"
#include "platform/input/InputSystem.h"

namespace Vexmire {
namespace {

using Platform::AxisRange;
using Platform::ControllerType;
using Platform::Pole;

// The keyboard and mouse editors leave out the four axis actions, by these very names.
bool IsAxisActionName(const std::string& aName) {
    // These stay fixed whatever InputLinks supplies; only the joystick rows follow the linked
    // names.
    static const std::array<std::string, 4> names = {"Horizontal", "Vertical", "Aim Horizontal", "Aim Vertical"};
    return std::find(names.begin(), names.end(), aName) != names.end();
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr needs the full InputMapper
// type, which the header only declares.
InputMapperService::InputMapperService() = default;
InputMapperService::~InputMapperService() = default;

InputMapperService& InputMapperService::SetInputSystem(Platform::InputSystem& aSystem) {
    _system = &aSystem;
    return *this;
}

Platform::InputSystem& InputMapperService::System() const { return _system != nullptr ? *_system : Platform::InputSystem::Instance(); }

void InputMapperService::AddedToEngine() {
    _raw = &System().Player(0);
    _mouse = &System().Mouse();
    // The player and mouse are fetched on each add, but the remapper keeps the input system it was
    // first built with.
    if (_inputMapper != nullptr)
        return; // one remapper for the whole run
    _inputMapper = std::make_unique<Platform::InputMapper>(System());
    Platform::InputMapperOptions& options = _inputMapper->Options();
    options.timeout = kTimeout;
    options.conflictResponse = Platform::ConflictResponse::Replace;
    // Mouse motion never becomes a binding, and a button may not take a whole-axis row.
    options.ignoreMouseXAxis = true;
    options.ignoreMouseYAxis = true;
    options.allowButtonsOnFullAxisAssignment = false;
}

double InputMapperService::TotalTime() const { return _inputMapper != nullptr ? _inputMapper->Options().timeout : kTimeout; }

// Zero without a remapper, which Execute takes as the end of a capture.
double InputMapperService::RemainingTime() const { return _inputMapper != nullptr ? _inputMapper->TimeRemaining() : 0.0; }

void InputMapperService::SaveControls() { System().SaveUserData(); }

void InputMapperService::SetDefaultControlsFor(ControllerType aType) { System().LoadDefaultMaps(aType); }

void InputMapperService::StartMapping(const ControlItem& aItem) {
    // A second request while one capture runs must not take time scale 1 for the game's own:
    // the scale saved by the first is the one given back.
    if (!_isStartedListening)
        _wasTimeScale = Platform::Time::TimeScale();
    // If the game was paused at scale 0, the first request saves 0. A second one finds the flag
    // set and keeps that 0, although the scale is 1 by now, so Execute still returns to 0.
    Platform::Time::SetTimeScale(1.0f);
    _isStartedListening = true;
    // While a capture runs, a request for another row is dropped and the first row's capture goes
    // on. Without a remapper the flag is already set, so the next Execute gives the time scale
    // back.
    if (_inputMapper == nullptr || _inputMapper->Status() != Platform::InputMapperStatus::Idle)
        return;
    Platform::InputMapperContext context;
    context.actionId = aItem.actionId;
    context.actionRange = aItem.axisRange;
    context.controllerMapId = aItem.controllerMap;
    context.bindingToReplaceId = aItem.elementMap.id;
    _inputMapper->Start(context);
}

void InputMapperService::Execute() {
    // The flag limits this to once per capture; without it, every frame with no time remaining
    // would overwrite the game's own time scale.
    if (_isStartedListening && RemainingTime() <= 0.0) {
        Platform::Time::SetTimeScale(_wasTimeScale);
        _isStartedListening = false;
    }
}

bool InputMapperService::FindElement(ControlItem& aItem, bool aPoleTest) const {
    const Platform::ControllerMap* map = _raw != nullptr ? _raw->FindMap(aItem.controllerMap) : nullptr;
    if (map == nullptr)
        return false;
    bool found = false;
    for (const Platform::ElementBinding& binding : map->Bindings()) {
        // With the pole test, an action bound to one key for Negative and another for Positive
        // matches only the Positive key, as rows keep their default pole. Whole-axis rows skip the
        // test and match on the action alone.
        if (binding.actionId != aItem.actionId || (aPoleTest && binding.axisContribution != aItem.axisPole))
            continue;
        aItem.controlName = binding.elementIdentifierName;
        aItem.elementMap = binding;
        found = true;
    }
    return found;
}

void InputMapperService::GetControlsFor(ControllerType aType, const std::string& aMapName, std::vector<ControlItem>& aList) const {
    if (_raw == nullptr)
        return;
    // 1. Player 0's controller of that type, id 0, and its first map of the category.
    if (_raw->GetController(aType, 0) == nullptr)
        return;
    const Platform::ControllerMap* map = _raw->GetFirstMapInCategory(aType, 0, aMapName);
    // 2. The user-assignable map category of that name, and the action category of the same name.
    const Platform::InputConfig& config = System().Config();
    const auto mapCategory =
        std::find_if(config.mapCategories.begin(), config.mapCategories.end(),
                     [&](const Platform::InputCategory& aCategory) { return aCategory.userAssignable && aCategory.name == aMapName; });
    const Platform::InputCategory* actionCategory = config.FindActionCategory(aMapName);
    // Map and action categories are separate lists paired by name alone. A name found in just one
    // of them, or a map category the user may not assign, gives no rows.
    if (mapCategory == config.mapCategories.end() || actionCategory == nullptr)
        return;
    const std::array<std::string, 4> axisNames = InputLinks::AxisActionNames();
    const int mapId = map != nullptr ? map->Id() : 0;
    // 3. Its actions in the configuration's order.
    for (const Platform::InputAction& action : config.actions) {
        if (action.categoryId != actionCategory->id)
            continue;
        // The name shown is also the one tested against the axis names, so a descriptive name
        // decides which rows an action gets.
        const std::string& name = action.descriptiveName.empty() ? action.name : action.descriptiveName;
        ControlItem item;
        item.actionName = name;
        item.actionId = action.id;
        item.controllerMap = mapId;
        if (aType == ControllerType::Keyboard || aType == ControllerType::Mouse) {
            if (IsAxisActionName(name))
                continue;
            FindElement(item, true);
            aList.push_back(std::move(item)); // listed bound or not
        } else if (aType == ControllerType::Joystick) {
            if (std::find(axisNames.begin(), axisNames.end(), name) != axisNames.end()) {
                item.axisRange = AxisRange::Full;
                // Copied before the search, because a found row is moved into the list and the
                // invert row still needs its action, map and range.
                ControlItem invert = item;
                if (FindElement(item, false))
                    aList.push_back(std::move(item));
                // A bound "Horizontal" gives two rows, "Horizontal" and "Invert Horizontal", both
                // holding the same binding; unbound, it gives neither.
                invert.actionName = "Invert " + name;
                invert.isAxis = true;
                if (FindElement(invert, false))
                    aList.push_back(std::move(invert));
            } else if (FindElement(item, true)) {
                // Unlike keyboard and mouse rows, a joystick action without a matching binding is
                // left out.
                aList.push_back(std::move(item));
            }
        }
    }
}

} // namespace Vexmire
