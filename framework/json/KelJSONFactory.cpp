#include "framework/json/KelJSONFactory.h"

#include "framework/json/KelJSONArray.h"
#include "framework/json/KelJSONData.h"
#include "framework/json/KelJSONObject.h"

namespace Kelmont {

std::shared_ptr<KelJSONFactory> KelJSONFactory::Create(std::shared_ptr<KelJSONItem> aParent, std::optional<std::string> aKey) {
    // The constructor is private, so make_shared could not reach it; hence the plain new.
    auto placeholder = std::shared_ptr<KelJSONFactory>(new KelJSONFactory());
    placeholder->_parentItem = std::move(aParent);
    // Kept apart from the key because an empty string is a usable key and must not be mistaken for
    // a placeholder made by an index.
    placeholder->_hasKey = aKey.has_value();
    placeholder->_key = aKey.value_or("");
    return placeholder;
}

void KelJSONFactory::Attach(const std::shared_ptr<KelJSONItem>& aNode) {
    // Set before the parent is touched, so this placeholder already stands for the new node while
    // the parent adds it.
    _attached = aNode;
    if (!_parentItem)
        return;
    // The local handle keeps the parent alive during Add, even if this placeholder was its last
    // owner, and clearing the member ends the hold afterwards. For a root object with "a" missing,
    // writing 5 to its "b" runs as follows: the "b" placeholder calls Add("b", 5) on the "a"
    // placeholder, which builds an object holding b and attaches it to the root under "a".
    const std::shared_ptr<KelJSONItem> parent = std::move(_parentItem);
    _parentItem = nullptr;
    if (_hasKey) {
        // The choice of overload decides what an unattached parent turns into: with a key it
        // becomes an object, without one an array.
        parent->Add(_key, KelJSONNode(aNode));
    } else {
        parent->Add(KelJSONNode(aNode));
    }
}

// Each operation reaches the attached node once there is one; otherwise it attaches the node the
// operation implies (a scalar, an object or an array) or answers as a missing member does.

void KelJSONFactory::Add(const KelJSONNode& aItem) {
    if (_attached)
        return _attached->Add(aItem);
    // The container is filled first and attached afterwards. It attaches even when aItem is empty,
    // unlike in SetElement, which returns early.
    auto array = KelJSONArray::Create();
    array->Add(aItem);
    Attach(array);
}

void KelJSONFactory::Add(std::string_view aKey, const KelJSONNode& aItem) {
    if (_attached)
        return _attached->Add(aKey, aItem);
    auto object = KelJSONObject::Create();
    object->Add(aKey, aItem);
    Attach(object);
}

// Goes through the overload above, which decides between forwarding and attaching, so no check is
// needed here.
void KelJSONFactory::Add(std::string_view aKey, std::string_view aValue) { Add(aKey, KelJSONNode(KelJSONData::Create(aValue))); }

// Removing from a missing node has nothing to find, so the three overloads return an empty node
// and leave the document as it is.
KelJSONNode KelJSONFactory::Remove(std::string_view aKey) { return _attached ? _attached->Remove(aKey) : KelJSONNode(); }
KelJSONNode KelJSONFactory::Remove(int aIndex) { return _attached ? _attached->Remove(aIndex) : KelJSONNode(); }
KelJSONNode KelJSONFactory::Remove(const KelJSONNode& aItem) { return _attached ? _attached->Remove(aItem) : KelJSONNode(); }

KelJSONNode KelJSONFactory::GetMember(std::string_view aKey) {
    if (_attached)
        return _attached->GetMember(aKey);
    // The child placeholder shares ownership of this one, which keeps the whole chain alive until
    // a write. Nothing is attached yet, so walking down missing keys alone leaves the document
    // untouched.
    return KelJSONNode(Create(shared_from_this(), std::string(aKey)));
}

void KelJSONFactory::SetMember(std::string_view aKey, const KelJSONNode& aValue) {
    if (_attached)
        return _attached->SetMember(aKey, aValue);
    // Returning before the object is created keeps an empty value from leaving an empty object
    // behind in the parent.
    if (aValue.IsEmpty())
        return;
    auto object = KelJSONObject::Create();
    object->SetMember(aKey, aValue);
    Attach(object);
}

KelJSONNode KelJSONFactory::GetElement(int aIndex) {
    if (_attached)
        return _attached->GetElement(aIndex);
    // The index is dropped, since a missing array has no positions to keep: writing through index
    // 5 gives an array whose single element is at index 0. SetElement below does the same.
    return KelJSONNode(Create(shared_from_this(), std::nullopt));
}

void KelJSONFactory::SetElement(int aIndex, const KelJSONNode& aValue) {
    if (_attached)
        return _attached->SetElement(aIndex, aValue);
    if (aValue.IsEmpty())
        return;
    auto array = KelJSONArray::Create();
    array->Add(aValue);
    Attach(array);
}

// These queries answer as an empty container would and do not attach, so testing for a member
// never creates it.
bool KelJSONFactory::ContainsKey(std::string_view aKey) const { return _attached && _attached->ContainsKey(aKey); }
std::vector<KelJSONNode> KelJSONFactory::Children() const { return _attached ? _attached->Children() : std::vector<KelJSONNode>(); }
std::vector<std::pair<std::string, KelJSONNode>> KelJSONFactory::Members() const {
    return _attached ? _attached->Members() : std::vector<std::pair<std::string, KelJSONNode>>();
}
bool KelJSONFactory::HasChildren() const { return _attached && _attached->HasChildren(); }
int KelJSONFactory::NumChildren() const { return _attached ? _attached->NumChildren() : 0; }

KelJSONNode KelJSONFactory::AsObject() {
    if (_attached)
        return _attached->AsObject();
    auto object = KelJSONObject::Create();
    Attach(object);
    // Returns the object itself and not this placeholder. It is already in the parent, so members
    // added through the result show up in the document.
    return KelJSONNode(object);
}

KelJSONNode KelJSONFactory::AsArray() {
    if (_attached)
        return _attached->AsArray();
    auto array = KelJSONArray::Create();
    Attach(array);
    return KelJSONNode(array);
}

// ToString and AppendText must give the same text for an unattached placeholder, since a container
// writes its children through AppendText. Export gives nothing in that case, like AppendExport.
std::string KelJSONFactory::ToString() const { return _attached ? _attached->ToString() : "KelJSONFactory"; }
std::string KelJSONFactory::Export(std::string_view aPrefix) const { return _attached ? _attached->Export(aPrefix) : ""; }

void KelJSONFactory::AppendText(std::string& aOut) const {
    if (_attached) {
        _attached->AppendText(aOut);
    } else {
        aOut += "KelJSONFactory";
    }
}

void KelJSONFactory::AppendExport(std::string& aOut, std::string_view aPrefix) const {
    if (_attached)
        _attached->AppendExport(aOut, aPrefix);
}

void KelJSONFactory::Serialize(Platform::BinaryWriter& aWriter) const {
    if (_attached)
        return _attached->Serialize(aWriter);
    KelJSONItem::Serialize(aWriter); // an empty text, so a count written by a parent stays true
}

std::string KelJSONFactory::Value() {
    if (_attached)
        return _attached->Value();
    // Reading the text of a missing member creates it as an empty text, so a later ContainsKey on
    // the parent object finds it.
    Attach(KelJSONData::Create(""));
    return "";
}

void KelJSONFactory::SetValue(std::string aValue) {
    if (_attached)
        return _attached->SetValue(std::move(aValue));
    Attach(KelJSONData::Create(aValue));
}

// A typed read attaches the text the matching setter would write for the default value.
#define KEL_JSON_PLACEHOLDER_READ(aType, aGetter, aDefaultText)                                                                            \
    aType KelJSONFactory::aGetter() {                                                                                                      \
        if (_attached)                                                                                                                     \
            return _attached->aGetter();                                                                                                   \
        auto data = KelJSONData::Create(aDefaultText);                                                                                     \
        Attach(data);                                                                                                                      \
        return data->aGetter();                                                                                                            \
    }
// A typed write builds the scalar with its value already set and attaches it. A second write
// through the same placeholder changes that node in place, so the parent does not receive another
// one.
#define KEL_JSON_PLACEHOLDER_WRITE(aType, aSetter, aFactory)                                                                               \
    void KelJSONFactory::aSetter(aType aValue) {                                                                                           \
        if (_attached)                                                                                                                     \
            return _attached->aSetter(aValue);                                                                                             \
        Attach(KelJSONData::aFactory(aValue));                                                                                             \
    }
// The result is read back from the attached node, so the first read and later ones go through the
// same conversion. Numbers start as "0" and booleans as "False", which a save made afterwards will
// then contain.
KEL_JSON_PLACEHOLDER_READ(int32_t, AsInt, "0")
KEL_JSON_PLACEHOLDER_READ(float, AsFloat, "0")
KEL_JSON_PLACEHOLDER_READ(double, AsDouble, "0")
KEL_JSON_PLACEHOLDER_READ(bool, AsBool, "False")
KEL_JSON_PLACEHOLDER_READ(Platform::Vec2, AsVector2, "")
KEL_JSON_PLACEHOLDER_READ(Platform::Vec3, AsVector3, "")
KEL_JSON_PLACEHOLDER_READ(Platform::Quat, AsQuaternion, "")
KEL_JSON_PLACEHOLDER_READ(Platform::Color, AsColor, "")
KEL_JSON_PLACEHOLDER_WRITE(int32_t, SetAsInt, CreateInt)
KEL_JSON_PLACEHOLDER_WRITE(float, SetAsFloat, CreateFloat)
KEL_JSON_PLACEHOLDER_WRITE(double, SetAsDouble, CreateDouble)
KEL_JSON_PLACEHOLDER_WRITE(bool, SetAsBool, CreateBool)
KEL_JSON_PLACEHOLDER_WRITE(const Platform::Vec2&, SetAsVector2, CreateVector2)
KEL_JSON_PLACEHOLDER_WRITE(const Platform::Vec3&, SetAsVector3, CreateVector3)
KEL_JSON_PLACEHOLDER_WRITE(const Platform::Quat&, SetAsQuaternion, CreateQuaternion)
KEL_JSON_PLACEHOLDER_WRITE(const Platform::Color&, SetAsColor, CreateColor)
#undef KEL_JSON_PLACEHOLDER_READ
#undef KEL_JSON_PLACEHOLDER_WRITE

} // namespace Kelmont
