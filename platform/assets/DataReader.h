#pragma once
// Inside the platform only: this header carries the JSON library (tools/check-layers.sh keeps it
// out of the layers above).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/TypeInfo.h"
#include "platform/core/ValueInfo.h"

namespace Platform {

class SceneObject;

/// Where a value being read comes from, for warnings, and the object references of a file that
/// wait until every object of the file exists.
struct ReadContext {
    std::string file;            // the data file, as named in warnings
    std::string object;          // the object being read (empty for a data asset)
    bool allowObjectRefs = true; // data assets have no objects to refer to
    int warnings = 0;

    struct PendingRef {
        const ValueInfo* value = nullptr;
        void* address = nullptr;
        int64_t id = 0;
        int index = 0;     // which of the object's components of the referenced type, from 0
        std::string where; // "object `X`, field `Y`"
    };
    std::vector<PendingRef> refs;
};

/// Reads designer-data values into described fields: vectors as arrays, colours "RRGGBB[AA]",
/// enumerations and layers by name, curves as keys, `{"asset": path}` for assets and
/// `{"ref": id}` for objects of the same file. A bad value gives a warning naming the file,
/// object and field, and the field keeps its value.
class DataReader {
public:
    /// Reads aJson into the value at aAddress; false (after a warning) when it did not fit.
    static bool ReadValue(const ValueInfo& aValue, void* aAddress, const nlohmann::json& aJson, ReadContext& aContext,
                          const std::string& aField);
    /// Reads an object of field names to values into the serialized fields of aSelf (of aType);
    /// unknown names are warned about and skipped.
    static void ReadFields(const TypeInfo& aType, void* aSelf, const nlohmann::json& aFields, ReadContext& aContext,
                           const std::string& aPrefix = {});
    /// Sets the waiting `{"ref": id}` fields once the file's objects exist. aLookup gives the
    /// object of an id (nullptr: unknown id, warned about). A reference to a component type takes
    /// the object's first component of that type.
    static void ResolveRefs(ReadContext& aContext, const std::function<SceneObject*(int64_t)>& aLookup);
    /// Finds a field by a dotted path ("range.max", "items.2") below aType; the address lands in
    /// aAddress. nullptr when a part does not exist.
    static const ValueInfo* FindPath(const TypeInfo& aType, void* aSelf, const std::string& aPath, void*& aAddress);

    static void Warn(ReadContext& aContext, const std::string& aField, const std::string& aMessage);
};

} // namespace Platform
