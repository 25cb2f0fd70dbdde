// Any text as a mixer file: groups (with cycles and self-parents refused), parameters and
// snapshots are read, and the mixer can then run.
#include "platform/audio/AudioMixer.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const Platform::ScopedLogCapture capture;
    const auto mixer = Platform::AudioMixer::FromJsonText(FuzzData::Text(aData, aSize), "Fuzz", "fuzz.mixer.json");
    FUZZ_CHECK(mixer != nullptr && mixer->GroupCount() >= 1, "a mixer always has its Master group");
    FuzzData::CheckLines(capture);
    return 0;
}
