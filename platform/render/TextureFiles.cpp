/*
 * Loads a PNG as a texture and wraps textures in sprites, with an optional JSON sidecar for the
 * settings. LoadTexture takes sampling from the sidecar, SpriteFromTexture takes shape, and
 * LoadSprite runs one after the other, so it reads the sidecar twice. Values of the wrong type
 * fall back to defaults one by one, without a warning.
 */
#include "platform/render/TextureFiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/assets/DataLimits.h"
#include "platform/core/LogSink.h"
#include "platform/render/PngFile.h"

namespace Platform::TextureFiles {
namespace {

// The sidecar, or an empty object (with a warning when it exists but cannot be read).
nlohmann::json ReadSidecar(const std::string& aPathWithoutExtension) {
    const std::string path = aPathWithoutExtension + ".texture.json";
    // With the error code, exists does not throw; a path that cannot be checked counts as having
    // no sidecar.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return nlohmann::json::object();
    std::ifstream file(path);
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value for
    // the next test.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !DataLimits::DepthProblem(document).empty()) {
        LogSink::Write(LogSeverity::Warning, "[TextureFiles] `" + path + "` is not a JSON object; the texture keeps its defaults");
        return nlohmann::json::object();
    }
    // An object on every path, which callers need: value() throws on other JSON types.
    return document;
}

// Each element has its own default: a pivot of [0.2] gives x 0.2 and y 0.5.
float Number(const nlohmann::json& aArray, size_t aIndex, float aDefault) {
    return aArray.is_array() && aIndex < aArray.size() && aArray[aIndex].is_number() ? aArray[aIndex].get<float>() : aDefault;
}

} // namespace

std::shared_ptr<Texture2D> LoadTexture(const std::string& aPathWithoutExtension) {
    const auto image = PngFile::Read(aPathWithoutExtension + ".png");
    if (!image)
        return nullptr;
    // The texture is named after the last part of the path, and SpriteFromTexture passes that name
    // on to the sprite.
    auto texture = std::make_shared<Texture2D>(*image, std::filesystem::path(aPathWithoutExtension).filename().string());
    const nlohmann::json sidecar = ReadSidecar(aPathWithoutExtension);
    const auto filter = sidecar.find("filter");
    // Matches the exact spelling; other text leaves the Bilinear default.
    if (filter != sidecar.end() && filter->is_string() && filter->get<std::string>() == "Point")
        texture->SetFilterMode(FilterMode::Point);
    const auto wrap = sidecar.find("wrap");
    if (wrap != sidecar.end() && wrap->is_string() && wrap->get<std::string>() == "Repeat")
        texture->SetWrapMode(WrapMode::Repeat);
    return texture;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& aPathWithoutExtension) {
    // A failed load passes null on, and SpriteFromTexture returns null for it.
    return SpriteFromTexture(LoadTexture(aPathWithoutExtension), aPathWithoutExtension);
}

std::shared_ptr<Sprite> SpriteFromTexture(std::shared_ptr<const Texture2D> aTexture, const std::string& aPathWithoutExtension) {
    if (!aTexture)
        return nullptr;
    const std::shared_ptr<const Texture2D>& texture = aTexture;
    const nlohmann::json sidecar = ReadSidecar(aPathWithoutExtension);
    const auto number = sidecar.find("pixelsPerUnit");
    // Zero and negative values give 100 too, as SpriteRenderer divides by this number.
    const float ppu = number != sidecar.end() && number->is_number() && number->get<float>() > 0 ? number->get<float>() : 100.0f;
    const nlohmann::json pivot = sidecar.value("pivot", nlohmann::json::array());
    const nlohmann::json border = sidecar.value("border", nlohmann::json::array());
    const Rect rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return std::make_shared<Sprite>(texture, rect, Vec2(Number(pivot, 0, 0.5f), Number(pivot, 1, 0.5f)), ppu,
                                    Vec4(Number(border, 0, 0), Number(border, 1, 0), Number(border, 2, 0), Number(border, 3, 0)),
                                    texture->GetName());
}

} // namespace Platform::TextureFiles
