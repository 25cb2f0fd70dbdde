/*
 * Converts the per-level statistics between a list and a JSON object and adds up their totals.
 * AddData and the totals work on statList alone, so a change reaches the document only after
 * Write, and a newly assigned stats object reaches the list only after Read. Both directions share
 * ItemKey, which ties an entry's list position to its member name.
 */
#include "game/core/saves/SaveStats.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "framework/log/K.h"
#include "game/core/saves/RecordArrays.h"

namespace Vexmire {
namespace {

std::string ItemKey(size_t aIndex) { return "item_" + std::to_string(aIndex); }

StatItem ReadItem(const Kelmont::KelJSONNode& aStats, const std::string& aKey) {
    StatItem item;
    if (!aStats.ContainsKey(aKey))
        return item; // a member the count promises but the document lacks
    // Reached only for a present key, so the lookup doesn't add a member while Read is walking the
    // object.
    const Kelmont::KelJSONNode node = aStats[aKey];
    if (!node.IsObject())
        return item;
    item.time = node["time"].AsFloat();
    item.secrets = node["secrets"].AsInt();
    item.kills = node["kills"].AsInt();
    item.money = node["money"].AsInt();
    item.cash = node["cash"].AsInt();
    return item;
}

} // namespace

SaveStats& SaveStats::AddData(int aIndex, const StatItem& aData) {
    if (aIndex < 0)
        return *this;
    // With three entries, index 1 overwrites the second, while index 7 is appended as the fourth
    // and so has position 3.
    if (static_cast<size_t>(aIndex) >= statList.size()) {
        statList.push_back(aData);
    } else {
        statList[static_cast<size_t>(aIndex)] = aData;
    }
    return *this;
}

SaveStats& SaveStats::Write() {
    stats = Kelmont::KelJSONNode::NewObject();
    stats["count"].SetAsInt(static_cast<int32_t>(statList.size()));
    for (size_t i = 0; i < statList.size(); ++i) {
        const StatItem& item = statList[i];
        const Kelmont::KelJSONNode node = Kelmont::KelJSONNode::NewObject();
        node["time"].SetAsFloat(item.time);
        node["secrets"].SetAsInt(item.secrets);
        node["kills"].SetAsInt(item.kills);
        node["money"].SetAsInt(item.money);
        node["cash"].SetAsInt(item.cash);
        stats.Set(ItemKey(i), node);
    }
    return *this;
}

SaveStats& SaveStats::Read() {
    if (!stats.IsObject())
        return *this;
    const int32_t count = stats.ContainsKey("count") ? stats["count"].AsInt() : 0;
    // Each item is one member beside "count": a larger count comes from an edited document, and
    // trusting it would build millions of empty entries.
    const int32_t room = stats.NumChildren();
    // A negative count reads as 0, which also keeps the cast for reserve below from becoming a
    // huge size.
    int32_t kept = count < 0 ? 0 : count;
    if (kept > room) {
        Kelmont::K::Warning("[SaveStats] The statistics promise " + std::to_string(count) + " items in " + std::to_string(room) +
                            " members; only " + std::to_string(room) + " are read.");
        // For example, a count of 1000 beside item_0 and item_1 makes three members, so kept
        // becomes 3.
        kept = room;
    }
    // Cleared only now, so a call without a stats object leaves the current list alone.
    statList.clear();
    statList.reserve(static_cast<size_t>(kept));
    for (int32_t i = 0; i < kept; ++i)
        statList.push_back(ReadItem(stats, ItemKey(static_cast<size_t>(i))));
    return *this;
}

Platform::Vec3 SaveStats::TotalTime() const {
    float sum = 0.0f;
    for (const StatItem& item : statList)
        sum += item.time;
    // A sum of 125.5 seconds gives 2 minutes, 5.5 seconds and 50 hundredths. The seconds keep
    // their fraction, so a display of whole seconds has to cut it.
    return {std::trunc(sum / 60.0f), std::fmod(sum, 60.0f), std::fmod(sum * 100.0f, 100.0f)};
}

int SaveStats::TotalSecrets() const {
    // Added up in 64 bits and narrowed once at the end, so large entries can't overflow on the
    // way.
    int64_t sum = 0;
    for (const StatItem& item : statList)
        sum += item.secrets;
    return RecordArrays::Saturate(sum);
}

int SaveStats::TotalKills() const {
    int64_t sum = 0;
    for (const StatItem& item : statList)
        sum += item.kills;
    return RecordArrays::Saturate(sum);
}

int SaveStats::TotalMoney() const {
    int64_t sum = 0;
    // Widened before the subtraction, since the difference of two ints can itself leave the int
    // range. An entry with more cash than money lowers the total.
    for (const StatItem& item : statList)
        sum += static_cast<int64_t>(item.money) - item.cash;
    return RecordArrays::Saturate(sum);
}

} // namespace Vexmire
