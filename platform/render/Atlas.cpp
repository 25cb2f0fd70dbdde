/*
 * Builds a texture and its named sprites from a JSON file and a PNG that share a path. Load checks
 * the JSON before reading the image, then checks each sprite against the image size and hands it
 * to Add. A problem with the document or image gives no atlas, while a bad entry costs only that
 * sprite. Lookups use the sprite's name as it was when added.
 */
#include "platform/render/Atlas.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "platform/assets/DataLimits.h"
#include "platform/core/LogSink.h"
#include "platform/render/PngFile.h"

namespace Platform {
namespace {
void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[Atlas] " + aText); }

// Lets optional or short arrays fall back per element: a pivot of [0.2] gives 0.2 for x and the
// default 0.5 for y.
float At(const nlohmann::json& aArray, size_t aIndex, float aDefault) {
    return aArray.is_array() && aIndex < aArray.size() && aArray[aIndex].is_number() ? aArray[aIndex].get<float>() : aDefault;
}
} // namespace

Atlas::Atlas(std::shared_ptr<const Texture2D> aTexture, std::string aName) : _texture(std::move(aTexture)) { SetName(std::move(aName)); }

// A null sprite is ignored, and a second sprite of the same name replaces the first.
Atlas& Atlas::Add(std::shared_ptr<Sprite> aSprite) {
    if (aSprite)
        _sprites[aSprite->GetName()] = std::move(aSprite);
    return *this;
}

std::shared_ptr<Sprite> Atlas::GetSprite(std::string_view aName) const {
    const auto found = _sprites.find(aName);
    return found == _sprites.end() ? nullptr : found->second;
}

std::shared_ptr<Atlas> Atlas::Load(const std::string& aPathWithoutExtension) {
    const std::string jsonPath = aPathWithoutExtension + ".atlas.json";
    std::ifstream file(jsonPath);
    if (!file) {
        Warn("Cannot open `" + jsonPath + "`; the atlas is missing");
        return nullptr;
    }
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Warn("`" + jsonPath + "` is not valid JSON; the atlas is missing");
        return nullptr;
    }
    // Nesting depth is checked before the document's contents are used.
    if (const std::string deep = DataLimits::DepthProblem(document); !deep.empty()) {
        Warn("`" + jsonPath + "` " + deep + "; the atlas is missing");
        return nullptr;
    }
    const auto image = PngFile::Read(aPathWithoutExtension + ".png");
    if (!image)
        return nullptr;
    // The last path component names both texture and atlas: "ui/icons" gives "icons".
    auto texture = std::make_shared<Texture2D>(*image, std::filesystem::path(aPathWithoutExtension).filename().string());
    auto atlas = std::make_shared<Atlas>(texture, texture->GetName());
    const float ppu = document.value("pixelsPerUnit", 100.0f);
    const auto sprites = document.find("sprites");
    // A document without a sprite list still gives a usable atlas, with its texture and no
    // sprites.
    if (sprites == document.end() || !sprites->is_array())
        return atlas;
    for (const nlohmann::json& entry : *sprites) {
        // On an entry that is not an object, find returns end(), so it can come before the
        // is_object test.
        const auto rect = entry.find("rect");
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || rect == entry.end() || !rect->is_array() ||
            rect->size() != 4) {
            Warn("A sprite entry of `" + jsonPath + "` lacks a name or a rect; skipped");
            continue;
        }
        const Rect r(At(*rect, 0, 0), At(*rect, 1, 0), At(*rect, 2, 0), At(*rect, 3, 0));
        // A non-numeric rect element was read as 0, so a bad width or height is caught here too.
        // Touching the edge is allowed: in a 64-pixel-wide image x 60 with width 4 passes, while
        // width 10 reaches 70 and is skipped.
        if (r.width <= 0 || r.height <= 0 || r.XMax() > image->Width || r.YMax() > image->Height || r.x < 0 || r.y < 0) {
            Warn("Sprite `" + entry["name"].get<std::string>() + "` of `" + jsonPath + "` lies outside its texture; skipped");
            continue;
        }
        // Empty arrays stand in for missing fields, so At supplies a zero border and a centred
        // pivot.
        const nlohmann::json border = entry.value("border", nlohmann::json::array());
        const nlohmann::json pivot = entry.value("pivot", nlohmann::json::array());
        atlas->Add(std::make_shared<Sprite>(texture, r, Vec2(At(pivot, 0, 0.5f), At(pivot, 1, 0.5f)), ppu,
                                            Vec4(At(border, 0, 0), At(border, 1, 0), At(border, 2, 0), At(border, 3, 0)),
                                            entry["name"].get<std::string>()));
    }
    return atlas;
}

} // namespace Platform
