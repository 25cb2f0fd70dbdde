// Any text as an input configuration: categories, maps, actions and bindings are read or skipped
// with a warning.
#include "platform/input/InputConfig.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    (void)Platform::InputConfig::FromJsonText(FuzzData::Text(aData, aSize), "fuzz.input.json");
    FuzzData::CheckLines(capture);
    return 0;
}
