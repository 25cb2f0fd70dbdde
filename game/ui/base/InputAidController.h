#pragma once
#include <string>

#include "game/ui/base/ScreenController.h"

namespace Vexmire {

/// A screen that helps one input kind (the software cursor, the gamepad navigator, the touch
/// controls): it appears only while it is meant to be visible (`Show`) and its input kind is
/// enabled (`SetEnabled`, called by the input-change service).
template <class TView>
class InputAidController : public ScreenController<TView> {
public:
    /// Marks the aid visible and shows it when its input kind is enabled.
    void Show() override {
        _isVisible = true;
        if (_isEnabled)
            ShowInternal();
    }
    /// Marks the aid hidden and hides it.
    void Hide() override {
        _isVisible = false;
        HideInternal();
    }

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    /// Stores whether the aid may appear; while it is meant to be visible, shows or hides it.
    void SetEnabled(bool aEnabled) {
        _isEnabled = aEnabled;
        if (!_isVisible)
            return;
        if (aEnabled) {
            ShowInternal();
        } else {
            HideInternal();
        }
    }

protected:
    explicit InputAidController(std::string aViewName) : ScreenController<TView>(std::move(aViewName)) {}
    virtual void ShowInternal() { ScreenController<TView>::Show(); }
    virtual void HideInternal() { ScreenController<TView>::Hide(); }

private:
    bool _isVisible = false;
    bool _isEnabled = false;
};

} // namespace Vexmire
