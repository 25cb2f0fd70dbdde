/*
 * Numbers shader property names: one container finds the id of a name, the other, indexed by id,
 * finds the name again. ToId adds to both together.
 */
#include "platform/render/ShaderProperty.h"

#include <unordered_map>
#include <vector>

namespace Platform::ShaderProperty {
namespace {

struct Table {
    std::unordered_map<std::string, int> ids;
    // The placeholder at index 0 makes the first id 1 and is what NameOf returns for unknown ids.
    std::vector<std::string> names{std::string()};
};

Table& Names() {
    static Table table;
    return table;
}

} // namespace

int ToId(std::string_view aName) {
    Table& table = Names();
    const std::string key(aName);
    if (const auto found = table.ids.find(key); found != table.ids.end())
        return found->second;
    const int id = static_cast<int>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(key, id);
    return id;
}

const std::string& NameOf(int aId) {
    const Table& table = Names();
    if (aId <= 0 || aId >= static_cast<int>(table.names.size()))
        return table.names[0];
    return table.names[static_cast<size_t>(aId)];
}

} // namespace Platform::ShaderProperty
