#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace Platform {

/// Base of everything loaded by resource path: data assets, templates, textures, atlases, and the
/// assets other modules add (clips, rigs, fonts). Data asset types derive from it, describe their
/// serialized fields, and are registered so a file can name them:
///
///     struct ThingsDB : Platform::Asset {
///         std::vector<ThingPreset> things;
///         static void Describe(Platform::TypeBuilder<ThingsDB>& aType) {
///             aType.Base<Platform::Asset>();
///             aType.Field("things", &ThingsDB::things).Serialized();
///         }
///     };
class Asset : public Object {
public:
    /// The resource path it was loaded from ("Data/Things/things_database"); empty when made in code.
    [[nodiscard]] const std::string& Path() const { return _path; }
    void SetPath(std::string aPath) { _path = std::move(aPath); }

    static void Describe(TypeBuilder<Asset>& aType) { aType.Name("Asset"); }

private:
    std::string _path;
};

} // namespace Platform
