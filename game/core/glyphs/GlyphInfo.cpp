/*
 * Turns an action name into the sprite of the control bound to it, and keeps records of the
 * gamepad models player 0 has connected. A lookup finds the action in the input configuration,
 * takes its first binding on a controller through TryGetGlyph, reads the sprite from the table for
 * that controller type, and ends in Resolve, which replaces an empty result. The gamepad records
 * move from the registered to the unregistered list as models come and go, and RegisterGamepad and
 * UnregisterGamepad must be called for that to happen.
 */
#include "game/core/glyphs/GlyphInfo.h"

#include "framework/log/K.h"
#include "game/core/glyphs/GlyphTexts.h"
#include "game/core/input/InputService.h"
#include "platform/input/InputSystem.h"

PLATFORM_REGISTER_TYPE(Vexmire::GlyphInfo)

namespace Vexmire {

using Kelmont::K;
using Platform::Controller;
using Platform::ControllerType;

GlyphInfo& GlyphInfo::SetInputSystem(Platform::InputSystem& aSystem) {
    _system = &aSystem;
    return *this;
}

// Chosen anew on each call, so a system set later takes effect at once; records already taken from
// the previous one stay, so set it before OnStart.
Platform::InputSystem& GlyphInfo::System() const { return _system != nullptr ? *_system : Platform::InputSystem::Instance(); }

Platform::InputPlayer& GlyphInfo::Player() const { return System().Player(0); }

void GlyphInfo::OnStart() {
    _inputService = InputService::Find();
    // Takes in the gamepads already connected at start. Names and icons are copied into the
    // records now, so controllerGlyphsList has to be set by this point.
    RegisterGamepad();
}

bool GlyphInfo::TryGetGlyph(const Controller& aController, int aActionId, std::string& aGlyph) const {
    aGlyph.clear();
    const auto bindings = Player().ElementMapsWithAction(aController, aActionId, true);
    // False means no binding at all. A binding whose table is missing or whose sprite is empty
    // still returns true with aGlyph empty, and callers rely on that difference.
    if (bindings.empty())
        return false;
    const Platform::ElementBinding& binding = *bindings.front();
    // Each table has its own key: the mouse uses the element name, a gamepad its model GUID,
    // element id and axis range, and the rest the key code.
    switch (aController.Type()) {
    case ControllerType::Mouse:
        if (mouseGlyphs != nullptr)
            aGlyph = mouseGlyphs->GetGlyph(binding.elementIdentifierName);
        break;
    case ControllerType::Joystick:
        if (controllerGlyphsList != nullptr) {
            aGlyph = controllerGlyphsList->GetGlyph(aController.HardwareTypeGuid(), binding.elementIdentifierId, binding.axisRange);
        }
        break;
    default: // the keyboard, and the touch controls' custom controller
        if (keyboardGlyphs != nullptr)
            aGlyph = keyboardGlyphs->GetGlyph(binding.keyCode);
        break;
    }
    return true;
}

std::string GlyphInfo::Resolve(std::string aGlyph, const std::string& aActionName, ControllerType aType, bool aWarn) const {
    // The placeholders ":none:" and "?" are not empty, so they pass through unchanged and without
    // a warning.
    if (!aGlyph.empty())
        return aGlyph;
    if (aWarn)
        K::Warning("Action `" + aActionName + "` not found! [" + std::string(Platform::ToString(aType)) + "]", "GlyphInfo");
    return std::string(GlyphTexts::kUnset);
}

std::string GlyphInfo::GetGlyph(const std::string& aActionName, bool aWarn) const {
    const Controller* last = Player().LastActiveController();
    return GetGlyphAny(last != nullptr ? *last : System().Keyboard(), aActionName, aWarn);
}

std::string GlyphInfo::GetGlyphAny(const Controller& aController, const std::string& aActionName, bool aWarn) const {
    std::string glyph;
    // An unknown action leaves glyph empty, so Resolve turns it into "key_unset" and can warn.
    if (const Platform::InputAction* action = System().Config().FindAction(aActionName)) {
        bool found = TryGetGlyph(aController, action->id, glyph);
        const bool keyboardOrMouse = aController.Type() == ControllerType::Keyboard || aController.Type() == ControllerType::Mouse;
        // Keyboard and mouse count as one device here. For an action bound only to the keyboard,
        // asking with the mouse misses on the mouse, then finds the key. A binding with an empty
        // sprite counts as found and ends the search.
        if (!found && keyboardOrMouse) {
            found = TryGetGlyph(System().Mouse(), action->id, glyph);
            if (!found)
                TryGetGlyph(System().Keyboard(), action->id, glyph);
        }
    }
    return Resolve(std::move(glyph), aActionName, aController.Type(), aWarn);
}

std::string GlyphInfo::GetGlyphForController(const Controller& aController, const std::string& aActionName, bool aWarn) const {
    std::string glyph;
    if (const Platform::InputAction* action = System().Config().FindAction(aActionName)) {
        // Returns before Resolve, which is what keeps an unbound action silent even when aWarn is
        // true; an unknown action skips this and can still warn.
        if (!TryGetGlyph(aController, action->id, glyph))
            return std::string(GlyphTexts::kUnset);
    }
    return Resolve(std::move(glyph), aActionName, aController.Type(), aWarn);
}

std::string GlyphInfo::GetGlyphForController(ControllerType aType, const std::string& aActionName, bool aWarn) const {
    Platform::InputPlayer& player = Player();
    const Controller* last = player.LastActiveController();
    const Controller* fallback = last != nullptr ? last : &System().Keyboard();
    const Controller* controller = fallback;
    // A joystick request with no gamepad connected matches no branch and keeps the fallback.
    if (aType == ControllerType::Keyboard) {
        controller = &System().Keyboard();
    } else if (aType == ControllerType::Mouse) {
        controller = &System().Mouse();
    } else if (aType == ControllerType::Joystick && player.JoystickCount() > 0) {
        controller = player.Joysticks().front();
    }
    return GetGlyphForController(*controller, aActionName, aWarn);
}

bool GlyphInfo::IsRegistered(const Platform::HardwareGuid& aGuid) const {
    for (const ControllerInfo& info : _registeredGamepads) {
        if (info.guid == aGuid)
            return true;
    }
    return false;
}

void GlyphInfo::RegisterGamepad() {
    for (const Controller* joystick : Player().Joysticks()) {
        // Checked inside the loop because records are added as it runs: two pads of one model with
        // ids 0 and 1 give a single record with id 0.
        if (IsRegistered(joystick->HardwareTypeGuid()))
            continue;
        ControllerInfo info{joystick->HardwareTypeGuid(), joystick->Id(), {}, {}};
        if (controllerGlyphsList != nullptr) {
            controllerGlyphsList->GetNameAndIcon(info.guid, info.name, info.icon);
        } else {
            info.name = std::string(GlyphTexts::kUnknownName);
            info.icon = std::string(GlyphTexts::kUnknownIcon);
        }
        _registeredGamepads.push_back(std::move(info));
    }
}

void GlyphInfo::UnregisterGamepad() {
    const auto& joysticks = Player().Joysticks();
    // Presence is judged by model, so a record stays while any pad of that model is connected. The
    // flags are taken before anything is erased.
    std::vector<bool> present(_registeredGamepads.size(), false);
    for (size_t i = 0; i < _registeredGamepads.size(); ++i) {
        for (const Controller* joystick : joysticks) {
            if (joystick->HardwareTypeGuid() == _registeredGamepads[i].guid)
                present[i] = true;
        }
    }
    // From the last record to the first: several vanished models arrive newest first.
    for (size_t i = _registeredGamepads.size(); i-- > 0;) {
        // Going down keeps present[i] matched to record i, since an erase shifts only records
        // already handled. With records A, B, C and only B connected, C moves first, then A, and
        // GetLastUnregisteredGamepad gives A.
        if (present[i])
            continue;
        _unregisteredGamepads.push_back(_registeredGamepads[i]);
        _registeredGamepads.erase(_registeredGamepads.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

GlyphInfo::ControllerInfo GlyphInfo::GetLastRegisteredGamepad() const {
    return _registeredGamepads.empty() ? ControllerInfo{} : _registeredGamepads.back();
}

GlyphInfo::ControllerInfo GlyphInfo::GetLastUnregisteredGamepad() const {
    return _unregisteredGamepads.empty() ? ControllerInfo{} : _unregisteredGamepads.back();
}

GlyphInfo::ControllerInfo GlyphInfo::GetInfoFor(int aControllerId) const {
    for (const ControllerInfo& info : _registeredGamepads) {
        if (info.controllerId == aControllerId)
            return info;
    }
    // Also reached by a second pad of a recorded model, whose id was never stored; with no records
    // at all the result is a default ControllerInfo.
    return GetLastRegisteredGamepad();
}

void GlyphInfo::Describe(Platform::TypeBuilder<GlyphInfo>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("controllerGlyphsList", &GlyphInfo::controllerGlyphsList).Serialized();
    aType.Field("keyboardGlyphs", &GlyphInfo::keyboardGlyphs).Serialized();
    aType.Field("mouseGlyphs", &GlyphInfo::mouseGlyphs).Serialized();
}

} // namespace Vexmire
