/*
 * Implements the bit operations on which planning rests. A condition is a pair of bit sets, values
 * and mask, and the same few operations serve worlds, preconditions, effects and goals. By-name
 * calls turn the name into an index through a planner, then go through the range-checked index
 * forms.
 */
#include "framework/ai/KelAICondition.h"

#include "framework/ai/KelAIPlanner.h"

namespace Kelmont::AI {

bool KelAICondition::Set(int aIndex, bool aValue) {
    if (!InRange(aIndex))
        return false;
    values[static_cast<size_t>(aIndex)] = aValue;
    mask[static_cast<size_t>(aIndex)] = true;
    return true;
}

bool KelAICondition::Set(const std::string& aAtomName, bool aValue) {
    if (_planner == nullptr)
        return false;
    return Set(*_planner, aAtomName, aValue);
}

// A name refused by a full planner comes back as -1, which the range check turns into false.
bool KelAICondition::Set(KelAIPlanner& aPlanner, const std::string& aAtomName, bool aValue) {
    return Set(aPlanner.GetAtomIndex(aAtomName), aValue);
}

bool KelAICondition::Has(const std::string& aAtomName) const {
    if (_planner == nullptr)
        return false;
    return Has(*_planner, aAtomName);
}

bool KelAICondition::Has(KelAIPlanner& aPlanner, const std::string& aAtomName) const { return GetValue(aPlanner.GetAtomIndex(aAtomName)); }

// Does not consult the mask, so an atom that was never set reads as false.
bool KelAICondition::GetValue(int aIndex) const { return InRange(aIndex) && values[static_cast<size_t>(aIndex)]; }

bool KelAICondition::GetMask(int aIndex) const { return InRange(aIndex) && mask[static_cast<size_t>(aIndex)]; }

void KelAICondition::Clear() {
    values.reset();
    mask.reset();
}

// With values 0101 against values 0110 under mask 0011, the difference is 0011 and the result 2.
int KelAICondition::Heuristic(const KelAICondition& aOther) const {
    return static_cast<int>(((values ^ aOther.values) & aOther.mask).count());
}

// An atom unspecified on either side cannot cause a mismatch, so Match can hold while Heuristic is
// above 0.
bool KelAICondition::Match(const KelAICondition& aOther) const { return ((values ^ aOther.values) & mask & aOther.mask).none(); }

KelAICondition KelAICondition::Clone() const {
    KelAICondition copy;
    copy.values = values;
    copy.mask = mask;
    return copy;
}

void KelAICondition::Act(const KelAICondition& aPost) {
    // With values 0101 and an effect of values 0010 under mask 0011, the masked bits are cleared
    // to 0100 and then filled to 0110.
    values = (values & ~aPost.mask) | (aPost.values & aPost.mask);
    mask |= aPost.mask;
}

std::array<bool, KelAICondition::kAtomCount> KelAICondition::Description() const {
    std::array<bool, kAtomCount> result{};
    const Bits set = mask & values;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = set[i];
    return result;
}

} // namespace Kelmont::AI
