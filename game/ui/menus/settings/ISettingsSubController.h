#pragma once
#include "game/ui/menus/kit/SectionKind.h"

namespace Vexmire {

/// One page of the settings screen (and of the binding editors): it fills its widgets from the
/// settings record, listens to them while it is the current page, and undoes what it has not
/// confirmed.
class ISettingsSubController {
public:
    virtual ~ISettingsSubController() = default;
    [[nodiscard]] virtual SectionKind Kind() const = 0;
    /// Fills the page's widgets from the record and the text tables.
    virtual void Setup() = 0;
    /// The per-frame work.
    virtual void Execute() = 0;
    /// Subscribes the page's handlers once (guarded).
    virtual void AddHandlers() = 0;
    virtual void RemoveHandlers() = 0;
    /// Undoes unconfirmed changes.
    virtual void CancelChangesSoft() = 0;
};

} // namespace Vexmire
