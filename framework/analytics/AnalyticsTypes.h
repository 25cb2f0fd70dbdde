#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/log/KText.h"
#include "platform/core/EnumInfo.h"

namespace Kelmont::Analytics {

/// The analytics services an adapter connects to.
enum class AdapterId { Undefined = 0, ProductEvents = 1, GameEvents = 2, Metrics = 3 };

/// An event's id as the adapters send it: the enumeration value's name, with its number.
struct EventId {
    std::string name;
    int32_t value = 0;

    template <Platform::DescribedEnum E>
    [[nodiscard]] static EventId Of(E aId) {
        const Platform::EnumInfo& info = DescribeEnum(aId);
        const auto number = static_cast<int64_t>(aId);
        const std::string* found = info.NameOf(number);
        return EventId{found != nullptr ? *found : std::to_string(number), static_cast<int32_t>(number)};
    }
};

/// (name, value) pairs of an event, in the order the caller gave them; values are text.
using PropertyList = std::vector<std::pair<std::string, std::string>>;

/// An event tracked before every adapter was ready, replayed once they are.
struct PendingItem {
    EventId id;
    std::optional<PropertyList> properties; // none: an event without properties
};

/// One analytics service as the facade sees it.
class IAdapter {
public:
    virtual ~IAdapter() = default;
    [[nodiscard]] virtual AdapterId Id() const = 0;
    [[nodiscard]] virtual bool IsReady() const = 0;
    [[nodiscard]] virtual int64_t SessionId() const = 0;
    [[nodiscard]] virtual std::string DeviceId() const = 0;
    virtual void Initialize() = 0;
};

/// An adapter that sends events.
class ITracker {
public:
    virtual ~ITracker() = default;
    virtual void Track(const EventId& aId) = 0;
    virtual void Track(const EventId& aId, const std::string& aName, const KText& aValue) = 0;
    virtual void Track(const EventId& aId, const PropertyList& aProperties) = 0;
};

/// An adapter that reports level progression; a negative score reports none.
class IProgression {
public:
    virtual ~IProgression() = default;
    virtual void ProgressionLevelStarted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark) = 0;
    virtual void ProgressionLevelCompleted(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                           int32_t aScore) = 0;
    virtual void ProgressionLevelFailed(const std::string& aWorldName, const std::string& aLevelName, const std::string& aMark,
                                        int32_t aScore) = 0;
};

/// An adapter that takes user properties.
class IUserProperty {
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(const std::string& aKey, const std::string& aValue) = 0;
};

/// An adapter that reports spending.
class ICurrencyTracker {
public:
    virtual ~ICurrencyTracker() = default;
    virtual void Spent(const std::string& aItemName, int32_t aCost, const std::string& aCurrency) = 0;
};

} // namespace Kelmont::Analytics
