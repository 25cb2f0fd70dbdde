// Any text as a data asset ({"type": ..., "fields": {...}}) of any registered asset type: its
// fields are read, each bad one warned about, and sizes past their limits are clamped.
#include "platform/assets/Asset.h"
#include "platform/assets/DataReader.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/TypeInfo.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    const std::optional<nlohmann::json> document = Platform::ParseJsonFile("fuzz.asset.json", FuzzData::Text(aData, aSize));
    if (document && document->is_object() && document->contains("type") && (*document)["type"].is_string()) {
        const Platform::TypeInfo* type = Platform::TypeInfo::Find((*document)["type"].get<std::string>());
        if (type != nullptr && type->IsA(Platform::TypeInfo::Get<Platform::Asset>())) {
            if (std::unique_ptr<Platform::Object> asset = type->CreateObject()) {
                Platform::ReadContext context;
                context.file = "fuzz.asset.json";
                context.allowObjectRefs = false;
                if (document->contains("fields"))
                    Platform::DataReader::ReadFields(*type, type->Self(asset.get()), (*document)["fields"], context);
            }
        }
    }
    FuzzData::CheckLines(capture);
    return 0;
}
