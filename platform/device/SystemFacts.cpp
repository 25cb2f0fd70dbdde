/*
 * Gathers a snapshot of the machine from Linux's /proc and /sys, POSIX calls and SDL, putting
 * "unknown" where a text cannot be read. Graphics facts are not detected here: SetGraphics stores
 * them, and Read copies whatever is stored at that moment, so it has to be called first for them
 * to appear.
 */
#include "platform/device/SystemFacts.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Platform {
namespace {

struct GraphicsFacts {
    std::string name = "unknown";
    int memory = 0;
};

GraphicsFacts& Graphics() {
    static GraphicsFacts facts;
    return facts;
}

std::string Trimmed(std::string aText) {
    const size_t first = aText.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const size_t last = aText.find_last_not_of(" \t\r\n");
    return aText.substr(first, last - first + 1);
}

// A file that cannot be opened leaves the line empty, so the caller sees "" rather than an error.
std::string FirstLine(const std::string& aPath) {
    std::ifstream file(aPath);
    std::string line;
    std::getline(file, line);
    return Trimmed(line);
}

// The value after the colon of the first /proc/cpuinfo line that starts with aKey.
std::string CpuInfo(const std::string& aKey) {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        // rfind with position 0 can match only at the start, which makes it a prefix test without
        // searching the line.
        if (line.rfind(aKey, 0) != 0)
            continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
            return Trimmed(line.substr(colon + 1));
    }
    return {};
}

std::string OrUnknown(const std::string& aText) { return aText.empty() ? "unknown" : aText; }

// Local when an interface other than the loopback is up.
Connectivity ReadConnectivity() {
    // With the error code a missing directory gives an empty loop instead of an exception, and the
    // answer is None.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", error)) {
        if (entry.path().filename() == "lo")
            continue;
        if (FirstLine((entry.path() / "operstate").string()) == "up")
            return Connectivity::Local;
    }
    return Connectivity::None;
}

} // namespace

SystemFacts SystemFacts::Read() {
    SystemFacts facts;
    facts.productName = "Vexmire";
    facts.identifier = "vexmire";
    char host[256] = {};
    // One byte less than the zeroed buffer is offered, so the name stays terminated even when it
    // is cut short.
    facts.deviceName = gethostname(host, sizeof(host) - 1) == 0 ? OrUnknown(host) : "unknown";
    facts.deviceModel = OrUnknown(FirstLine("/sys/devices/virtual/dmi/id/product_name"));
    utsname system{};
    if (uname(&system) == 0)
        facts.operatingSystem = std::string(system.sysname) + " " + system.release;
    else
        facts.operatingSystem = OrUnknown(SDL_GetPlatform());
    facts.processorType = OrUnknown(CpuInfo("model name"));
    facts.processorCount = SDL_GetCPUCount();
    std::istringstream speed(CpuInfo("cpu MHz"));
    double megahertz = 0.0;
    // The first listed processor's current speed, rounded: "2899.998" becomes 2900. When the line
    // is absent the read fails and the field keeps its initial value.
    if (speed >> megahertz)
        facts.processorFrequency = static_cast<int>(std::nearbyint(megahertz));
    facts.systemMemory = SDL_GetSystemRAM();
    facts.graphicsDevice = Graphics().name;
    facts.graphicsMemory = Graphics().memory;
    facts.connectivity = ReadConnectivity();
    return facts;
}

void SystemFacts::SetGraphics(const std::string& aName, int aMemory) {
    Graphics().name = aName.empty() ? "unknown" : aName;
    Graphics().memory = aMemory;
}

} // namespace Platform
