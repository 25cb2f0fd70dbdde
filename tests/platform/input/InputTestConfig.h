/*
 * Builds the mapping shared by the input tests, parsed from embedded JSON at each call, so a test
 * may change its copy freely. A and D drive the two poles of "Horizontal", while "Jump" and "Fire"
 * can each be reached from several controllers. The tests rely on details here, so change them
 * together: the stick binding comes first in the joystick map, and "TouchControls" has two axes
 * and three buttons.
 */
#pragma once
#include "platform/input/InputConfig.h"

// A small mapping in the layout of data/Input/InputConfig.json.
inline Platform::InputConfig TestInputConfig() {
    // The second argument is the source name that the loader puts into its warnings. "Axis 0" and
    // "Button 0" refer to elements by index, within the counts the custom controller declares.
    return Platform::InputConfig::FromJsonText(R"({
        "mapCategories": [{"id": 0, "name": "Default", "userAssignable": false}, {"id": 1, "name": "Infantry"}, {"id": 2, "name": "UI", "userAssignable": false}],
        "actionCategories": [{"id": 0, "name": "Default"}, {"id": 1, "name": "Infantry"}, {"id": 2, "name": "UI"}],
        "actions": [
            {"id": 0, "name": "Horizontal", "type": "Axis", "category": "Infantry"},
            {"id": 1, "name": "Jump", "type": "Button", "category": "Infantry"},
            {"id": 2, "name": "Fire", "type": "Button", "category": "Infantry"},
            {"id": 3, "name": "Select", "type": "Button", "category": "UI"}
        ],
        "customControllers": [{"tag": "TouchControls", "name": "Touch Controls", "axes": 2, "buttons": 3}],
        "defaultMaps": [
            {"controller": "Keyboard", "category": "Infantry", "bindings": [
                {"action": "Horizontal", "element": "A", "pole": "Negative", "range": "Positive"},
                {"action": "Horizontal", "element": "D", "pole": "Positive", "range": "Positive"},
                {"action": "Jump", "element": "Space", "range": "Positive"},
                {"action": "Fire", "element": "J", "range": "Positive"}]},
            {"controller": "Keyboard", "category": "UI", "bindings": [{"action": "Select", "element": "Return"}]},
            {"controller": "Mouse", "category": "Infantry", "bindings": [{"action": "Fire", "element": "Left Mouse Button"}]},
            {"controller": "Joystick", "category": "Infantry", "bindings": [
                {"action": "Horizontal", "element": "Left Stick X"},
                {"action": "Jump", "element": "A", "range": "Positive"},
                {"action": "Fire", "element": "Right Trigger", "range": "Positive"}]},
            {"controller": "Custom", "tag": "TouchControls", "category": "Infantry", "bindings": [
                {"action": "Horizontal", "element": "Axis 0"},
                {"action": "Jump", "element": "Button 0"}]}
        ]
    })",
                                               "test input config");
}
