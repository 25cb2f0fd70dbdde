/*
 * Turns parsed JSON into values at raw addresses, steered by runtime type descriptions. ReadFields
 * matches names to fields, clamps limited numbers and hands the value to ReadValue, which picks a
 * reader by kind; lists and records call back into these two, so nesting in the data becomes
 * recursion here. Readers of single values parse into locals and write the target after the
 * checks, which is why a misfit leaves the old value. Object references are only queued in the
 * ReadContext: ResolveRefs has to run later, once the objects exist and while the queued addresses
 * still hold. The context also counts the warnings.
 */
#include "platform/assets/DataReader.h"

#include <cmath>
#include <limits>

#include "platform/assets/Assets.h"
#include "platform/assets/DataLimits.h"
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
#include "platform/render/Atlas.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureFiles.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

using Json = nlohmann::json;

// Copies an array of aMin to aMax numbers into aOut, which needs room for aMax. Missing trailing
// entries are not written, so the caller's initial values act as defaults. A non-number in the
// middle returns false with the earlier entries already copied, so callers pass a local array and
// not the field itself.
bool Floats(const Json& aJson, size_t aMin, size_t aMax, float* aOut) {
    if (!aJson.is_array() || aJson.size() < aMin || aJson.size() > aMax)
        return false;
    for (size_t i = 0; i < aJson.size(); ++i) {
        if (!aJson[i].is_number())
            return false;
        aOut[i] = aJson[i].get<float>();
    }
    return true;
}

std::string Shape(const Json& aJson) { return DataLimits::Preview(aJson); }

// Takes a hex string or an array of three or four numbers. With three, alpha keeps the 1 preset in
// parts: [1, 0, 0] is opaque red. aOut is untouched on failure, and the caller words the warning.
bool ReadColor(const Json& aJson, Color& aOut) {
    if (aJson.is_string()) {
        if (auto color = Color::FromHex(aJson.get<std::string>())) {
            aOut = *color;
            return true;
        }
        return false;
    }
    float parts[4] = {0, 0, 0, 1};
    if (!Floats(aJson, 3, 4, parts))
        return false;
    aOut = Color{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// Accepts a layer number from 0 to 31, the bits of a 32-bit mask, or a name that NameToLayer
// knows. The number is compared as 64-bit before it is narrowed, so 4294967296 is refused and does
// not turn into layer 0.
bool ReadLayer(const Json& aJson, int& aOut) {
    if (aJson.is_number_integer()) {
        const int64_t layer = aJson.get<int64_t>();
        if (layer < 0 || layer > 31)
            return false;
        aOut = static_cast<int>(layer);
        return true;
    }
    if (aJson.is_string()) {
        const int layer = LayerMask::NameToLayer(aJson.get<std::string>());
        if (layer < 0)
            return false;
        aOut = layer;
        return true;
    }
    return false;
}

// One value being read: where it goes, what the data says, and how a misfit is reported.
struct ValueRead {
    // All but the address are references to ReadValue's arguments, so a ValueRead is good only
    // during that call and must not be stored. Whatever has to outlive it is copied into the
    // context's refs.
    const ValueInfo& value;
    void* address;
    const Json& json;
    ReadContext& context;
    const std::string& field;

    // The cast is unchecked: T has to be the type that value.kind stands for, which the switch in
    // ReadValue ensures by pairing kinds with readers.
    template <typename T>
    [[nodiscard]] T& Target() const {
        return *static_cast<T*>(address);
    }
    /// Warns that the data is not of the expected form; the field keeps its value.
    bool Fail(const std::string& aExpected) const {
        // The result is always false, so a reader can warn and give up in one return statement.
        DataReader::Warn(context, field, "expects " + aExpected + ", got " + Shape(json) + "; the default stays");
        return false;
    }
};

bool ReadBool(const ValueRead& aRead) {
    if (!aRead.json.is_boolean())
        return aRead.Fail("true or false");
    aRead.Target<bool>() = aRead.json.get<bool>();
    return true;
}

// Int and Int64: a whole number, also when written with a fraction of zero (3.0).
bool ReadWholeNumber(const ValueRead& aRead) {
    const Json& json = aRead.json;
    double number = 0.0;
    if (json.is_number_integer()) {
        number = static_cast<double>(json.get<int64_t>());
    } else if (json.is_number() && std::floor(json.get<double>()) == json.get<double>()) {
        // The floor test lets 3.0 through as 3 and turns 3.5 away.
        number = json.get<double>();
    } else {
        return aRead.Fail("a whole number");
    }
    if (aRead.value.kind == ValueKind::Int) {
        // The range is tested before the cast because converting a double that does not fit an
        // int32_t is undefined. A double holds every 32-bit integer exactly, so the test is sharp:
        // 2147483647 passes and 2147483648 is refused.
        if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
            return aRead.Fail("a 32-bit number");
        aRead.Target<int32_t>() = static_cast<int32_t>(number);
    } else {
        // A JSON integer is taken directly and not through number, since a double is exact only up
        // to 2^53: 9007199254740993 would come out as 9007199254740992.
        aRead.Target<int64_t>() = json.is_number_integer() ? json.get<int64_t>() : static_cast<int64_t>(number);
    }
    return true;
}

// Float and Double.
template <typename T>
bool ReadNumber(const ValueRead& aRead) {
    if (!aRead.json.is_number())
        return aRead.Fail("a number");
    aRead.Target<T>() = aRead.json.get<T>();
    return true;
}

bool ReadString(const ValueRead& aRead) {
    if (!aRead.json.is_string())
        return aRead.Fail("a text");
    // get_ref looks at the stored text without copying it, so an overlong one is refused before
    // memory is spent on it. The limit of 1048576 counts bytes, not characters.
    if (aRead.json.get_ref<const std::string&>().size() > DataLimits::kMaxLength)
        return aRead.Fail("a text of at most " + std::to_string(DataLimits::kMaxLength) + " bytes");
    aRead.Target<std::string>() = aRead.json.get<std::string>();
    return true;
}

// An enumeration by one of its names or by number.
bool ReadEnum(const ValueRead& aRead) {
    const ValueInfo& value = aRead.value;
    int64_t number = 0;
    bool read = false;
    if (aRead.json.is_string()) {
        // Names can be looked up only when the field carries an enumInfo. Without one a string
        // fails, and the warning then asks for a number.
        read = value.enumInfo != nullptr && value.enumInfo->ValueOf(aRead.json.get<std::string>(), number);
    } else if (aRead.json.is_number_integer()) {
        number = aRead.json.get<int64_t>();
        read = true;
    }
    if (!read)
        return aRead.Fail(value.enumInfo != nullptr ? "a name of " + value.enumInfo->Name() : std::string("a number"));
    value.setEnum(aRead.address, number);
    return true;
}

bool ReadVec2(const ValueRead& aRead) {
    float v[2] = {0, 0};
    if (!Floats(aRead.json, 2, 2, v))
        return aRead.Fail("[x, y]");
    aRead.Target<Vec2>() = Vec2{v[0], v[1]};
    return true;
}

bool ReadVec3(const ValueRead& aRead) {
    float v[3] = {0, 0, 0};
    // Two numbers are enough for a 2D position: [4, 5] gives (4, 5, 0). The same holds for the
    // center and size of bounds.
    if (!Floats(aRead.json, 2, 3, v))
        return aRead.Fail("[x, y, z]");
    aRead.Target<Vec3>() = Vec3{v[0], v[1], v[2]};
    return true;
}

bool ReadVec4(const ValueRead& aRead) {
    float v[4] = {0, 0, 0, 0};
    if (!Floats(aRead.json, 4, 4, v))
        return aRead.Fail("[x, y, z, w]");
    aRead.Target<Vec4>() = Vec4{v[0], v[1], v[2], v[3]};
    return true;
}

// Degrees about z (the 2D case), [x, y, z] degrees or a quaternion [x, y, z, w].
bool ReadQuat(const ValueRead& aRead) {
    float v[4] = {0, 0, 0, 1};
    if (aRead.json.is_number()) {
        aRead.Target<Quat>() = Quat::Euler(0.0f, 0.0f, aRead.json.get<float>());
        return true;
    }
    // The length of the array decides the meaning: three numbers are Euler degrees, four are a
    // quaternion. The failed three-number attempt can share v with the next one, because an array
    // of four is turned away on its size before anything is written.
    if (Floats(aRead.json, 3, 3, v)) {
        aRead.Target<Quat>() = Quat::Euler(v[0], v[1], v[2]);
        return true;
    }
    if (!Floats(aRead.json, 4, 4, v))
        return aRead.Fail("degrees about z, [x, y, z] degrees or [x, y, z, w]");
    // Hand-written or rounded components rarely have length one, which a rotation needs; [0, 0, 2,
    // 2] becomes about [0, 0, 0.707, 0.707], a quarter turn about z.
    aRead.Target<Quat>() = Quat{v[0], v[1], v[2], v[3]}.Normalized();
    return true;
}

bool ReadColorValue(const ValueRead& aRead) {
    Color color;
    if (!ReadColor(aRead.json, color))
        return aRead.Fail("\"RRGGBBAA\"");
    // Both kinds are parsed as a float Color first, so they accept the same spellings; the
    // conversion happens only when storing, as the two types differ in memory.
    if (aRead.value.kind == ValueKind::Color32) {
        aRead.Target<Color32>() = color.ToColor32();
    } else {
        aRead.Target<Color>() = color;
    }
    return true;
}

bool ReadRect(const ValueRead& aRead) {
    float v[4] = {0, 0, 0, 0};
    if (!Floats(aRead.json, 4, 4, v))
        return aRead.Fail("[x, y, width, height]");
    aRead.Target<Rect>() = Rect{v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadBounds(const ValueRead& aRead) {
    const Json& json = aRead.json;
    float c[3] = {0, 0, 0};
    float s[3] = {0, 0, 0};
    // The order of the tests matters: the JSON is const, and operator[] on a const object is
    // undefined for a missing key, so contains has to come first. Keep this pairing wherever a key
    // is read.
    if (!json.is_object() || !json.contains("center") || !json.contains("size") || !Floats(json["center"], 2, 3, c) ||
        !Floats(json["size"], 2, 3, s)) {
        return aRead.Fail("{\"center\": [x, y, z], \"size\": [x, y, z]}");
    }
    aRead.Target<Bounds>() = Bounds(Vec3{c[0], c[1], c[2]}, Vec3{s[0], s[1], s[2]});
    return true;
}

// A mask as a number or as a list of layers by name or number.
bool ReadLayerMask(const ValueRead& aRead) {
    LayerMask mask;
    if (aRead.json.is_number_integer()) {
        // The cast keeps the low 32 bits, so -1 sets all 32 layers and 5 sets layers 0 and 2.
        mask = LayerMask(static_cast<uint32_t>(aRead.json.get<int64_t>()));
    } else if (aRead.json.is_array()) {
        for (const Json& name : aRead.json) {
            int layer = -1;
            // Layers gather in the local mask, so one unknown name rejects the whole list and the
            // field keeps its former mask instead of a partial one.
            if (!ReadLayer(name, layer))
                return aRead.Fail("layer names from the project settings");
            mask.Add(layer);
        }
    } else {
        return aRead.Fail("a list of layer names");
    }
    aRead.Target<LayerMask>() = mask;
    return true;
}

// Keys as objects or as [time, value, in, out], bare or under "keys".
bool ReadCurve(const ValueRead& aRead) {
    const Json& json = aRead.json;
    // An object without "keys" falls through to json itself and then fails the array test below,
    // so a single check covers both forms.
    const Json* keys = json.is_object() && json.contains("keys") ? &json["keys"] : &json;
    if (!keys->is_array())
        return aRead.Fail("a list of keys");
    std::vector<CurveKey> parsed;
    for (const Json& key : *keys) {
        float v[4] = {0, 0, 0, 0};
        // Tangents may be left out in either form and are then 0: {"time": 0.5, "value": 2} and
        // [0.5, 2] give the same key. An object that fails this test also fails Floats, which
        // wants an array.
        if (key.is_object() && key.contains("time") && key.contains("value") && key["time"].is_number() && key["value"].is_number()) {
            parsed.push_back(
                {key["time"].get<float>(), key["value"].get<float>(), key.value("inTangent", 0.0f), key.value("outTangent", 0.0f)});
        } else if (Floats(key, 2, 4, v)) {
            parsed.push_back({v[0], v[1], v[2], v[3]});
        } else {
            return aRead.Fail("keys as {\"time\", \"value\", \"inTangent\", \"outTangent\"} or [time, value, in, out]");
        }
    }
    // Reached only when all keys were good, so one bad key leaves the former curve whole. An empty
    // list is accepted and passes no keys.
    aRead.Target<Curve>().SetKeys(std::move(parsed));
    return true;
}

bool ReadGradient(const ValueRead& aRead) {
    const Json& json = aRead.json;
    if (!json.is_object())
        return aRead.Fail("{\"colorKeys\": [...], \"alphaKeys\": [...]}");
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    for (const Json& key : json.value("colorKeys", Json::array())) {
        Color color;
        // The default Json(0) makes a missing time pass the number test, while a time of another
        // type is refused here, before the typed read below could throw on it. Alpha keys use the
        // same device, with 1 as the default alpha.
        if (!key.is_object() || !key.contains("color") || !ReadColor(key["color"], color) || !key.value("time", Json(0)).is_number()) {
            return aRead.Fail("colour keys as {\"color\": \"RRGGBB\", \"time\": t}");
        }
        colors.push_back({color, key.value("time", 0.0f)});
    }
    for (const Json& key : json.value("alphaKeys", Json::array())) {
        if (!key.is_object() || !key.value("alpha", Json(1)).is_number() || !key.value("time", Json(0)).is_number()) {
            return aRead.Fail("alpha keys as {\"alpha\": a, \"time\": t}");
        }
        alphas.push_back({key.value("alpha", 1.0f), key.value("time", 0.0f)});
    }
    Gradient& gradient = aRead.Target<Gradient>();
    // Both lists are complete before the gradient is touched, so a bad alpha key also keeps the
    // old colours.
    gradient.SetKeys(std::move(colors), std::move(alphas));
    if (json.value("mode", std::string("Blend")) == "Fixed")
        gradient.SetMode(GradientMode::Fixed);
    return true;
}

// Each entry read on its own: a bad entry is warned about and keeps its default.
bool ReadList(const ValueRead& aRead) {
    const ValueInfo& value = aRead.value;
    if (!aRead.json.is_array())
        return aRead.Fail("a list");
    if (aRead.json.size() > DataLimits::kMaxLength)
        return aRead.Fail("a list of at most " + std::to_string(DataLimits::kMaxLength) + " entries");
    // The list gets its final size before the first entry is read. Entry addresses therefore do
    // not move during the loop, which matters for object references, whose addresses are kept
    // until ResolveRefs. When resize refuses the count, the warning names the size the list has.
    if (!value.resize(aRead.address, aRead.json.size()))
        return aRead.Fail("a list of " + std::to_string(value.size(aRead.address)) + " entries");
    for (size_t i = 0; i < aRead.json.size(); ++i) {
        // The result is ignored on purpose: a bad entry has warned under its own name, such as
        // items[2], and the rest are still read. The list as a whole then counts as read.
        DataReader::ReadValue(*value.element, value.at(aRead.address, i), aRead.json[i], aRead.context,
                              aRead.field + "[" + std::to_string(i) + "]");
    }
    return true;
}

bool ReadRecord(const ValueRead& aRead) {
    if (!aRead.json.is_object())
        return aRead.Fail("an object of fields");
    // The prefix makes nested warnings carry the full path: field max inside range is reported as
    // range.max. Problems with single fields do not make the record fail.
    DataReader::ReadFields(*aRead.value.record(), aRead.address, aRead.json, aRead.context, aRead.field + ".");
    return true;
}

// `{"ref": id}` waits in the context until the file's objects exist; null clears the field.
bool ReadObjectRef(const ValueRead& aRead) {
    const Json& json = aRead.json;
    ReadContext& context = aRead.context;
    if (json.is_null()) {
        // Null is handled ahead of the allowObjectRefs test, so a data asset may still write null
        // for such a field.
        aRead.value.setObject(aRead.address, nullptr);
        return true;
    }
    if (!context.allowObjectRefs)
        return aRead.Fail("no object reference (data assets hold none)");
    if (!json.is_object() || !json.contains("ref") || !json["ref"].is_number_integer())
        return aRead.Fail("{\"ref\": id}");
    // "index" picks among several components of the referenced type on one object.
    const bool indexed = json.contains("index");
    if (indexed && (!json["index"].is_number_integer() || json["index"].get<int64_t>() < 0 || json["index"].get<int64_t>() > 1000))
        return aRead.Fail("{\"ref\": id, \"index\": 0..1000}");
    // Only pointers to the field and its description are queued, so both must stay in place until
    // ResolveRefs. The location text is built now because context.object may name another object
    // by then. Returning true means the reference is well formed, not that its target exists.
    context.refs.push_back(
        {&aRead.value, aRead.address, json["ref"].get<int64_t>(), indexed ? static_cast<int>(json["index"].get<int64_t>()) : 0,
         (context.object.empty() ? std::string() : "object `" + context.object + "`, ") + "field `" + aRead.field + "`"});
    return true;
}

// A sprite field: {"asset": "Sprites/Crate"} is the picture's sprite shaped by its sidecar,
// {"asset": "UI/Atlases/Common", "sprite": "button"} a sprite of an atlas. The picture and the
// atlas come through the asset cache, so the sprites of one picture share its texture.
bool ReadSprite(const ValueInfo& aValue, void* aAddress, const Json& aJson, ReadContext& aContext, const std::string& aField) {
    // ReadSharedObject has already checked that "asset" is present and a string; calling this
    // without that check would break the read.
    const std::string path = aJson["asset"].get<std::string>();
    std::shared_ptr<Sprite> sprite;
    if (aJson.contains("sprite")) {
        if (!aJson["sprite"].is_string()) {
            DataReader::Warn(aContext, aField, "expects {\"asset\": atlas, \"sprite\": name}; the field stays empty");
            return false;
        }
        const std::string name = aJson["sprite"].get<std::string>();
        // The cast gives null both for a failed load and for an asset that is no Atlas, so one
        // test and one warning cover the two cases. The picture branch works the same way.
        const auto atlas = std::dynamic_pointer_cast<Atlas>(Assets::LoadObject(path, ".atlas.json"));
        if (!atlas) {
            DataReader::Warn(aContext, aField, "atlas `" + path + "` could not be loaded; the field stays empty");
            return false;
        }
        sprite = atlas->GetSprite(name);
        if (!sprite) {
            DataReader::Warn(aContext, aField, "atlas `" + path + "` has no sprite `" + name + "`; the field stays empty");
            return false;
        }
    } else {
        const auto texture = std::dynamic_pointer_cast<Texture2D>(Assets::LoadObject(path, ".png"));
        if (!texture) {
            DataReader::Warn(aContext, aField, "picture `" + path + "` could not be loaded; the field stays empty");
            return false;
        }
        sprite = TextureFiles::SpriteFromTexture(texture, Assets::Root() + "/" + path);
    }
    // setShared can turn the sprite down, so its result decides whether the field counts as read.
    if (!aValue.setShared(aAddress, sprite)) {
        DataReader::Warn(aContext, aField, "sprite `" + path + "` does not fit this field; the field stays empty");
        return false;
    }
    return true;
}

// `{"asset": path}` loads through the assets; null clears the field.
bool ReadSharedObject(const ValueRead& aRead) {
    const Json& json = aRead.json;
    if (json.is_null()) {
        aRead.value.setShared(aRead.address, nullptr);
        return true;
    }
    if (!json.is_object() || !json.contains("asset") || !json["asset"].is_string())
        return aRead.Fail("{\"asset\": path}");
    // A sprite field names a picture or an atlas, neither of which is a Sprite itself, so the
    // general path below would load an object that does not match the field.
    if (aRead.value.pointee == typeid(Sprite))
        return ReadSprite(aRead.value, aRead.address, json, aRead.context, aRead.field);
    const std::string path = json["asset"].get<std::string>();
    std::shared_ptr<Object> asset = Assets::LoadObject(path);
    if (!asset) {
        DataReader::Warn(aRead.context, aRead.field, "asset `" + path + "` could not be loaded; the field stays empty");
        return false;
    }
    if (!aRead.value.setShared(aRead.address, asset)) {
        DataReader::Warn(aRead.context, aRead.field, "asset `" + path + "` is of the wrong kind for this field; the field stays empty");
        return false;
    }
    return true;
}

} // namespace

// Counts the warning and puts the known location before the message, leaving out empty parts: file
// a.json, object Crate and field speed give "[Assets] `a.json`, object `Crate`, field `speed`:
// ...".
void DataReader::Warn(ReadContext& aContext, const std::string& aField, const std::string& aMessage) {
    ++aContext.warnings;
    std::string where = "`" + aContext.file + "`";
    if (!aContext.object.empty())
        where += ", object `" + aContext.object + "`";
    if (!aField.empty())
        where += ", field `" + aField + "`";
    AssetWarning("[Assets] " + where + ": " + aMessage);
}

bool DataReader::ReadValue(const ValueInfo& aValue, void* aAddress, const Json& aJson, ReadContext& aContext, const std::string& aField) {
    const ValueRead read{aValue, aAddress, aJson, aContext, aField};
    // Kinds that share a case share a reader, which looks at value.kind again where the stored
    // types differ. A new kind needs a case here, or it ends in the warning below the switch.
    switch (aValue.kind) {
    case ValueKind::Bool: return ReadBool(read);
    case ValueKind::Int:
    case ValueKind::Int64: return ReadWholeNumber(read);
    case ValueKind::Float: return ReadNumber<float>(read);
    case ValueKind::Double: return ReadNumber<double>(read);
    case ValueKind::String: return ReadString(read);
    case ValueKind::Enum: return ReadEnum(read);
    case ValueKind::Vec2: return ReadVec2(read);
    case ValueKind::Vec3: return ReadVec3(read);
    case ValueKind::Vec4: return ReadVec4(read);
    case ValueKind::Quat: return ReadQuat(read);
    case ValueKind::Color:
    case ValueKind::Color32: return ReadColorValue(read);
    case ValueKind::Rect: return ReadRect(read);
    case ValueKind::Bounds: return ReadBounds(read);
    case ValueKind::LayerMask: return ReadLayerMask(read);
    case ValueKind::Curve: return ReadCurve(read);
    case ValueKind::Gradient: return ReadGradient(read);
    case ValueKind::List: return ReadList(read);
    case ValueKind::Record: return ReadRecord(read);
    case ValueKind::ObjectPointer:
    case ValueKind::ObjectRef: return ReadObjectRef(read);
    case ValueKind::SharedObject: return ReadSharedObject(read);
    case ValueKind::Pointer:
    case ValueKind::SharedPointer:
    case ValueKind::Unsupported: break;
    }
    Warn(aContext, aField, std::string("a field of kind ") + ToString(aValue.kind) + " cannot be set from data; skipped");
    return false;
}

namespace {

// aValue, or (in aClamped) the nearest number the field's limit allows, after a warning.
const Json& Limited(const TypeInfo& aType, const std::string& aName, const Json& aValue, ReadContext& aContext, const std::string& aField,
                    Json& aClamped) {
    // Values of other types pass through so that the reader for the field's kind reports them.
    // This includes arrays: a limit applies to a number given directly to the field, not to the
    // entries of a list.
    if (!aValue.is_number())
        return aValue;
    const std::optional<DataLimits::Range> range = DataLimits::FieldLimit(aType.Type(), aName);
    if (!range)
        return aValue;
    const double number = aValue.get<double>();
    if (number >= static_cast<double>(range->min) && number <= static_cast<double>(range->max))
        return aValue;
    // With a range of 0..100, 250 becomes 100 and -5 becomes 0, while 99.5 lies inside and passes
    // unchanged.
    const int64_t bound = number < static_cast<double>(range->min) ? range->min : range->max;
    DataReader::Warn(aContext, aField,
                     "is " + Shape(aValue) + ", outside " + std::to_string(range->min) + ".." + std::to_string(range->max) +
                         "; it is taken as " + std::to_string(bound));
    // The caller owns aClamped because the function returns a reference; a local would be gone by
    // the time ReadValue uses it.
    aClamped = bound;
    return aClamped;
}

} // namespace

void DataReader::ReadFields(const TypeInfo& aType, void* aSelf, const Json& aFields, ReadContext& aContext, const std::string& aPrefix) {
    if (!aFields.is_object()) {
        Warn(aContext, aPrefix, "expects an object of fields; none read");
        return;
    }
    // Storage for clamped numbers, shared by all fields of the loop. Reuse works because a value
    // is read completely before the next field can overwrite it.
    Json clamped;
    for (const auto& [name, value] : aFields.items()) {
        const FieldInfo* field = aType.FindField(name);
        if (field == nullptr || !field->IsSerialized()) {
            Warn(aContext, aPrefix + name, "`" + aType.Name() + "` has no such serialized field; skipped");
            continue;
        }
        const Json& limited = Limited(aType, name, value, aContext, aPrefix + name, clamped);
        // A field with an address is read in place. One without is a property: it is read into a
        // temporary of its type and handed to Write.
        if (void* address = field->Address(aSelf)) {
            ReadValue(field->Value(), address, limited, aContext, aPrefix + name);
        } else if (field->CanWrite() && field->Value().make != nullptr) {
            const std::shared_ptr<void> temporary = field->Value().make();
            // The temporary starts from the current value, so data that names only some fields of
            // a record leaves the others as they were, where a fresh temporary would reset them.
            if (field->CanRead())
                field->Read(aSelf, temporary.get());
            // A queued reference would keep the address of the temporary, which is destroyed at
            // the end of this pass, long before ResolveRefs. Shared objects are exempt since they
            // load at once.
            if (field->Value().IsObjectKind() && field->Kind() != ValueKind::SharedObject) {
                Warn(aContext, aPrefix + name, "an object reference through a property cannot be set from data; skipped");
            } else if (ReadValue(field->Value(), temporary.get(), limited, aContext, aPrefix + name)) {
                // Write runs only after a successful read, so a misfit never reaches the
                // property's setter.
                field->Write(aSelf, temporary.get());
            }
        }
    }
}

void DataReader::ResolveRefs(ReadContext& aContext, const std::function<SceneObject*(int64_t)>& aLookup) {
    for (const ReadContext::PendingRef& ref : aContext.refs) {
        SceneObject* object = aLookup(ref.id);
        if (object == nullptr) {
            // Counted and logged here and not through Warn, because the context's current object
            // need not be the one holding this reference; ref.where recorded the right one.
            ++aContext.warnings;
            AssetWarning("[Assets] `" + aContext.file + "`, " + ref.where + ": no object has id " + std::to_string(ref.id) +
                         "; the reference stays empty");
            continue;
        }
        Object* target = nullptr;
        // A field that accepts the scene object itself takes it directly, and the index plays no
        // part. Otherwise the object's components are searched.
        if (ref.value->accepts(object)) {
            target = object;
        } else {
            int skip = ref.index;
            for (const auto& component : object->Components()) {
                // The && makes skip count down only on components of a matching type. With index 1
                // and two matches, the first lowers skip from 1 to 0 and the second is taken. An
                // index past the last match leaves target null and warns below.
                if (ref.value->accepts(component.get()) && skip-- == 0) {
                    target = component.get();
                    break;
                }
            }
        }
        if (target == nullptr) {
            ++aContext.warnings;
            AssetWarning("[Assets] `" + aContext.file + "`, " + ref.where + ": object " + std::to_string(ref.id) + " (`" +
                         object->GetName() + "`) has nothing of the referenced type; the reference stays empty");
            continue;
        }
        ref.value->setObject(ref.address, target);
    }
    // Drops the stored addresses, so a second call does nothing and cannot write through pointers
    // that have since gone stale.
    aContext.refs.clear();
}

const ValueInfo* DataReader::FindPath(const TypeInfo& aType, void* aSelf, const std::string& aPath, void*& aAddress) {
    const TypeInfo* type = &aType;
    void* self = aSelf;
    const ValueInfo* value = nullptr;
    size_t start = 0;
    // One pass per path part. After the last part start is size + 1, which ends the loop; after a
    // trailing dot it equals size, so an empty part is still looked up and the path is not quietly
    // accepted.
    while (start <= aPath.size()) {
        const size_t dot = aPath.find('.', start);
        const std::string part = aPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        start = dot == std::string::npos ? aPath.size() + 1 : dot + 1;
        // For items.2 the first pass finds the field items, and this branch then reads 2 as an
        // index into it. Below a list element the walk goes on with the element's own description.
        if (value != nullptr && value->kind == ValueKind::List) {
            char* end = nullptr;
            const unsigned long index = std::strtoul(part.c_str(), &end, 10);
            // The whole part has to be digits that form an index in range: an empty part, 2x, or 3
            // in a list of three gives nullptr.
            if (part.empty() || *end != '\0' || index >= value->size(self))
                return nullptr;
            self = value->at(self, index);
            value = value->element;
        } else {
            if (type == nullptr)
                return nullptr;
            const FieldInfo* field = type->FindField(part);
            // Properties are refused because they have no address to return, although ReadFields
            // can set them.
            if (field == nullptr || !field->IsSerialized() || field->IsProperty())
                return nullptr;
            self = field->Address(self);
            value = &field->Value();
        }
        // Only a record can be entered by field name. For other kinds type becomes null, so a
        // further part after a plain number, as in speed.x, ends in nullptr.
        type = value->kind == ValueKind::Record ? value->record() : nullptr;
    }
    // Written on success only; after a nullptr result the caller's aAddress is unchanged.
    aAddress = self;
    return value;
}

} // namespace Platform
