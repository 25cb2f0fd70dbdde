/*
 * Gathers the timing figures and the readable name of one system for a profiling scenario. The
 * constructor settles the name and both phase flags once, from the system's dynamic type. Samples
 * then arrive through AddExecutionDuration, and ResetDurations starts a new averaging window.
 */
#include "framework/core/KelSystemInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "framework/core/KelBaseScenario.h"
#include "framework/core/KelDebugScenario.h"

namespace Kelmont {
namespace {

std::string Demangled(const std::type_info& aType) {
    int status = 0;
    // The demangler allocates its result with malloc, so the deleter is std::free rather than
    // delete. On failure the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(aType.name());
}

} // namespace

KelSystemInfo::KelSystemInfo(ISystem& aSystem)
    : _system(&aSystem), _isInitializeSystem(dynamic_cast<IInitializeSystem*>(&aSystem) != nullptr),
      _isExecuteSystem(dynamic_cast<IExecuteSystem*>(&aSystem) != nullptr) {
    if (const auto* scenario = dynamic_cast<const KelBaseScenario*>(&aSystem)) {
        _name = scenario->Name();
    } else {
        _name = SystemNameOf(aSystem);
    }
}

std::string KelSystemInfo::SystemNameOf(const ISystem& aSystem) {
    std::string name = Demangled(typeid(aSystem));
    // Template arguments may hold "::" too: namespaces end at the last "::" before any '<'.
    const size_t templateStart = name.find('<');
    // Without a '<' templateStart is npos and the whole name is searched.
    // "Kelmont::Foo<Platform::Bar>" becomes "Foo<Platform::Bar>".
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) {
        name.erase(0, lastScope + 2);
    }
    const std::string suffix = SYSTEM_SUFFIX;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.erase(name.size() - suffix.size());
    }
    return name;
}

void KelSystemInfo::AddExecutionDuration(double aMilliseconds) {
    // Zero stands for "no minimum yet", so the first sample is always taken: 4, 2, 3 leaves a
    // minimum of 2.
    if (_minExecutionDuration > aMilliseconds || _minExecutionDuration == 0.0) {
        _minExecutionDuration = aMilliseconds;
    }
    if (_maxExecutionDuration < aMilliseconds) {
        _maxExecutionDuration = aMilliseconds;
    }
    _accumulatedExecutionDuration += aMilliseconds;
    ++_durationCount;
}

void KelSystemInfo::ResetDurations() {
    // Sum and count are cleared together, because the average is their quotient.
    _accumulatedExecutionDuration = 0.0;
    _durationCount = 0;
    if (auto* scenario = dynamic_cast<KelDebugScenario*>(_system)) {
        scenario->ResetDurations();
    }
}

} // namespace Kelmont
