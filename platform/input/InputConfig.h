#pragma once
#include <string>
#include <vector>

#include "platform/input/InputTypes.h"

namespace Platform {

/// A named thing the game asks about ("Fire", "Horizontal").
struct InputAction {
    int id = 0;
    std::string name;            // what code asks for
    std::string descriptiveName; // what the controls editors show; the name when not given
    InputActionType type = InputActionType::Button;
    int categoryId = 0;
    bool userAssignable = true;
};

/// A map category or an action category ("Infantry").
struct InputCategory {
    int id = 0;
    std::string name;
    bool userAssignable = true;
};

/// A controller fed by code, present from the start (the touch controls).
struct CustomControllerDefinition {
    std::string tag;
    std::string name;
    int axes = 0;
    int buttons = 0;
};

/// A default binding, by names.
struct BindingTemplate {
    std::string action;
    std::string element;
    Pole pole = Pole::Positive;
    AxisRange range = AxisRange::Full;
    bool invert = false;
};

/// The default bindings of one controller type (a custom one by tag) in one map category.
struct MapTemplate {
    ControllerType type = ControllerType::Keyboard;
    std::string tag;
    std::string category;
    bool enabled = true;
    std::vector<BindingTemplate> bindings;
};

/// The input mapping's designer data: actions, categories, custom controllers and default maps.
/// See data/Input/InputConfig.json for the layout.
struct InputConfig {
    std::vector<InputCategory> mapCategories;
    std::vector<InputCategory> actionCategories;
    std::vector<InputAction> actions;
    std::vector<CustomControllerDefinition> customControllers;
    std::vector<MapTemplate> defaultMaps;
    double doublePressSeconds = 0.3; // the most time between two presses that make a double press

    /// Parses the JSON text; faulty entries are skipped with a warning naming aSourceName.
    [[nodiscard]] static InputConfig FromJsonText(const std::string& aText, const std::string& aSourceName);
    [[nodiscard]] static InputConfig LoadFile(const std::string& aPath);

    [[nodiscard]] const InputAction* FindAction(int aId) const;
    /// By name, or else by descriptive name.
    [[nodiscard]] const InputAction* FindAction(const std::string& aName) const;
    [[nodiscard]] const InputCategory* FindMapCategory(const std::string& aName) const;
    [[nodiscard]] const InputCategory* FindMapCategory(int aId) const;
    [[nodiscard]] const InputCategory* FindActionCategory(const std::string& aName) const;
};

} // namespace Platform
