/*
 * Keeps an ordered list of child nodes and writes it as one-line text, indented text or binary.
 * Nodes enter the list through Add or SetElement, which both turn away empty nodes and the array
 * itself, so the writers call into each element without a null check. A read outside the list
 * returns a placeholder that shares ownership of this array and appends to it once it receives a
 * value. ToString and Export wrap the two Append methods, which pass one output string down
 * through the children instead of joining a string per level.
 */
#include "framework/json/KelJSONArray.h"

#include <algorithm>

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONFactory.h"
#include "framework/log/K.h"

namespace Kelmont {

std::shared_ptr<KelJSONArray> KelJSONArray::Create() { return std::make_shared<KelJSONArray>(Made{}); }

void KelJSONArray::Add(std::string_view aKey, const KelJSONNode& aItem) {
    if (aItem.IsEmpty())
        return;
    // Resolve follows an attached placeholder to its real node, so a handle that merely stands for
    // this array is caught too. With itself in the list, AppendText, AppendExport and Serialize
    // would recurse without end.
    if (aItem.Get()->Resolve() == this) {
        K::Warning("An array cannot hold itself; element not added.", "[KelJSON]");
        return;
    }
    _list.push_back(aItem);
}

KelJSONNode KelJSONArray::Remove(std::string_view aKey) {
    const auto found = std::find_if(_list.begin(), _list.end(), [&](const KelJSONNode& aNode) { return aNode.Key() == aKey; });
    if (found == _list.end())
        return {};
    // The handle is copied before erase destroys the list's own, so the node lives on in the
    // result.
    KelJSONNode removed = *found;
    _list.erase(found);
    return removed;
}

KelJSONNode KelJSONArray::Remove(int aIndex) {
    if (aIndex < 0 || aIndex >= NumChildren())
        return {};
    KelJSONNode removed = _list[static_cast<size_t>(aIndex)];
    _list.erase(_list.begin() + aIndex);
    return removed;
}

KelJSONNode KelJSONArray::Remove(const KelJSONNode& aItem) {
    const auto found = std::find_if(_list.begin(), _list.end(), [&](const KelJSONNode& aNode) { return aNode.Get() == aItem.Get(); });
    if (aItem.IsEmpty() || found == _list.end())
        return {};
    KelJSONNode removed = *found;
    _list.erase(found);
    return removed;
}

KelJSONNode KelJSONArray::GetMember(std::string_view aKey) {
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::string(aKey)));
}

void KelJSONArray::SetMember(std::string_view aKey, const KelJSONNode& aValue) { Add(aKey, aValue); }

KelJSONNode KelJSONArray::GetElement(int aIndex) {
    if (aIndex >= 0 && aIndex < NumChildren())
        return _list[static_cast<size_t>(aIndex)];
    // The placeholder does not remember the index: in an array of two elements, a write through
    // index 7 lands at index 2. shared_from_this needs an owning shared_ptr, which Create
    // provides.
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::nullopt));
}

void KelJSONArray::SetElement(int aIndex, const KelJSONNode& aValue) {
    if (aValue.IsEmpty())
        return;
    if (aValue.Get()->Resolve() == this) {
        K::Warning("An array cannot hold itself; element not set.", "[KelJSON]");
        return;
    }
    if (aIndex >= 0 && aIndex < NumChildren()) {
        _list[static_cast<size_t>(aIndex)] = aValue;
    } else {
        _list.push_back(aValue);
    }
}

std::vector<std::pair<std::string, KelJSONNode>> KelJSONArray::Members() const {
    std::vector<std::pair<std::string, KelJSONNode>> members;
    members.reserve(_list.size());
    for (const auto& element : _list)
        members.emplace_back(element.Key(), element);
    return members;
}

std::string KelJSONArray::ToString() const {
    std::string out;
    AppendText(out);
    return out;
}

void KelJSONArray::AppendText(std::string& aOut) const {
    aOut += "[ ";
    bool first = true;
    for (const auto& element : _list) {
        if (!first)
            aOut += ", ";
        first = false;
        element.Get()->AppendText(aOut);
    }
    aOut += " ]";
}

std::string KelJSONArray::Export(std::string_view aPrefix) const {
    std::string out;
    AppendExport(out, aPrefix);
    return out;
}

void KelJSONArray::AppendExport(std::string& aOut, std::string_view aPrefix) const {
    // Each level indents three spaces more than its parent: the elements of a root array exported
    // with an empty prefix get three, those of an array inside it six. The closing bracket goes
    // back to aPrefix.
    const std::string inner = std::string(aPrefix) + "   ";
    aOut += '[';
    bool first = true;
    for (const auto& element : _list) {
        if (!first)
            aOut += ", ";
        first = false;
        aOut += '\n';
        aOut += inner;
        element.Get()->AppendExport(aOut, inner);
    }
    aOut += '\n';
    aOut += aPrefix;
    aOut += ']';
}

void KelJSONArray::Serialize(Platform::BinaryWriter& aWriter) const {
    aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::Array));
    // The count comes first because the reader loops exactly that many times, so each element must
    // write exactly one node. Keys of elements are not written here.
    aWriter.WriteInt32(NumChildren());
    for (const auto& element : _list)
        element.Serialize(aWriter);
}

} // namespace Kelmont
