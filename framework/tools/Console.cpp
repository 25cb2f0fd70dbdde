/*
 * Keeps the on-screen console's log and runs the command lines typed into it. Text from the engine
 * log, from commands and from the console itself ends in one Log overload, which colours, splits
 * and stores it as rows in _output; the view reads those rows by index through the delegates set
 * in Initialize. A typed line is cut by ParseCommand and goes to a built-in command or to the
 * registered command of that name. While the user types, the same parser drives the help and the
 * suggestions. The view can be gone before the console is, so methods ask _view first and cope
 * with null.
 */
#include "framework/tools/Console.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/tools/Command.h"
#include "framework/tools/ConsolePanels.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/ToolsSettings.h"
#include "framework/tools/SimpleButton.h"
#include "platform/core/AsciiText.h"
#include "platform/core/ConsoleMarkup.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/core/Md5.h"
#include "platform/core/NumberFormat.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceTypes.h"
#include "platform/device/SystemFacts.h"
#include "platform/device/SystemLanguage.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Transform.h"

namespace Kelmont::Tools {

namespace {

// Returns at least one piece: empty text gives one empty line, and a newline at the end adds an
// empty last line. Log relies on this to store a row even for empty text.
std::vector<std::string> SplitLines(std::string_view aText) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = aText.find('\n', start);
        lines.emplace_back(aText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

// The factor is close to 1/1048576, so 52428800 bytes print as 50.00.
std::string Megabytes(uint64_t aBytes) {
    return Platform::NumberFormat::FormatFixed(static_cast<double>(static_cast<float>(static_cast<double>(aBytes) * 9.536743e-7)), 2,
                                               Platform::Culture::Invariant());
}

} // namespace

Console::Console(ConsoleView* aView) : _view(aView) {}

Console::~Console() { Deinitialize(); }

// A second call does nothing. The delegates are set before the welcome line at the end, because
// logging refreshes the view and the view needs them to read rows. The lambdas capture this, so
// Deinitialize has to take them back before the console is destroyed; the destructor calls it for
// that.
void Console::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    if (ConsoleView* view = _view.Get()) {
        view->RequestDataDelegate = [this](int aIndex) { return RequestData(aIndex); };
        view->InFilterDelegate = [this](int aIndex) { return InFilter(aIndex); };
        _executeHandler = view->EventExecuteCommand.Add([this](const std::string& aLine) { ExecuteCommandHandler(aLine); });
        _stackTraceHandler = view->EventViewStackTrace.Add([this](int aIndex) { ViewStackTraceHandler(aIndex); });
        _updateHandler = view->EventUpdateCommand.Add([this](const std::string& aLine) { UpdateCommandHandler(aLine); });
        if (SimpleButton* info = Button(&ConsoleView::btnFilterInfo))
            info->SetSelected(_infoFilter);
        if (SimpleButton* warning = Button(&ConsoleView::btnFilterWarning))
            warning->SetSelected(_warningFilter);
        if (SimpleButton* error = Button(&ConsoleView::btnFilterError))
            error->SetSelected(_errorFilter);
    }
    AddHandlers();
    _logListener = Platform::LogSink::AddMainThreadListener([this](const Platform::LogEntry& aEntry) { HandleEngineLog(aEntry); });
    Log(std::string(WelcomeLine));
}

void Console::Deinitialize() {
    if (!_isInitialized)
        return;
    _isInitialized = false;
    RemoveHandlers();
    Platform::LogSink::RemoveListener(_logListener);
    _logListener = 0;
    if (ConsoleView* view = _view.Get()) {
        view->EventUpdateCommand.Remove(_updateHandler);
        view->EventExecuteCommand.Remove(_executeHandler);
        view->EventViewStackTrace.Remove(_stackTraceHandler);
        view->RequestDataDelegate = nullptr;
        view->InFilterDelegate = nullptr;
    }
    // Cleared last, as the steps above need the view to reach its events. A later Initialize would
    // therefore run without a view.
    _view = nullptr;
}

// Takes a pointer to member, so one place checks both the view and the button for its callers.
SimpleButton* Console::Button(Platform::Ref<SimpleButton> ConsoleView::*aField) const {
    ConsoleView* view = _view.Get();
    return view != nullptr ? (view->*aField).Get() : nullptr;
}

void Console::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    // A button the view does not bind is skipped. The handler is copied into the lambda, because
    // it has to outlive this call.
    const auto wire = [this](Platform::Ref<SimpleButton> ConsoleView::*aField, std::function<void()> aHandler) {
        if (SimpleButton* button = Button(aField))
            _buttonHandlers.emplace_back(&button->EventClick, button->EventClick.Add([aHandler](SimpleButton*) { aHandler(); }));
    };
    wire(&ConsoleView::btnFilterInfo, [this] { FilterHandler(0); });
    wire(&ConsoleView::btnFilterWarning, [this] { FilterHandler(1); });
    wire(&ConsoleView::btnFilterError, [this] { FilterHandler(2); });
    wire(&ConsoleView::btnClearLog, [this] { Clear(); });
    wire(&ConsoleView::btnCopyLog, [this] { CopyLogHandler(); });
    wire(&ConsoleView::btnBack, [this] { BackHandler(); });
    wire(&ConsoleView::btnCopyStacktrace, [this] { CopyStacktraceHandler(); });
    wire(&ConsoleView::btnHelp, [this] { HelpHandler(); });
    if (ConsoleView* view = _view.Get())
        _autoCompleteHandler = view->EventAutoComplete.Add([this](int aIndex, int aArgument) { AutoCompleteHandler(aIndex, aArgument); });
}

void Console::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    // Buttons destroyed with their scene are gone already; only live ones are unwired.
    for (const auto& [event, id] : _buttonHandlers) {
        // The stored pointers lead into the buttons, so they may be followed only while the view
        // that holds them is alive.
        if (_view.Get() != nullptr)
            event->Remove(id);
    }
    _buttonHandlers.clear();
    if (ConsoleView* view = _view.Get())
        view->EventAutoComplete.Remove(_autoCompleteHandler);
}

// Without a view the console reads as hidden with a transparency of 0, and the setters below do
// nothing.
bool Console::IsVisible() const {
    const ConsoleView* view = _view.Get();
    return view != nullptr && view->Visible();
}

float Console::Transparency() const {
    const ConsoleView* view = _view.Get();
    return view != nullptr ? view->Transparency() : 0.0f;
}

void Console::SetTransparency(float aValue) {
    if (ConsoleView* view = _view.Get())
        view->SetTransparency(aValue);
}

void Console::Show(bool aVisible) {
    if (ConsoleView* view = _view.Get())
        aVisible ? view->Show() : view->Hide();
    // Raised even without a view and when the visibility stays the same, so a listener has to cope
    // with repeats.
    EventToggle.Invoke(aVisible);
}

void Console::SetPosition(const Platform::Vec2& aPosition) {
    if (ConsoleView* view = _view.Get())
        view->GetTransform().SetLocalPosition(Platform::Vec3(aPosition.x, aPosition.y, 0.0f));
}

// The one overload that follows an open block: the first text becomes the head row and later ones
// its sub-lines, all in the kind given to BeginLog. The overloads with a kind keep their own kind,
// but they too wait for EndLog to refresh the view.
Console& Console::Log(const std::string& aLog) {
    if (_isStartedLog) {
        Log(aLog, {}, _startedLogKind, _logBlockCount > 0);
        ++_logBlockCount;
        return *this;
    }
    return Log(aLog, {}, LogKind::Regular, false);
}

Console& Console::Log(const std::string& aLog, LogKind aKind) { return Log(aLog, {}, aKind, false); }

Console& Console::Log(const std::string& aLog, LogKind aKind, bool aSubLine) { return Log(aLog, {}, aKind, aSubLine); }

// Every other overload ends here. Each row keeps aLog beside its display piece, so copied text is
// free of the colour tags added below.
Console& Console::Log(const std::string& aLog, const std::string& aStackTrace, LogKind aKind, bool aSubLine) {
    // 1. The group before the marker in colour; anything after a second marker is dropped.
    std::string text = aLog;
    if (const size_t first = aLog.find(GroupMarker); first != std::string::npos) {
        const std::string group = aLog.substr(0, first);
        const size_t start = first + GroupMarker.size();
        const size_t second = aLog.find(GroupMarker, start);
        const std::string rest = aLog.substr(start, second == std::string::npos ? std::string::npos : second - start);
        // GetColor derives the colour from the group's name, so a group keeps its colour from one
        // message to the next.
        const std::string color = RandomColorsForGroups ? "[" + GetColor(group) + "]" : std::string(GroupColor);
        text = color + group + "[-]" + std::string(GroupMarker) + rest;
    }
    // 2. One message, however many rows.
    Count(aKind);
    // 3. and 4. The rows.
    std::vector<std::string> pieces;
    // The test measures the whole message, colour tags included, while the limit applies to each
    // line, so a line shorter than ClampCount still makes a single row.
    if (ClampLines && CharacterCount(text) > ClampCount) {
        for (const std::string& line : SplitLines(text))
            SplitString(line, ClampCount, pieces);
    } else {
        pieces = SplitLines(text);
    }
    bool removed = false;
    // Only the first piece can be a head row; the rest hang under it as sub-lines.
    for (size_t i = 0; i < pieces.size(); ++i)
        AddRow(OutputItem{pieces[i], aLog, aStackTrace, aKind, i > 0 || aSubLine}, removed);
    // Inside a block the refresh waits for EndLog. Otherwise a rebuild is forced only when an old
    // row was dropped, since that shifts the index of the rows that remain.
    if (!_isStartedLog)
        UpdateVisual(removed);
    return *this;
}

// Adds one row and drops the oldest once LinesLimit is passed: with a limit of 3, adding D to A,
// B, C leaves B, C, D. aRemoved is only ever raised here, so one flag can gather the result of
// several calls.
void Console::AddRow(OutputItem aItem, bool& aRemoved) {
    _output.push_back(std::move(aItem));
    if (static_cast<int>(_output.size()) > LinesLimit && !_output.empty()) {
        _output.erase(_output.begin());
        aRemoved = true;
    }
}

// Blocks do not nest: a second call restarts the count, and the first EndLog closes the block.
Console& Console::BeginLog(LogKind aKind) {
    _isStartedLog = true;
    _startedLogKind = aKind;
    _logBlockCount = 0;
    return *this;
}

Console& Console::EndLog() {
    _isStartedLog = false;
    // Forced, because Log does not remember past its own call whether rows were dropped during the
    // block.
    UpdateVisual(true);
    return *this;
}

Console& Console::Clear() {
    _output.clear();
    if (ConsoleView* view = _view.Get())
        view->ClearRows();
    // Reset before the welcome line is logged, so that line is counted: outside a block the info
    // total reads 1 after a clear.
    _infos = _warnings = _errors = 0;
    Log(std::string(WelcomeLine));
    return *this;
}

// Sorts the kinds under the three filter buttons. Asserts and exceptions go with errors; what is
// neither warning nor error, typed commands included, is info. Filters and counters both ask here,
// so they group the kinds alike.
Console::Class Console::ClassOf(LogKind aKind) {
    switch (aKind) {
    case LogKind::Warning: return Class::Warning;
    case LogKind::Error:
    case LogKind::Assert:
    case LogKind::Exception: return Class::Error;
    default: return Class::Info;
    }
}

bool Console::ClassShown(LogKind aKind) const {
    switch (ClassOf(aKind)) {
    case Class::Warning: return _warningFilter;
    case Class::Error: return _errorFilter;
    default: return _infoFilter;
    }
}

void Console::Count(LogKind aKind) {
    switch (ClassOf(aKind)) {
    case Class::Warning: ++_warnings; break;
    case Class::Error: ++_errors; break;
    default: ++_infos; break;
    }
}

// The index runs over all stored rows, hidden ones included, as it does in InFilter. One that is
// out of range, such as an index from before a clear, gives an empty item.
OutputItem Console::RequestData(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(_output.size()))
        return {};
    return _output[static_cast<size_t>(aIndex)];
}

bool Console::InFilter(int aIndex) const {
    if (aIndex < 0 || aIndex >= static_cast<int>(_output.size()))
        return false;
    return ClassShown(_output[static_cast<size_t>(aIndex)].kind);
}

// The captions count messages since the last clear, even those whose rows were dropped or are
// hidden, while filtered counts the rows that pass now. Each refresh scans all rows, so long
// output is cheaper inside a block.
void Console::UpdateVisual(bool aForceUpdateRows) {
    ConsoleView* view = _view.Get();
    if (view == nullptr)
        return;
    if (SimpleButton* info = view->btnFilterInfo.Get())
        info->SetCaption(std::to_string(_infos));
    if (SimpleButton* warning = view->btnFilterWarning.Get())
        warning->SetCaption(std::to_string(_warnings));
    if (SimpleButton* error = view->btnFilterError.Get())
        error->SetCaption(std::to_string(_errors));
    int filtered = 0;
    for (const OutputItem& item : _output) {
        if (ClassShown(item.kind))
            ++filtered;
    }
    if (aForceUpdateRows)
        view->ForceUpdateRows();
    view->UpdateVisual(static_cast<int>(_output.size()), filtered);
}

// 0 stands for info, 1 for warning and any other value for error. With a button, its selected
// state leads and the filter copies it, which keeps the two in step; without one the filter flips
// by itself.
void Console::FilterHandler(int aClass) {
    bool& filter = aClass == 0 ? _infoFilter : aClass == 1 ? _warningFilter : _errorFilter;
    SimpleButton* button = Button(aClass == 0   ? &ConsoleView::btnFilterInfo
                                  : aClass == 1 ? &ConsoleView::btnFilterWarning
                                                : &ConsoleView::btnFilterError);
    if (button != nullptr) {
        button->SetSelected(!button->IsSelected());
        filter = button->IsSelected();
    } else {
        filter = !filter;
    }
    // The stored rows have not changed, only which of them pass, so no rebuild is forced.
    UpdateVisual(false);
}

void Console::HandleEngineLog(const Platform::LogEntry& aEntry) {
    LogKind kind = LogKind::Regular;
    bool critical = false;
    switch (aEntry.type) {
    case Platform::LogType::Error:
        kind = LogKind::Error;
        critical = true;
        break;
    case Platform::LogType::Assert:
        kind = LogKind::Assert;
        critical = true;
        break;
    case Platform::LogType::Warning: kind = LogKind::Warning; break;
    case Platform::LogType::Log: kind = LogKind::Regular; break;
    case Platform::LogType::Exception:
        kind = LogKind::Exception;
        critical = true;
        break;
    // A type not listed above leaves no row and no count.
    default: return;
    }
    // The rows speak the label markup; the engine's rich-text tags would show as text.
    Log(Platform::RenderConsoleMarkup(aEntry.text, Platform::ConsoleMarkup::Strip), aEntry.stackTrace, kind, false);
    // Raised after the message is stored, so a listener that opens the console finds it there.
    if (critical)
        EventCriticalError.Invoke();
}

// Replaces the log with a page showing one message and its stack trace. It is refused while such a
// page is open, because a second backup would overwrite the real log, and for sub-lines, because
// only a head row stands for a message.
void Console::ViewStackTraceHandler(int aIndex) {
    if (aIndex < 0 || _stacktraceIndex.has_value() || aIndex >= static_cast<int>(_output.size()) ||
        _output[static_cast<size_t>(aIndex)].isSubline)
        return;
    _outputBackup = _output;
    _output.clear();
    if (ConsoleView* view = _view.Get())
        view->ClearRows();
    const OutputItem chosen = _outputBackup[static_cast<size_t>(aIndex)];
    bool removed = false;
    AddRow(chosen, removed);
    Log(std::string());
    // A message without a trace still adds one empty row here.
    for (const std::string& line : SplitLines(chosen.stackTrace))
        Log(line);
    if (ConsoleView* view = _view.Get())
        view->SetStacktraceMode(true);
    // Refers to a row of _outputBackup, not of the page now in _output; its presence also marks
    // the trace page as open.
    _stacktraceIndex = aIndex;
}

void Console::BackHandler() {
    if (!_stacktraceIndex.has_value())
        return;
    _output.clear();
    if (ConsoleView* view = _view.Get())
        view->ClearRows();
    _output = _outputBackup;
    if (ConsoleView* view = _view.Get())
        view->SetStacktraceMode(false);
    _stacktraceIndex.reset();
    // The rows were exchanged as a whole, so the view has to rebuild them.
    UpdateVisual(true);
}

void Console::CopyLogHandler() {
    std::string text;
    for (const OutputItem& item : _output) {
        text += item.original;
        text += '\n';
    }
    Platform::Device::SetClipboardText(BuildReport(text, {}));
    // Logged after the text was gathered, so the notice is not part of the copy.
    Info("Console log copied to clipboard!");
}

void Console::CopyStacktraceHandler() {
    if (!_stacktraceIndex.has_value() || *_stacktraceIndex < 0 || *_stacktraceIndex >= static_cast<int>(_outputBackup.size()))
        return;
    // Taken from the backup, as _output holds the trace page at this point.
    const OutputItem& item = _outputBackup[static_cast<size_t>(*_stacktraceIndex)];
    if (item.isSubline)
        return;
    Platform::Device::SetClipboardText(BuildReport(item.original, item.stackTrace));
    Info("Stacktrace copied to clipboard!");
}

// Duplicates are found by address, not by name; of two commands with the same name, a typed line
// runs the one registered first. The list holds plain pointers, so a command has to be
// unregistered before it is destroyed.
Console& Console::Register(Command* aCommand) {
    if (aCommand == nullptr || std::find(_listOfCommands.begin(), _listOfCommands.end(), aCommand) != _listOfCommands.end())
        return *this;
    _listOfCommands.push_back(aCommand);
    aCommand->Register(this);
    return *this;
}

Console& Console::Register(const std::vector<Command*>& aCommands) {
    for (Command* command : aCommands)
        Register(command);
    return *this;
}

Console& Console::Unregister(Command* aCommand) {
    const auto found = std::find(_listOfCommands.begin(), _listOfCommands.end(), aCommand);
    if (found == _listOfCommands.end())
        return *this;
    // The iterator is used again after this call, so an override of Unregister must not change the
    // list.
    aCommand->Unregister();
    _listOfCommands.erase(found);
    return *this;
}

namespace {

// Writes one code as UTF-8. The caller passes four hexadecimal digits, at most 0xFFFF, so three
// bytes are enough. 0xE9 takes the second branch and gives C3 A9; 0x20AC takes the third and gives
// E2 82 AC.
void AppendUtf8(std::string& aText, uint32_t aCode) {
    if (aCode < 0x80) {
        aText += static_cast<char>(aCode);
    } else if (aCode < 0x800) {
        aText += static_cast<char>(0xC0 | (aCode >> 6));
        aText += static_cast<char>(0x80 | (aCode & 0x3F));
    } else {
        aText += static_cast<char>(0xE0 | (aCode >> 12));
        aText += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aText += static_cast<char>(0x80 | (aCode & 0x3F));
    }
}

const std::string kDivider = "[A78DFF]----------------------------------------------------[-]";
const std::string kNoCommands = "[A78DFF]No registered commands[-]";

std::string ConnectivityText(Platform::Connectivity aConnectivity) {
    switch (aConnectivity) {
    case Platform::Connectivity::Local: return "Local (LAN/Wifi)";
    case Platform::Connectivity::Carrier: return "Global (carrier data network)";
    default: return "No Connection";
    }
}

// An empty aPart is found in every text, so an argument just begun keeps all its suggestions.
bool ContainsIgnoringCase(std::string_view aText, std::string_view aPart) {
    const auto lower = [](unsigned char aChar) { return static_cast<char>(std::tolower(aChar)); };
    std::string text(aText);
    std::string part(aPart);
    std::transform(text.begin(), text.end(), text.begin(), lower);
    std::transform(part.begin(), part.end(), part.begin(), lower);
    return text.find(part) != std::string::npos;
}

} // namespace

// Cuts a line at spaces, while quotes keep spaces inside a word. The result is never empty: an
// empty line gives one empty word, so callers may use front() at once. A space at the end gives an
// empty last word, which UpdateCommandHandler takes as an argument just begun. Quotes switch
// wherever they stand, and one left open runs to the end of the line.
std::vector<std::string> Console::ParseCommand(std::string_view aCommandLine) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    const size_t n = aCommandLine.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = aCommandLine[i];
        // Line breaks are dropped, not treated as separators, so a and b on two lines read as the
        // word ab.
        if (c == '\n' || c == '\r')
            continue;
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (c == ' ') {
            if (quoted) {
                word += c;
            } else {
                // Two spaces in a row push an empty word. The clear is needed because a moved-from
                // string has unspecified content.
                words.push_back(std::move(word));
                word.clear();
            }
            continue;
        }
        if (c != '\\') {
            word += c;
            continue;
        }
        if (!quoted) {
            ++i; // the backslash and the character after it are dropped
            continue;
        }
        if (i + 1 >= n) {
            word += c; // a backslash last: kept as it is
            continue;
        }
        // Escapes work only inside quotes. The default case keeps the character itself, which is
        // how a quote or a backslash gets into a word.
        const char e = aCommandLine[i + 1];
        switch (e) {
        case 'b': word += '\b'; break;
        case 'f': word += '\f'; break;
        case 'n': word += '\n'; break;
        case 'r': word += '\r'; break;
        case 't': word += '\t'; break;
        case 'u': {
            uint32_t code = 0;
            // i stands on the backslash and the digits lie at i + 2 to i + 5, so the last of them
            // has to be below n.
            bool hex = i + 5 < n; // four characters follow the u
            for (size_t k = 0; hex && k < 4; ++k) {
                const int digit = Platform::AsciiText::HexDigitValue(aCommandLine[i + 2 + k]);
                hex = digit >= 0;
                // max keeps a negative digit out of the unsigned sum; the loop then ends because
                // hex is false.
                code = code * 16 + static_cast<uint32_t>(std::max(digit, 0));
            }
            if (!hex) {
                word += "\\u"; // not four hexadecimal digits: the rest reads as plain text
                ++i;
                continue;
            }
            AppendUtf8(word, code);
            i += 5;
            continue;
        }
        default: word += e; break;
        }
        ++i;
    }
    words.push_back(std::move(word));
    return words;
}

// Lets ParseCommand read the value back as one word.
std::string Console::AddQuotesIfNeeded(const std::string& aValue) {
    return aValue.find(' ') != std::string::npos ? "\"" + aValue + "\"" : aValue;
}

// The first line becomes the head row and the others its sub-lines, with a single refresh of the
// view at the end.
void Console::LogBlock(const std::vector<std::string>& aLines) {
    BeginLog(LogKind::Info);
    for (const std::string& line : aLines)
        Log(line);
    EndLog();
}

void Console::HelpLines() {
    LogBlock({"Default commands", kDivider, "-help [A78DFF]- displays this info;[-]", "-clear [A78DFF]- clears console output;[-]",
              "-regs [A78DFF]- shows list of registered commands;[-]", "-alpha [A78DFF][value] - sets alpha for console, range 0-1;[-]",
              "-reset [A78DFF]- resets the console and tools settings to default.[-]", "-sys [A78DFF]- shows system information;[-]", "",
              "[A78DFF]Use 'PageUp' and 'PageDown' keys to scroll console output.[-]", ""});
}

void Console::RegsLines() {
    std::vector<std::string> lines = {"Registered commands", kDivider};
    if (_listOfCommands.empty()) {
        lines.push_back(kNoCommands);
        lines.emplace_back();
    } else {
        for (const Command* command : _listOfCommands)
            lines.push_back(command->Name + " - [A78DFF]" + command->Tip + "[-]");
        lines.emplace_back();
        lines.emplace_back("[A78DFF]Click on the command buttons below to start quick entry.[-]");
        lines.emplace_back();
    }
    LogBlock(lines);
}

void Console::AlphaCommand(const std::vector<std::string>& aWords) {
    if (aWords.size() < 2) {
        Warning("Requires the alpha argument.");
        return;
    }
    double value = 0.0;
    // Read the same way as a command's float argument, so "0,5" sets 0.5; the range test again
    // comes before the cast.
    if (!Command::TryParseNumber(aWords[1], value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Warning("Can't parse alpha argument.");
        return;
    }
    const auto alpha = static_cast<float>(value);
    SetTransparency(alpha);
    Info("Set alpha to " + Platform::NumberFormat::FormatFloat(alpha, Platform::Culture::Invariant()) + ".");
}

// Runs one submitted line. If its first word is empty, as in a line that begins with a space, the
// line is neither echoed nor put into the history.
void Console::ExecuteCommandHandler(const std::string& aCommand) {
    const std::vector<std::string> words = ParseCommand(aCommand);
    if (words.front().empty())
        return;
    ConsoleView* view = _view.Get();
    if (view != nullptr) {
        view->AddCommandToHistory(aCommand);
        view->SetCommandText({});
    }
    // Echoed before the command runs, so its output stands after it.
    Log(aCommand, LogKind::Command);
    // Closed before the command runs, because -help and -regs open both panels again through
    // HelpHandler.
    HideSuggestions();
    HideHelp();
    const std::string& name = words.front();
    // Built-in names are tested first, so a registered command with one of these names is not
    // reached from here.
    if (name == "-help") {
        HelpLines();
        HelpHandler();
    } else if (name == "-clear") {
        Clear();
    } else if (name == "-regs") {
        RegsLines();
        HelpHandler();
    } else if (name == "-alpha") {
        AlphaCommand(words);
    } else if (name == "-reset") {
        // Only raises the event; nothing is reset in this class.
        EventResetSettings.Invoke();
    } else if (name == "-sys") {
        LogBlock(SystemReportLines());
    } else {
        const auto found = std::find_if(_listOfCommands.begin(), _listOfCommands.end(),
                                        [&name](const Command* aCommand) { return aCommand->Name == name; });
        if (found != _listOfCommands.end())
            (*found)->Execute(words);
        else
            Warning("Unknown command");
    }
    // Asked again instead of using the earlier pointer, because the command may have shut the
    // console down and dropped the view.
    if (ConsoleView* shown = _view.Get())
        shown->ScrollTo(shown->TopBound());
}

// The values are remembered because a pick comes back as an index, which AutoCompleteHandler looks
// up in them. aArgumentIndex is the position of the word in the line: 0 for the name, 1 for the
// first argument.
void Console::ShowSuggestions(const std::vector<std::string>& aValues, int aArgumentIndex) {
    _autoComplete = aValues;
    if (ConsoleView* view = _view.Get(); view != nullptr && view->autoComplete.Get() != nullptr)
        view->autoComplete->Show(aValues, aArgumentIndex);
}

void Console::HideSuggestions() {
    if (ConsoleView* view = _view.Get(); view != nullptr && view->autoComplete.Get() != nullptr && view->autoComplete->IsVisible())
        view->autoComplete->Hide();
}

void Console::HideHelp() {
    if (ConsoleView* view = _view.Get(); view != nullptr && view->help.Get() != nullptr && view->help->IsVisible())
        view->help->Hide();
}

// Starts quick entry: empties the line, shows the help without arguments and offers every command
// name for word 0. An empty line parses to one empty word, so the pick has a word to replace.
void Console::HelpHandler() {
    if (_listOfCommands.empty()) {
        Info(kNoCommands);
        return;
    }
    ConsoleView* view = _view.Get();
    if (view != nullptr)
        view->SetCommand({});
    std::vector<std::string> names;
    for (const Command* command : _listOfCommands)
        names.push_back(command->Name);
    if (view != nullptr && view->help.Get() != nullptr) {
        view->help->SetDescription("Registered commands");
        view->help->SetArguments(false, {}, -1);
        view->help->Show();
    }
    ShowSuggestions(names, 0);
}

// Follows the typing. Two or more words mean the name is finished, so help and suggestions turn to
// the argument being typed; a single word is matched against the command names.
void Console::UpdateCommandHandler(const std::string& aCommand) {
    const std::vector<std::string> words = ParseCommand(aCommand);
    ConsoleView* view = _view.Get();
    ConsoleHelp* help = view != nullptr ? view->help.Get() : nullptr;
    const int count = static_cast<int>(words.size());
    if (count >= 2) {
        const auto found = std::find_if(_listOfCommands.begin(), _listOfCommands.end(),
                                        [&words](const Command* aCommand) { return aCommand->Name == words.front(); });
        if (found == _listOfCommands.end()) {
            HideHelp();
            HideSuggestions();
            return;
        }
        Command& command = **found;
        if (help != nullptr)
            help->SetDescription(command.Tip);
        if (command.HasArguments()) {
            if (help != nullptr)
                help->SetArguments(true, *command.Arguments, count - 2);
            // count - 2 is the position among the arguments, count - 1 the position in the line.
            // "give sw" has two words, so argument 0 is asked for suggestions and a pick replaces
            // word 1.
            if (command.HasAutoComplete(count - 2)) {
                std::vector<std::string> kept;
                // A missing list reads as no values. value_or returns a vector of its own, which
                // the loop keeps alive.
                for (const std::string& value : command.GetAutoComplete(count - 2).value_or(std::vector<std::string>{})) {
                    if (ContainsIgnoringCase(value, words.back()))
                        kept.push_back(value);
                }
                ShowSuggestions(kept, count - 1);
            } else {
                HideSuggestions();
            }
        } else if (help != nullptr) {
            help->SetArguments(false, {}, -1);
        }
        if (help != nullptr)
            help->Show();
        return;
    }
    if (words.front().empty() || _listOfCommands.empty()) {
        HideSuggestions();
        return;
    }
    std::vector<std::string> names;
    for (const Command* command : _listOfCommands) {
        // Matches anywhere in the name, so "old" offers a command named AddGold.
        if (ContainsIgnoringCase(command->Name, words.front()))
            names.push_back(command->Name);
    }
    HideHelp();
    if (names.empty())
        HideSuggestions();
    else
        ShowSuggestions(names, 0);
}

// Puts the picked suggestion in place of one word of the line. Both indices are checked, because
// the line may have changed since the suggestions were shown.
void Console::AutoCompleteHandler(int aAutoCompleteIndex, int aArgumentIndex) {
    if (aAutoCompleteIndex < 0 || aAutoCompleteIndex >= static_cast<int>(_autoComplete.size()))
        return;
    ConsoleView* view = _view.Get();
    std::vector<std::string> words = ParseCommand(view != nullptr ? view->Command() : std::string());
    if (aArgumentIndex < 0 || aArgumentIndex >= static_cast<int>(words.size()))
        return;
    words[static_cast<size_t>(aArgumentIndex)] = AddQuotesIfNeeded(_autoComplete[static_cast<size_t>(aAutoCompleteIndex)]);
    std::string line;
    // The space after the last word is wanted: it begins the next argument, and TryExecuteCommand
    // counts the empty word it produces.
    for (const std::string& word : words)
        line += word + " ";
    if (view != nullptr)
        view->SetCommand(line);
    if (ExecuteCommandOnAutoComplete)
        TryExecuteCommand(line);
}

// Runs the line once it has a word for each described argument. A command without arguments is
// passed over, so picking its name only fills in the line.
bool Console::TryExecuteCommand(const std::string& aCommand) {
    const std::vector<std::string> words = ParseCommand(aCommand);
    if (words.front().empty())
        return false;
    for (const Command* command : _listOfCommands) {
        if (command->Name != words.front() || !command->HasArguments())
            continue;
        // The 2 stands for the name and the empty word after the final space. With one argument,
        // three words are needed: "give " has two and waits, "give 10 " has three and runs.
        if (words.size() < command->Arguments->size() + 2)
            return false;
        ExecuteCommandHandler(aCommand);
        return true;
    }
    return false;
}

// Gives much the same facts as BuildReport, but as console rows with colour markup. They are read
// anew on each call.
std::vector<std::string> Console::SystemReportLines() {
    const Platform::SystemFacts facts = Platform::SystemFacts::Read();
    const Platform::MemoryStats memory = Platform::Device::Memory();
    const Platform::Culture& invariant = Platform::Culture::Invariant();
    const std::shared_ptr<Platform::Object> build =
        Platform::Assets::Exists(BuildVersion::ResourcePath) ? Platform::Assets::LoadObject(BuildVersion::ResourcePath) : nullptr;
    const auto* version = dynamic_cast<const BuildVersion*>(build.get());
    // A missing version asset, or one of another type, leaves version null and shows as (?).
    const std::string appVersion = Platform::Device::AppVersion() + (version != nullptr ? " (" + version->value + ")" : " (?)");
    const std::string label = "[A78DFF]";
    const std::string end = "[-] ";
    const std::string connectivity = ConnectivityText(facts.connectivity);
    return {"App Info",
            kDivider,
            label + "App name:" + end + facts.productName,
            label + "Bundle identifier:" + end + facts.identifier,
            label + "App version:" + end + appVersion,
            label + "Kelmont engine version:" + end + Platform::Device::AppVersion(),
            "",
            "Device Info",
            kDivider,
            label + "Device name:" + end + facts.deviceName,
            label + "Device model:" + end + facts.deviceModel,
            label + "Operation system:" + end + facts.operatingSystem,
            label + "System language:" + end + std::string(Platform::LanguageName(Platform::Device::Language())),
            label + "Device orientation:" + end + std::string(Platform::OrientationName(Platform::Device::Orientation())),
            label + "Connectivity:" + end + connectivity,
            "",
            "CPU Info",
            kDivider,
            label + "CPU type:" + end + facts.processorType + " (" + std::to_string(facts.processorCount) + " core(s))",
            label + "CPU speed:" + end + std::to_string(facts.processorFrequency) + " MHz",
            label + "System memory size:" + end + std::to_string(facts.systemMemory) + " MB",
            label + "Allocated memory:" + end + Megabytes(memory.allocatedBytes) + " MB",
            label + "Reserved memory:" + end + Megabytes(memory.reservedBytes) + " MB",
            label + "Heap used:" + end + Megabytes(memory.heapUsedBytes) + " MB",
            "  ",
            "GPU Info",
            kDivider,
            label + "GPU:" + end + facts.graphicsDevice,
            label + "Graphic memory:" + end + std::to_string(facts.graphicsMemory) + " MB",
            label + "Screen size:" + end + std::to_string(Platform::Device::ScreenWidth()) + " x " +
                std::to_string(Platform::Device::ScreenHeight()),
            label + "Screen dpi:" + end + Platform::NumberFormat::FormatFloat(Platform::Device::Dpi(), invariant),
            ""};
}

// Fills rows greedily and breaks at spaces. With a limit of 8, "one two three" gives "one two" and
// "three": 3 + 3 stays below 8, 7 + 5 does not. A single word longer than the limit is not cut.
void Console::SplitString(std::string_view aInput, int aMaxLength, std::vector<std::string>& aOutputLines) {
    std::string buffer;
    int bufferLength = 0;
    size_t start = 0;
    while (start <= aInput.size()) {
        const size_t end = aInput.find(' ', start);
        const std::string_view word = aInput.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const int wordLength = CharacterCount(word);
        // The sum leaves out the joining space. Requiring it to stay below the limit makes room
        // for that space, so joined words take at most aMaxLength characters.
        if (bufferLength + wordLength >= aMaxLength) {
            aOutputLines.push_back(buffer);
            buffer = std::string(word);
            bufferLength = wordLength;
        } else {
            if (!buffer.empty()) {
                buffer += ' ';
                ++bufferLength;
            }
            buffer += word;
            bufferLength += wordLength;
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // The loop stores a row only when the next word does not fit, so the last row is still in the
    // buffer.
    aOutputLines.push_back(buffer);
}

// Six hexadecimal digits fill a colour tag such as [A78DFF]. The hash depends on the name alone,
// so the colour is the same in every run.
std::string Console::GetColor(std::string_view aGroup) { return Platform::Md5::HashHex(aGroup, true).substr(0, 6); }

// Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are skipped,
// so the two bytes C3 A9 count as one.
int Console::CharacterCount(std::string_view aText) {
    int count = 0;
    for (const char c : aText) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// Plain text for the clipboard, without colour markup. CopyLogHandler passes the whole log and an
// empty trace, CopyStacktraceHandler one message with its trace.
std::string Console::BuildReport(const std::string& aLog, const std::string& aStackTrace) {
    const Platform::SystemFacts facts = Platform::SystemFacts::Read();
    const Platform::MemoryStats memory = Platform::Device::Memory();
    std::string report = "--- App Info ---\nApp name: " + facts.productName + "\nBundle identifier: " + facts.identifier +
                         "\nApp version: " + Platform::Device::AppVersion();
    report += "\nKelmont engine version: " + Platform::Device::AppVersion();
    report += "\n\n--- Device Info ---\nDevice name: " + facts.deviceName + "\nDevice model: " + facts.deviceModel +
              "\nOperation system: " + facts.operatingSystem + "\n";
    report += "System language: " + std::string(Platform::LanguageName(Platform::Device::Language())) + "\n";
    report += "Device orientation: " + std::string(Platform::OrientationName(Platform::Device::Orientation())) + "\n";
    report += "Connectivity: " + ConnectivityText(facts.connectivity);
    report += "\n\n--- CPU Info ---\n";
    report += "CPU type: " + facts.processorType + " (" + std::to_string(facts.processorCount) + " core(s))\n";
    report += "CPU speed: " + std::to_string(facts.processorFrequency) + " MHz\n";
    report += "System memory size: " + std::to_string(facts.systemMemory) + " MB\n";
    report += "Allocated memory: " + Megabytes(memory.allocatedBytes) + " MB\n";
    report += "Reserved memory: " + Megabytes(memory.reservedBytes) + " MB\n";
    report += "Heap used: " + Megabytes(memory.heapUsedBytes) + " MB\n";
    report += "\n--- GPU Info ---\nGPU: " + facts.graphicsDevice + "\n";
    report += "Graphic memory: " + std::to_string(facts.graphicsMemory) + " MB\n";
    report +=
        "Screen size: " + std::to_string(Platform::Device::ScreenWidth()) + " x " + std::to_string(Platform::Device::ScreenHeight()) + "\n";
    report += "Screen dpi: " + Platform::NumberFormat::FormatFixed(Platform::Device::Dpi(), 0, Platform::Culture::Invariant()) + "\n";
    report += "\n\n\n" + aLog + "\n\n" + aStackTrace;
    return report;
}

} // namespace Kelmont::Tools
