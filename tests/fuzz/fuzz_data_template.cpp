// Any text as a template with overrides ({"objects": [...], "overrides": [...]}): the template is
// built, each override is read and applied to its root or refused with a warning.
#include "platform/assets/DataReader.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    const std::optional<nlohmann::json> document = Platform::ParseJsonFile("fuzz.prefab.json", FuzzData::Text(aData, aSize));
    if (document) {
        Platform::ReadContext context;
        context.file = "fuzz.prefab.json";
        const std::vector<std::unique_ptr<Platform::SceneObject>> roots = Platform::SceneFile::Build(*document, context);
        if (!roots.empty() && document->is_object() && document->contains("overrides") && (*document)["overrides"].is_array()) {
            for (const nlohmann::json& entry : (*document)["overrides"]) {
                if (const auto override = Platform::SceneFile::ParseOverride(entry, context))
                    (void)Platform::SceneFile::ApplyOverride(*roots.front(), *override, context);
            }
        }
    }
    FuzzData::CheckLines(capture);
    return 0;
}
