#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

/// Calls due at a time of the services' clock, run in time order (ties in the order they were
/// scheduled) when the clock reaches them. Used inside platform/services only.
class ServiceSchedule {
public:
    void At(double aTime, std::function<void()> aCall) { _calls.push_back({aTime, ++_order, std::move(aCall)}); }
    /// Runs every call due by aNow, including calls that those calls schedule for no later than aNow.
    void RunUntil(double aNow);
    void Clear() { _calls.clear(); }
    [[nodiscard]] bool Empty() const { return _calls.empty(); }

private:
    struct Call {
        double time;
        int64_t order;
        std::function<void()> call;
    };
    std::vector<Call> _calls;
    int64_t _order = 0;
};

inline void ServiceSchedule::RunUntil(double aNow) {
    for (;;) {
        size_t next = _calls.size();
        for (size_t i = 0; i < _calls.size(); ++i) {
            if (_calls[i].time <= aNow && (next == _calls.size() || _calls[i].time < _calls[next].time ||
                                           (_calls[i].time == _calls[next].time && _calls[i].order < _calls[next].order))) {
                next = i;
            }
        }
        if (next == _calls.size())
            return;
        auto call = std::move(_calls[next].call);
        _calls.erase(_calls.begin() + static_cast<ptrdiff_t>(next));
        call();
    }
}

} // namespace Platform
