/*
 * Filters, composes and writes log messages with rich-text tags. The public forms differ only in
 * the importance, group, kind and force flags they pass to CompileMessage, whose result Write
 * sends to the platform's log sink if the message passed the filter. Assert takes a path of its
 * own: it obeys the enabled switch but not the verbosity levels, and writes to the sink directly.
 * Both paths share one static string builder, which must be empty again before the next message
 * starts.
 */
#include "framework/log/K.h"

#include <cmath>
#include <cstdio>

#include "platform/core/LogSink.h"

namespace Kelmont {
namespace {

// Compared by value in CompileMessage: -1 adds no emphasis, 1 gives bold, and anything else gives
// bold at size 14.
constexpr int kImportanceNone = -1;
constexpr int kImportanceHigh = 0;
constexpr int kImportanceImportant = 1;

constexpr std::string_view kEditorPrefix = "[Editor] ";
constexpr std::string_view kVerboseColor = "<color=#666666>";
constexpr std::string_view kSenderColor = "<color=#6b854a>";
constexpr std::string_view kSenderColorImportant = "<color=#785814>";
constexpr std::string_view kVerboseSenderColor = "<color=#6b854a>";
constexpr std::string_view kImportanceStar = "<b><color=#f4c560><size=14>\u2605 </size></color></b>";
// Closes only the sender's colour, so a colour opened around the whole message applies again to
// the text after the arrow.
constexpr std::string_view kSenderClose = "</color> \u25BA ";
constexpr std::string_view kColorClose = "</color>";

// One builder shared by every composition, emptied after each.
std::string& Builder() {
    // Being static, the string outlives each call and holds whatever was left in it, so a user
    // that returns without clearing it would prefix the next message.
    static std::string builder;
    return builder;
}

Platform::LogSeverity SeverityOf(K::LogKind aKind) {
    switch (aKind) {
    case K::LogKind::Warning: return Platform::LogSeverity::Warning;
    case K::LogKind::Error: return Platform::LogSeverity::Error;
    default: return Platform::LogSeverity::Info;
    }
}

} // namespace

std::string KText::FormatFloat(double aValue) {
    // Handled before snprintf, whose spelling of these values differs from the names wanted here.
    if (std::isnan(aValue))
        return "NaN";
    if (std::isinf(aValue))
        return aValue > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Seven significant digits without trailing zeros: 0.5 gives 0.5 and 1234567.89 gives 1234568.
    // The longest results, such as -1.234567e-308, fit the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%.7g", aValue);
    return buffer;
}

// The enabled switch comes first, so even a forced message is silenced by it. After that the level
// of the message's own group decides, editor or general.
bool K::Passes(bool aIsEditor, LogKind aLogKind, bool aIsVerbose, bool aForce) {
    if (!enabled) {
        return false;
    }
    const Verbosity level = aIsEditor ? editorVerbosity : verbosity;
    switch (level) {
    // At this level even errors are dropped unless forced.
    case Verbosity::None: return aForce;
    // Force plays no part here, since a message that is not verbose passes anyway.
    case Verbosity::Normal: return !aIsVerbose;
    // Verbose messages are sent with the Normal kind, so this level and the next drop them along
    // with plain logs.
    case Verbosity::ErrorsAndWarnings: return aLogKind != LogKind::Normal || aForce;
    case Verbosity::Errors: return aLogKind == LogKind::Error || aForce;
    default: return true;
    }
}

// Any bracketed run counts as a tag, not just known markup: "List<int> full" becomes "List full".
std::string K::StripTags(std::string_view aText) {
    std::string out;
    out.reserve(aText.size());
    size_t i = 0;
    while (i < aText.size()) {
        if (aText[i] == '<') {
            // Without a closing bracket the "<" falls through and is kept as text, so "1 < 2"
            // stays whole.
            const size_t close = aText.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += aText[i++];
    }
    return out;
}

// Builds the message from the outside in and closes the tags in reverse order, so that they nest.
// With sender S, message x and no emphasis or colour, the text is the sender colour tag, S, the
// closing tag, the arrow and x.
K::LogResult K::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, const KText& aSender, const KText& aMessage,
                               bool aIsVerbose, std::string_view aHexColor, bool aForce) {
    // Filtering comes before the builder is touched, so a rejected message costs no composition
    // and leaves nothing behind; the default result has success false.
    if (!Passes(aIsEditor, aLogKind, aIsVerbose, aForce)) {
        return {};
    }
    std::string& sb = Builder();
    // 1. importance opening
    if (aImportance != kImportanceNone) {
        sb += kImportanceStar;
        sb += aImportance == kImportanceImportant ? "<b>" : "<size=14><b>";
    }
    // 2. colour opening; a verbose message is always grey
    bool colorOpened = false;
    if (aIsVerbose) {
        sb += kVerboseColor;
        colorOpened = true;
    } else if (!aHexColor.empty()) {
        sb += "<color=";
        // Callers may give the colour with or without the hash sign: ff0000 and #ff0000 open the
        // same tag.
        if (aHexColor.front() != '#') {
            sb += '#';
        }
        sb += aHexColor;
        sb += '>';
        colorOpened = true;
    }
    // 3. editor group
    if (aIsEditor) {
        sb += kEditorPrefix;
    }
    // 4. sender
    if (!aSender.IsNull()) {
        // The verbose check keeps an emphasised verbose message on the verbose sender colour.
        if (aImportance != kImportanceNone && !aIsVerbose) {
            sb += kSenderColorImportant;
        } else {
            sb += aIsVerbose ? kVerboseSenderColor : kSenderColor;
        }
        sb += aSender.Str();
        sb += kSenderClose;
    }
    // 5. message
    if (!aMessage.IsNull()) {
        sb += aMessage.Str();
    }
    // 6. colour close
    if (colorOpened) {
        // The flag, not aHexColor, decides this, because a verbose message opens a colour without
        // one.
        sb += kColorClose;
    }
    // 7. importance close
    if (aImportance != kImportanceNone) {
        sb += aImportance == kImportanceImportant ? "</b>" : "</b></size>";
    }
    // The result takes its own copy of the text before the shared builder is cleared. Stripping
    // runs on the finished string, so brackets within the sender or message go too, while the star
    // and arrow remain.
    LogResult result{true, stripHtmlTags ? StripTags(sb) : sb};
    sb.clear();
    return result;
}

void K::Write(LogKind aLogKind, const LogResult& aResult, Context aContext) {
    // A filtered message stops here without reaching the sink.
    if (aResult.success) {
        Platform::LogSink::Write(SeverityOf(aLogKind), aResult.message, aContext);
    }
}

void K::Log(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
// Force lets the message through at the levels that would drop a plain log, but not when logging
// is disabled.
void K::LogForce(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}
void K::Verbose(const KText& aMessage, const KText& aSender, Context aContext) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, false, LogKind::Normal, aSender, aMessage, true, {}, false), aContext);
}
void K::Warning(const KText& aMessage, const KText& aSender, Context aContext) {
    Write(LogKind::Warning, CompileMessage(kImportanceNone, false, LogKind::Warning, aSender, aMessage, false, {}, false), aContext);
}
void K::Error(const KText& aMessage, const KText& aSender, Context aContext) {
    Write(LogKind::Error, CompileMessage(kImportanceNone, false, LogKind::Error, aSender, aMessage, false, {}, false), aContext);
}

void K::Important::Log(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceImportant, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false),
          aContext);
}
void K::Important::LogForce(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceImportant, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true),
          aContext);
}
// High differs from Log in this group only by the larger text; its filtering is the same.
void K::Important::High(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceHigh, false, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void K::Important::HighForce(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceHigh, false, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}

// The editor forms set aIsEditor, which selects editorVerbosity for the filter and adds the editor
// prefix to the text.
void K::Editor::Log(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, true, LogKind::Normal, aSender, aMessage, false, aHexColor, false), aContext);
}
void K::Editor::LogForce(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, true, LogKind::Normal, aSender, aMessage, false, aHexColor, true), aContext);
}
void K::Editor::Verbose(const KText& aMessage, const KText& aSender, Context aContext, std::string_view aHexColor) {
    Write(LogKind::Normal, CompileMessage(kImportanceNone, true, LogKind::Normal, aSender, aMessage, true, aHexColor, false), aContext);
}
void K::Editor::Warning(const KText& aMessage, const KText& aSender, Context aContext) {
    Write(LogKind::Warning, CompileMessage(kImportanceNone, true, LogKind::Warning, aSender, aMessage, false, {}, false), aContext);
}
void K::Editor::Error(const KText& aMessage, const KText& aSender, Context aContext) {
    Write(LogKind::Error, CompileMessage(kImportanceNone, true, LogKind::Error, aSender, aMessage, false, {}, false), aContext);
}

void K::Assert(bool aCondition, const KText& aMessage, const KText& aSender, Context aContext, bool aBreak) {
    // A true condition is the failure, so false returns early. No verbosity level is consulted,
    // and an assertion is reported even at None.
    if (!aCondition || !enabled) {
        return;
    }
    std::string& sb = Builder();
    if (!aSender.IsNull()) {
        sb += "<b>";
        sb += aSender.Str();
        sb += "</b>";
        sb += " \u25BA ";
    }
    if (!aMessage.IsNull()) {
        sb += aMessage.Str();
    }
    // Copied out before the clear for the same reason as in CompileMessage.
    const std::string text = stripHtmlTags ? StripTags(sb) : sb;
    sb.clear();
    // Assertions report a broken setup: they go to the log as errors of their own type.
    Platform::LogSink::Write(Platform::LogType::Assert, text, {}, aContext);
    // The break is requested after the write, so the message is handed to the sink before
    // execution may stop.
    if (aBreak) {
        Platform::LogSink::RequestDebugBreak();
    }
}

} // namespace Kelmont
