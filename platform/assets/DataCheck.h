#pragma once
#include <functional>
#include <string>

#include "platform/core/Object.h"

namespace Platform {

class SceneObject;

/// `vexmire --check-data`: validates every file under a data root. Scenes and templates are
/// built (component types, fields, references, templates and assets they name, sprites, materials,
/// sprite names in atlases, rigs and their regions, fonts), rigs are read, data assets,
/// atlases, textures and sounds are loaded, the project settings are read and their scene list checked,
/// and every other JSON file must parse; each problem is a warning naming the file. Modules add
/// checks for their own file kinds.
class DataCheck {
public:
    /// Checks one file; returns the number of problems found (and warns about each).
    using Validator = std::function<int(const std::string& aFile)>;
    /// A check for files ending in aSuffix (".mixer.json"); it replaces the generic one.
    static void RegisterValidator(std::string aSuffix, Validator aValidator);
    /// A module's own rules on the objects of every scene and template, run on each object once its
    /// file is built (aFile is the file's path); it warns about each problem it finds.
    using ObjectCheck = std::function<void(const std::string& aFile, const SceneObject& aObject)>;
    static void RegisterObjectCheck(ObjectCheck aCheck);

    /// A further check of every loaded data asset (`*.asset.json`), run after it loaded; it warns
    /// about each problem, naming aFile, and each warning counts. Checks look at the assets they know.
    using AssetCheck = std::function<void(const std::string& aFile, const Object& aAsset)>;
    static void RegisterAssetCheck(AssetCheck aCheck);

    struct Result {
        int files = 0;
        int problems = 0;
    };
    /// Checks the whole tree below aRoot. Leaves the asset root at aRoot.
    static Result Run(const std::string& aRoot);
};

} // namespace Platform
