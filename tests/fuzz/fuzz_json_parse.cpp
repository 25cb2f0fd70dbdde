// Any text given to the reader: it must return (never crash, hang or read out of bounds), and a
// document it reads must survive the binary form and Base64 unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/json/KelJSON.h"
#include "platform/core/LogSink.h"
#include "tests/fuzz/FuzzCheck.h"

using Kelmont::KelJSON;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::LogSink::SetConsoleEnabled(false); // failures are logged; keep the console quiet
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    const Kelmont::KelJSONResult result = KelJSON::Parse(text);
    FUZZ_CHECK(result.Succeeded() == result.Error().empty(), "a result either succeeds or names its error");
    if (result.Failed() || result.Root().IsEmpty())
        return 0;

    const Kelmont::KelJSONNode& root = result.Root();
    const std::string written = root.ToString();
    (void)root.Export();
    (void)root.Query("a.0.b");
    FUZZ_CHECK(KelJSON::Parse(written).Succeeded(), "what the writer writes reads again");

    const auto bytes = KelJSON::LoadFromBytes(root.SaveToBytes());
    FUZZ_CHECK(bytes.Succeeded() && bytes.Root().ToString() == written, "the binary form keeps the document");
    const auto base64 = KelJSON::LoadFromBase64(root.SaveToBase64());
    FUZZ_CHECK(base64.Succeeded() && base64.Root().ToString() == written, "Base64 keeps the document");
    return 0;
}
