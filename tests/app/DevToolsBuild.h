#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/PngFile.h"
#include "tests/support/TestSupport.h"

namespace Testing {

// The developer build's executable as a normal build makes it (built beside `vexmire`).
inline std::string PlainBinary() { return (std::filesystem::path(VexmireBinary()).parent_path() / "vexmire_without_dev_tools").string(); }

inline std::string ReadWholeFile(const std::string& aPath) {
    std::ifstream file(aPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The red, green and blue of a pixel of aImage, y counted from the bottom.
struct Rgb {
    int r, g, b;
};
inline Rgb PixelAt(const Platform::Image& aImage, int aX, int aYFromBottom) {
    const uint8_t* p = aImage.At(aX, aImage.Height - 1 - aYFromBottom);
    return {p[0], p[1], p[2]};
}

} // namespace Testing

// The test build of a developer build makes both executables; other builds skip these tests.
#define NEED_DEV_TOOLS_BUILD()                                                                                                             \
    do {                                                                                                                                   \
        if (!std::filesystem::exists(::Testing::PlainBinary()))                                                                            \
            GTEST_SKIP() << "not a developer build (VEXMIRE_DEV_TOOLS is off)";                                                            \
    } while (false)
