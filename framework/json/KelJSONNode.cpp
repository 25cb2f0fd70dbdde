/*
 * Implements the handle through which documents are built, walked and saved. Calls are forwarded
 * to the shared item behind the handle, and a handle without an item ignores writes and answers
 * reads with an empty or zero value. The methods are const even where they change the document,
 * because only the item changes and not the handle. Copies of a handle share one item, so a change
 * made through one shows through the others.
 */
#include "framework/json/KelJSONNode.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONArray.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONItem.h"
#include "framework/json/KelJSONNumbers.h"
#include "framework/utils/StringExtension.h"
#include "framework/json/KelJSONObject.h"

namespace Kelmont {

KelJSONNode KelJSONNode::NewObject() { return KelJSONNode(KelJSONObject::Create()); }
KelJSONNode KelJSONNode::NewArray() { return KelJSONNode(KelJSONArray::Create()); }
KelJSONNode KelJSONNode::NewData(std::string_view aText) { return KelJSONNode(KelJSONData::Create(aText)); }
// The C++ type of the argument picks the Create function and with it the text format, so a float
// and a double holding the same number may be written differently.
KelJSONNode KelJSONNode::NewData(int32_t aValue) { return KelJSONNode(KelJSONData::CreateInt(aValue)); }
KelJSONNode KelJSONNode::NewData(float aValue) { return KelJSONNode(KelJSONData::CreateFloat(aValue)); }
KelJSONNode KelJSONNode::NewData(double aValue) { return KelJSONNode(KelJSONData::CreateDouble(aValue)); }
KelJSONNode KelJSONNode::NewData(bool aValue) { return KelJSONNode(KelJSONData::CreateBool(aValue)); }
KelJSONNode KelJSONNode::NewData(const Platform::Vec2& aValue) { return KelJSONNode(KelJSONData::CreateVector2(aValue)); }
KelJSONNode KelJSONNode::NewData(const Platform::Vec3& aValue) { return KelJSONNode(KelJSONData::CreateVector3(aValue)); }
KelJSONNode KelJSONNode::NewData(const Platform::Quat& aValue) { return KelJSONNode(KelJSONData::CreateQuaternion(aValue)); }
KelJSONNode KelJSONNode::NewData(const Platform::Color& aValue) { return KelJSONNode(KelJSONData::CreateColor(aValue)); }

// Asks the item itself, whereas the kind tests below ask what it resolves to: a placeholder with
// an array attached answers true to IsArray.
bool KelJSONNode::IsPlaceholder() const { return _item && _item->IsPlaceholder(); }
bool KelJSONNode::IsObject() const { return _item && dynamic_cast<KelJSONObject*>(_item->Resolve()) != nullptr; }
bool KelJSONNode::IsArray() const { return _item && dynamic_cast<KelJSONArray*>(_item->Resolve()) != nullptr; }
bool KelJSONNode::IsData() const { return _item && dynamic_cast<KelJSONData*>(_item->Resolve()) != nullptr; }
KelJSONNode KelJSONNode::AsObject() const { return _item ? _item->AsObject() : KelJSONNode(); }
// On a placeholder this attaches an empty array and so changes the document; IsArray is the test
// that leaves it alone.
KelJSONNode KelJSONNode::AsArray() const { return _item ? _item->AsArray() : KelJSONNode(); }

KelJSONNode KelJSONNode::operator[](std::string_view aKey) const { return _item ? _item->GetMember(aKey) : KelJSONNode(); }
KelJSONNode KelJSONNode::operator[](int aIndex) const { return _item ? _item->GetElement(aIndex) : KelJSONNode(); }

// Returns this handle, not the stored node, so chained calls keep writing to the same container.
// The reference is to the handle itself: when that is a temporary, copy the result if it is needed
// after the statement.
const KelJSONNode& KelJSONNode::Set(std::string_view aKey, const KelJSONNode& aValue) const {
    if (_item)
        _item->SetMember(aKey, aValue);
    return *this;
}
const KelJSONNode& KelJSONNode::Set(int aIndex, const KelJSONNode& aValue) const {
    if (_item)
        _item->SetElement(aIndex, aValue);
    return *this;
}
const KelJSONNode& KelJSONNode::Add(const KelJSONNode& aItem) const {
    if (_item)
        _item->Add(aItem);
    return *this;
}
const KelJSONNode& KelJSONNode::Add(std::string_view aKey, const KelJSONNode& aItem) const {
    if (_item)
        _item->Add(aKey, aItem);
    return *this;
}
const KelJSONNode& KelJSONNode::Add(std::string_view aKey, std::string_view aValue) const {
    if (_item)
        _item->Add(aKey, aValue);
    return *this;
}
KelJSONNode KelJSONNode::Remove(std::string_view aKey) const { return _item ? _item->Remove(aKey) : KelJSONNode(); }
KelJSONNode KelJSONNode::Remove(int aIndex) const { return _item ? _item->Remove(aIndex) : KelJSONNode(); }
KelJSONNode KelJSONNode::Remove(const KelJSONNode& aItem) const { return _item ? _item->Remove(aItem) : KelJSONNode(); }
bool KelJSONNode::ContainsKey(std::string_view aKey) const { return _item && _item->ContainsKey(aKey); }
bool KelJSONNode::HasChildren() const { return _item && _item->HasChildren(); }
int KelJSONNode::NumChildren() const { return _item ? _item->NumChildren() : 0; }
std::vector<KelJSONNode> KelJSONNode::Children() const { return _item ? _item->Children() : std::vector<KelJSONNode>(); }
std::vector<std::pair<std::string, KelJSONNode>> KelJSONNode::Members() const {
    return _item ? _item->Members() : std::vector<std::pair<std::string, KelJSONNode>>();
}

// Walks one step per dot-separated part: "a.2.b" takes member a, then its element 2, then member b
// of that. A key that reads as a number, such as "12", is taken as a position and cannot be asked
// for by name here.
KelJSONNode KelJSONNode::Query(std::string_view aQuery) const {
    KelJSONNode node = *this;
    for (const std::string_view part : StringExtension::Split(aQuery, '.')) {
        // A part that reads as an integer indexes by position, any other part by key.
        int32_t index = 0;
        node = JsonNumbers::TryParseInt(part, index) ? node[index] : node[part];
        // Also true for an unfilled placeholder, so a missing step ends the walk with an empty
        // handle and the placeholder is not passed on to the caller.
        if (node == nullptr)
            return {};
    }
    return node;
}

bool KelJSONNode::QueryCheck(std::string_view aQuery) const { return Query(aQuery) != nullptr; }

// The result is a reference, so the case without an item needs a string that outlives the call. A
// reference to a real key is good only while the item lives, and its text changes with SetKey.
const std::string& KelJSONNode::Key() const {
    static const std::string kNone;
    return _item ? _item->Key() : kNone;
}
// Changes the item's own key and nothing else; no parent is told.
void KelJSONNode::SetKey(std::string aKey) const {
    if (_item)
        _item->SetKey(std::move(aKey));
}
std::string KelJSONNode::Value() const { return _item ? _item->Value() : std::string(); }
const KelJSONNode& KelJSONNode::SetValue(std::string aValue) const {
    if (_item)
        _item->SetValue(std::move(aValue));
    return *this;
}

// Defines one getter and setter pair. An empty handle reads as aType(), so 0 for the numbers and
// false for bool. The parameter type is separate so that vectors, quaternions and colors pass by
// reference and scalars by value.
#define KEL_JSON_NODE_ACCESSOR(aType, aParamType, aGetter, aSetter)                                                                        \
    aType KelJSONNode::aGetter() const { return _item ? _item->aGetter() : aType(); }                                                      \
    const KelJSONNode& KelJSONNode::aSetter(aParamType aValue) const {                                                                     \
        if (_item)                                                                                                                         \
            _item->aSetter(aValue);                                                                                                        \
        return *this;                                                                                                                      \
    }
// A further type needs a line here and the matching virtual pair in KelJSONItem, since the macro
// forwards to methods of the same names.
KEL_JSON_NODE_ACCESSOR(int32_t, int32_t, AsInt, SetAsInt)
KEL_JSON_NODE_ACCESSOR(float, float, AsFloat, SetAsFloat)
KEL_JSON_NODE_ACCESSOR(double, double, AsDouble, SetAsDouble)
KEL_JSON_NODE_ACCESSOR(bool, bool, AsBool, SetAsBool)
KEL_JSON_NODE_ACCESSOR(Platform::Vec2, const Platform::Vec2&, AsVector2, SetAsVector2)
KEL_JSON_NODE_ACCESSOR(Platform::Vec3, const Platform::Vec3&, AsVector3, SetAsVector3)
KEL_JSON_NODE_ACCESSOR(Platform::Quat, const Platform::Quat&, AsQuaternion, SetAsQuaternion)
KEL_JSON_NODE_ACCESSOR(Platform::Color, const Platform::Color&, AsColor, SetAsColor)
#undef KEL_JSON_NODE_ACCESSOR

std::string KelJSONNode::ToString() const { return _item ? _item->ToString() : std::string(); }
std::string KelJSONNode::Export(std::string_view aPrefix) const { return _item ? _item->Export(aPrefix) : std::string(); }

void KelJSONNode::Serialize(Platform::BinaryWriter& aWriter) const {
    if (_item) {
        _item->Serialize(aWriter);
    } else {
        // A container that has announced three children must be followed by three, or a reader
        // would take the bytes that come next for the missing one.
        KelJSONData::Create("")->Serialize(aWriter); // keeps a parent's count true
    }
}

// The common source of the Base64, stream and binary file forms, so a change to the bytes reaches
// all three.
std::vector<uint8_t> KelJSONNode::SaveToBytes() const {
    Platform::BinaryWriter writer;
    Serialize(writer);
    return writer.TakeBytes();
}

// Null means either no item or an item that resolves to a placeholder still unfilled. Resolve is
// dereferenced unchecked, so an override must not return a null pointer.
bool operator==(const KelJSONNode& aA, std::nullptr_t) { return !aA._item || aA._item->Resolve()->IsPlaceholder(); }

// Compares identity, not content: two data nodes created separately from "5" are unequal, while a
// filled placeholder equals the node attached to it. The first two tests make an unfilled
// placeholder equal to an empty handle, whichever side it is on.
bool operator==(const KelJSONNode& aA, const KelJSONNode& aB) {
    if (aA == nullptr && aB.IsEmpty())
        return true;
    if (aB == nullptr && aA.IsEmpty())
        return true;
    if (!aA._item || !aB._item)
        return false;
    return aA._item->Resolve() == aB._item->Resolve();
}

} // namespace Kelmont
