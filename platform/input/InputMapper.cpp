/*
 * Waits for the player to press or push something on one controller and turns it into a binding.
 * Start checks and stores the request, then each Poll looks up the map and its controller afresh,
 * checks the time and asks Capture for a newly used element. Bind settles conflicts with other
 * bindings, stores the result and raises the events. All of it works on player 0, and the status
 * returns to Idle before any event is raised, so handlers never see a finished session as still
 * listening.
 */
#include "platform/input/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace Platform {
namespace {

constexpr float kAxisCapture = 0.7f; // an axis pushed beyond this is taken

// Tells whether two bindings of the same element would both react to one movement; the caller has
// already matched the element. The positive and the negative half of one axis do not overlap, so
// each half can serve its own action, while a full range clashes with either half.
bool RangesOverlap(const ElementBinding& aA, const ElementBinding& aB) {
    if (aA.elementType == ElementType::Button || aB.elementType == ElementType::Button)
        return true;
    return aA.axisRange == AxisRange::Full || aB.axisRange == AxisRange::Full || aA.axisRange == aB.axisRange;
}

} // namespace

InputMapper::InputMapper(InputSystem& aSystem) : _system(&aSystem) { _system->AddMapper(this); }

// The pointer is null once the system has called Detach, and then there is no list left to leave.
InputMapper::~InputMapper() {
    if (_system != nullptr)
        _system->RemoveMapper(this);
}

bool InputMapper::Start(const InputMapperContext& aContext) {
    if (_system == nullptr || _status == InputMapperStatus::Listening)
        return false;
    // Capture uses the action without a null check, so an unknown action has to be turned away
    // here.
    if (_system->Player(0).FindMap(aContext.controllerMapId) == nullptr || _system->Config().FindAction(aContext.actionId) == nullptr) {
        return false;
    }
    _context = aContext;
    _status = InputMapperStatus::Listening;
    _startTime = _system->Now();
    // Makes TimeRemaining give the full timeout before the first Poll, not a time left from an
    // earlier session.
    _lastPoll = _startTime;
    return true;
}

void InputMapper::Stop() {
    if (_status == InputMapperStatus::Listening)
        Finish();
}

void InputMapper::Finish() {
    _status = InputMapperStatus::Idle;
    EventStopped.Raise();
}

double InputMapper::TimeRemaining() const {
    if (_status != InputMapperStatus::Listening)
        return 0.0;
    // Counts up to the last Poll and not to the present moment, so the value moves once per
    // update. With a timeout of 10, a start at 5 and a last poll at 8, it gives 7.
    return std::max(0.0, _options.timeout - (_lastPoll - _startTime));
}

// Fills aBinding from the first element, in the controller's own order, that was newly used in
// this update; when two are pressed together the earlier one wins. It sets only the element's side
// of the binding, and Bind adds the action, id and sign.
bool InputMapper::Capture(const Controller& aController, ElementBinding& aBinding) const {
    const bool fullAxisRow =
        _context.actionRange == AxisRange::Full && _system->Config().FindAction(_context.actionId)->type == InputActionType::Axis;
    for (const ElementIdentifier& element : aController.Elements()) {
        if (element.type == ElementType::Button) {
            if (!aController.GetButtonDown(element.index) || (fullAxisRow && !_options.allowButtonsOnFullAxisAssignment))
                continue;
            aBinding.axisRange = AxisRange::Positive;
        } else {
            if (aController.Type() == ControllerType::Mouse && ((element.index == kMouseAxisX && _options.ignoreMouseXAxis) ||
                                                                (element.index == kMouseAxisY && _options.ignoreMouseYAxis))) {
                continue;
            }
            const float now = aController.GetAxis(element.index);
            const float before = aController.GetAxisPrevious(element.index);
            // Mouse axes carry motion, so any movement counts. Other axes must cross the threshold
            // in this update: going from 0.5 to 0.8 is taken, but 0.8 to 0.9 is not, so a stick
            // already held over when listening starts is not bound.
            const bool moved = aController.Type() == ControllerType::Mouse
                                   ? std::fabs(now) > 0.0f
                                   : std::fabs(now) > kAxisCapture && std::fabs(before) <= kAxisCapture;
            if (!moved)
                continue;
            // A half row takes the half that was pushed, whichever it is: a push to -0.8 gives
            // Negative. The player's evaluation turns that half into a positive value, which is
            // why Bind can use a positive contribution throughout.
            aBinding.axisRange =
                _context.actionRange != AxisRange::Full ? (now > 0.0f ? AxisRange::Positive : AxisRange::Negative) : AxisRange::Full;
        }
        aBinding.elementIdentifierId = element.id;
        aBinding.elementIdentifierName = element.name;
        aBinding.elementType = element.type;
        aBinding.keyCode = aController.Type() == ControllerType::Keyboard ? static_cast<KeyCode>(element.id) : KeyCode::None;
        return true;
    }
    return false;
}

void InputMapper::Bind(ControllerMap& aMap, const Controller& aController, ElementBinding aBinding) {
    InputPlayer& player = _system->Player(0);
    InputMappedEvent mapped;
    mapped.controllerMapId = aMap.Id();
    // 1. Find the bindings of the same element on this controller in the same map category, other
    //    than the one replaced (a menu key may well also be a gameplay key).
    for (ControllerMap* map : player.GetMaps(aController.Type(), aController.Id())) {
        if (map->CategoryId() != aMap.CategoryId())
            continue;
        for (const ElementBinding& other : map->Bindings()) {
            if (other.id != _context.bindingToReplaceId && other.elementIdentifierId == aBinding.elementIdentifierId &&
                RangesOverlap(other, aBinding)) {
                // Stores a copy, so the removals below can change the maps after this scan without
                // spoiling the list.
                mapped.removedConflicts.push_back(other);
            }
        }
    }
    // 2. Settle conflicts as the options say.
    if (!mapped.removedConflicts.empty()) {
        if (_options.conflictResponse == ConflictResponse::Cancel) {
            // Leaves before anything is changed, so both the old binding and the conflicting ones
            // stay.
            Finish();
            return;
        }
        if (_options.conflictResponse == ConflictResponse::Add) {
            // With Add the conflicts stay bound, and the event must not report them as removed.
            mapped.removedConflicts.clear();
        }
        for (const ElementBinding& conflict : mapped.removedConflicts) {
            for (ControllerMap* map : player.GetMaps(aController.Type(), aController.Id()))
                map->RemoveBinding(conflict.id);
        }
    }
    // 3. Put the new binding in the replaced one's place; it keeps the player's inversion.
    if (const ElementBinding* replaced = aMap.FindBinding(_context.bindingToReplaceId)) {
        aBinding.invert = replaced->invert;
    }
    aBinding.id = _system->NextBindingId();
    aBinding.actionId = _context.actionId;
    aBinding.axisContribution = Pole::Positive;
    aMap.ReplaceOrAddBinding(_context.bindingToReplaceId, aBinding);
    mapped.binding = aBinding;
    _status = InputMapperStatus::Idle;
    EventInputMapped.Raise(mapped);
    EventStopped.Raise();
}

void InputMapper::Poll(double aNow) {
    if (_status != InputMapperStatus::Listening || _system == nullptr)
        return;
    _lastPoll = aNow;
    InputPlayer& player = _system->Player(0);
    ControllerMap* map = player.FindMap(_context.controllerMapId);
    const Controller* controller = map == nullptr ? nullptr : player.GetController(map->Type(), map->ControllerId());
    // Checked before the time limit, so a lost controller or map raises EventStopped without
    // EventTimedOut.
    if (controller == nullptr) { // the controller went away
        Finish();
        return;
    }
    // Comes before Capture, so a press in the same update in which the time runs out is not bound.
    if (aNow - _startTime >= _options.timeout) {
        _status = InputMapperStatus::Idle;
        EventTimedOut.Raise();
        EventStopped.Raise();
        return;
    }
    ElementBinding binding;
    if (Capture(*controller, binding)) {
        Bind(*map, *controller, binding);
    }
}

} // namespace Platform
