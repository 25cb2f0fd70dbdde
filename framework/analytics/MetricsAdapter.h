#pragma once
#include "framework/analytics/AnalyticsTypes.h"

namespace Kelmont::Analytics {

/// Sends events by name, with their properties as a parameter map, to the second analytics service.
class MetricsAdapter : public IAdapter, public ITracker {
public:
    [[nodiscard]] AdapterId Id() const override { return AdapterId::Metrics; }
    [[nodiscard]] bool IsReady() const override { return _isReady; }
    /// A new number from 1000 to 9998 on every read; nothing uses it.
    [[nodiscard]] int64_t SessionId() const override;
    [[nodiscard]] std::string DeviceId() const override { return "<Undefined>"; }
    /// Ready at once: the service starts itself.
    void Initialize() override { _isReady = true; }

    void Track(const EventId& aId) override;
    void Track(const EventId& aId, const std::string& aName, const KText& aValue) override;
    void Track(const EventId& aId, const PropertyList& aProperties) override;

private:
    bool _isReady = false;
};

} // namespace Kelmont::Analytics
