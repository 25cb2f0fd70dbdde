/*
 * Passes events on to the metrics service by name. Nothing is sent until Initialize has set the
 * ready flag; earlier events are dropped here, not queued.
 */
#include "framework/analytics/MetricsAdapter.h"

#include <map>

#include "platform/core/Random.h"
#include "platform/services/GameAnalytics.h"

namespace Kelmont::Analytics {

int64_t MetricsAdapter::SessionId() const { return Platform::Random::Shared().Range(1000, 9999); }

void MetricsAdapter::Track(const EventId& aId) {
    if (_isReady)
        Platform::Metrics::Instance().ReportEvent(aId.name);
}

// Wraps the single pair in a list, so the readiness test and the map building stay in one place.
void MetricsAdapter::Track(const EventId& aId, const std::string& aName, const KText& aValue) {
    Track(aId, PropertyList{{aName, aValue.Str()}});
}

void MetricsAdapter::Track(const EventId& aId, const PropertyList& aProperties) {
    if (!_isReady)
        return;
    // Each name once: a repeated name keeps its first value.
    std::map<std::string, std::string> parameters;
    for (const auto& [name, value] : aProperties)
        parameters.emplace(name, value);
    Platform::Metrics::Instance().ReportEvent(aId.name, parameters);
}

} // namespace Kelmont::Analytics
