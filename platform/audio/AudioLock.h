#pragma once
#include <mutex>

namespace Platform {

/// The one lock between the main thread (which changes sources and mixers) and the audio device's
/// thread (which mixes). Public audio calls take it briefly; nothing else may be locked inside it.
[[nodiscard]] std::mutex& AudioMutex();

} // namespace Platform
