/*
 * Holds the ordered list of sorting layers and turns a name into its index. Configure swaps the
 * list, and the lookups read the same shared state.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/core/LogSink.h"

namespace Platform::SortingLayers {
namespace {

struct State {
    std::vector<std::string> names{"Default"};
    std::set<std::string, std::less<>> warned;
};

State& Layers() {
    static State state;
    return state;
}

} // namespace

void Configure(std::vector<std::string> aNames) {
    State& state = Layers();
    // A list that names "Default" itself keeps it where it stands.
    if (std::find(aNames.begin(), aNames.end(), "Default") == aNames.end())
        aNames.insert(aNames.begin(), "Default");
    state.names = std::move(aNames);
    // Forgetting past warnings lets a name unknown to the new list be reported again.
    state.warned.clear();
}

const std::vector<std::string>& Names() { return Layers().names; }

int IndexOf(std::string_view aName) {
    State& state = Layers();
    for (size_t i = 0; i < state.names.size(); ++i) {
        if (state.names[i] == aName)
            return static_cast<int>(i);
    }
    if (state.warned.insert(std::string(aName)).second) {
        LogSink::Write(LogSeverity::Warning, "[SortingLayers] Unknown sorting layer `" + std::string(aName) + "`; drawn as Default");
    }
    // This second call ends at once, because the list holds "Default" from the start and Configure
    // keeps it there.
    return IndexOf("Default");
}

bool Exists(std::string_view aName) {
    const auto& names = Layers().names;
    return std::find(names.begin(), names.end(), aName) != names.end();
}

} // namespace Platform::SortingLayers
