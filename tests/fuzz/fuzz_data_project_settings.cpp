// Any text as the project settings file (read from a scratch file, as the boot reads it): tags,
// layers, scenes and the physics section come out as defaults or what the file says.
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/assets/ProjectSettings.h"
#include "platform/core/Files.h"
#include "platform/physics/PhysicsSettings2D.h"
#include "tests/fuzz/DataFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    static const std::string file = "/tmp/vexmire-fuzz-settings-" + std::to_string(getpid()) + ".json";
    FUZZ_CHECK(Platform::Files::WriteAtomic(file, FuzzData::Text(aData, aSize)), "the scratch file is written");
    const Platform::ScopedLogCapture capture;
    Platform::ProjectSettings settings;
    (void)settings.Load(file);
    (void)Platform::PhysicsSettings2D::LoadProjectSettings(file);
    FuzzData::CheckLines(capture);
    return 0;
}
