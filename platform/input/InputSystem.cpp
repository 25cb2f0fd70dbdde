/*
 * Collects input events, keeps the controllers, touches and pointers they act on, and publishes
 * their state once per update. HandleEvent mostly stores what arrives in the controllers and in
 * pending fields; Update turns that into the state other code reads, going from devices to players
 * to remappers. Gamepads, however, connect and disconnect at once. Configure builds the
 * controllers, player 0 and its maps; the constructor runs it, so _players has a front element
 * from then on. Bindings start from the configuration's templates and can be replaced by saved
 * ones from the data store.
 */
#include "platform/input/InputSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/assets/DataLimits.h"
#include "platform/core/LogSink.h"
#include "platform/input/InputMapper.h"

namespace Platform {
namespace {

constexpr float kMousePixelsPerUnit = 20.0f; // mouse motion axes: this many pixels read as 1
// SaveUserData writes this number and ApplyUserData demands it. Raising it makes every stored
// document fall back to the default bindings with a warning.
constexpr int kUserDataVersion = 1;

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[Input] " + aText); }

} // namespace

InputSystem::InputSystem() { Configure(InputConfig{}); }

InputSystem::~InputSystem() {
    // Runs over a copy, so a RemoveMapper call made during Detach cannot upset the loop.
    for (InputMapper* mapper : std::vector<InputMapper*>(_mappers)) {
        mapper->Detach();
    }
}

InputSystem& InputSystem::Instance() {
    // Created on the first call, not at program start, and destroyed at exit.
    static InputSystem system;
    return system;
}

// May be called again. Keyboard, mouse, custom controllers, players and maps are built anew, so
// pointers to the old ones are dead afterwards; joysticks stay connected, keep their ids and go to
// the new player. With a null aStore bindings are neither loaded nor saved; a given store must
// outlive its use here.
void InputSystem::Configure(InputConfig aConfig, IInputDataStore* aStore) {
    for (InputMapper* mapper : _mappers) {
        mapper->Stop(); // the maps they listen for are about to go
    }
    _config = std::move(aConfig);
    _store = aStore;
    _keyboard = std::make_unique<Controller>(ControllerType::Keyboard, 0, "Keyboard", KeyboardElements());
    _mouse = std::make_unique<Controller>(ControllerType::Mouse, 0, "Mouse", MouseElements());
    _customs.clear();
    for (const CustomControllerDefinition& definition : _config.customControllers) {
        // The id is the position in the configuration: the first custom controller gets 0, the
        // second 1.
        auto custom = std::make_unique<Controller>(ControllerType::Custom, static_cast<int>(_customs.size()), definition.name,
                                                   CustomElements(definition.axes, definition.buttons));
        custom->SetTag(definition.tag);
        _customs.push_back(std::move(custom));
    }
    _players.clear();
    _players.push_back(std::make_unique<InputPlayer>(*this, 0, "Player0"));
    InputPlayer& player = *_players.front();
    player.AssignController(_keyboard.get());
    player.AssignController(_mouse.get());
    for (auto& custom : _customs)
        player.AssignController(custom.get());
    for (auto& joystick : _joysticks)
        player.AssignController(joystick.get());
    // Maps come last, since CreateMapsFor adds them to player 0 and reads _config and _store,
    // which must be in place by then.
    CreateMapsFor(*_keyboard, true);
    CreateMapsFor(*_mouse, true);
    for (auto& custom : _customs)
        CreateMapsFor(*custom, true);
    for (auto& joystick : _joysticks)
        CreateMapsFor(*joystick, true);
    _ready = true;
}

// An unknown id is answered with player 0 and a warning, so the returned reference always names a
// real player.
InputPlayer& InputSystem::Player(int aId) {
    for (auto& player : _players) {
        if (player->Id() == aId)
            return *player;
    }
    Warn("There is no player " + std::to_string(aId) + "; player 0 answers");
    return *_players.front();
}

std::vector<Controller*> InputSystem::Joysticks() const {
    std::vector<Controller*> joysticks;
    for (const auto& joystick : _joysticks)
        joysticks.push_back(joystick.get());
    return joysticks;
}

Controller* InputSystem::FindController(ControllerType aType, int aControllerId) const {
    switch (aType) {
    case ControllerType::Keyboard: return aControllerId == 0 ? _keyboard.get() : nullptr;
    case ControllerType::Mouse: return aControllerId == 0 ? _mouse.get() : nullptr;
    // Joystick ids can have gaps after a disconnect, so the id is searched for and not used as an
    // index.
    case ControllerType::Joystick:
        for (const auto& joystick : _joysticks) {
            if (joystick->Id() == aControllerId)
                return joystick.get();
        }
        return nullptr;
    case ControllerType::Custom:
        for (const auto& custom : _customs) {
            if (custom->Id() == aControllerId)
                return custom.get();
        }
        return nullptr;
    }
    return nullptr;
}

// When several controllers share a tag, the first in configuration order is returned.
Controller* InputSystem::FindCustomController(const std::string& aTag) const {
    for (const auto& custom : _customs) {
        if (custom->Tag() == aTag)
            return custom.get();
    }
    return nullptr;
}

// The device number comes from the events, while the controller id is given out by ConnectGamepad,
// so the two can differ.
Controller* InputSystem::FindJoystickByDevice(int aDevice) const {
    for (const auto& joystick : _joysticks) {
        if (joystick->DeviceId() == aDevice)
            return joystick.get();
    }
    return nullptr;
}

std::vector<PointerState> InputSystem::Pointers() const {
    std::vector<PointerState> pointers;
    if (_captured)
        return pointers;
    for (const PointerState& pointer : RawPointers()) {
        if (_swallowed.count(pointer.id) == 0)
            pointers.push_back(pointer);
    }
    return pointers;
}

// With finger 7 down, SetCaptured(true) puts 7 into _swallowed. After SetCaptured(false) it is
// still there because the finger is still down, so a press made under the capture does not appear
// in Pointers() as soon as the capture ends.
void InputSystem::SetCaptured(bool aCaptured) {
    _captured = aCaptured;
    SwallowHeldPointers();
}

void InputSystem::SwallowHeldPointers() {
    // A swallowed pointer comes back once it is up; while captured, every held one is swallowed.
    const std::vector<PointerState> pointers = RawPointers();
    // This runs without a capture too, as it is the only place where ids leave _swallowed. An id
    // whose pointer is no longer listed at all goes as well.
    std::erase_if(_swallowed, [&pointers](int64_t aId) {
        return std::none_of(pointers.begin(), pointers.end(),
                            [aId](const PointerState& aPointer) { return aPointer.id == aId && aPointer.down; });
    });
    if (!_captured)
        return;
    for (const PointerState& pointer : pointers) {
        if (pointer.down)
            _swallowed.insert(pointer.id);
    }
}

std::vector<PointerState> InputSystem::RawPointers() const {
    std::vector<PointerState> pointers;
    // Before the first move event the mouse position is not known, so the mouse is left out.
    if (_mouseSeen) {
        pointers.push_back({PointerState::kMouseId, _mousePosition, _mouseDelta, _mouse->GetButton(0), false});
    }
    for (const Touch& touch : _touches) {
        // A touch in its last update is still listed, as not down, so that readers can see it end.
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        pointers.push_back({touch.fingerId, touch.position, touch.delta, !ended, ended});
    }
    return pointers;
}

// The result points into _touches, which Update clears and refills, so it is good only until the
// next update.
const Touch* InputSystem::FindTouch(int64_t aFingerId) const {
    for (const Touch& touch : _touches) {
        if (touch.fingerId == aFingerId)
            return &touch;
    }
    return nullptr;
}

// Fills in the element part of a binding; the caller sets the id, action, pole, range and
// inversion. On failure aBinding is left untouched.
bool InputSystem::MakeBinding(ControllerType aType, const Controller* aController, const std::string& aElement,
                              ElementBinding& aBinding) const {
    const ElementIdentifier* element = nullptr;
    if (aController != nullptr) {
        element = aController->FindElement(aElement);
        // A keyboard element's id is its key code, so a text that is not an element name can still
        // be found as a key name.
        if (element == nullptr && aType == ControllerType::Keyboard) {
            if (const auto key = KeyCodeFromName(aElement))
                element = aController->FindElement(static_cast<int>(*key));
        }
    }
    if (element == nullptr) {
        return false;
    }
    aBinding.elementIdentifierId = element->id;
    aBinding.elementIdentifierName = element->name;
    aBinding.elementType = element->type;
    aBinding.keyCode = aType == ControllerType::Keyboard ? static_cast<KeyCode>(element->id) : KeyCode::None;
    return true;
}

// Builds one map for each template that suits the controller. With aApplyUserData false the maps
// hold the plain defaults, which is what LoadDefaultMaps needs.
void InputSystem::CreateMapsFor(Controller& aController, bool aApplyUserData) {
    InputPlayer& player = *_players.front();
    for (const MapTemplate& layout : _config.defaultMaps) {
        // A custom template without a tag suits every custom controller; one with a tag suits only
        // controllers that carry it.
        if (layout.type != aController.Type() ||
            (layout.type == ControllerType::Custom && !layout.tag.empty() && layout.tag != aController.Tag())) {
            continue;
        }
        const InputCategory* category = _config.FindMapCategory(layout.category);
        if (category == nullptr)
            continue;
        // _lastMapId keeps counting over reloads, so a rebuilt map gets a new id instead of taking
        // over that of the map it replaces.
        auto map = std::make_unique<ControllerMap>(++_lastMapId, aController.Type(), aController.Id(), category->id);
        map->SetEnabled(layout.enabled);
        for (const BindingTemplate& item : layout.bindings) {
            ElementBinding binding;
            const InputAction* action = _config.FindAction(item.action);
            // A faulty binding costs only itself; the map is still added, even if no binding is
            // left.
            if (action == nullptr || !MakeBinding(aController.Type(), &aController, item.element, binding)) {
                Warn("Default binding of `" + item.action + "` to `" + item.element + "` on " + aController.Name() +
                     " is unknown; skipped");
                continue;
            }
            binding.id = NextBindingId();
            binding.actionId = action->id;
            binding.axisContribution = item.pole;
            binding.axisRange = item.range;
            binding.invert = item.invert;
            map->AddBinding(std::move(binding));
        }
        // Saved bindings go in while the map is still local, so the player never holds it with the
        // defaults first.
        if (aApplyUserData)
            ApplyUserData(*map, aController);
        player.AddMap(std::move(map));
    }
}

// The key holds no controller id, so every joystick reads the same entry for a category. Custom
// controllers are told apart by their tag.
std::string InputSystem::UserDataKey(const ControllerMap& aMap, const Controller& aController) const {
    const InputCategory* category = _config.FindMapCategory(aMap.CategoryId());
    std::string key = "input_map_" + std::string(ToString(aMap.Type()));
    if (aMap.Type() == ControllerType::Custom)
        key += "_" + aController.Tag();
    return key + "_" + (category != nullptr ? category->name : std::to_string(aMap.CategoryId()));
}

void InputSystem::ApplyUserData(ControllerMap& aMap, const Controller& aController) {
    if (_store == nullptr)
        return;
    const std::string key = UserDataKey(aMap, aController);
    const auto text = _store->Load(key);
    if (!text)
        return;
    // The last argument turns exceptions off for parsing: malformed text comes back as a discarded
    // value, tested next.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    // The order of these tests matters. value() throws on anything but an object, and reading a
    // missing key of a const document is undefined, so the type and contains() tests come first.
    if (document.is_discarded() || !document.is_object() || document.value("version", 0) != kUserDataVersion ||
        !document.contains("bindings") || !document["bindings"].is_array() || !DataLimits::DepthProblem(document).empty()) {
        Warn("Saved bindings `" + key + "` are unreadable; the default bindings are used");
        return;
    }
    // The defaults are cleared only once the document as a whole is accepted, so a refused one
    // leaves them in place. The saved list replaces them and is not merged: an empty list leaves
    // the map without bindings.
    aMap.ClearBindings();
    if (document.contains("enabled") && document["enabled"].is_boolean())
        aMap.SetEnabled(document["enabled"].get<bool>());
    for (const auto& entry : document["bindings"]) {
        ElementBinding binding;
        const std::string actionName = entry.is_object() ? entry.value("action", std::string()) : std::string();
        const std::string element = entry.is_object() ? entry.value("element", std::string()) : std::string();
        const InputAction* action = _config.FindAction(actionName);
        // A missing pole reads as Positive and a missing range as Full.
        const auto pole = ParsePole(entry.is_object() ? entry.value("pole", std::string("Positive")) : std::string());
        const auto range = ParseAxisRange(entry.is_object() ? entry.value("range", std::string("Full")) : std::string());
        if (action == nullptr || !pole || !range || !MakeBinding(aMap.Type(), &aController, element, binding)) {
            Warn("Saved binding of `" + actionName + "` to `" + element + "` in `" + key + "` is unknown; skipped");
            continue;
        }
        // Binding ids are not stored; each loaded binding takes a new one.
        binding.id = NextBindingId();
        binding.actionId = action->id;
        binding.axisContribution = *pole;
        binding.axisRange = *range;
        binding.invert = entry.value("invert", false);
        aMap.AddBinding(std::move(binding));
    }
}

void InputSystem::SaveUserData() {
    if (_store == nullptr) {
        Warn("No data store is set; the bindings are not saved");
        return;
    }
    InputPlayer& player = *_players.front();
    for (ControllerMap* map : player.Maps()) {
        // Joystick bindings are written only while joystick 0 is connected. Without it their
        // stored entries stay as they were.
        const Controller* controller = player.GetController(map->Type(), map->ControllerId());
        // Every gamepad starts from the first one's bindings, so only that one is saved.
        if (controller == nullptr || (map->Type() == ControllerType::Joystick && map->ControllerId() != 0))
            continue;
        nlohmann::json bindings = nlohmann::json::array();
        for (const ElementBinding& binding : map->Bindings()) {
            const InputAction* action = _config.FindAction(binding.actionId);
            if (action == nullptr)
                continue;
            // Actions and elements are stored by name, because that is how ApplyUserData looks
            // them up again.
            bindings.push_back({{"action", action->name},
                                {"element", binding.elementIdentifierName},
                                {"pole", ToString(binding.axisContribution)},
                                {"range", ToString(binding.axisRange)},
                                {"invert", binding.invert}});
        }
        const nlohmann::json document = {{"version", kUserDataVersion}, {"enabled", map->Enabled()}, {"bindings", bindings}};
        _store->Save(UserDataKey(*map, *controller), document.dump());
    }
    _store->Flush();
}

// Rebuilds the maps of one controller type from the templates, which ends the life of the old
// maps. The store is not touched, so the saved bindings return with the next Configure unless
// SaveUserData has overwritten them.
void InputSystem::LoadDefaultMaps(ControllerType aType) {
    InputPlayer& player = *_players.front();
    std::vector<Controller*> controllers;
    if (aType == ControllerType::Keyboard)
        controllers.push_back(_keyboard.get());
    if (aType == ControllerType::Mouse)
        controllers.push_back(_mouse.get());
    if (aType == ControllerType::Joystick)
        controllers = player.Joysticks();
    if (aType == ControllerType::Custom)
        controllers = player.CustomControllers();
    for (Controller* controller : controllers) {
        player.RemoveMaps(aType, controller->Id());
        CreateMapsFor(*controller, false);
    }
}

// False when the controller is not a joystick or no rumble function is set; otherwise the
// function's own answer. Strengths are limited to 0..1 and a negative time becomes 0, so a
// strength of 1.5 is passed on as 1.
bool InputSystem::Rumble(const Controller& aJoystick, float aLow, float aHigh, double aSeconds) {
    if (aJoystick.Type() != ControllerType::Joystick || !_rumble)
        return false;
    return _rumble(aJoystick.DeviceId(), std::clamp(aLow, 0.0f, 1.0f), std::clamp(aHigh, 0.0f, 1.0f), std::max(0.0, aSeconds));
}

void InputSystem::AddMapper(InputMapper* aMapper) { _mappers.push_back(aMapper); }
void InputSystem::RemoveMapper(InputMapper* aMapper) { std::erase(_mappers, aMapper); }

// A repeated connect event for a known device is ignored, so the gamepad is not added twice.
void InputSystem::ConnectGamepad(const InputEvent& aEvent) {
    if (FindJoystickByDevice(aEvent.device) != nullptr)
        return;
    // Takes the lowest free id: with 0 and 2 in use the new gamepad gets 1. Id 0 is thus filled
    // again after its gamepad leaves, which matters to SaveUserData.
    int id = 0;
    while (FindController(ControllerType::Joystick, id) != nullptr)
        ++id;
    auto joystick =
        std::make_unique<Controller>(ControllerType::Joystick, id, aEvent.name.empty() ? "Gamepad" : aEvent.name, GamepadElements());
    joystick->SetHardwareTypeGuid(aEvent.guid).SetDeviceId(aEvent.device);
    // Stays valid after the move below, which hands over the pointer and leaves the controller
    // where it is.
    Controller& added = *joystick;
    _joysticks.push_back(std::move(joystick));
    _players.front()->AssignController(&added);
    CreateMapsFor(added, true);
    // Raised last, so a listener finds the controller assigned and its maps in place.
    EventControllerConnected.Raise(ControllerStatusChanged{added.Name(), added.Id(), ControllerType::Joystick});
}

void InputSystem::DisconnectGamepad(int aDevice) {
    Controller* joystick = FindJoystickByDevice(aDevice);
    if (joystick == nullptr)
        return;
    // Copied first, because the controller is gone by the time the event is raised.
    const ControllerStatusChanged status{joystick->Name(), joystick->Id(), ControllerType::Joystick};
    // Players hold plain pointers to the joystick, so they must let go of it before the erase
    // destroys it.
    for (auto& player : _players)
        player->RemoveController(joystick);
    std::erase_if(_joysticks, [joystick](const auto& aItem) { return aItem.get() == joystick; });
    EventControllerDisconnected.Raise(status);
}

void InputSystem::ApplyTouch(const InputEvent& aEvent) {
    auto found = std::find_if(_pendingTouches.begin(), _pendingTouches.end(),
                              [&](const PendingTouch& aTouch) { return aTouch.touch.fingerId == aEvent.touchId; });
    // A down for a finger that is still down is handled like a move. If its earlier touch has
    // ended, that entry is replaced, which keeps each finger to one entry at most.
    if (aEvent.kind == InputEvent::Kind::TouchDown && (found == _pendingTouches.end() || found->ended || found->canceled)) {
        if (found != _pendingTouches.end())
            _pendingTouches.erase(found);
        PendingTouch touch;
        touch.touch.fingerId = aEvent.touchId;
        touch.touch.position = {aEvent.x, aEvent.y};
        _pendingTouches.push_back(touch);
        return;
    }
    if (found == _pendingTouches.end())
        return;
    found->touch.position = {aEvent.x, aEvent.y};
    // Once set, these flags stay set, so a late move cannot bring an ended touch back to life.
    found->ended = found->ended || aEvent.kind == InputEvent::Kind::TouchUp;
    found->canceled = found->canceled || aEvent.kind == InputEvent::Kind::TouchCancel;
}

void InputSystem::HandleEvent(const InputEvent& aEvent) {
    using Kind = InputEvent::Kind;
    switch (aEvent.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        // The event carries a key code, which is the element's id, while SetButtonValue takes its
        // index. A key without an element is dropped.
        if (const ElementIdentifier* key = _keyboard->FindElement(static_cast<int>(aEvent.key));
            key != nullptr && aEvent.key != KeyCode::None) {
            _keyboard->SetButtonValue(key->index, aEvent.kind == Kind::KeyDown);
        }
        break;
    case Kind::MouseMove:
        // The first move only sets the position, since there is no earlier one to measure from.
        // After that, going from x 100 to x 140 is 40 pixels and adds 2.0 to the X axis; several
        // moves before an update add up.
        if (_mouseSeen) {
            const Vec2 motion = Vec2{aEvent.x, aEvent.y} - _mousePosition;
            _mouseMotion = _mouseMotion + motion;
            _mouse->AddAxisDelta(kMouseAxisX, motion.x / kMousePixelsPerUnit);
            _mouse->AddAxisDelta(kMouseAxisY, motion.y / kMousePixelsPerUnit);
        }
        _mousePosition = {aEvent.x, aEvent.y};
        _mouseSeen = true;
        break;
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp: _mouse->SetButtonValue(aEvent.button, aEvent.kind == Kind::MouseButtonDown); break;
    case Kind::MouseWheel: _mouse->AddAxisDelta(kMouseAxisWheel, aEvent.value); break;
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel: ApplyTouch(aEvent); break;
    case Kind::GamepadConnected: ConnectGamepad(aEvent); break;
    case Kind::GamepadDisconnected: DisconnectGamepad(aEvent.device); break;
    case Kind::GamepadButtonDown:
    case Kind::GamepadButtonUp:
        // Events of a device that is not connected are ignored.
        if (Controller* joystick = FindJoystickByDevice(aEvent.device))
            joystick->SetButtonValue(aEvent.button, aEvent.kind == Kind::GamepadButtonDown);
        break;
    case Kind::GamepadAxis:
        if (Controller* joystick = FindJoystickByDevice(aEvent.device))
            joystick->SetAxisValue(aEvent.axis, aEvent.value);
        break;
    // Text from several events is joined in order of arrival and handed over in one piece by
    // Update.
    case Kind::Text: _pendingTyped += aEvent.name; break;
    }
}

// Call it after the frame's events have gone through HandleEvent. Each step reads what the steps
// before it have set, so their order must be kept.
void InputSystem::Update(double aNow) {
    _now = aNow;
    // 1. Code-fed controllers take their values now.
    EventInputSourceUpdate.Raise();
    // 2. Every controller takes its state.
    _keyboard->Update(false);
    // The mouse alone is updated with true; its axes are fed by HandleEvent as deltas to be added,
    // not as values that stay.
    _mouse->Update(true);
    // The motion gathered since the last update becomes the delta that RawPointers reports, and
    // gathering starts afresh.
    _mouseDelta = _mouseMotion;
    _mouseMotion = {};
    _typed = std::move(_pendingTyped);
    // A moved-from string is valid but its content is unspecified, so it has to be cleared before
    // new text is appended.
    _pendingTyped.clear();
    for (auto& joystick : _joysticks)
        joystick->Update(false);
    for (auto& custom : _customs)
        custom->Update(false);
    // 3. Touches: a finger that began and ended between two updates still shows as begun, then ended.
    _touches.clear();
    std::vector<int64_t> finished;
    for (PendingTouch& pending : _pendingTouches) {
        Touch touch = pending.touch;
        // If down and up both arrive before update 1, that update reports Began and leaves the
        // ended flag set; update 2 then reports Ended and drops the entry.
        if (!pending.reported) {
            touch.phase = TouchPhase::Began;
        } else {
            // Measured from the last reported position, so several moves count as one: going from
            // (100, 200) to (120, 200) gives a delta of (20, 0) and the phase Moved. Cancel takes
            // precedence over end, and both over movement.
            touch.delta = touch.position - pending.reportedPosition;
            touch.phase = pending.canceled                                   ? TouchPhase::Canceled
                          : pending.ended                                    ? TouchPhase::Ended
                          : (touch.delta.x != 0.0f || touch.delta.y != 0.0f) ? TouchPhase::Moved
                                                                             : TouchPhase::Stationary;
            if (pending.canceled || pending.ended)
                finished.push_back(touch.fingerId);
        }
        pending.reported = true;
        pending.reportedPosition = touch.position;
        _touches.push_back(touch);
    }
    // Removal waits for the end of the loop, as erasing inside it would invalidate the iteration.
    // The last state is already in _touches and stays readable during this update.
    std::erase_if(_pendingTouches, [&](const PendingTouch& aTouch) {
        return std::find(finished.begin(), finished.end(), aTouch.touch.fingerId) != finished.end();
    });
    // 4. Players: the last active controller, then every action.
    for (auto& player : _players) {
        // Both calls work from controller state, so the controllers must have been updated by now.
        player->NoteActivity();
        player->Evaluate(aNow);
    }
    // 5. Remappers listen to this update's presses.
    for (InputMapper* mapper : std::vector<InputMapper*>(_mappers)) {
        // The loop runs over a copy, so a mapper added or removed during Poll does not disturb it.
        mapper->Poll(aNow);
    }
    // 6. Pointers held under a capture stay hidden until released.
    SwallowHeldPointers();
}

} // namespace Platform
