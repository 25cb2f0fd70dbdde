/*
 * Builds a statistic of stats and goals from the achievement presets, loads the saved progress
 * into it and reacts to its two events. Tracked values go into the statistic, which calls back
 * when a stat changes or a goal is achieved; both handlers turn that into popups through one
 * shared method, and an achieved goal also starts a save. Goals exist only after the service has
 * been added to the engine, and popups need a notifications controller. Saves copy the data on the
 * calling thread, serialise it on a worker and store the text under a sequence number.
 */
#include "game/progress/AchievementsService.h"

#include <cmath>
#include <memory>

#include "framework/analytics/Analyst.h"
#include "framework/core/KelEngine.h"
#include "framework/inject/DI.h"
#include "framework/stats/KelStatisticLoader.h"
#include "game/core/data/AchievementPreset.h"
#include "game/core/saves/SaveSequence.h"
#include "game/core/scenarios/Menu.h"
#include "game/core/text/TextLoader.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/hud/NotificationsController.h"
#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Tasks.h"

namespace Vexmire {

namespace {

constexpr const char* kSender = "AchievementsService";
// Absolute tolerance for comparing float stat values with conditions and progress steps.
constexpr float kEpsilon = 0.00001f;

using Loader = Kelmont::Stats::KelStatisticLoader<StatId, AchievementId>;

// Saves started later win over saves that complete later: one order for the process.
SaveSequence& Order() {
    static SaveSequence order;
    return order;
}

} // namespace

void AchievementsService::AddedToEngine() {
    // Injection comes first because the loop below reads the injected list.
    if (Kelmont::DI::Injector() != nullptr)
        Kelmont::DI::Inject<AchievementsService>(this);
    // Starting from a new statistic keeps a second call from doubling the goals and the event
    // subscriptions.
    _stats = std::make_unique<Statistic>();
    if (AchievementsList != nullptr) {
        for (const std::shared_ptr<AchievementPreset>& preset : AchievementsList->achievements) {
            if (preset == nullptr)
                continue;
            // A stat shared by several achievements takes the kind of the first of them.
            if (!_stats->ContainsStat(preset->statId))
                _stats->AddStat(preset->statId, preset->kind, 0.0f);
            _stats->AddGoal(preset->achievementId, preset->statId, preset->condition, true);
        }
    } else {
        Kelmont::K::Warning("No achievements list: no achievement can be earned.", kSender);
    }
    _stats->EventStateUpdated.Add([this](const Statistic::Stat& aStat) { StatUpdatedHandler(aStat); });
    _stats->EventGoalAchieved.Add([this](const Statistic::Goal& aGoal) { GoalAchievedHandler(aGoal); });
    // Loading comes last, once the stats and goals that the saved progress belongs to have been
    // declared.
    Loader::LoadFromPrefs(*_stats, SaveKey);
}

void AchievementsService::Initialize() {
    Menu* menu = Kelmont::KelEngine::Get<Menu>();
    // Overwrites a controller set earlier, with null when the menu or its controller is absent;
    // popups are then dropped silently.
    _notificationsController = menu != nullptr ? menu->Get<NotificationsController>() : nullptr;
}

void AchievementsService::Track(StatId aStatId, float aValue) {
    if (aStatId == StatId::None)
        return;
    _stats->Track(aStatId, aValue, true);
}

float AchievementsService::GetAchievementValue(AchievementId aAchievementId) const {
    const Statistic::Goal* goal = _stats->GetGoal(aAchievementId);
    return goal != nullptr ? _stats->GetStatValue(goal->statId) : 0.0f;
}

std::string AchievementsService::Text(const std::string& aKey) const { return textLoader != nullptr ? textLoader->Get(aKey) : aKey; }

// A preset flagged isInsertConditionToDesc has a template as its text, and the condition is its
// single argument: 50.0 goes in as "50".
std::string AchievementsService::Description(const AchievementPreset& aPreset) const {
    const std::string text = Text(aPreset.description);
    if (!aPreset.isInsertConditionToDesc)
        return text;
    // The condition with no decimals (the number format "0").
    return TextFormat::Format(text, {Platform::NumberFormat::FormatFixed(aPreset.condition, 0, Platform::Culture::Current())});
}

void AchievementsService::Schedule(const AchievementPreset& aPreset, float aFrom, float aTo, bool aAchieved) {
    if (_notificationsController == nullptr)
        return;
    ScheduledPopup popup;
    popup.kind = PopupKind::Badge;
    // Both ends of the popup's progress are measured against the condition: with a condition of
    // 100 and a step of 25, reaching 50 shows 25 to 50 out of 100.
    popup.maxValue = aPreset.condition;
    popup.fromValue = aFrom;
    popup.toValue = aTo;
    popup.picture = aPreset.iconSpriteName;
    popup.title = Text(aPreset.title);
    popup.description = Description(aPreset);
    popup.delay = aAchieved ? CompletionPopupDelay : ProgressPopupDelay;
    popup.soundId = aAchieved ? SoundId::ActionPrimary : SoundId::ActionSecondary;
    popup.isAchieved = aAchieved;
    _notificationsController->SchedulePopup(popup);
}

void AchievementsService::StatUpdatedHandler(const Statistic::Stat& aStat) {
    if (AchievementsList == nullptr)
        return;
    for (const std::shared_ptr<AchievementPreset>& preset : AchievementsList->achievements) {
        // A value that equals the condition is left to the completion popup, so that reaching the
        // goal does not show a progress popup as well.
        if (preset == nullptr || preset->statId != aStat.statId || IsAchieved(preset->achievementId) || !preset->isShowProgression ||
            std::fabs(preset->condition - aStat.value) <= kEpsilon)
            continue;
        // Progress shows only on multiples of the step. With a step of 25, a value of 50 leaves 50
        // - 25 * 2 = 0 and shows; 60 leaves 10 and does not. A value that jumps past a multiple
        // shows nothing.
        const float value = aStat.value;
        const float step = preset->progressionCondition;
        // A step of 0 would divide by zero: it never shows progress.
        if (step == 0.0f || std::fabs(value - step * std::floor(value / step)) > kEpsilon)
            continue;
        Schedule(*preset, value - step, value, false);
    }
}

void AchievementsService::GoalAchievedHandler(const Statistic::Goal& aGoal) {
    if (AchievementsList != nullptr) {
        for (const std::shared_ptr<AchievementPreset>& preset : AchievementsList->achievements) {
            if (preset == nullptr || preset->achievementId != aGoal.goalId)
                continue;
            Kelmont::Analytics::Analyst::Track(Kelmont::Analytics::AnalystId::Achievement, "name", preset->GetName());
            // The completion popup starts one step below the condition, such as 75 to 100 for a
            // step of 25, or at 0 when the preset shows no progress.
            const float from = preset->isShowProgression ? preset->condition - preset->progressionCondition : 0.0f;
            Schedule(*preset, from, preset->condition, true);
        }
    }
    // Runs even without a list or a matching preset, so an achieved goal is still saved.
    SaveDataAsync();
}

void AchievementsService::SaveDataAsync() {
    // The worker serialises a copy taken now: gameplay goes on tracking into the live statistic.
    auto copy = std::make_shared<Statistic>();
    for (const Statistic::Stat* stat : _stats->Stats())
        copy->AddStat(*stat);
    for (const Statistic::Goal* goal : _stats->Goals())
        copy->AddGoal(*goal);
    // The number is taken before the worker starts, so it reflects the order of the calls. If save
    // 2 finishes before save 1, the late text of save 1 can be recognised as older.
    const uint64_t sequence = Order().Start();
    // The lambda shares ownership of the copy, which keeps it alive until the worker is done.
    auto task = Platform::Tasks::Run([copy] { return Loader::SaveToString(*copy); });
    // Captures the number but not the service, so finishing a save does not depend on the service
    // still existing.
    task.Then([sequence](std::string aText) { Order().Complete(SaveKey, sequence, aText, kSender); });
}

void AchievementsService::Describe(Platform::TypeBuilder<AchievementsService>& aType) {
    aType.Field("AchievementsList", &AchievementsService::AchievementsList).Inject();
    aType.Field("textLoader", &AchievementsService::textLoader).Inject();
}

} // namespace Vexmire
