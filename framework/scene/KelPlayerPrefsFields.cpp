/*
 * Moves preference-marked fields between an object and a preferences store, driven by the type's
 * field descriptions rather than by code per class. Serialize and Deserialize walk the same marked
 * fields, and for each one StoreField or RestoreField switches on the field's kind to pick the
 * entry's form. The two switches mirror each other, so a kind added or a text form changed in one
 * needs the matching change in the other. A false result from either becomes a warning, and the
 * walk goes on with the next field.
 */
#include "framework/scene/KelPlayerPrefs.h"

#include "framework/log/K.h"
#include "framework/utils/ColorExtension.h"
#include "platform/core/Color.h"
#include "platform/core/Color32.h"
#include "platform/core/NumberFormat.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace Kelmont {
namespace {

using Platform::FieldInfo;
using Platform::ValueKind;

// The exact type is compared before Read runs, because Read fills aOut through a pointer that
// carries no type. There is no conversion: asking for int32_t on an int64_t field gives false and
// leaves aOut untouched.
template <typename V>
bool ReadField(const FieldInfo& aField, const void* aSelf, V& aOut) {
    return aField.Type() == std::type_index(typeid(V)) && aField.Read(aSelf, &aOut);
}

// V is deduced from the argument, so callers must pass exactly the field's C++ type; a near match
// such as double for a float field returns false without writing.
template <typename V>
bool WriteField(const FieldInfo& aField, void* aSelf, const V& aValue) {
    return aField.Type() == std::type_index(typeid(V)) && aField.Write(aSelf, &aValue);
}

// The null test on the element description must come before its kind is read. The final type
// comparison rejects lists that hold the same kind of element in another C++ type.
bool IsVectorOf(const FieldInfo& aField, ValueKind aElement, std::type_index aVectorType) {
    return aField.Kind() == ValueKind::List && aField.Value().element != nullptr && aField.Value().element->kind == aElement &&
           aField.Type() == aVectorType;
}

// A value without a name is kept as its number, which RestoreField accepts in place of a name.
std::string EnumText(const Platform::ValueInfo& aValue, int64_t aNumber) {
    if (aValue.enumInfo != nullptr) {
        if (const std::string* name = aValue.enumInfo->NameOf(aNumber))
            return *name;
    }
    return Platform::NumberFormat::FormatInt(aNumber);
}

// Reads the field as a V and hands it to aStore; false when it cannot be read as one.
template <typename V, typename F>
bool StoreAs(const FieldInfo& aField, const void* aSelf, F&& aStore) {
    V value{};
    if (!ReadField(aField, aSelf, value))
        return false;
    // Reached only after a successful read, so a failed one leaves any earlier entry under the key
    // as it was.
    aStore(value);
    return true;
}

// The value stored for one field, or false for a type the utility does not store.
bool StoreField(const FieldInfo& aField, const void* aSelf, Platform::PrefsStore& aStore) {
    const std::string& key = aField.PreferenceKey();
    // Captures by reference are enough here, since StoreAs calls the function before it returns.
    const auto asText = [&](std::string aText) { aStore.SetString(key, aText); };
    switch (aField.Kind()) {
    case ValueKind::String: return StoreAs<std::string>(aField, aSelf, asText);
    case ValueKind::Int: return StoreAs<int32_t>(aField, aSelf, [&](int32_t aValue) { aStore.SetInt(key, aValue); });
    case ValueKind::Float: return StoreAs<float>(aField, aSelf, [&](float aValue) { aStore.SetFloat(key, aValue); });
    case ValueKind::Bool: return StoreAs<bool>(aField, aSelf, [&](bool aValue) { aStore.SetInt(key, aValue ? 1 : 0); });
    case ValueKind::Vec2:
        return StoreAs<Platform::Vec2>(aField, aSelf, [&](const Platform::Vec2& aValue) { asText(KelPlayerPrefs::Vec2ToStr(aValue)); });
    case ValueKind::Vec3:
        return StoreAs<Platform::Vec3>(aField, aSelf, [&](const Platform::Vec3& aValue) { asText(KelPlayerPrefs::Vec3ToStr(aValue)); });
    case ValueKind::Quat:
        return StoreAs<Platform::Quat>(aField, aSelf, [&](const Platform::Quat& aValue) { asText(KelPlayerPrefs::QuatToStr(aValue)); });
    case ValueKind::Color:
        return StoreAs<Platform::Color>(aField, aSelf,
                                        [&](const Platform::Color& aValue) { asText(ColorExtension::ToHex(aValue, false)); });
    case ValueKind::Color32:
        return StoreAs<Platform::Color32>(aField, aSelf,
                                          [&](const Platform::Color32& aValue) { asText(ColorExtension::ToHex(aValue, false)); });
    case ValueKind::Enum: {
        // The enumeration's C++ type is not known here, so StoreAs cannot be used; the value goes
        // through the field's address and the description's own accessor, as an int64_t.
        const void* address = aField.Address(aSelf);
        if (address == nullptr)
            return false;
        asText(EnumText(aField.Value(), aField.Value().getEnum(address)));
        return true;
    }
    case ValueKind::List:
        if (IsVectorOf(aField, ValueKind::Float, typeid(std::vector<float>))) {
            return StoreAs<std::vector<float>>(aField, aSelf,
                                               [&](const std::vector<float>& aValue) { asText(KelPlayerPrefs::FloatsToStr(aValue)); });
        }
        if (IsVectorOf(aField, ValueKind::Int, typeid(std::vector<int>))) {
            return StoreAs<std::vector<int>>(aField, aSelf,
                                             [&](const std::vector<int>& aValue) { asText(KelPlayerPrefs::IntsToStr(aValue)); });
        }
        return false;
    default: return false;
    }
}

// Reads one stored field back; false with aError set when the stored text cannot be read.
bool RestoreField(const FieldInfo& aField, void* aSelf, const Platform::PrefsStore& aStore, std::string& aError) {
    const std::string& key = aField.PreferenceKey();
    switch (aField.Kind()) {
    case ValueKind::String: {
        std::string current;
        // The result can be ignored: if the type does not match, WriteField fails the same
        // comparison and the placeholder never reaches the field. The String, Int, Float and Bool
        // cases all work this way, offering the present value as the fallback.
        ReadField(aField, aSelf, current);
        return WriteField(aField, aSelf, aStore.GetString(key, current));
    }
    case ValueKind::Int: {
        int32_t current = 0;
        ReadField(aField, aSelf, current);
        // The cast makes V int32_t, the type WriteField has to match.
        return WriteField(aField, aSelf, static_cast<int32_t>(aStore.GetInt(key, current)));
    }
    case ValueKind::Float: {
        float current = 0.0f;
        ReadField(aField, aSelf, current);
        return WriteField(aField, aSelf, aStore.GetFloat(key, current));
    }
    case ValueKind::Bool: {
        bool current = false;
        ReadField(aField, aSelf, current);
        // Any positive number reads as true, while 0 and negative numbers read as false.
        return WriteField(aField, aSelf, aStore.GetInt(key, current ? 1 : 0) > 0);
    }
    case ValueKind::Vec2: return WriteField(aField, aSelf, KelPlayerPrefs::StrToVec2(aStore.GetString(key)));
    case ValueKind::Vec3: return WriteField(aField, aSelf, KelPlayerPrefs::StrToVec3(aStore.GetString(key)));
    case ValueKind::Quat: return WriteField(aField, aSelf, KelPlayerPrefs::StrToQuat(aStore.GetString(key)));
    case ValueKind::Color:
    case ValueKind::Color32: {
        const std::string text = aStore.GetString(key);
        const auto color = ColorExtension::TryToColor(text);
        if (!color) {
            aError = "`" + text + "` is no colour";
            return false;
        }
        // The parsed colour is written as it is to a Color32 field but converted first for a Color
        // field, since WriteField needs the exact type.
        return aField.Kind() == ValueKind::Color ? WriteField(aField, aSelf, color->ToColor()) : WriteField(aField, aSelf, *color);
    }
    case ValueKind::Enum: {
        void* address = aField.Address(aSelf);
        if (address == nullptr)
            return false;
        const std::string text = aStore.GetString(key);
        int64_t number = 0;
        int64_t parsed = 0;
        // Names are tried before numbers, the reverse of EnumText. An unnamed value 7, stored as
        // "7", matches no name here and is then parsed as a number.
        if (aField.Value().enumInfo != nullptr && aField.Value().enumInfo->ValueOf(text, number)) {
            aField.Value().setEnum(address, number);
            return true;
        }
        if (Platform::NumberFormat::TryParseInt64(text, parsed, Platform::Culture::Invariant())) {
            aField.Value().setEnum(address, parsed);
            return true;
        }
        aError = "`" + text + "` is no value of the enumeration";
        return false;
    }
    case ValueKind::List:
        if (IsVectorOf(aField, ValueKind::Float, typeid(std::vector<float>))) {
            return WriteField(aField, aSelf, KelPlayerPrefs::StrToFloats(aStore.GetString(key)));
        }
        if (IsVectorOf(aField, ValueKind::Int, typeid(std::vector<int>))) {
            // Each part yields one element, so "4 x 6" restores as 4, 0, 6 and an empty text as an
            // empty vector.
            return WriteField(aField, aSelf, KelPlayerPrefs::StrToInts(aStore.GetString(key)));
        }
        return false;
    default: return false;
    }
}

} // namespace

void KelPlayerPrefs::Serialize(const Platform::TypeInfo& aType, const void* aObject, Platform::PrefsStore& aStore) {
    for (const FieldInfo* field : aType.FieldsWith(Platform::FieldMark::Preference)) {
        if (!StoreField(*field, aObject, aStore)) {
            K::Warning("[KelPlayerPrefs] " + aType.Name() + "." + field->Name() + " (" + Platform::ToString(field->Kind()) +
                       ") cannot be stored as a preference; skipped");
        }
    }
}

void KelPlayerPrefs::Deserialize(const Platform::TypeInfo& aType, void* aObject, const Platform::PrefsStore& aStore) {
    for (const FieldInfo* field : aType.FieldsWith(Platform::FieldMark::Preference)) {
        // An absent key keeps the field's value (also its colour's alpha, which is not stored).
        if (!aStore.HasKey(field->PreferenceKey()))
            continue;
        // Declared inside the loop so that one field's error text cannot show up in another's
        // warning. It stays empty when the failure is a type mismatch or an unsupported kind, and
        // the warning then gives no detail.
        std::string error;
        if (!RestoreField(*field, aObject, aStore, error)) {
            K::Warning("[KelPlayerPrefs] Preference `" + field->PreferenceKey() + "` for " + aType.Name() + "." + field->Name() +
                       " not read" + (error.empty() ? std::string() : ": " + error) + "; the field keeps its value");
        }
    }
}

} // namespace Kelmont

namespace Kelmont {

// Defined here so that the header's templates can use the store with only a forward declaration of
// its class.
Platform::PrefsStore& KelPlayerPrefs::DefaultStore() { return Platform::Prefs::Store(); }

} // namespace Kelmont
