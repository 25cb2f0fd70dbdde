#pragma once
#include <string>

#include "framework/core/ISystem.h"

namespace Kelmont {

/// Timings of one system of a profiling scenario, in milliseconds.
class KelSystemInfo {
public:
    static constexpr const char* SYSTEM_SUFFIX = "System";

    /// aSystem is not owned; the scenario listing it keeps it alive as long as this info.
    explicit KelSystemInfo(ISystem& aSystem);

    bool isActive = true; // false: the timed walks skip the system altogether

    [[nodiscard]] ISystem* System() const { return _system; }
    /// The scenario's name for a scenario, else the type name without namespaces and without a
    /// trailing "System".
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] bool IsInitializeSystem() const { return _isInitializeSystem; }
    [[nodiscard]] bool IsExecuteSystem() const { return _isExecuteSystem; }

    [[nodiscard]] double AverageExecutionDuration() const {
        return _durationCount > 0 ? _accumulatedExecutionDuration / _durationCount : 0.0;
    }
    [[nodiscard]] double MinExecutionDuration() const { return _minExecutionDuration; }
    [[nodiscard]] double MaxExecutionDuration() const { return _maxExecutionDuration; }
    [[nodiscard]] int DurationCount() const { return _durationCount; }

    void AddExecutionDuration(double aMilliseconds);
    /// Clears the average (minimum and maximum stay), for a nested profiling scenario its infos too.
    void ResetDurations();

    /// The readable name of a type: namespaces dropped, then one trailing "System" cut off.
    [[nodiscard]] static std::string SystemNameOf(const ISystem& aSystem);

private:
    ISystem* _system;
    std::string _name;
    bool _isInitializeSystem;
    bool _isExecuteSystem;
    double _accumulatedExecutionDuration = 0.0;
    double _minExecutionDuration = 0.0;
    double _maxExecutionDuration = 0.0;
    int _durationCount = 0;
};

} // namespace Kelmont
