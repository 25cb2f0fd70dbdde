#pragma once
#include <array>
#include <bitset>
#include <string>
#include <type_traits>

namespace Kelmont::AI {

class KelAIPlanner;

/// A set of 32 named boolean atoms with a mask of the atoms it specifies. The same type is a
/// world state, an action's precondition and effect, and a named goal. Atom indexes come from a
/// planner (`KelAIPlanner::GetAtomIndex`); the by-name forms look names up in the planner bound
/// by `BeginUpdate`, or in the one they are given.
class KelAICondition {
public:
    static constexpr int kAtomCount = 32;
    using Bits = std::bitset<kAtomCount>;

    std::string name; // the goal's name when the condition is a goal; empty otherwise
    Bits values;      // the atom values, by atom index 0..31
    Bits mask;        // true where the atom is specified

    KelAICondition() = default;
    explicit KelAICondition(std::string aName) : name(std::move(aName)) {}

    /// Sets an atom and marks it specified; false (nothing changed) for an index outside 0..31.
    bool Set(int aIndex, bool aValue);
    /// By name through the bound planner; false and nothing changed when none is bound.
    bool Set(const std::string& aAtomName, bool aValue);
    bool Set(KelAIPlanner& aPlanner, const std::string& aAtomName, bool aValue);
    bool Set(const char* aAtomName, bool aValue) { return Set(std::string(aAtomName), aValue); }
    /// An enumeration value's integer is the atom index, with no name lookup.
    template <class TAtom>
    requires std::is_enum_v<TAtom>
    bool Set(TAtom aAtom, bool aValue) { return Set(static_cast<int>(aAtom), aValue); }

    /// The value of the named atom; false when the name has no index (or no planner is bound).
    /// The lookup registers a name the planner does not know yet as a new atom.
    [[nodiscard]] bool Has(const std::string& aAtomName) const;
    [[nodiscard]] bool Has(KelAIPlanner& aPlanner, const std::string& aAtomName) const;

    /// Value or mask of an atom; false for an index outside 0..31.
    [[nodiscard]] bool GetValue(int aIndex) const;
    [[nodiscard]] bool GetMask(int aIndex) const;

    /// Every value and every mask entry false.
    void Clear();

    /// Binds aPlanner (not owned) for the by-name forms until `EndUpdate`.
    void BeginUpdate(KelAIPlanner& aPlanner) { _planner = &aPlanner; }
    void EndUpdate() { _planner = nullptr; }

    /// The number of atoms masked in aOther whose value differs from this one's; this mask is not read.
    [[nodiscard]] int Heuristic(const KelAICondition& aOther) const;
    /// True when no atom masked on both sides has different values.
    [[nodiscard]] bool Match(const KelAICondition& aOther) const;
    /// Values and mask only: neither the name nor the bound planner.
    [[nodiscard]] KelAICondition Clone() const;
    /// Takes value and mask of every atom masked in aPost; the others stay.
    void Act(const KelAICondition& aPost);
    /// True when all 32 values are equal; masks are not compared.
    [[nodiscard]] bool Equals(const KelAICondition& aCondition) const { return values == aCondition.values; }
    /// Mask AND value, per atom.
    [[nodiscard]] std::array<bool, kAtomCount> Description() const;

private:
    [[nodiscard]] static bool InRange(int aIndex) { return aIndex >= 0 && aIndex < kAtomCount; }

    KelAIPlanner* _planner = nullptr; // bound between BeginUpdate and EndUpdate; not owned
};

} // namespace Kelmont::AI
