// Any bytes given to the binary reader, and the same bytes read as Base64 text: the readers must
// return, and what they read must write and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/json/KelJSON.h"
#include "platform/core/LogSink.h"
#include "tests/fuzz/FuzzCheck.h"

using Kelmont::KelJSON;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::LogSink::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Kelmont::KelJSONResult result = KelJSON::LoadFromBytes(std::span<const uint8_t>(aData, aSize));
    if (result.Succeeded()) {
        const Kelmont::KelJSONNode& root = result.Root();
        const std::string written = root.ToString();
        FUZZ_CHECK(KelJSON::Parse(written).Succeeded(), "what the writer writes reads again");
        const auto again = KelJSON::LoadFromBytes(root.SaveToBytes());
        FUZZ_CHECK(again.Succeeded() && again.Root().ToString() == written, "the binary form keeps the document");
    }
    (void)KelJSON::LoadFromBase64(std::string_view(reinterpret_cast<const char*>(aData), aSize));
    return 0;
}
