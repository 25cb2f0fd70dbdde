/*
 * Compares two pictures pixel by pixel and leaves evidence on disk when one differs from its
 * stored PNG. CompareWithGolden may first rewrite the stored file, then reads it and passes it to
 * CompareImages, whose result decides which pictures are written.
 */
#include "platform/render/ImageCompare.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/render/PngFile.h"

namespace Platform {

std::string ImageComparison::Describe() const {
    if (!SizeMatches)
        return "the sizes differ";
    if (Matches)
        return "the pictures match";
    return std::to_string(MismatchedPixels) + " pixels differ, by up to " + std::to_string(MaxChannelDelta) + " in one channel";
}

ImageComparison CompareImages(const Image& aActual, const Image& aExpected, int aTolerance) {
    ImageComparison result;
    result.SizeMatches =
        aActual.Width == aExpected.Width && aActual.Height == aExpected.Height && aActual.Pixels.size() == aExpected.Pixels.size();
    if (!result.SizeMatches)
        return result;
    result.Diff = Image(aExpected.Width, aExpected.Height);
    for (int y = 0; y < aExpected.Height; ++y) {
        for (int x = 0; x < aExpected.Width; ++x) {
            const uint8_t* a = aActual.At(x, y);
            const uint8_t* e = aExpected.At(x, y);
            int delta = 0;
            // A pixel's difference is its worst channel, alpha included: differences of 1, 3, 0
            // and 0 give 3, which a tolerance of 2 rejects.
            for (int c = 0; c < 4; ++c)
                delta = std::max(delta, std::abs(int(a[c]) - int(e[c])));
            // Also grows within the tolerance, so matching pictures can report a value above 0.
            result.MaxChannelDelta = std::max(result.MaxChannelDelta, delta);
            uint8_t* d = result.Diff.At(x, y);
            if (delta > aTolerance) {
                ++result.MismatchedPixels;
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                // A quarter of the brightness, 200 becoming 50, lets the red stand out.
                d[0] = uint8_t(e[0] / 4), d[1] = uint8_t(e[1] / 4), d[2] = uint8_t(e[2] / 4);
            }
            d[3] = 255;
        }
    }
    result.Matches = result.MismatchedPixels == 0;
    return result;
}

ImageComparison CompareWithGolden(const Image& aActual, const std::string& aGoldenPath, int aTolerance, const std::string& aFailureStem) {
    const char* update = std::getenv("VEXMIRE_UPDATE_GOLDEN");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        std::error_code ec;
        // The error code keeps a failure from throwing.
        std::filesystem::create_directories(std::filesystem::path(aGoldenPath).parent_path(), ec);
        PngFile::Write(aGoldenPath, aActual);
    }
    // Read back even after an update, so the comparison uses what is really on disk.
    const auto golden = PngFile::Read(aGoldenPath);
    if (!golden) {
        ImageComparison missing;
        PngFile::Write(aFailureStem + ".actual.png", aActual);
        return missing;
    }
    ImageComparison result = CompareImages(aActual, *golden, aTolerance);
    if (!result.Matches) {
        PngFile::Write(aFailureStem + ".actual.png", aActual);
        // Pictures of different sizes have no diff.
        if (!result.Diff.IsEmpty())
            PngFile::Write(aFailureStem + ".diff.png", result.Diff);
    }
    return result;
}

} // namespace Platform
