/*
 * Turns the state of a player's controllers into the values of named actions. Evaluate walks the
 * enabled maps, adds up what their bindings give and stores one state per action, at the same
 * index as the action has in the config. The action queries read these stored states through
 * State, so their answers change only when Evaluate runs again, and calling it twice in one update
 * would lose the press and release edges. The player owns its maps but only borrows its
 * controllers, so RemoveController must be called while the controller still exists.
 */
#include "platform/input/InputPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace Platform {
namespace {

constexpr float kButtonThreshold = 0.5f; // an axis read as a button is pressed beyond this
constexpr float kStickDeadZone = 0.2f;   // gamepad sticks rest inside this

// Reads an axis, with a dead zone for joysticks alone; mouse and custom axes pass through
// unchanged.
float ReadAxis(const Controller& aController, const ElementIdentifier& aElement) {
    float value = aController.GetAxis(aElement.index);
    if (aController.Type() == ControllerType::Joystick) {
        const float size = std::fabs(value);
        // Rescales what lies outside the dead zone so the value grows from 0 without a jump and
        // still reaches 1: 0.2 gives 0, 0.6 gives 0.5 and -1 gives -1.
        value = size <= kStickDeadZone ? 0.0f : std::copysign((size - kStickDeadZone) / (1.0f - kStickDeadZone), value);
    }
    return value;
}

// The value one binding gives its action, and whether it counts as pressed.
float BindingValue(const Controller& aController, const ElementBinding& aBinding, bool& aActive) {
    aActive = false;
    const ElementIdentifier* element = aController.FindElement(aBinding.elementIdentifierId);
    // A binding may name an element this controller does not have; it then adds nothing.
    if (element == nullptr || !aBinding.enabled) {
        return 0.0f;
    }
    const float sign = aBinding.axisContribution == Pole::Negative ? -1.0f : 1.0f;
    // Buttons give the whole sign value and ignore inversion and axis range.
    if (element->type == ElementType::Button) {
        aActive = aController.GetButton(element->index);
        return aActive ? sign : 0.0f;
    }
    float value = ReadAxis(aController, *element);
    // Inversion comes before the range cut, so it swaps which physical half of the axis the
    // binding answers to.
    if (aBinding.invert)
        value = -value;
    if (aBinding.axisRange == AxisRange::Positive)
        value = std::max(value, 0.0f);
    // Flips the negative half to a positive size: -0.8 gives 0.8 and 0.8 gives 0. The sign below
    // then decides the direction, so a Negative contribution makes it -0.8 again.
    if (aBinding.axisRange == AxisRange::Negative)
        value = std::max(-value, 0.0f);
    // Judged after the dead zone: a stick at 0.5 reads 0.375 and is not pressed, while one at 0.7
    // reads 0.625 and is.
    aActive = std::fabs(value) >= kButtonThreshold;
    return value * sign;
}

} // namespace

InputPlayer::InputPlayer(InputSystem& aSystem, int aId, std::string aName) : _system(aSystem), _id(aId), _name(std::move(aName)) {}

// Gives null for an unknown action, while input is captured, and before the first Evaluate has
// sized the states. Each query turns null into false or 0, so a capture also hides the release of
// a button that was held when it began.
const InputPlayer::ActionState* InputPlayer::State(int aActionId) const {
    if (_system.IsCaptured())
        return nullptr; // something covers the game: every action reads idle
    const auto& actions = _system.Config().actions;
    for (size_t i = 0; i < actions.size() && i < _states.size(); ++i) {
        if (actions[i].id == aActionId)
            return &_states[i];
    }
    return nullptr;
}

const InputPlayer::ActionState* InputPlayer::State(const std::string& aAction) const {
    const InputAction* action = _system.Config().FindAction(aAction);
    return action == nullptr ? nullptr : State(action->id);
}

bool InputPlayer::GetButton(const std::string& aAction) const {
    const ActionState* state = State(aAction);
    return state != nullptr && state->held;
}
// True from the Evaluate that finds the action newly held until the next one, however often it is
// asked.
bool InputPlayer::GetButtonDown(const std::string& aAction) const {
    const ActionState* state = State(aAction);
    return state != nullptr && state->held && !state->previousHeld;
}
bool InputPlayer::GetButtonUp(const std::string& aAction) const {
    const ActionState* state = State(aAction);
    return state != nullptr && !state->held && state->previousHeld;
}
bool InputPlayer::GetButtonDoublePressDown(const std::string& aAction, double aSpeed) const {
    const ActionState* state = State(aAction);
    if (state == nullptr || !state->held || state->previousHeld)
        return false;
    // A speed of 0 or less means the configured time. The interval was measured by Evaluate at
    // this press, so the question only makes sense on the update of the press itself, which the
    // test above ensures.
    return state->pressInterval <= (aSpeed > 0.0 ? aSpeed : _system.Config().doublePressSeconds);
}
float InputPlayer::GetAxis(const std::string& aAction) const {
    const ActionState* state = State(aAction);
    return state == nullptr ? 0.0f : state->value;
}
float InputPlayer::GetAxisPrevious(const std::string& aAction) const {
    const ActionState* state = State(aAction);
    return state == nullptr ? 0.0f : state->previousValue;
}
// The id versions skip the search by name but otherwise answer the same.
bool InputPlayer::GetButton(int aActionId) const {
    const ActionState* state = State(aActionId);
    return state != nullptr && state->held;
}
bool InputPlayer::GetButtonDown(int aActionId) const {
    const ActionState* state = State(aActionId);
    return state != nullptr && state->held && !state->previousHeld;
}
bool InputPlayer::GetButtonUp(int aActionId) const {
    const ActionState* state = State(aActionId);
    return state != nullptr && !state->held && state->previousHeld;
}
float InputPlayer::GetAxis(int aActionId) const {
    const ActionState* state = State(aActionId);
    return state == nullptr ? 0.0f : state->value;
}

// Only the keyboard and the mouse can be switched off; joysticks and custom controllers always
// count.
bool InputPlayer::IsControllerEnabled(const Controller& aController) const {
    if (aController.Type() == ControllerType::Keyboard)
        return _keyboardEnabled;
    if (aController.Type() == ControllerType::Mouse)
        return _mouseEnabled;
    return true;
}

// Asks the controllers directly, so buttons with no binding count too. As this bypasses State, it
// has to test for capture itself.
bool InputPlayer::GetAnyButton() const {
    if (_system.IsCaptured())
        return false;
    for (Controller* controller : {_keyboard, _mouse}) {
        if (controller != nullptr && IsControllerEnabled(*controller) && controller->GetAnyButton())
            return true;
    }
    for (const auto* list : {&_joysticks, &_customs}) {
        for (Controller* controller : *list) {
            if (controller->GetAnyButton())
                return true;
        }
    }
    return false;
}

bool InputPlayer::GetAnyButtonDown() const {
    if (_system.IsCaptured())
        return false;
    for (Controller* controller : {_keyboard, _mouse}) {
        if (controller != nullptr && IsControllerEnabled(*controller) && controller->GetAnyButtonDown())
            return true;
    }
    for (const auto* list : {&_joysticks, &_customs}) {
        for (Controller* controller : *list) {
            if (controller->GetAnyButtonDown())
                return true;
        }
    }
    return false;
}

// Takes effect on actions at the next Evaluate: a key held at that time then reads as released.
InputPlayer& InputPlayer::SetKeyboardEnabled(bool aEnabled) {
    _keyboardEnabled = aEnabled;
    return *this;
}

InputPlayer& InputPlayer::SetMouseEnabled(bool aEnabled) {
    _mouseEnabled = aEnabled;
    return *this;
}

// There is one keyboard and one mouse, each known by id 0; the other types are searched by id.
// Null means the controller is not assigned to this player, and callers such as Evaluate rely on
// that to pass over its maps.
Controller* InputPlayer::GetController(ControllerType aType, int aControllerId) const {
    switch (aType) {
    case ControllerType::Keyboard: return aControllerId == 0 ? _keyboard : nullptr;
    case ControllerType::Mouse: return aControllerId == 0 ? _mouse : nullptr;
    case ControllerType::Joystick:
        for (Controller* joystick : _joysticks) {
            if (joystick->Id() == aControllerId)
                return joystick;
        }
        return nullptr;
    case ControllerType::Custom:
        for (Controller* custom : _customs) {
            if (custom->Id() == aControllerId)
                return custom;
        }
        return nullptr;
    }
    return nullptr;
}

Controller* InputPlayer::GetControllerWithTag(ControllerType aType, const std::string& aTag) const {
    const auto& list = aType == ControllerType::Custom ? _customs : _joysticks;
    for (Controller* controller : list) {
        if (controller->Tag() == aTag)
            return controller;
    }
    return nullptr;
}

// Falls back to the keyboard until some controller has been active, and again after the last
// active one is removed.
ControllerType InputPlayer::LastActiveControllerType() const {
    return _lastActive == nullptr ? ControllerType::Keyboard : _lastActive->Type();
}

// The pointers are borrowed. They survive the adding of further maps, because each map has its own
// allocation, but not RemoveMaps.
std::vector<ControllerMap*> InputPlayer::Maps() const {
    std::vector<ControllerMap*> maps;
    for (const auto& map : _maps)
        maps.push_back(map.get());
    return maps;
}

std::vector<ControllerMap*> InputPlayer::GetMaps(ControllerType aType, int aControllerId) const {
    std::vector<ControllerMap*> maps;
    for (const auto& map : _maps) {
        if (map->Type() == aType && map->ControllerId() == aControllerId)
            maps.push_back(map.get());
    }
    return maps;
}

// When several maps match, the one added first wins.
ControllerMap* InputPlayer::GetFirstMapInCategory(ControllerType aType, int aControllerId, int aCategoryId) const {
    for (const auto& map : _maps) {
        if (map->Type() == aType && map->ControllerId() == aControllerId && map->CategoryId() == aCategoryId)
            return map.get();
    }
    return nullptr;
}

ControllerMap* InputPlayer::GetFirstMapInCategory(ControllerType aType, int aControllerId, const std::string& aCategory) const {
    const InputCategory* category = _system.Config().FindMapCategory(aCategory);
    return category == nullptr ? nullptr : GetFirstMapInCategory(aType, aControllerId, category->id);
}

ControllerMap* InputPlayer::FindMap(int aMapId) const {
    for (const auto& map : _maps) {
        if (map->Id() == aMapId)
            return map.get();
    }
    return nullptr;
}

// An unknown category name changes nothing. Disabled maps are kept, and Evaluate just skips them.
void InputPlayer::SetMapsEnabled(bool aEnabled, const std::string& aCategory) {
    const InputCategory* category = _system.Config().FindMapCategory(aCategory);
    for (const auto& map : _maps) {
        if (category != nullptr && map->CategoryId() == category->id)
            map->SetEnabled(aEnabled);
    }
}

void InputPlayer::SetMapsEnabled(bool aEnabled, ControllerType aType, const std::string& aCategory) {
    const InputCategory* category = _system.Config().FindMapCategory(aCategory);
    for (const auto& map : _maps) {
        if (category != nullptr && map->CategoryId() == category->id && map->Type() == aType)
            map->SetEnabled(aEnabled);
    }
}

// Collects the bindings of one action on one controller, in map order. The pointers lead into the
// maps, so do not keep them past a change to the maps or their bindings.
std::vector<const ElementBinding*> InputPlayer::ElementMapsWithAction(const Controller& aController, int aActionId,
                                                                      bool aSkipDisabledMaps) const {
    std::vector<const ElementBinding*> bindings;
    for (const auto& map : _maps) {
        if (map->Type() != aController.Type() || map->ControllerId() != aController.Id() || (aSkipDisabledMaps && !map->Enabled()))
            continue;
        for (const ElementBinding& binding : map->Bindings()) {
            if (binding.actionId == aActionId)
                bindings.push_back(&binding);
        }
    }
    return bindings;
}

// A new keyboard or mouse takes the place of the old one, while joysticks and custom controllers
// are appended without a check for duplicates, so assign each one once.
void InputPlayer::AssignController(Controller* aController) {
    switch (aController->Type()) {
    case ControllerType::Keyboard: _keyboard = aController; break;
    case ControllerType::Mouse: _mouse = aController; break;
    case ControllerType::Joystick: _joysticks.push_back(aController); break;
    case ControllerType::Custom: _customs.push_back(aController); break;
    }
}

void InputPlayer::RemoveController(const Controller* aController) {
    if (_keyboard == aController)
        _keyboard = nullptr;
    if (_mouse == aController)
        _mouse = nullptr;
    std::erase(_joysticks, aController);
    std::erase(_customs, aController);
    // Without this, LastActiveControllerType would read a controller that may already be gone.
    if (_lastActive == aController)
        _lastActive = nullptr;
    // Maps refer to their controller by type and id, not by pointer. They go too, or a later
    // controller with the same type and id would pick them up.
    RemoveMaps(aController->Type(), aController->Id());
}

// The returned reference stays valid when more maps are added, since only the owning pointers
// move.
ControllerMap& InputPlayer::AddMap(std::unique_ptr<ControllerMap> aMap) {
    _maps.push_back(std::move(aMap));
    return *_maps.back();
}

void InputPlayer::RemoveMaps(ControllerType aType, int aControllerId) {
    std::erase_if(_maps, [&](const auto& aMap) { return aMap->Type() == aType && aMap->ControllerId() == aControllerId; });
}

// When several controllers were active in one update the last one checked wins, in the order
// keyboard, mouse, joysticks, customs. With no activity the earlier answer stays.
void InputPlayer::NoteActivity() {
    for (Controller* controller : {_keyboard, _mouse}) {
        if (controller != nullptr && IsControllerEnabled(*controller) && controller->WasActiveThisUpdate())
            _lastActive = controller;
    }
    for (const auto* list : {&_joysticks, &_customs}) {
        for (Controller* controller : *list) {
            if (controller->WasActiveThisUpdate())
                _lastActive = controller;
        }
    }
}

// Gathers the input of all maps first and updates the states afterwards, because several bindings,
// even on different controllers, can feed one action. aNow must come from the same running clock
// on each call, as press intervals are differences between calls.
void InputPlayer::Evaluate(double aNow) {
    const auto& actions = _system.Config().actions;
    _states.resize(actions.size());
    std::vector<float> values(actions.size(), 0.0f);
    std::vector<char> held(actions.size(), 0);
    for (const auto& map : _maps) {
        // A map that is off adds nothing, so an action held only through it drops to idle here and
        // reports a release.
        if (!map->Enabled())
            continue;
        Controller* controller = GetController(map->Type(), map->ControllerId());
        if (controller == nullptr || !IsControllerEnabled(*controller))
            continue;
        for (const ElementBinding& binding : map->Bindings()) {
            for (size_t i = 0; i < actions.size(); ++i) {
                if (actions[i].id != binding.actionId)
                    continue;
                bool active = false;
                // Contributions add up: two keys bound with opposite signs give 1 - 1 = 0, yet the
                // action still counts as held because each key is active.
                values[i] += BindingValue(*controller, binding, active);
                held[i] = static_cast<char>(held[i] != 0 || active);
                // Action ids are taken to be unique, so the first match ends the search.
                break;
            }
        }
    }
    const double doublePress = _system.Config().doublePressSeconds;
    for (size_t i = 0; i < actions.size(); ++i) {
        ActionState& state = _states[i];
        // Save the last results before they are overwritten; the press and release queries compare
        // the two.
        state.previousHeld = state.held;
        state.previousValue = state.value;
        // Two sources pushing the same way, such as 0.7 and 0.6, would otherwise give 1.3.
        state.value = std::clamp(values[i], -1.0f, 1.0f);
        // An axis action is held at any value other than 0, so a stick reading 0.3 is enough,
        // while a button action needs a binding that reached the press threshold.
        state.held = held[i] != 0 || (actions[i].type == InputActionType::Axis && state.value != 0.0f);
        if (state.held && !state.previousHeld) {
            // With a limit of 0.3 and presses at 1.0, 1.2 and 1.4, the second has an interval of
            // 0.2 and makes a double press. The reset below gives the third a huge interval, so it
            // opens a new pair that a press at 1.6 can complete.
            state.pressInterval = aNow - state.lastDownTime;
            // A third quick press starts a new pair rather than making another double press.
            state.lastDownTime = state.pressInterval <= doublePress ? -1.0e9 : aNow;
        }
    }
}

} // namespace Platform
