#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Vexmire {

class InteractiveBehaviour;

/// A level-object class's fixed port list, made once per class. Ports match by exact,
/// case-sensitive name, or by the port's string hash (`KelHash`) against the hashes computed here
/// once; either way a port outside the list matches nothing.
class PortList {
public:
    PortList(std::initializer_list<const char*> aNames);

    [[nodiscard]] const std::vector<std::string>& Names() const { return _names; }
    /// The index of aPort compared by name; -1 when it is not in the list.
    [[nodiscard]] int IndexOf(std::string_view aPort) const;
    /// The index of aPort compared by its hash; -1 when it is not in the list.
    [[nodiscard]] int IndexOfHash(std::string_view aPort) const;

private:
    std::vector<std::string> _names;
    std::vector<int32_t> _hashes;
};

/// How a level-object class treats `isActive` in a call:
/// - `Standard`: acts only while active, then `SetActivity(!isOnce)` (the event on a change);
/// - `Direct`: the same, but `isActive` is written without the event;
/// - `Ignores`: acts whatever `isActive` is and never changes it.
enum class ActivityRule { Standard, Direct, Ignores };

/// The two steps every call takes under its class's rule.
struct Activity {
    /// Whether the object may act now.
    [[nodiscard]] static bool MayAct(const InteractiveBehaviour& aBehaviour, ActivityRule aRule);
    /// The end of an accepted call: switches a one-time object off by the rule; returns true.
    static bool Accepted(InteractiveBehaviour& aBehaviour, ActivityRule aRule);
};

} // namespace Vexmire
