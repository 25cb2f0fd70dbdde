#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace Platform {

/// PNG files through libpng. Both log a warning naming the file and fail softly.
namespace PngFile {

/// Writes 8-bit RGBA; the file is written to a temporary name and renamed, so a failed write
/// never leaves half a picture behind. Returns false (with a warning) when it cannot.
bool Write(const std::string& aPath, const Image& aImage);

/// Reads any PNG as 8-bit RGBA (palettes, grey and 16-bit depths are converted); none on failure.
[[nodiscard]] std::optional<Image> Read(const std::string& aPath);

} // namespace PngFile
} // namespace Platform
