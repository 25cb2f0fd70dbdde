/*
 * Builds an InputConfig from JSON text or a file and looks up its actions and categories.
 * FromJsonText reads in order of dependence: categories first, then actions, which name a
 * category, then custom controllers, and default maps after the actions that their bindings name.
 * An entry that fails its checks is left out, usually with a warning, and reading goes on. The
 * small readers return a default for a key that is absent or of the wrong type, so a mistyped
 * value acts like a missing one.
 */
#include "platform/input/InputConfig.h"

#include <nlohmann/json.hpp>

#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/core/LogSink.h"

namespace Platform {
namespace {

using nlohmann::json;

void Warn(const std::string& aSource, const std::string& aText) {
    LogSink::Write(LogSeverity::Warning, "[InputConfig] `" + aSource + "`: " + aText);
}

std::string Text(const json& aObject, const char* aKey, const std::string& aDefault = {}) {
    const auto found = aObject.find(aKey);
    return found != aObject.end() && found->is_string() ? found->get<std::string>() : aDefault;
}

// A number written with a fraction, even 2.0, is not an integer to nlohmann::json and gives the
// default.
int Int(const json& aObject, const char* aKey, int aDefault) {
    const auto found = aObject.find(aKey);
    return found != aObject.end() && found->is_number_integer() ? found->get<int>() : aDefault;
}

bool Bool(const json& aObject, const char* aKey, bool aDefault) {
    const auto found = aObject.find(aKey);
    return found != aObject.end() && found->is_boolean() ? found->get<bool>() : aDefault;
}

// Returns a reference, so the fallback has to be a static that outlives the call; a temporary
// would dangle. An absent list thus loops zero times, and callers must keep aObject alive while
// they iterate.
const json& Array(const json& aObject, const char* aKey) {
    static const json empty = json::array();
    const auto found = aObject.find(aKey);
    return found != aObject.end() && found->is_array() ? *found : empty;
}

std::vector<InputCategory> ReadCategories(const json& aArray, const std::string& aSource, const char* aWhat) {
    std::vector<InputCategory> categories;
    for (const json& entry : aArray) {
        if (!entry.is_object() || Text(entry, "name").empty()) {
            Warn(aSource, std::string("a ") + aWhat + " without a name is skipped");
            continue;
        }
        // Without an id a category takes the number accepted so far, so skipped entries leave no
        // gap: if the second of three has no name, the other two get 0 and 1.
        categories.push_back(
            {Int(entry, "id", static_cast<int>(categories.size())), Text(entry, "name"), Bool(entry, "userAssignable", true)});
    }
    return categories;
}

// The pointer leads into aCategories and may go stale when that vector changes.
const InputCategory* FindByName(const std::vector<InputCategory>& aCategories, const std::string& aName) {
    for (const InputCategory& category : aCategories) {
        if (category.name == aName)
            return &category;
    }
    return nullptr;
}

void ReadMaps(InputConfig& aConfig, const json& aArray, const std::string& aSource) {
    for (const json& entry : aArray) {
        if (!entry.is_object())
            continue;
        const auto type = ParseControllerType(Text(entry, "controller"));
        if (!type) {
            Warn(aSource,
                 "a default map for controller `" + Text(entry, "controller") + "` is skipped (Keyboard, Mouse, Joystick or Custom)");
            continue;
        }
        MapTemplate map;
        map.type = *type;
        map.tag = Text(entry, "tag");
        map.category = Text(entry, "category", "Default");
        map.enabled = Bool(entry, "enabled", true);
        // A missing "category" has become "Default", which FromJsonText has made sure of by now;
        // any other name must be among the map categories already read.
        if (aConfig.FindMapCategory(map.category) == nullptr) {
            Warn(aSource, "a default map names the unknown map category `" + map.category + "`; skipped");
            continue;
        }
        for (const json& binding : Array(entry, "bindings")) {
            BindingTemplate item;
            // An entry that is not an object leaves these texts empty, and the empty element alone
            // then fails the check below.
            item.action = binding.is_object() ? Text(binding, "action") : std::string();
            item.element = binding.is_object() ? Text(binding, "element") : std::string();
            const auto pole = ParsePole(binding.is_object() ? Text(binding, "pole", "Positive") : std::string());
            const auto range = ParseAxisRange(binding.is_object() ? Text(binding, "range", "Full") : std::string());
            // FindAction also accepts a descriptive name, and item.action keeps the text as
            // written in either case. The pole and range are optionals, so they must pass here
            // before they are dereferenced.
            if (item.element.empty() || aConfig.FindAction(item.action) == nullptr || !pole || !range) {
                Warn(aSource, "a binding of `" + item.action + "` to `" + item.element + "` in the " + std::string(ToString(map.type)) +
                                  " map is skipped (unknown action, no element, or a bad pole or range)");
                continue;
            }
            item.pole = *pole;
            item.range = *range;
            item.invert = Bool(binding, "invert", false);
            map.bindings.push_back(std::move(item));
        }
        // A map is kept even when none of its bindings passed.
        aConfig.defaultMaps.push_back(std::move(map));
    }
}

} // namespace

InputConfig InputConfig::FromJsonText(const std::string& aText, const std::string& aSourceName) {
    InputConfig config;
    // With exceptions off, broken JSON comes back as a discarded value. That, a top level other
    // than an object, and a reported depth problem all return config at once, before the Default
    // categories are added.
    const json document = json::parse(aText, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn(aSourceName, "not a JSON object; no actions are mapped");
        return config;
    }
    if (const std::string deep = DataLimits::DepthProblem(document); !deep.empty()) {
        Warn(aSourceName, deep + "; no actions are mapped");
        return config;
    }
    config.mapCategories = ReadCategories(Array(document, "mapCategories"), aSourceName, "map category");
    config.actionCategories = ReadCategories(Array(document, "actionCategories"), aSourceName, "action category");
    // Actions and maps that name no category fall back on "Default", so it has to exist before
    // they are read. One added here is not user assignable; one defined in the document keeps its
    // own settings.
    if (config.FindMapCategory("Default") == nullptr)
        config.mapCategories.insert(config.mapCategories.begin(), {0, "Default", false});
    if (config.FindActionCategory("Default") == nullptr)
        config.actionCategories.insert(config.actionCategories.begin(), {0, "Default", false});
    for (const json& entry : Array(document, "actions")) {
        InputAction action;
        action.name = entry.is_object() ? Text(entry, "name") : std::string();
        const std::string type = entry.is_object() ? Text(entry, "type", "Button") : std::string();
        // Points into actionCategories, which must not change during this loop or the pointer
        // could be left dangling.
        const InputCategory* category = entry.is_object() ? config.FindActionCategory(Text(entry, "category", "Default")) : nullptr;
        // The lookup covers descriptive names too, so a name equal to an earlier action's
        // descriptive name counts as repeated. Of two actions with the same name, the first stays.
        if (action.name.empty() || config.FindAction(action.name) != nullptr || (type != "Button" && type != "Axis") ||
            category == nullptr) {
            Warn(aSourceName, "action `" + action.name +
                                  "` is skipped (no or a repeated name, a type other than Button or Axis, or an unknown category)");
            continue;
        }
        // The default id is the number of actions accepted so far and can meet an explicit one: if
        // the first action has id 1, a second without an id also gets 1 and is skipped below.
        action.id = Int(entry, "id", static_cast<int>(config.actions.size()));
        if (config.FindAction(action.id) != nullptr) {
            Warn(aSourceName, "action `" + action.name + "` repeats id " + std::to_string(action.id) + "; skipped");
            continue;
        }
        action.descriptiveName = Text(entry, "descriptiveName", action.name);
        action.type = type == "Axis" ? InputActionType::Axis : InputActionType::Button;
        action.categoryId = category->id;
        action.userAssignable = Bool(entry, "userAssignable", true);
        config.actions.push_back(std::move(action));
    }
    for (const json& entry : Array(document, "customControllers")) {
        CustomControllerDefinition custom{entry.is_object() ? Text(entry, "tag") : std::string(),
                                          entry.is_object() ? Text(entry, "name") : std::string(),
                                          entry.is_object() ? Int(entry, "axes", 0) : 0, entry.is_object() ? Int(entry, "buttons", 0) : 0};
        // The limits are inclusive: 64 axes pass, while 65 drop the whole controller instead of
        // being cut down. Absent counts are 0, so a definition with just a tag passes.
        if (custom.tag.empty() || custom.axes < 0 || custom.buttons < 0 || custom.axes > 64 || custom.buttons > 128) {
            Warn(aSourceName, "custom controller `" + custom.tag + "` is skipped (needs a tag, 0..64 axes and 0..128 buttons)");
            continue;
        }
        if (custom.name.empty())
            custom.name = custom.tag;
        config.customControllers.push_back(std::move(custom));
    }
    ReadMaps(config, Array(document, "defaultMaps"), aSourceName);
    // Zero, a negative number or a value that is not a number leaves the setting the config was
    // constructed with.
    if (const auto found = document.find("doublePressSeconds");
        found != document.end() && found->is_number() && found->get<double>() > 0.0) {
        config.doublePressSeconds = found->get<double>();
    }
    return config;
}

InputConfig InputConfig::LoadFile(const std::string& aPath) {
    const auto text = Files::ReadText(aPath);
    if (!text) {
        Warn(aPath, "cannot be read; no actions are mapped");
        // Parsing an empty object, instead of returning a bare config, still gives the result its
        // Default categories.
        return FromJsonText("{}", aPath);
    }
    return FromJsonText(*text, aPath);
}

const InputAction* InputConfig::FindAction(int aId) const {
    for (const InputAction& action : actions) {
        if (action.id == aId)
            return &action;
    }
    return nullptr;
}

// Two passes, so an exact name anywhere in the list beats a descriptive name, even that of an
// earlier action. When several actions share a descriptive name, the first is returned.
const InputAction* InputConfig::FindAction(const std::string& aName) const {
    for (const InputAction& action : actions) {
        if (action.name == aName)
            return &action;
    }
    for (const InputAction& action : actions) {
        if (action.descriptiveName == aName)
            return &action;
    }
    return nullptr;
}

const InputCategory* InputConfig::FindMapCategory(const std::string& aName) const { return FindByName(mapCategories, aName); }

const InputCategory* InputConfig::FindMapCategory(int aId) const {
    for (const InputCategory& category : mapCategories) {
        if (category.id == aId)
            return &category;
    }
    return nullptr;
}

const InputCategory* InputConfig::FindActionCategory(const std::string& aName) const { return FindByName(actionCategories, aName); }

} // namespace Platform
