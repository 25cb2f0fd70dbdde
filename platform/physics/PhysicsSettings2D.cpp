/*
 * Turns the "physics2D" JSON section into a settings value and hands it to the game's world.
 * LoadProjectSettings checks the file and passes the section to FromJson, which starts from the
 * defaults and overwrites them entry by entry, so a bad entry leaves the others in force. Reading
 * changes nothing in the simulation; that happens only when Apply is called on the result.
 */
#include "platform/physics/PhysicsSettings2D.h"

#include <nlohmann/json.hpp>

#include "platform/assets/DataLimits.h"
#include "platform/core/Files.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "platform/physics/Physics2D.h"

namespace Platform {

namespace {

void Warn(std::string_view aSource, const std::string& aText) {
    LogSink::Write(LogSeverity::Warning, "[PhysicsSettings2D] " + std::string(aSource) + ": " + aText);
}

/// A layer by name or number; -1 when it is neither.
int LayerOf(const nlohmann::json& aValue) {
    // A number written with a fraction, such as 8.0, is not an integer to the parser and ends at
    // -1, as does a whole number outside 0..LayerCount - 1.
    if (aValue.is_number_integer()) {
        const int layer = aValue.get<int>();
        return layer >= 0 && layer < LayerMask::LayerCount ? layer : -1;
    }
    if (aValue.is_string()) {
        return LayerMask::NameToLayer(aValue.get<std::string>());
    }
    return -1;
}

} // namespace

PhysicsSettings2D PhysicsSettings2D::FromJson(const nlohmann::json& aSection, std::string_view aSource) {
    PhysicsSettings2D settings;
    if (aSection.is_null()) {
        return settings;
    }
    if (!aSection.is_object()) {
        Warn(aSource, "\"physics2D\" is not an object; defaults used");
        return settings;
    }
    if (auto gravity = aSection.find("gravity"); gravity != aSection.end()) {
        if (gravity->is_array() && gravity->size() == 2 && (*gravity)[0].is_number() && (*gravity)[1].is_number()) {
            settings.Gravity = {(*gravity)[0].get<float>(), (*gravity)[1].get<float>()};
        } else {
            Warn(aSource, "\"gravity\" is not [x, y]; (0, -9.81) used");
        }
    }
    if (auto triggers = aSection.find("queriesHitTriggers"); triggers != aSection.end()) {
        if (triggers->is_boolean()) {
            settings.QueriesHitTriggers = triggers->get<bool>();
        } else {
            Warn(aSource, "\"queriesHitTriggers\" is not true or false; true used");
        }
    }
    if (auto pairs = aSection.find("ignoreLayerCollisions"); pairs != aSection.end()) {
        if (!pairs->is_array()) {
            Warn(aSource, "\"ignoreLayerCollisions\" is not a list of layer pairs; every layer collides");
            // Returning here is right only while this is the last entry read; gravity and the
            // trigger flag are already in settings and are kept.
            return settings;
        }
        for (const nlohmann::json& pair : *pairs) {
            // The shape is checked before indexing, so [3, 4, 5] or a plain 3 makes both layers -1
            // and is reported like an unknown name.
            const int a = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0]) : -1;
            const int b = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1]) : -1;
            if (a < 0 || b < 0) {
                Warn(aSource, "layer pair " + pair.dump() + " names an unknown layer; skipped");
                continue;
            }
            settings.Matrix.SetIgnore(a, b);
        }
    }
    return settings;
}

PhysicsSettings2D PhysicsSettings2D::LoadProjectSettings(const std::string& aPath) {
    if (!Files::Exists(aPath)) {
        return {};
    }
    std::string error;
    const auto text = Files::ReadText(aPath, &error);
    if (!text) {
        Warn(aPath, "cannot be read (" + error + "); defaults used");
        return {};
    }
    // The false turns parse errors into a discarded value instead of an exception.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Warn(aPath, "is not a JSON object; defaults used");
        return {};
    }
    // Done before FromJson, whose dump() of a bad pair recurses into nested values.
    if (const std::string deep = DataLimits::DepthProblem(root); !deep.empty()) {
        Warn(aPath, deep + "; defaults used");
        return {};
    }
    auto section = root.find("physics2D");
    return section != root.end() ? FromJson(*section, aPath) : PhysicsSettings2D{};
}

void PhysicsSettings2D::Apply() const {
    Physics2D::World().SetGravity(Gravity).SetQueriesHitTriggers(QueriesHitTriggers).SetMatrix(Matrix);
}

} // namespace Platform
