#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace Platform {

/// A scene file in its one-object-a-line form (`{"objects": [` then one object entry per line),
/// kept as text so that a tool that rewrites a few objects leaves every other line as it was.
/// Values go in and out as JSON text; lines it reprints use the files' style
/// (`{"id": 1, "name": "Rope", "position": [0, 1.5, 0]}`).
class SceneLines {
public:
    struct Line {
        std::string text; // the entry, without the separating comma
        int64_t id = -1;  // -1: none
        int64_t parent = -1;
        std::string name;
    };

    /// Reads a scene file; none after a warning naming it when it is missing, malformed or not in
    /// the one-object-a-line form.
    [[nodiscard]] static std::optional<SceneLines> Read(const std::string& aFile);
    /// The file's text again.
    [[nodiscard]] std::string Text() const;
    /// Builds the objects as the scene loader does (detached, nothing wakes), with the object of
    /// every id.
    [[nodiscard]] std::vector<std::unique_ptr<SceneObject>> Build(std::unordered_map<int64_t, SceneObject*>& aIds) const;

    /// The line with aField of the aOccurrence-th component entry of type aComponent set to
    /// aValue (JSON text); the line unchanged after a warning when there is no such entry.
    [[nodiscard]] static std::string SetComponentField(const std::string& aLine, const std::string& aComponent, int aOccurrence,
                                                       const std::string& aField, const std::string& aValue);
    /// The line without its component entries of the given types.
    [[nodiscard]] static std::string RemoveComponents(const std::string& aLine, const std::vector<std::string>& aTypes);
    /// The line with the component entry aEntry (JSON text) appended.
    [[nodiscard]] static std::string AddComponent(const std::string& aLine, const std::string& aEntry);

    std::string file;
    std::vector<Line> objects;
};

} // namespace Platform
