/*
 * Builds a Material from a JSON document that names a registered shader and, optionally, floats,
 * colours and textures for its properties. Load gives up with nullptr when the document cannot be
 * parsed or its shader is missing or unknown; after that point problems only warn and skip the
 * entry, so a material still comes back. Floats and colours go through DataReader, while textures
 * are loaded through Assets.
 */
#include "platform/assets/MaterialFile.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/DataReader.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/Color.h"
#include "platform/render/BuiltinShaders.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Platform::MaterialFile {
namespace {

using Json = nlohmann::json;

// The entries of one section ("floats", "colors", "textures"); a section that is no object warns.
const Json* Section(const Json& aDocument, const char* aName, ReadContext& aContext) {
    // A missing section is normal and gives nullptr without a warning. The returned pointer looks
    // into aDocument, so it is good only while the document lives.
    if (!aDocument.contains(aName))
        return nullptr;
    const Json& section = aDocument[aName];
    if (!section.is_object()) {
        DataReader::Warn(aContext, aName, "expects an object of property names to values; skipped");
        return nullptr;
    }
    return &section;
}

} // namespace

std::shared_ptr<Object> Load(const std::string& aPath, const std::string& aFile, const std::string& aBytes) {
    (void)aPath;
    const std::optional<Json> document = ParseJsonFile(aFile, aBytes);
    if (!document)
        return nullptr;
    ReadContext context;
    context.file = aFile;
    context.allowObjectRefs = false;
    if (!document->is_object() || !document->contains("shader") || !(*document)["shader"].is_string()) {
        DataReader::Warn(context, "shader", "a material names its shader; not loaded");
        return nullptr;
    }
    const std::string shader = (*document)["shader"].get<std::string>();
    // Has to come before the IsRegistered test, or a material naming a builtin shader could be
    // refused when nothing has registered them yet.
    RegisterBuiltinShaders(); // known by name before any graphics device opens
    if (!ShaderLibrary::IsRegistered(shader)) {
        DataReader::Warn(context, "shader", "no shader is registered as `" + shader + "`; not loaded");
        return nullptr;
    }
    // Unknown keys are reported so that a misspelling such as "color" does not vanish silently,
    // but they do not stop the load.
    for (const auto& [key, value] : document->items()) {
        if (key != "shader" && key != "floats" && key != "colors" && key != "textures") {
            DataReader::Warn(context, key, "a material has \"shader\", \"floats\", \"colors\" and \"textures\"; skipped");
        }
    }
    std::shared_ptr<Material> material = Material::OfShaderName(shader);
    if (const Json* floats = Section(*document, "floats", context)) {
        for (const auto& [name, value] : floats->items()) {
            float number = 0;
            // The number is read into a local and set only on success, so a bad entry leaves the
            // material's property alone. The prefix makes the warning name the entry, such as
            // floats.gloss.
            if (DataReader::ReadValue(ValueInfoOf<float>(), &number, value, context, "floats." + name))
                material->SetFloat(name, number);
        }
    }
    if (const Json* colors = Section(*document, "colors", context)) {
        for (const auto& [name, value] : colors->items()) {
            Color color;
            if (DataReader::ReadValue(ValueInfoOf<Color>(), &color, value, context, "colors." + name)) {
                material->SetColor(ShaderProperty::ToId(name), color);
            }
        }
    }
    if (const Json* textures = Section(*document, "textures", context)) {
        for (const auto& [name, value] : textures->items()) {
            if (!value.is_string()) {
                DataReader::Warn(context, "textures." + name, "expects a picture's resource path; skipped");
                continue;
            }
            // A failed load and an object that is no Texture both give null here, so one warning
            // serves both.
            auto texture = std::dynamic_pointer_cast<const Texture>(Assets::LoadObject(value.get<std::string>(), ".png"));
            if (!texture) {
                DataReader::Warn(context, "textures." + name, "picture `" + value.get<std::string>() + "` could not be loaded; skipped");
                continue;
            }
            material->SetTexture(ShaderProperty::ToId(name), std::move(texture));
        }
    }
    return material;
}

} // namespace Platform::MaterialFile
