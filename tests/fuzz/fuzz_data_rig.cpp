// Any text as a rig: it is read into bones, slots, skins and animations or refused with a warning.
#include "platform/skeleton/SkeletonJson.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    (void)Platform::SkeletonJson::Parse(FuzzData::Text(aData, aSize), "fuzz.skeleton.json");
    FuzzData::CheckLines(capture);
    return 0;
}
