/*
 * Searches and edits a map's bindings by a linear scan over the list. Order is kept: a replacement
 * goes into the old slot and a removal closes the gap.
 */
#include "platform/input/ControllerMap.h"

#include <algorithm>

namespace Platform {

const ElementBinding* ControllerMap::FindBinding(int aBindingId) const {
    for (const ElementBinding& binding : _bindings) {
        if (binding.id == aBindingId)
            return &binding;
    }
    return nullptr;
}

ElementBinding* ControllerMap::FindBinding(int aBindingId) {
    for (ElementBinding& binding : _bindings) {
        if (binding.id == aBindingId)
            return &binding;
    }
    return nullptr;
}

bool ControllerMap::ContainsAction(int aActionId) const {
    return std::any_of(_bindings.begin(), _bindings.end(),
                       [aActionId](const ElementBinding& aBinding) { return aBinding.actionId == aActionId; });
}

void ControllerMap::ReplaceOrAddBinding(int aReplacedId, ElementBinding aBinding) {
    // Id 0 means no binding, so it goes straight to the append.
    if (aReplacedId != 0) {
        for (ElementBinding& binding : _bindings) {
            if (binding.id == aReplacedId) {
                // The whole entry is overwritten, its id too, so the slot answers to aBinding.id
                // from now on.
                binding = std::move(aBinding);
                return;
            }
        }
    }
    _bindings.push_back(std::move(aBinding));
}

bool ControllerMap::RemoveBinding(int aBindingId) {
    return std::erase_if(_bindings, [aBindingId](const ElementBinding& aBinding) { return aBinding.id == aBindingId; }) > 0;
}

} // namespace Platform
