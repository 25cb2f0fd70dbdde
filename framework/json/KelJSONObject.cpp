#include "framework/json/KelJSONObject.h"

#include "platform/core/BinaryStream.h"
#include "framework/json/KelJSONBinaryTag.h"
#include "framework/json/KelJSONFactory.h"
#include "framework/log/K.h"
#include "platform/core/Guid.h"

namespace Kelmont {

std::shared_ptr<KelJSONObject> KelJSONObject::Create() { return std::shared_ptr<KelJSONObject>(new KelJSONObject()); }

void KelJSONObject::Add(std::string_view aKey, const KelJSONNode& aItem) {
    if (aItem.IsEmpty()) {
        return; // a null member would write nothing readable; there is nothing to store
    }
    if (aItem.Get()->Resolve() == this) {
        K::Warning("An object cannot hold itself; member `" + std::string(aKey) + "` not added.", "[KelJSON]");
        return;
    }
    std::string key = aKey.empty() ? Platform::Guid::New().ToString() : std::string(aKey);
    aItem.SetKey(key);
    if (const auto found = _index.find(key); found != _index.end()) {
        _members[found->second].second = aItem;
        return;
    }
    _index.emplace(key, _members.size());
    _members.emplace_back(std::move(key), aItem);
}

KelJSONNode KelJSONObject::Remove(std::string_view aKey) {
    const auto found = _index.find(aKey);
    if (found == _index.end()) {
        return {};
    }
    const size_t position = found->second;
    KelJSONNode removed = _members[position].second;
    _index.erase(found);
    _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [key, index] : _index) {
        if (index > position)
            --index;
    }
    return removed;
}

KelJSONNode KelJSONObject::GetMember(std::string_view aKey) {
    if (const auto found = _index.find(aKey); found != _index.end()) {
        return _members[found->second].second;
    }
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::string(aKey)));
}

void KelJSONObject::SetMember(std::string_view aKey, const KelJSONNode& aValue) { Add(aKey, aValue); }

KelJSONNode KelJSONObject::GetElement(int aIndex) {
    if (aIndex >= 0 && aIndex < NumChildren()) {
        return _members[static_cast<size_t>(aIndex)].second;
    }
    return KelJSONNode(KelJSONFactory::Create(shared_from_this(), std::nullopt));
}

void KelJSONObject::SetElement(int aIndex, const KelJSONNode& aValue) {
    if (aValue.IsEmpty() || aIndex < 0 || aIndex >= NumChildren())
        return;
    if (aValue.Get()->Resolve() == this) {
        K::Warning("An object cannot hold itself; member not set.", "[KelJSON]");
        return;
    }
    auto& [key, value] = _members[static_cast<size_t>(aIndex)];
    aValue.SetKey(key);
    value = aValue;
}

bool KelJSONObject::ContainsKey(std::string_view aKey) const { return _index.find(aKey) != _index.end(); }

std::vector<KelJSONNode> KelJSONObject::Children() const {
    std::vector<KelJSONNode> values;
    values.reserve(_members.size());
    for (const auto& member : _members)
        values.push_back(member.second);
    return values;
}

std::string KelJSONObject::ToString() const {
    std::string out = "{ ";
    bool first = true;
    for (const auto& [key, value] : _members) {
        if (!first)
            out += ", ";
        first = false;
        out += '"';
        out += Escape(key);
        out += "\": ";
        out += value.ToString();
    }
    out += " }";
    return out;
}

std::string KelJSONObject::Export(std::string_view aPrefix) const {
    const std::string inner = std::string(aPrefix) + "   ";
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : _members) {
        if (!first)
            out += ", ";
        first = false;
        out += '\n';
        out += inner;
        out += '"';
        out += Escape(key);
        out += "\": ";
        out += value.Export(inner);
    }
    out += '\n';
    out += aPrefix;
    out += '}';
    return out;
}

void KelJSONObject::Serialize(Platform::BinaryWriter& aWriter) const {
    aWriter.WriteByte(static_cast<uint8_t>(KelJSONBinaryTag::Object));
    aWriter.WriteInt32(NumChildren());
    for (const auto& [key, value] : _members) {
        aWriter.WriteString(key);
        value.Serialize(aWriter);
    }
}

} // namespace Kelmont
