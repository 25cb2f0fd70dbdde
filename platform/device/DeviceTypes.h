#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

enum class PlatformKind { Linux, Windows, MacOS, Android, IOS, Other };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class SystemCursor { Arrow, Hand, IBeam, Crosshair, Wait, SizeAll, No };

/// A display refresh rate as a fraction (59.94 Hz is 60000/1001).
struct RefreshRate {
    uint32_t numerator = 60;
    uint32_t denominator = 1;
    [[nodiscard]] double Value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
    friend bool operator==(const RefreshRate&, const RefreshRate&) = default;
};

/// A screen mode: size in pixels and refresh rate.
struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRate;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

/// The process's and the machine's memory, in bytes; 0 where the system does not tell.
struct MemoryStats {
    uint64_t residentBytes = 0;     // in RAM now
    uint64_t peakResidentBytes = 0; // the most in RAM so far
    uint64_t virtualBytes = 0;      // address space reserved
    uint64_t systemTotalBytes = 0;  // RAM the machine has
    uint64_t reservedBytes = 0;     // address space the process holds (the virtual size)
    uint64_t allocatedBytes = 0;    // of that, in RAM now (the resident size)
    uint64_t heapUsedBytes = 0;     // bytes in use by the allocator's live blocks
};

[[nodiscard]] std::string_view DeviceTypeName(DeviceType aType);
[[nodiscard]] std::optional<DeviceType> ParseDeviceType(std::string_view aText);
[[nodiscard]] std::string_view PlatformName(PlatformKind aKind);
[[nodiscard]] std::optional<PlatformKind> ParsePlatform(std::string_view aText);
[[nodiscard]] std::string_view OrientationName(ScreenOrientation aOrientation);

} // namespace Platform
