/*
 * Turns port names into the indices that level objects switch on, and applies the activity rule
 * before and after a call.
 */
#include "game/level/InteractivePorts.h"

#include "framework/utils/KelHash.h"
#include "game/level/InteractiveBehaviour.h"

namespace Vexmire {

PortList::PortList(std::initializer_list<const char*> aNames) {
    _names.reserve(aNames.size());
    _hashes.reserve(aNames.size());
    for (const char* name : aNames) {
        _names.emplace_back(name);
        // Pushed in step with the name, so one index means the same port in both vectors.
        _hashes.push_back(Kelmont::KelHash::Get(_names.back()));
    }
}

int PortList::IndexOf(std::string_view aPort) const {
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == aPort)
            return static_cast<int>(i);
    }
    return -1;
}

int PortList::IndexOfHash(std::string_view aPort) const {
    const int32_t hash = Kelmont::KelHash::Get(aPort);
    for (size_t i = 0; i < _hashes.size(); ++i) {
        // Equal hashes are enough for a match, as the names are not compared; the first one wins.
        if (_hashes[i] == hash)
            return static_cast<int>(i);
    }
    return -1;
}

bool Activity::MayAct(const InteractiveBehaviour& aBehaviour, ActivityRule aRule) {
    return aRule == ActivityRule::Ignores || aBehaviour.isActive;
}

bool Activity::Accepted(InteractiveBehaviour& aBehaviour, ActivityRule aRule) {
    switch (aRule) {
    // A one-time object is set inactive; a reusable one is set active, which it already was under
    // this rule.
    case ActivityRule::Standard: aBehaviour.SetActivity(!aBehaviour.isOnce); break;
    case ActivityRule::Direct: aBehaviour.isActive = !aBehaviour.isOnce; break;
    case ActivityRule::Ignores: break;
    }
    return true;
}

} // namespace Vexmire
