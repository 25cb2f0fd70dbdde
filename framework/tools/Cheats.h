#pragma once
#include <string>

namespace Kelmont::Tools {

/// A cheat the panel shows as a button: its caption, an icon sprite name (empty for none) and
/// what a click does.
class ICheat {
public:
    virtual ~ICheat() = default;
    [[nodiscard]] virtual std::string Caption() const = 0;
    [[nodiscard]] virtual std::string Icon() const = 0;
    virtual void Execute() = 0;
};

/// A cheat the panel shows as a toggle: its state and caption, and a click that writes the new
/// state into aIsToggle.
class ICheatToggle {
public:
    virtual ~ICheatToggle() = default;
    [[nodiscard]] virtual bool IsToggle() const = 0;
    [[nodiscard]] virtual std::string Caption() const = 0;
    virtual void Execute(bool& aIsToggle) = 0;
};

/// A cheat the panel shows as a list with arrows and dots: its entries, the current one and its
/// caption, and a click that runs an entry.
class ICheatList {
public:
    virtual ~ICheatList() = default;
    [[nodiscard]] virtual int Count() const = 0;
    [[nodiscard]] virtual int Current() const = 0;
    virtual void SetCurrent(int aCurrent) = 0;
    /// The caption of the current entry.
    [[nodiscard]] virtual std::string Value() const = 0;
    virtual void Execute(int aIndex) = 0;
};

} // namespace Kelmont::Tools
