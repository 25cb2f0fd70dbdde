#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/tools/Console.h"

namespace Kelmont::Tools {

/// A console command: the console runs it when the first word of a submitted line equals `Name`
/// (exactly, letter case included). It carries a one-line tip, one description per argument and
/// the words given after the name, reads those words with the caller's default and writes to the
/// console it is registered with. Subclasses override `Execute()` and, for suggestions while the
/// user types, `HasAutoComplete` and `GetAutoComplete`. A command reports its problems as warnings
/// on the console and never throws.
class Command {
public:
    std::string Name = "<unknown>";
    std::string Tip = "No description";
    std::optional<std::vector<std::string>> Arguments;
    std::optional<std::vector<std::string>> InputArguments;
    Kelmont::Tools::Console* Console = nullptr;

    virtual ~Command() = default;

    [[nodiscard]] bool HasArguments() const { return Arguments.has_value() && !Arguments->empty(); }
    [[nodiscard]] bool HasInputArguments() const { return InputArguments.has_value() && !InputArguments->empty(); }
    [[nodiscard]] int InputArgumentsCount() const { return InputArguments.has_value() ? static_cast<int>(InputArguments->size()) : 0; }

    /// What the console calls with every word of the line, the name first: the words after the
    /// name become `InputArguments` (absent with the name alone), then `Execute()` runs.
    void Execute(const std::vector<std::string>& aArguments);

    virtual void Execute() {}
    virtual void Register(Kelmont::Tools::Console* aConsole) { Console = aConsole; }
    virtual void Unregister() { Console = nullptr; }
    [[nodiscard]] virtual bool HasAutoComplete(int aArgumentIndex) {
        (void)aArgumentIndex;
        return false;
    }
    [[nodiscard]] virtual std::optional<std::vector<std::string>> GetAutoComplete(int aArgumentIndex) {
        (void)aArgumentIndex;
        return std::nullopt;
    }

    // Writing to the console; without one the text goes nowhere.
    Command& BeginLog(LogKind aKind);
    Command& EndLog();
    Command& Log(const std::string& aLog);
    Command& Log(const std::string& aLog, LogKind aKind);
    Command& Log(const std::string& aLog, LogKind aKind, bool aSubLine);
    Command& Log(const std::string& aLog, const std::string& aStackTrace, LogKind aKind, bool aSubLine);
    Command& Info(const std::string& aLog) { return Log(aLog, LogKind::Info); }
    Command& Warning(const std::string& aLog) { return Log(aLog, LogKind::Warning); }
    Command& Error(const std::string& aLog) { return Log(aLog, LogKind::Error); }
    Command& Clear();

    // The words after the name, aIndex 0 being the first; the default outside them.
    [[nodiscard]] int AsInt(int aIndex, int aDefaultValue) const;
    [[nodiscard]] float AsFloat(int aIndex, float aDefaultValue) const;
    [[nodiscard]] double AsDouble(int aIndex, double aDefaultValue) const;
    /// True only for a word that reads as true (any letter case, blanks around).
    [[nodiscard]] bool AsBool(int aIndex) const;
    [[nodiscard]] std::string AsString(int aIndex, const std::string& aDefaultValue) const;

    /// A number as the console reads one: commas become points, then a point is the decimal
    /// separator; blanks around, a leading or trailing sign, group separators and a currency sign
    /// are accepted, an exponent is not.
    [[nodiscard]] static bool TryParseNumber(const std::string& aText, double& aValue);

private:
    [[nodiscard]] const std::string* Word(int aIndex) const;
};

} // namespace Kelmont::Tools
