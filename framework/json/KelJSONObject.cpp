/*
 * Stores the members of a JSON object in a vector, which fixes their order, with a hash index
 * beside it once the object grows. Lookups by key go through Find, and Add and Remove keep the
 * vector and the index in step. Reading a missing member yields a placeholder from KelJSONFactory
 * instead of changing the object. The text, indented and binary writers walk the vector in order
 * and let each value write itself, so nested containers are handled by recursion.
 */
#include "framework/json/KelJSONObject.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONFactory.h"
#include "framework/log/K.h"
#include "platform/core/Guid.h"

namespace Kelmont {

// GetMember and GetElement call shared_from_this, which works only on an object owned by a
// shared_ptr.
std::shared_ptr<KelJSONObject> KelJSONObject::Create() { return std::make_shared<KelJSONObject>(Made{}); }

std::ptrdiff_t KelJSONObject::Find(std::string_view aKey) const {
    // Once the index exists, its answer is final and no scan follows, so a change to _members that
    // skips the index would hide or misplace members.
    if (_index) {
        const auto found = _index->find(aKey);
        return found != _index->end() ? static_cast<std::ptrdiff_t>(found->second) : -1;
    }
    for (size_t i = 0; i < _members.size(); ++i) {
        if (_members[i].first == aKey)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void KelJSONObject::Add(std::string_view aKey, const KelJSONNode& aItem) {
    if (aItem.IsEmpty()) {
        return; // a null member would write nothing readable; there is nothing to store
    }
    // An object holding itself would send the recursive writers round forever, and its own handle
    // would keep it alive.
    if (aItem.Get()->Resolve() == this) {
        K::Warning("An object cannot hold itself; member `" + std::string(aKey) + "` not added.", "[KelJSON]");
        return;
    }
    std::string key = aKey.empty() ? Platform::Guid::New().ToString() : std::string(aKey);
    // The node may also sit under another parent and take a new key there, so lookups use the copy
    // of the key in _members, not the node's own.
    aItem.SetKey(key);
    if (const std::ptrdiff_t found = Find(key); found >= 0) {
        // The position stays the same, so the index needs no update.
        _members[static_cast<size_t>(found)].second = aItem;
        return;
    }
    if (_index) {
        _index->emplace(key, _members.size());
    } else if (_members.size() >= kScannedMembers) {
        // The 17th member triggers this: the 16 present are indexed at 0 to 15 and the new one at
        // 16, the size before it is appended. Later removals do not drop the index.
        _index = std::make_unique<Index>();
        _index->reserve(_members.size() * 2);
        for (size_t i = 0; i < _members.size(); ++i)
            _index->emplace(_members[i].first, i);
        _index->emplace(key, _members.size());
    }
    _members.emplace_back(std::move(key), aItem);
}

KelJSONNode KelJSONObject::Remove(std::string_view aKey) {
    const std::ptrdiff_t found = Find(aKey);
    if (found < 0) {
        return {};
    }
    const auto position = static_cast<size_t>(found);
    // Takes a handle before the erase, so the node survives for the caller.
    KelJSONNode removed = _members[position].second;
    if (_index) {
        _index->erase(_index->find(aKey));
        // The erase below moves later members down one place. Removing position 4 of 20 turns 5 to
        // 19 into 4 to 18.
        for (auto& [key, index] : *_index) {
            if (index > position)
                --index;
        }
    }
    _members.erase(_members.begin() + found);
    return removed;
}

KelJSONNode KelJSONObject::GetMember(std::string_view aKey) {
    if (const std::ptrdiff_t found = Find(aKey); found >= 0) {
        return _members[static_cast<size_t>(found)].second;
    }
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::string(aKey)));
}

// Follows Add's rules: an empty key gets a GUID, and an empty handle leaves the old value in place
// instead of removing it.
void KelJSONObject::SetMember(std::string_view aKey, const KelJSONNode& aValue) { Add(aKey, aValue); }

KelJSONNode KelJSONObject::GetElement(int aIndex) {
    if (aIndex >= 0 && aIndex < NumChildren()) {
        return _members[static_cast<size_t>(aIndex)].second;
    }
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::nullopt));
}

void KelJSONObject::SetElement(int aIndex, const KelJSONNode& aValue) {
    // An index outside the range is ignored, not appended, because it supplies no key for a new
    // member.
    if (aValue.IsEmpty() || aIndex < 0 || aIndex >= NumChildren())
        return;
    if (aValue.Get()->Resolve() == this) {
        K::Warning("An object cannot hold itself; member not set.", "[KelJSON]");
        return;
    }
    // Both names refer to the stored pair, so the assignment replaces the value in place under its
    // old key.
    auto& [key, value] = _members[static_cast<size_t>(aIndex)];
    aValue.SetKey(key);
    value = aValue;
}

bool KelJSONObject::ContainsKey(std::string_view aKey) const { return Find(aKey) >= 0; }

std::vector<KelJSONNode> KelJSONObject::Children() const {
    std::vector<KelJSONNode> values;
    values.reserve(_members.size());
    for (const auto& member : _members)
        values.push_back(member.second);
    return values;
}

std::string KelJSONObject::ToString() const {
    std::string out;
    AppendText(out);
    return out;
}

void KelJSONObject::AppendText(std::string& aOut) const {
    aOut += "{ ";
    bool first = true;
    for (const auto& [key, value] : _members) {
        if (!first)
            aOut += ", ";
        first = false;
        aOut += '"';
        AppendEscaped(aOut, key);
        aOut += "\": ";
        // Get() is not null here, because Add and SetElement refuse empty handles.
        value.Get()->AppendText(aOut);
    }
    aOut += " }";
}

std::string KelJSONObject::Export(std::string_view aPrefix) const {
    std::string out;
    AppendExport(out, aPrefix);
    return out;
}

void KelJSONObject::AppendExport(std::string& aOut, std::string_view aPrefix) const {
    // Each level passes its deeper indent down, while the closing brace returns to aPrefix. The
    // opening brace gets no indent, as it follows the parent's key on the same line.
    const std::string inner = std::string(aPrefix) + "   ";
    aOut += '{';
    bool first = true;
    for (const auto& [key, value] : _members) {
        if (!first)
            aOut += ", ";
        first = false;
        aOut += '\n';
        aOut += inner;
        aOut += '"';
        AppendEscaped(aOut, key);
        aOut += "\": ";
        value.Get()->AppendExport(aOut, inner);
    }
    aOut += '\n';
    aOut += aPrefix;
    aOut += '}';
}

void KelJSONObject::Serialize(Platform::BinaryWriter& aWriter) const {
    aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::Object));
    // No end marker is written, so this count must equal the number of key and value pairs that
    // follow.
    aWriter.WriteInt32(NumChildren());
    for (const auto& [key, value] : _members) {
        aWriter.WriteString(key);
        value.Serialize(aWriter);
    }
}

} // namespace Kelmont
