/*
 * Copies marked fields between a record and a JSON object, driven by type information instead of
 * code for each record type. Saving reads a field into a fresh buffer, turns it into a node and
 * sets it under the field's JSON key; loading looks up the same key and writes the converted value
 * back. The switches in IsSupported, WriteValue and ReadField list the same kinds and have to be
 * extended together.
 */
#include <memory>
#include <string>
#include <vector>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONNumbers.h"
#include "framework/log/K.h"
#include "framework/utils/KelLayerMask.h"
#include "platform/core/LayerMask.h"

// The record mapper: saved fields are the registry's JSON-marked fields of the record's type.
// Values go through a buffer of the field's own type, so data members and properties map alike.
namespace Kelmont {
namespace {

using Platform::FieldInfo;
using Platform::ValueInfo;
using Platform::ValueKind;

// Tests each accessor that NumberArray and ReadArray later call unchecked, so a list type lacking
// one of them is skipped as unsupported instead of failing in the middle of a copy.
bool IsListOf(const ValueInfo& aValue, ValueKind aElement) {
    return aValue.kind == ValueKind::List && aValue.element != nullptr && aValue.element->kind == aElement && aValue.size && aValue.at &&
           aValue.atConst && aValue.resize;
}

/// Whether the mapper reads and writes fields of this value type.
bool IsSupported(const ValueInfo& aValue) {
    switch (aValue.kind) {
    case ValueKind::String:
    case ValueKind::Int:
    case ValueKind::Float:
    case ValueKind::Bool:
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Quat:
    case ValueKind::Color:
    case ValueKind::LayerMask: return true;
    // Both accessors are required, although saving uses only getEnum and loading only setEnum; an
    // enumeration with just one of them is left out in both directions.
    case ValueKind::Enum: return aValue.getEnum && aValue.setEnum;
    case ValueKind::List: return IsListOf(aValue, ValueKind::Float) || IsListOf(aValue, ValueKind::Int);
    default: return false;
    }
}

/// A default value of the field's type to read into or build in; null when the type has none.
std::shared_ptr<void> NewValue(const FieldInfo& aField) { return aField.Value().make ? aField.Value().make() : nullptr; }

// An unchecked cast: V has to be the exact type the buffer was made with, such as std::string for
// ValueKind::String.
template <class V>
const V& As(const std::shared_ptr<void>& aValue) {
    return *static_cast<const V*>(aValue.get());
}

// V is deduced from the argument and its address is passed on untyped, so the caller must hand
// over exactly the field's own type. A double given for a float field would compile and be
// misread.
template <class V>
void Store(const FieldInfo& aField, void* aRecord, const V& aValue) {
    aField.Write(aRecord, &aValue);
}

// IsSupported admits only float and int lists, which is why an element that is not Float can be
// read as int32_t here.
KelJSONNode NumberArray(const ValueInfo& aList, const void* aValue) {
    const KelJSONNode array = KelJSONNode::NewArray();
    const size_t count = aList.size(aValue);
    for (size_t i = 0; i < count; ++i) {
        const void* element = aList.atConst(aValue, i);
        array.Add(aList.element->kind == ValueKind::Float ? KelJSONNode::NewData(*static_cast<const float*>(element))
                                                          : KelJSONNode::NewData(*static_cast<const int32_t*>(element)));
    }
    return array;
}

/// The member's text for the field's value.
KelJSONNode WriteValue(const FieldInfo& aField, const std::shared_ptr<void>& aValue) {
    const ValueInfo& info = aField.Value();
    switch (info.kind) {
    case ValueKind::String: return KelJSONNode::NewData(As<std::string>(aValue));
    case ValueKind::Int: return KelJSONNode::NewData(As<int32_t>(aValue));
    case ValueKind::Float: return KelJSONNode::NewData(As<float>(aValue));
    case ValueKind::Bool: return KelJSONNode::NewData(As<bool>(aValue));
    case ValueKind::Vec2: return KelJSONNode::NewData(As<Platform::Vec2>(aValue));
    case ValueKind::Vec3: return KelJSONNode::NewData(As<Platform::Vec3>(aValue));
    case ValueKind::Quat: return KelJSONNode::NewData(As<Platform::Quat>(aValue));
    case ValueKind::Color: return KelJSONNode::NewData(As<Platform::Color>(aValue));
    case ValueKind::Enum: {
        const int64_t number = info.getEnum(aValue.get());
        // A value with a known name is saved by that name. Without one, say 7, the text is "7",
        // which ReadEnum takes through its number branch.
        const std::string* name = info.enumInfo ? info.enumInfo->NameOf(number) : nullptr;
        return KelJSONNode::NewData(name ? *name : std::to_string(number));
    }
    case ValueKind::LayerMask: {
        const KelJSONNode array = KelJSONNode::NewArray();
        // A mask is saved as an array of layer names, not as its bits; ReadArray turns the names
        // back into a mask.
        for (const std::string& name : KelLayerMask::MaskToNames(static_cast<int32_t>(As<Platform::LayerMask>(aValue).value))) {
            array.Add(KelJSONNode::NewData(name));
        }
        return array;
    }
    case ValueKind::List: return NumberArray(info, aValue.get());
    default: return {};
    }
}

/// The member as an array: a missing one attaches an empty array, as every placeholder read
/// does; a present member that is no array gives none.
KelJSONNode ArrayMember(const KelJSONNode& aMember) {
    // The null test has to come first: a missing member is not an array yet, so the IsArray test
    // alone would treat it like a member of the wrong kind.
    if (aMember == nullptr)
        return aMember.AsArray();
    return aMember.IsArray() ? aMember : KelJSONNode();
}

// Tries the text as a name first and then as a number. A number is not checked against the
// enumeration, so "12" is stored even if no enumerator has that value.
void ReadEnum(const FieldInfo& aField, void* aRecord, const KelJSONNode& aMember) {
    const ValueInfo& info = aField.Value();
    const std::string text = aMember.Value();
    int64_t number = 0;
    int32_t parsed = 0;
    if (info.enumInfo && info.enumInfo->ValueOf(text, number)) {
        // a name of the enumeration
    } else if (JsonNumbers::TryParseInt(text, parsed)) {
        number = parsed;
    } else {
        return; // not a name or number of the enumeration: the field keeps its value
    }
    const std::shared_ptr<void> value = NewValue(aField);
    if (!value)
        return;
    // Write expects a pointer to the enumeration's own type, so the number goes through a buffer
    // of that type and not straight from the int64_t.
    info.setEnum(value.get(), number);
    aField.Write(aRecord, value.get());
}

void ReadArray(const Platform::TypeInfo& aType, const FieldInfo& aField, void* aRecord, const KelJSONNode& aMember) {
    const KelJSONNode array = ArrayMember(aMember);
    if (array.IsEmpty()) {
        K::Warning("Member `" + aField.JsonKey() + "` of a saved `" + aType.Name() + "` is no array; field `" + aField.Name() +
                       "` left as it was.",
                   "[KelJSON]");
        return;
    }
    const std::vector<KelJSONNode> elements = array.Children();
    const ValueInfo& info = aField.Value();
    // Has to return before the list code: IsSupported checks resize, at and element for lists
    // only, so they may be unset for a mask.
    if (info.kind == ValueKind::LayerMask) {
        std::vector<std::string> names;
        names.reserve(elements.size());
        for (const KelJSONNode& element : elements)
            names.push_back(element.Value());
        Store(aField, aRecord, Platform::LayerMask(static_cast<uint32_t>(KelLayerMask::NamesToMask(names))));
        return;
    }
    const std::shared_ptr<void> value = NewValue(aField);
    // The length is set before any element is addressed. If it is refused, only the buffer has
    // been touched and the record is unchanged.
    if (!value || !info.resize(value.get(), elements.size())) {
        K::Warning("Field `" + aField.Name() + "` of `" + aType.Name() + "` cannot hold " + std::to_string(elements.size()) +
                       " elements; left as it was.",
                   "[KelJSON]");
        return;
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        void* element = info.at(value.get(), i);
        if (info.element->kind == ValueKind::Float) {
            *static_cast<float*>(element) = elements[i].AsFloat();
        } else {
            *static_cast<int32_t*>(element) = elements[i].AsInt();
        }
    }
    // One write after the loop hands the field the complete list, so a property setter does not
    // run once per element.
    aField.Write(aRecord, value.get());
}

// The scalar cases store whatever the accessor returns, without asking whether the member exists
// or could be read. Only ReadEnum and ReadArray have paths that leave the field alone.
void ReadField(const Platform::TypeInfo& aType, const FieldInfo& aField, void* aRecord, const KelJSONNode& aMember) {
    switch (aField.Kind()) {
    case ValueKind::String: return Store(aField, aRecord, aMember.Value());
    case ValueKind::Int: return Store(aField, aRecord, aMember.AsInt());
    case ValueKind::Float: return Store(aField, aRecord, aMember.AsFloat());
    case ValueKind::Bool: return Store(aField, aRecord, aMember.AsBool());
    case ValueKind::Vec2: return Store(aField, aRecord, aMember.AsVector2());
    case ValueKind::Vec3: return Store(aField, aRecord, aMember.AsVector3());
    case ValueKind::Quat: return Store(aField, aRecord, aMember.AsQuaternion());
    case ValueKind::Color: return Store(aField, aRecord, aMember.AsColor());
    case ValueKind::Enum: return ReadEnum(aField, aRecord, aMember);
    case ValueKind::LayerMask:
    case ValueKind::List: return ReadArray(aType, aField, aRecord, aMember);
    default: return;
    }
}

} // namespace

KelJSONNode KelJSON::SerializeRecord(const Platform::TypeInfo& aType, const void* aRecord) {
    const KelJSONNode object = KelJSONNode::NewObject();
    if (aRecord == nullptr) {
        K::Warning("Serialize of a null `" + aType.Name() + "`: empty object.", "[KelJSON]");
        return object;
    }
    for (const FieldInfo* field : aType.FieldsWith(Platform::FieldMark::Json)) {
        // Skipped fields get no member and no log entry.
        if (!IsSupported(field->Value()) || !field->CanRead())
            continue;
        const std::shared_ptr<void> value = NewValue(*field);
        if (!value || !field->Read(aRecord, value.get()))
            continue;
        // A second field with the same key replaces the value and keeps the member's place.
        object.Set(field->JsonKey(), WriteValue(*field, value));
    }
    return object;
}

// Walks the fields, not the members, so members that match no field are ignored without a warning.
void KelJSON::DeserializeRecord(const Platform::TypeInfo& aType, const KelJSONNode& aData, void* aRecord) {
    if (aRecord == nullptr) {
        K::Warning("Deserialize into a null `" + aType.Name() + "` skipped.", "[KelJSON]");
        return;
    }
    // IsObject looks through a filled placeholder, so one that has an object attached passes; an
    // empty handle, an array or a data node does not.
    if (!aData.IsObject()) {
        K::Warning("Deserialize of `" + aType.Name() + "` needs an object; the record keeps its values.", "[KelJSON]");
        return;
    }
    for (const FieldInfo* field : aType.FieldsWith(Platform::FieldMark::Json)) {
        if (!IsSupported(field->Value()) || !field->CanWrite())
            continue;
        ReadField(aType, *field, aRecord, aData[field->JsonKey()]);
    }
}

} // namespace Kelmont
