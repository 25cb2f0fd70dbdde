#pragma once
#include <string>
#include <vector>

namespace Kelmont::AI {

/// The result of a plan search: the action names, first to run first, and whether the chain
/// reaches the goal. An unsuccessful plan may still hold the path to where the search ended.
class KelAIPlan {
public:
    bool isSuccess = false;

    [[nodiscard]] int Count() const { return static_cast<int>(_actions.size()); }
    /// The action name at aIndex; the empty string for a position outside the plan.
    [[nodiscard]] const std::string& operator[](int aIndex) const;
    void Reset() { _actions.clear(); }
    /// Puts a name in front of the others.
    void Insert(std::string aValue) { _actions.insert(_actions.begin(), std::move(aValue)); }

private:
    std::vector<std::string> _actions;
};

} // namespace Kelmont::AI
