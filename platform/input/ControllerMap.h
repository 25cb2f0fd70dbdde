#pragma once
#include <string>
#include <vector>

#include "platform/input/InputTypes.h"
#include "platform/input/KeyCode.h"

namespace Platform {

/// One binding of a controller element to an action.
struct ElementBinding {
    int id = 0; // unique in the input system; 0 means none
    int actionId = -1;
    int elementIdentifierId = 0;
    std::string elementIdentifierName;
    ElementType elementType = ElementType::Button;
    AxisRange axisRange = AxisRange::Full;  // the part of an axis element read
    Pole axisContribution = Pole::Positive; // the sign given to the action
    bool invert = false;                    // axis elements: read the axis reversed
    KeyCode keyCode = KeyCode::None;        // keyboard bindings
    bool enabled = true;
};

/// The bindings of one controller in one map category ("Infantry"). Owned by its player; a
/// pointer stays valid until the controller's maps are reloaded or the controller disconnects.
class ControllerMap {
public:
    ControllerMap(int aId, ControllerType aType, int aControllerId, int aCategoryId)
        : _id(aId), _type(aType), _controllerId(aControllerId), _categoryId(aCategoryId) {}

    [[nodiscard]] int Id() const { return _id; }
    [[nodiscard]] ControllerType Type() const { return _type; }
    [[nodiscard]] int ControllerId() const { return _controllerId; }
    [[nodiscard]] int CategoryId() const { return _categoryId; }
    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool aEnabled) { _enabled = aEnabled; }

    /// Bindings in map order; iterators end at the next change.
    [[nodiscard]] const std::vector<ElementBinding>& Bindings() const { return _bindings; }
    [[nodiscard]] std::vector<ElementBinding>& MutableBindings() { return _bindings; }
    [[nodiscard]] const ElementBinding* FindBinding(int aBindingId) const;
    [[nodiscard]] ElementBinding* FindBinding(int aBindingId);
    [[nodiscard]] bool ContainsAction(int aActionId) const;
    /// Adds a binding (given a fresh id by the caller) at the end.
    void AddBinding(ElementBinding aBinding) { _bindings.push_back(std::move(aBinding)); }
    /// Puts aBinding in the place of the one with aReplacedId, or at the end when there is none.
    void ReplaceOrAddBinding(int aReplacedId, ElementBinding aBinding);
    bool RemoveBinding(int aBindingId);
    void ClearBindings() { _bindings.clear(); }

private:
    int _id;
    ControllerType _type;
    int _controllerId;
    int _categoryId;
    bool _enabled = true;
    std::vector<ElementBinding> _bindings;
};

} // namespace Platform
