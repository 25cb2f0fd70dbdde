#pragma once
#include <string>
#include <string_view>

#include "framework/log/KText.h"
#include "framework/log/Verbosity.h"

namespace Platform {
class Object;
}

namespace Kelmont {

/// The static logger of the framework and the game. Main thread only: one shared builder
/// composes every message.
struct K {
    enum class LogKind { Normal = 0, Warning = 1, Error = 2 };

    struct LogResult {
        bool success = false;
        std::string message;
    };

    using Context = const Platform::Object*;

    static inline Verbosity verbosity = Verbosity::Normal;       // every form but the editor group
    static inline Verbosity editorVerbosity = Verbosity::Normal; // the K::Editor group
    static inline bool enabled = true;                           // false silences everything
    static inline bool stripHtmlTags = false;                    // removes every "<...>" tag

    static void Log(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
    static void LogForce(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
    static void Verbose(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr);
    static void Warning(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr);
    static void Error(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr);

    /// Reports when aCondition is TRUE: callers pass the failure test.
    static void Assert(bool aCondition, const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, bool aBreak = true);

    struct Important {
        static void Log(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void High(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void HighForce(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr,
                              std::string_view aHexColor = {});
    };

    struct Editor {
        static void Log(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void LogForce(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void Verbose(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr, std::string_view aHexColor = {});
        static void Warning(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr);
        static void Error(const KText& aMessage, const KText& aSender = {}, Context aContext = nullptr);
    };

    /// Removes every tag: "<", a run of characters other than ">", then ">".
    [[nodiscard]] static std::string StripTags(std::string_view aText);

    /// Composes a message without writing it (the forms above write what passes).
    [[nodiscard]] static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const KText& aSender,
                                                  const KText& aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce);

private:
    static bool Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce);
    static void Write(LogKind aLogKind, const LogResult& aResult, Context aContext);
};

} // namespace Kelmont
