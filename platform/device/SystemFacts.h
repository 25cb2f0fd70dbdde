#pragma once
#include <string>

namespace Platform {

/// How the device reaches a network.
enum class Connectivity { None, Local, Carrier };

/// The application's and the machine's facts for a developer's system report, read from the
/// system each time: "unknown" for a text the system does not tell, 0 for a figure.
struct SystemFacts {
    std::string productName; // the application's name
    std::string identifier;  // the application's identifier
    std::string deviceName;  // the machine's network name
    std::string deviceModel; // the hardware's product name
    std::string operatingSystem;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0; // MHz
    int systemMemory = 0;       // MB
    std::string graphicsDevice; // the renderer of the graphics device opened last
    int graphicsMemory = 0;     // MB
    Connectivity connectivity = Connectivity::None;

    [[nodiscard]] static SystemFacts Read();
    /// Kept by the graphics device when it opens: the renderer's name and its memory in MB.
    static void SetGraphics(const std::string& aName, int aMemory);
};

} // namespace Platform
