/*
 * Reads the project's settings from a JSON file into one shared object, then hands them to the
 * engine parts that use them. Load works key by key and leaves a field alone when its key is
 * absent; Apply pushes the result on to layer masks, sorting layers, time and the scene manager.
 * Load alone changes none of those parts. Scene files look up layer names through LayerMask, so
 * both calls belong before the first scene is built.
 */
#include "platform/assets/ProjectSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Time.h"
#include "platform/assets/Assets.h"
#include "platform/assets/DataLimits.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Files.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/SceneManager.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// Adds to the caller's running count instead of returning one, so that Load can total the warnings
// of several lists.
std::vector<std::string> Names(const Json& aJson, const std::string& aFile, const char* aKey, int& aWarnings) {
    std::vector<std::string> names;
    if (!aJson.is_array()) {
        ++aWarnings;
        AssetWarning("[ProjectSettings] `" + aFile + "`: \"" + aKey + "\" expects a list of names; the defaults stay");
        return names;
    }
    for (const Json& name : aJson) {
        if (!name.is_string()) {
            ++aWarnings;
            AssetWarning("[ProjectSettings] `" + aFile + "`: \"" + aKey + "\" holds " + DataLimits::Preview(name) +
                         ", not a name; skipped");
            continue;
        }
        names.push_back(name.get<std::string>());
    }
    return names;
}

} // namespace

ProjectSettings::ProjectSettings() {
    // The engine's built-in layers.
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
}

// The object is made on the first call with the constructor's defaults and lives until the program
// ends. Callers share it by mutable reference, so a later Load shows through references taken
// earlier.
ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

bool ProjectSettings::HasTag(const std::string& aTag) const { return std::find(tags.begin(), tags.end(), aTag) != tags.end(); }

bool ProjectSettings::Load(const std::string& aFile, int* aWarnings) {
    int warnings = 0;
    // Each return of Load goes through here. The count is added to the caller's number, not
    // assigned, so one counter can total several files; a null pointer means nobody is counting.
    auto done = [&](bool aResult) {
        if (aWarnings != nullptr)
            *aWarnings += warnings;
        return aResult;
    };
    const std::optional<std::string> text = Files::ReadText(aFile);
    if (!text) {
        ++warnings;
        AssetWarning("[ProjectSettings] `" + aFile + "` is missing; the default settings apply");
        return done(false);
    }
    const std::optional<Json> document = ParseJsonFile(aFile, *text);
    if (!document || !document->is_object()) {
        // Text that does not parse has already been reported by ParseJsonFile, so it is only
        // counted here. Valid JSON of another kind, such as a list, gets its own message.
        ++warnings;
        if (document)
            AssetWarning("[ProjectSettings] `" + aFile + "` is not an object of settings; the default settings apply");
        return done(false);
    }
    const Json& d = *document;
    const auto warn = [&](const std::string& aText) {
        ++warnings;
        AssetWarning("[ProjectSettings] `" + aFile + "`: " + aText);
    };
    if (d.contains("layers")) {
        std::vector<std::string> names = Names(d["layers"], aFile, "layers", warnings);
        if (names.size() > layers.size()) {
            warn("more than 32 layers; the rest are ignored");
            names.resize(layers.size());
        }
        // A name must lead to one layer number, so the first use wins. With ["Default", "Enemy",
        // "Enemy"], i = 2 finds "Enemy" at 1 and layer 2 ends up empty. Empty names may repeat,
        // since they only mark unnamed layers.
        for (size_t i = 0; i < names.size(); ++i) {
            const auto earlier = std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]);
            if (!names[i].empty() && earlier != names.begin() + static_cast<std::ptrdiff_t>(i)) {
                warn("layer name `" + names[i] + "` is used twice; layer " + std::to_string(i) + " stays unnamed");
                names[i].clear();
            }
            layers[i] = names[i];
        }
        // The file's list replaces the built-in one whole: a list of three names also clears
        // "Water" at 4 and "UI" at 5.
        for (size_t i = names.size(); i < layers.size(); ++i)
            layers[i].clear();
    }
    if (d.contains("tags")) {
        tags = Names(d["tags"], aFile, "tags", warnings);
        if (!HasTag("Untagged"))
            tags.insert(tags.begin(), "Untagged");
    }
    if (d.contains("sortingLayers")) {
        sortingLayers = Names(d["sortingLayers"], aFile, "sortingLayers", warnings);
        if (std::find(sortingLayers.begin(), sortingLayers.end(), "Default") == sortingLayers.end())
            sortingLayers.insert(sortingLayers.begin(), "Default");
    }
    if (d.contains("fixedStep")) {
        // The number test comes first because get<double>() throws on other kinds. Exactly 1 is
        // accepted, 0 is not.
        if (d["fixedStep"].is_number() && d["fixedStep"].get<double>() > 0.0 && d["fixedStep"].get<double>() <= 1.0) {
            fixedStep = d["fixedStep"].get<float>();
        } else {
            warn("\"fixedStep\" expects seconds above 0 and at most 1; it stays " + std::to_string(fixedStep));
        }
    }
    if (d.contains("scenes"))
        scenes = Names(d["scenes"], aFile, "scenes", warnings);
    if (d.contains("executionOrder")) {
        if (!d["executionOrder"].is_object()) {
            warn("\"executionOrder\" expects {type name: order}; none applied");
        } else {
            // Orders from an earlier Load are dropped, not merged with the new ones.
            executionOrder.clear();
            for (const auto& [type, order] : d["executionOrder"].items()) {
                if (!order.is_number_integer()) {
                    warn("execution order of `" + type + "` expects a whole number; skipped");
                    continue;
                }
                executionOrder[type] = order.get<int>();
            }
        }
    }
    return done(true);
}

void ProjectSettings::Apply() const {
    LayerMask::SetLayerNames(layers);
    SortingLayers::Configure(sortingLayers);
    Time::SetFixedDeltaTime(fixedStep);
    SceneManager::SetExecutionOrder(executionOrder);
}

} // namespace Platform
