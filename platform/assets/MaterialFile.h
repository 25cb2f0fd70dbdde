#pragma once
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace Platform {

/// Materials as data assets, "<path>.material.json":
/// {"shader": "Sprites/Default", "floats": {"_Amount": 0.5}, "colors": {"_Color": "RRGGBBAA"},
///  "textures": {"_MainTex": "Textures/VignettingTexture"}} (textures by resource path).
/// A shader name nobody registered, or a bad value, warns naming the file; an unknown shader
/// gives no material, so a renderer naming it keeps the default sprite material.
namespace MaterialFile {

/// The material of a file's text; aFile names it in warnings.
[[nodiscard]] std::shared_ptr<Object> Load(const std::string& aPath, const std::string& aFile, const std::string& aBytes);

} // namespace MaterialFile
} // namespace Platform
