#pragma once
#include <vector>

#include "framework/json/KelJSONNode.h"
#include "game/core/saves/StatItem.h"
#include "platform/core/Vec3.h"

namespace Vexmire {

/// Each level's statistics of its last finish, one entry per level index in order of first
/// finish. Saved as "stats_slot_0" by SaveStatsLoader, as { "count": N, "item_0": {...}, ... }.
class SaveStats {
public:
    std::vector<StatItem> statList; // in order of first finish
    Kelmont::KelJSONNode stats;     // the document's "stats" member; rebuilt by Write, read by Read

    /// An index past the list appends (a gap index lands at the end), an index inside replaces,
    /// a negative index (a scene outside the levels preset) changes nothing.
    SaveStats& AddData(int aIndex, const StatItem& aData);
    /// Rebuilds `stats` from the list.
    SaveStats& Write();
    /// Rebuilds the list from `stats`; nothing without a `stats` object. A "count" larger than
    /// the object can hold items for is cut to what it can hold, with a warning.
    SaveStats& Read();

    /// (whole minutes, seconds within the minute, hundredths) of the summed times.
    [[nodiscard]] Platform::Vec3 TotalTime() const;
    [[nodiscard]] int TotalSecrets() const;
    [[nodiscard]] int TotalKills() const;
    /// The money collected over the levels: the sum of money − cash.
    [[nodiscard]] int TotalMoney() const;
};

} // namespace Vexmire
