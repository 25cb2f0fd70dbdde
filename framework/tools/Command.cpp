/*
 * Gives a console command typed access to the words the user entered and a way to write back to
 * the console. The console calls Execute with the word list, which stores the words after the name
 * and then runs the virtual Execute; from there the readers fetch words through Word. The logging
 * methods return the command for chaining and do nothing while no console is set.
 */
#include "framework/tools/Command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/Culture.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/NumberStyles.h"

namespace Kelmont::Tools {

void Command::Execute(const std::vector<std::string>& aArguments) {
    // Cleared first, so the words of an earlier run cannot show up in this one. "give 10" leaves
    // one argument, "give" alone leaves none.
    InputArguments.reset();
    if (aArguments.size() >= 2)
        InputArguments = std::vector<std::string>(aArguments.begin() + 1, aArguments.end());
    Execute();
}

Command& Command::BeginLog(LogKind aKind) {
    if (Console != nullptr)
        Console->BeginLog(aKind);
    return *this;
}

Command& Command::EndLog() {
    if (Console != nullptr)
        Console->EndLog();
    return *this;
}

// Kept apart from the overloads with a kind: inside a BeginLog block the console gives this text
// the block's kind.
Command& Command::Log(const std::string& aLog) {
    if (Console != nullptr)
        Console->Log(aLog);
    return *this;
}

Command& Command::Log(const std::string& aLog, LogKind aKind) { return Log(aLog, {}, aKind, false); }

Command& Command::Log(const std::string& aLog, LogKind aKind, bool aSubLine) { return Log(aLog, {}, aKind, aSubLine); }

Command& Command::Log(const std::string& aLog, const std::string& aStackTrace, LogKind aKind, bool aSubLine) {
    if (Console != nullptr)
        Console->Log(aLog, aStackTrace, aKind, aSubLine);
    return *this;
}

Command& Command::Clear() {
    if (Console != nullptr)
        Console->Clear();
    return *this;
}

// An empty word, as two spaces in a row produce, still counts as a word, so AsString returns empty
// text for it and not the default.
const std::string* Command::Word(int aIndex) const {
    if (!InputArguments.has_value() || aIndex < 0 || aIndex >= static_cast<int>(InputArguments->size()))
        return nullptr;
    return &(*InputArguments)[static_cast<size_t>(aIndex)];
}

int Command::AsInt(int aIndex, int aDefaultValue) const {
    const std::string* word = Word(aIndex);
    int32_t value = 0;
    if (word == nullptr || !Platform::NumberFormat::TryParseInt(*word, value, Platform::Culture::Invariant()))
        return aDefaultValue;
    return value;
}

bool Command::TryParseNumber(const std::string& aText, double& aValue) {
    std::string text = aText;
    // "2,5" is read as 2.5, so a comma does not act as a group separator.
    std::replace(text.begin(), text.end(), ',', '.');
    using Platform::NumberStyles;
    return Platform::NumberFormat::TryParseDouble(text, aValue, Platform::Culture::Invariant(),
                                                  NumberStyles::Number | NumberStyles::AllowCurrencySymbol);
}

float Command::AsFloat(int aIndex, float aDefaultValue) const {
    const std::string* word = Word(aIndex);
    double value = 0.0;
    // The range is tested before the cast, because converting a double beyond the range of float
    // is undefined.
    if (word == nullptr || !TryParseNumber(*word, value) || std::fabs(value) > std::numeric_limits<float>::max())
        return aDefaultValue;
    return static_cast<float>(value);
}

double Command::AsDouble(int aIndex, double aDefaultValue) const {
    const std::string* word = Word(aIndex);
    double value = 0.0;
    if (word == nullptr || !TryParseNumber(*word, value))
        return aDefaultValue;
    return value;
}

bool Command::AsBool(int aIndex) const {
    const std::string* word = Word(aIndex);
    if (word == nullptr)
        return false;
    const size_t first = word->find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    const size_t last = word->find_last_not_of(" \t\r\n");
    std::string text = word->substr(first, last - first + 1);
    // tolower takes the value of an unsigned char; a negative char would be undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); });
    return text == "true";
}

std::string Command::AsString(int aIndex, const std::string& aDefaultValue) const {
    const std::string* word = Word(aIndex);
    return word != nullptr ? *word : aDefaultValue;
}

} // namespace Kelmont::Tools
