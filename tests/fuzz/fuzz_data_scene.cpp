// Any text as a scene file: it is refused with a warning or built into objects, never a crash,
// however deep, long or broken.
#include "platform/assets/DataReader.h"
#include "platform/assets/ReferenceCheck.h"
#include "platform/assets/SceneFile.h"
#include "platform/scene/SceneObject.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    const std::optional<nlohmann::json> document = Platform::ParseJsonFile("fuzz.scene.json", FuzzData::Text(aData, aSize));
    if (document) {
        Platform::ReadContext context;
        context.file = "fuzz.scene.json";
        const std::vector<std::unique_ptr<Platform::SceneObject>> roots = Platform::SceneFile::Build(*document, context);
        Platform::ReferenceCheck::Run(roots, "fuzz.scene.json");
    }
    FuzzData::CheckLines(capture);
    return 0;
}
