#include "platform/assets/DataReader.h"

#include <cmath>
#include <limits>

#include "platform/assets/Assets.h"
#include "platform/core/Bounds.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/LayerMask.h"
#include "platform/core/LogSink.h"
#include "platform/core/Quat.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/core/Vec3.h"
#include "platform/core/Vec4.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

bool Floats(const Json& aJson, size_t aMin, size_t aMax, float* aOut) {
    if (!aJson.is_array() || aJson.size() < aMin || aJson.size() > aMax) return false;
    for (size_t i = 0; i < aJson.size(); ++i) {
        if (!aJson[i].is_number()) return false;
        aOut[i] = aJson[i].get<float>();
    }
    return true;
}

std::string Shape(const Json& aJson) {
    std::string text = aJson.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

bool ReadColor(const Json& aJson, Color& aOut) {
    if (aJson.is_string()) {
        if (auto color = Color::FromHex(aJson.get<std::string>())) {
            aOut = *color;
            return true;
        }
        return false;
    }
    float parts[4] = {0, 0, 0, 1};
    if (!Floats(aJson, 3, 4, parts)) return false;
    aOut = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

bool ReadLayer(const Json& aJson, int& aOut) {
    if (aJson.is_number_integer()) {
        const int64_t layer = aJson.get<int64_t>();
        if (layer < 0 || layer > 31) return false;
        aOut = static_cast<int>(layer);
        return true;
    }
    if (aJson.is_string()) {
        const int layer = LayerMask::NameToLayer(aJson.get<std::string>());
        if (layer < 0) return false;
        aOut = layer;
        return true;
    }
    return false;
}

bool ReadEnum(const ValueInfo& aValue, void* aAddress, const Json& aJson) {
    int64_t number = 0;
    if (aJson.is_string()) {
        if (aValue.enumInfo == nullptr || !aValue.enumInfo->ValueOf(aJson.get<std::string>(), number)) return false;
    } else if (aJson.is_number_integer()) {
        number = aJson.get<int64_t>();
    } else {
        return false;
    }
    aValue.setEnum(aAddress, number);
    return true;
}

} // namespace

void DataReader::Warn(ReadContext& aContext, const std::string& aField, const std::string& aMessage) {
    ++aContext.warnings;
    std::string where = "`" + aContext.file + "`";
    if (!aContext.object.empty()) where += ", object `" + aContext.object + "`";
    if (!aField.empty()) where += ", field `" + aField + "`";
    AssetWarning("[Assets] " + where + ": " + aMessage);
}

bool DataReader::ReadValue(const ValueInfo& aValue, void* aAddress, const Json& aJson, ReadContext& aContext, const std::string& aField) {
    auto fail = [&](const std::string& aExpected) {
        Warn(aContext, aField, "expects " + aExpected + ", got " + Shape(aJson) + "; the default stays");
        return false;
    };
    switch (aValue.kind) {
    case ValueKind::Bool:
        if (!aJson.is_boolean()) return fail("true or false");
        *static_cast<bool*>(aAddress) = aJson.get<bool>();
        return true;
    case ValueKind::Int:
    case ValueKind::Int64: {
        double number = 0.0;
        if (aJson.is_number_integer()) {
            number = static_cast<double>(aJson.get<int64_t>());
        } else if (aJson.is_number() && std::floor(aJson.get<double>()) == aJson.get<double>()) {
            number = aJson.get<double>();
        } else {
            return fail("a whole number");
        }
        if (aValue.kind == ValueKind::Int) {
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return fail("a 32-bit number");
            *static_cast<int32_t*>(aAddress) = static_cast<int32_t>(number);
        } else {
            *static_cast<int64_t*>(aAddress) = aJson.is_number_integer() ? aJson.get<int64_t>() : static_cast<int64_t>(number);
        }
        return true;
    }
    case ValueKind::Float:
        if (!aJson.is_number()) return fail("a number");
        *static_cast<float*>(aAddress) = aJson.get<float>();
        return true;
    case ValueKind::Double:
        if (!aJson.is_number()) return fail("a number");
        *static_cast<double*>(aAddress) = aJson.get<double>();
        return true;
    case ValueKind::String:
        if (!aJson.is_string()) return fail("a text");
        *static_cast<std::string*>(aAddress) = aJson.get<std::string>();
        return true;
    case ValueKind::Enum:
        if (!ReadEnum(aValue, aAddress, aJson)) {
            return fail(aValue.enumInfo != nullptr ? "a name of " + aValue.enumInfo->Name() : std::string("a number"));
        }
        return true;
    case ValueKind::Vec2: {
        float v[2] = {0, 0};
        if (!Floats(aJson, 2, 2, v)) return fail("[x, y]");
        *static_cast<Vec2*>(aAddress) = Vec2{v[0], v[1]};
        return true;
    }
    case ValueKind::Vec3: {
        float v[3] = {0, 0, 0};
        if (!Floats(aJson, 2, 3, v)) return fail("[x, y, z]");
        *static_cast<Vec3*>(aAddress) = Vec3{v[0], v[1], v[2]};
        return true;
    }
    case ValueKind::Vec4: {
        float v[4] = {0, 0, 0, 0};
        if (!Floats(aJson, 4, 4, v)) return fail("[x, y, z, w]");
        *static_cast<Vec4*>(aAddress) = Vec4{v[0], v[1], v[2], v[3]};
        return true;
    }
    case ValueKind::Quat: {
        float v[4] = {0, 0, 0, 1};
        if (aJson.is_number()) {
            *static_cast<Quat*>(aAddress) = Quat::Euler(0.0f, 0.0f, aJson.get<float>()); // degrees about z, the 2D case
            return true;
        }
        if (Floats(aJson, 3, 3, v)) {
            *static_cast<Quat*>(aAddress) = Quat::Euler(v[0], v[1], v[2]);
            return true;
        }
        if (!Floats(aJson, 4, 4, v)) return fail("degrees about z, [x, y, z] degrees or [x, y, z, w]");
        *static_cast<Quat*>(aAddress) = Quat{v[0], v[1], v[2], v[3]}.Normalized();
        return true;
    }
    case ValueKind::Color: {
        Color color;
        if (!ReadColor(aJson, color)) return fail("\"RRGGBBAA\"");
        *static_cast<Color*>(aAddress) = color;
        return true;
    }
    case ValueKind::Color32: {
        Color color;
        if (!ReadColor(aJson, color)) return fail("\"RRGGBBAA\"");
        *static_cast<Color32*>(aAddress) = color.ToColor32();
        return true;
    }
    case ValueKind::Rect: {
        float v[4] = {0, 0, 0, 0};
        if (!Floats(aJson, 4, 4, v)) return fail("[x, y, width, height]");
        *static_cast<Rect*>(aAddress) = Rect{v[0], v[1], v[2], v[3]};
        return true;
    }
    case ValueKind::Bounds: {
        float c[3] = {0, 0, 0};
        float s[3] = {0, 0, 0};
        if (!aJson.is_object() || !aJson.contains("center") || !aJson.contains("size") || !Floats(aJson["center"], 2, 3, c) ||
            !Floats(aJson["size"], 2, 3, s)) {
            return fail("{\"center\": [x, y, z], \"size\": [x, y, z]}");
        }
        *static_cast<Bounds*>(aAddress) = Bounds(Vec3{c[0], c[1], c[2]}, Vec3{s[0], s[1], s[2]});
        return true;
    }
    case ValueKind::LayerMask: {
        LayerMask mask;
        if (aJson.is_number_integer()) {
            mask = LayerMask(static_cast<uint32_t>(aJson.get<int64_t>()));
        } else if (aJson.is_array()) {
            for (const Json& name : aJson) {
                int layer = -1;
                if (!ReadLayer(name, layer)) return fail("layer names from the project settings");
                mask.Add(layer);
            }
        } else {
            return fail("a list of layer names");
        }
        *static_cast<LayerMask*>(aAddress) = mask;
        return true;
    }
    case ValueKind::Curve: {
        const Json* keys = aJson.is_object() && aJson.contains("keys") ? &aJson["keys"] : &aJson;
        if (!keys->is_array()) return fail("a list of keys");
        std::vector<CurveKey> parsed;
        for (const Json& key : *keys) {
            float v[4] = {0, 0, 0, 0};
            if (key.is_object() && key.contains("time") && key.contains("value") && key["time"].is_number() && key["value"].is_number()) {
                parsed.push_back({key["time"].get<float>(), key["value"].get<float>(), key.value("inTangent", 0.0f), key.value("outTangent", 0.0f)});
            } else if (Floats(key, 2, 4, v)) {
                parsed.push_back({v[0], v[1], v[2], v[3]});
            } else {
                return fail("keys as {\"time\", \"value\", \"inTangent\", \"outTangent\"} or [time, value, in, out]");
            }
        }
        static_cast<Curve*>(aAddress)->SetKeys(std::move(parsed));
        return true;
    }
    case ValueKind::Gradient: {
        if (!aJson.is_object()) return fail("{\"colorKeys\": [...], \"alphaKeys\": [...]}");
        std::vector<GradientColorKey> colors;
        std::vector<GradientAlphaKey> alphas;
        for (const Json& key : aJson.value("colorKeys", Json::array())) {
            Color color;
            if (!key.is_object() || !key.contains("color") || !ReadColor(key["color"], color) || !key.value("time", Json(0)).is_number()) {
                return fail("colour keys as {\"color\": \"RRGGBB\", \"time\": t}");
            }
            colors.push_back({color, key.value("time", 0.0f)});
        }
        for (const Json& key : aJson.value("alphaKeys", Json::array())) {
            if (!key.is_object() || !key.value("alpha", Json(1)).is_number() || !key.value("time", Json(0)).is_number()) {
                return fail("alpha keys as {\"alpha\": a, \"time\": t}");
            }
            alphas.push_back({key.value("alpha", 1.0f), key.value("time", 0.0f)});
        }
        static_cast<Gradient*>(aAddress)->SetKeys(std::move(colors), std::move(alphas));
        if (aJson.value("mode", std::string("Blend")) == "Fixed") static_cast<Gradient*>(aAddress)->SetMode(GradientMode::Fixed);
        return true;
    }
    case ValueKind::List: {
        if (!aJson.is_array()) return fail("a list");
        if (!aValue.resize(aAddress, aJson.size())) return fail("a list of " + std::to_string(aValue.size(aAddress)) + " entries");
        for (size_t i = 0; i < aJson.size(); ++i) {
            ReadValue(*aValue.element, aValue.at(aAddress, i), aJson[i], aContext, aField + "[" + std::to_string(i) + "]");
        }
        return true;
    }
    case ValueKind::Record:
        if (!aJson.is_object()) return fail("an object of fields");
        ReadFields(*aValue.record(), aAddress, aJson, aContext, aField + ".");
        return true;
    case ValueKind::ObjectPointer:
    case ValueKind::ObjectRef:
        if (aJson.is_null()) {
            aValue.setObject(aAddress, nullptr);
            return true;
        }
        if (!aContext.allowObjectRefs) return fail("no object reference (data assets hold none)");
        if (!aJson.is_object() || !aJson.contains("ref") || !aJson["ref"].is_number_integer()) return fail("{\"ref\": id}");
        aContext.refs.push_back({&aValue, aAddress, aJson["ref"].get<int64_t>(),
                                 (aContext.object.empty() ? std::string() : "object `" + aContext.object + "`, ") + "field `" + aField + "`"});
        return true;
    case ValueKind::SharedObject: {
        if (aJson.is_null()) {
            aValue.setShared(aAddress, nullptr);
            return true;
        }
        if (!aJson.is_object() || !aJson.contains("asset") || !aJson["asset"].is_string()) return fail("{\"asset\": path}");
        const std::string path = aJson["asset"].get<std::string>();
        std::shared_ptr<Object> asset = Assets::LoadObject(path);
        if (!asset) {
            Warn(aContext, aField, "asset `" + path + "` could not be loaded; the field stays empty");
            return false;
        }
        if (!aValue.setShared(aAddress, asset)) {
            Warn(aContext, aField, "asset `" + path + "` is of the wrong kind for this field; the field stays empty");
            return false;
        }
        return true;
    }
    case ValueKind::Pointer:
    case ValueKind::SharedPointer:
    case ValueKind::Unsupported: break;
    }
    Warn(aContext, aField, std::string("a field of kind ") + ToString(aValue.kind) + " cannot be set from data; skipped");
    return false;
}

void DataReader::ReadFields(const TypeInfo& aType, void* aSelf, const Json& aFields, ReadContext& aContext, const std::string& aPrefix) {
    if (!aFields.is_object()) {
        Warn(aContext, aPrefix, "expects an object of fields; none read");
        return;
    }
    for (const auto& [name, value] : aFields.items()) {
        const FieldInfo* field = aType.FindField(name);
        if (field == nullptr || !field->IsSerialized()) {
            Warn(aContext, aPrefix + name, "`" + aType.Name() + "` has no such serialized field; skipped");
            continue;
        }
        if (void* address = field->Address(aSelf)) {
            ReadValue(field->Value(), address, value, aContext, aPrefix + name);
        } else if (field->CanWrite() && field->Value().make != nullptr) {
            const std::shared_ptr<void> temporary = field->Value().make();
            if (field->CanRead()) field->Read(aSelf, temporary.get());
            if (field->Value().IsObjectKind() && field->Kind() != ValueKind::SharedObject) {
                Warn(aContext, aPrefix + name, "an object reference through a property cannot be set from data; skipped");
            } else if (ReadValue(field->Value(), temporary.get(), value, aContext, aPrefix + name)) {
                field->Write(aSelf, temporary.get());
            }
        }
    }
}

void DataReader::ResolveRefs(ReadContext& aContext, const std::function<SceneObject*(int64_t)>& aLookup) {
    for (const ReadContext::PendingRef& ref : aContext.refs) {
        SceneObject* object = aLookup(ref.id);
        if (object == nullptr) {
            ++aContext.warnings;
            AssetWarning("[Assets] `" + aContext.file + "`, " + ref.where + ": no object has id " + std::to_string(ref.id) + "; the reference stays empty");
            continue;
        }
        Object* target = nullptr;
        if (ref.value->accepts(object)) {
            target = object;
        } else {
            for (const auto& component : object->Components()) {
                if (ref.value->accepts(component.get())) {
                    target = component.get();
                    break;
                }
            }
        }
        if (target == nullptr) {
            ++aContext.warnings;
            AssetWarning("[Assets] `" + aContext.file + "`, " + ref.where + ": object " + std::to_string(ref.id) + " (`" + object->GetName() +
                         "`) has nothing of the referenced type; the reference stays empty");
            continue;
        }
        ref.value->setObject(ref.address, target);
    }
    aContext.refs.clear();
}

const ValueInfo* DataReader::FindPath(const TypeInfo& aType, void* aSelf, const std::string& aPath, void*& aAddress) {
    const TypeInfo* type = &aType;
    void* self = aSelf;
    const ValueInfo* value = nullptr;
    size_t start = 0;
    while (start <= aPath.size()) {
        const size_t dot = aPath.find('.', start);
        const std::string part = aPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? aPath.size() + 1 : dot + 1;
        if (value != nullptr && value->kind == ValueKind::List) {
            char* end = nullptr;
            const unsigned long index = std::strtoul(part.c_str(), &end, 10);
            if (part.empty() || *end != '\0' || index >= value->size(self)) return nullptr;
            self = value->at(self, index);
            value = value->element;
        } else {
            if (type == nullptr) return nullptr;
            const FieldInfo* field = type->FindField(part);
            if (field == nullptr || !field->IsSerialized() || field->IsProperty()) return nullptr;
            self = field->Address(self);
            value = &field->Value();
        }
        type = value->kind == ValueKind::Record ? value->record() : nullptr;
    }
    aAddress = self;
    return value;
}

} // namespace Platform
