#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/json/KelJSON.h"
#include "framework/json/KelJSONNode.h"
#include "framework/log/K.h"
#include "framework/stats/KelStatistic.h"
#include "platform/prefs/Prefs.h"

namespace Kelmont::Stats {

/// Reads and writes a KelStatistic as { "stats": { name: stat, ... }, "goals": { name: goal, ... } },
/// each member keyed by its id's enumeration name, in list order. Stateless.
template <Platform::DescribedEnum TStat, Platform::DescribedEnum TGoal>
struct KelStatisticLoader {
    using Statistic = KelStatistic<TStat, TGoal>;
    static constexpr const char* STATS = "stats";
    static constexpr const char* GOALS = "goals";
    static constexpr const char* kSender = "[KelStatisticLoader]";

    /// Sets "stats" and "goals" in aTarget (a new object when it is null) and returns it.
    static KelJSONNode Save(const Statistic& aSource, KelJSONNode aTarget = nullptr) {
        if (aTarget.IsEmpty())
            aTarget = KelJSONNode::NewObject();
        KelJSONNode stats = KelJSONNode::NewObject();
        for (const auto* stat : aSource.Stats())
            stats.Set(EnumName(stat->statId), KelJSON::Serialize(*stat));
        KelJSONNode goals = KelJSONNode::NewObject();
        for (const auto* goal : aSource.Goals())
            goals.Set(EnumName(goal->goalId), KelJSON::Serialize(*goal));
        aTarget.Set(STATS, stats);
        aTarget.Set(GOALS, goals);
        return aTarget;
    }
    [[nodiscard]] static std::string SaveToString(const Statistic& aSource) { return Save(aSource).ToString(); }
    /// Stores SaveToString under aKeyName and saves the store to disk.
    static void SaveToPrefs(const Statistic& aSource, std::string_view aKeyName) {
        Platform::Prefs::SetString(aKeyName, SaveToString(aSource));
        Platform::Prefs::Save();
    }

    /// Empties aTarget (subscriptions stay) and rebuilds it from the document, in document order;
    /// duplicate ids are dropped with a warning.
    static Statistic& Load(const KelJSONNode& aSource, Statistic& aTarget) {
        aTarget.Clear();
        for (const KelJSONNode& child : aSource[STATS].AsObject().Children()) {
            typename Statistic::Stat stat;
            aTarget.AddStat(KelJSON::Deserialize(child, stat));
        }
        for (const KelJSONNode& child : aSource[GOALS].AsObject().Children()) {
            typename Statistic::Goal goal;
            aTarget.AddGoal(KelJSON::Deserialize(child, goal));
        }
        return aTarget;
    }
    [[nodiscard]] static std::unique_ptr<Statistic> Load(const KelJSONNode& aSource) {
        auto target = std::make_unique<Statistic>();
        Load(aSource, *target);
        return target;
    }

    /// Loads the document stored under aKeyName. Without the key nothing changes. A stored text
    /// that does not read as a JSON object also leaves aTarget as it is (so the next save cannot
    /// store an emptied statistic over it) and is kept under aKeyName + ".unread", with a warning.
    static void LoadFromPrefs(Statistic& aTarget, std::string_view aKeyName) {
        if (!Platform::Prefs::HasKey(aKeyName))
            return;
        const std::string text = Platform::Prefs::GetString(aKeyName, "{}");
        const auto parsed = KelJSON::Parse(text);
        if (parsed.Failed() || !parsed.Root().IsObject()) {
            const std::string unread = std::string(aKeyName) + ".unread";
            Platform::Prefs::SetString(unread, text);
            K::Warning("The document under `" + std::string(aKeyName) +
                           "` cannot be read; the statistic keeps its entries, and the text is kept under `" + unread + "`.",
                       kSender);
            return;
        }
        Load(parsed.Root(), aTarget);
    }
};

} // namespace Kelmont::Stats
