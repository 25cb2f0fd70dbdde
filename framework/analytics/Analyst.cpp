#include "framework/analytics/Analyst.h"

#include "platform/prefs/Prefs.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Analytics {

namespace {
const char* Name(AnalystId aId) {
    switch (aId) {
    case AnalystId::FirstLaunch: return "FirstLaunch";
    case AnalystId::LevelStarted: return "LevelStarted";
    case AnalystId::LevelCompleted: return "LevelCompleted";
    case AnalystId::LevelFailed: return "LevelFailed";
    case AnalystId::Achievement: return "Achievement";
    }
    return "Undefined";
}
} // namespace

void Analyst::GameStarted() {
    if (Platform::Prefs::GetInt(FirstLaunchKey, 0) != 0)
        return;
    Platform::Prefs::SetInt(FirstLaunchKey, 1);
    Track(AnalystId::FirstLaunch);
}

void Analyst::Track(AnalystId aId) {
    Platform::GameAnalytics::Instance().NewDesignEvent(Name(aId));
    Platform::Metrics::Instance().ReportEvent(Name(aId));
}

void Analyst::OnStart() {
    Platform::GameAnalytics& analytics = Platform::GameAnalytics::Instance();
    if (!analytics.IsInitialized())
        analytics.Initialize();
}

PLATFORM_REGISTER_TYPE(Analyst)

} // namespace Kelmont::Analytics
