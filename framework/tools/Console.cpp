#include "framework/tools/Console.h"

#include <thread>
#include <utility>

#include "framework/tools/ConsoleView.h"
#include "framework/tools/SimpleButton.h"
#include "platform/core/ConsoleMarkup.h"
#include "platform/core/Culture.h"
#include "platform/core/LogSink.h"
#include "platform/core/Md5.h"
#include "platform/core/NumberFormat.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceTypes.h"
#include "platform/device/SystemLanguage.h"
#include "platform/scene/Transform.h"

namespace Kelmont::Tools {

namespace {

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

std::string Megabytes(uint64_t aBytes) {
    return Platform::NumberFormat::FormatFixed(static_cast<double>(static_cast<float>(static_cast<double>(aBytes) * 9.536743e-7)), 2,
                                               Platform::Culture::Invariant());
}

} // namespace

Console::Console(ConsoleView* aView) : _view(aView) {}

Console::~Console() { Deinitialize(); }

void Console::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    if (ConsoleView* view = _view.Get()) {
        view->RequestDataDelegate = [this](int aIndex) { return RequestData(aIndex); };
        view->InFilterDelegate = [this](int aIndex) { return InFilter(aIndex); };
        _executeHandler = view->EventExecuteCommand.Add([this](const std::string& aLine) { ExecuteCommandLine(aLine); });
        _stackTraceHandler = view->EventViewStackTrace.Add([this](int aIndex) { ViewStackTraceHandler(aIndex); });
        _updateHandler = view->EventUpdateCommand.Add([this](const std::string& aLine) { UpdateCommandLine(aLine); });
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
    _view = nullptr;
}

SimpleButton* Console::Button(Platform::Ref<SimpleButton> ConsoleView::*aField) const {
    ConsoleView* view = _view.Get();
    return view != nullptr ? (view->*aField).Get() : nullptr;
}

void Console::AddHandlers() {
    if (_hasHandlers)
        return;
    _hasHandlers = true;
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
    if (ConsoleView* view = _view.Get())
        _autoCompleteHandler = view->EventAutoComplete.Add([this](int aIndex, int aArgument) { AcceptSuggestion(aIndex, aArgument); });
}

void Console::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    // Buttons destroyed with their scene are gone already; only live ones are unwired.
    for (const auto& [event, id] : _buttonHandlers) {
        if (_view.Get() != nullptr)
            event->Remove(id);
    }
    _buttonHandlers.clear();
    if (ConsoleView* view = _view.Get())
        view->EventAutoComplete.Remove(_autoCompleteHandler);
}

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
    EventToggle.Invoke(aVisible);
}

void Console::SetPosition(const Platform::Vec2& aPosition) {
    if (ConsoleView* view = _view.Get())
        view->GetTransform().SetLocalPosition(Platform::Vec3(aPosition.x, aPosition.y, 0.0f));
}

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

Console& Console::Log(const std::string& aLog, const std::string& aStackTrace, LogKind aKind, bool aSubLine) {
    // 1. The group before the marker in colour; anything after a second marker is dropped.
    std::string text = aLog;
    if (const size_t first = aLog.find(GroupMarker); first != std::string::npos) {
        const std::string group = aLog.substr(0, first);
        const size_t start = first + GroupMarker.size();
        const size_t second = aLog.find(GroupMarker, start);
        const std::string rest = aLog.substr(start, second == std::string::npos ? std::string::npos : second - start);
        const std::string color = RandomColorsForGroups ? "[" + GetColor(group) + "]" : std::string(GroupColor);
        text = color + group + "[-]" + std::string(GroupMarker) + rest;
    }
    // 2. One message, however many rows.
    Count(aKind);
    // 3. and 4. The rows.
    std::vector<std::string> pieces;
    if (ClampLines && CharacterCount(text) > ClampCount) {
        for (const std::string& line : SplitLines(text))
            SplitString(line, ClampCount, pieces);
    } else {
        pieces = SplitLines(text);
    }
    bool removed = false;
    for (size_t i = 0; i < pieces.size(); ++i)
        AddRow(OutputItem{pieces[i], aLog, aStackTrace, aKind, i > 0 || aSubLine}, removed);
    if (!_isStartedLog)
        UpdateVisual(removed);
    return *this;
}

void Console::AddRow(OutputItem aItem, bool& aRemoved) {
    _output.push_back(std::move(aItem));
    if (static_cast<int>(_output.size()) > LinesLimit && !_output.empty()) {
        _output.erase(_output.begin());
        aRemoved = true;
    }
}

Console& Console::BeginLog(LogKind aKind) {
    _isStartedLog = true;
    _startedLogKind = aKind;
    _logBlockCount = 0;
    return *this;
}

Console& Console::EndLog() {
    _isStartedLog = false;
    UpdateVisual(true);
    return *this;
}

Console& Console::Clear() {
    _output.clear();
    if (ConsoleView* view = _view.Get())
        view->ClearRows();
    _infos = _warnings = _errors = 0;
    Log(std::string(WelcomeLine));
    return *this;
}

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
    default: return;
    }
    // The rows speak the label markup; the engine's rich-text tags would show as text.
    Log(Platform::RenderConsoleMarkup(aEntry.text, Platform::ConsoleMarkup::Strip), aEntry.stackTrace, kind, false);
    if (critical)
        EventCriticalError.Invoke();
}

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
    for (const std::string& line : SplitLines(chosen.stackTrace))
        Log(line);
    if (ConsoleView* view = _view.Get())
        view->SetStacktraceMode(true);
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
    UpdateVisual(true);
}

void Console::CopyLogHandler() {
    std::string text;
    for (const OutputItem& item : _output) {
        text += item.original;
        text += '\n';
    }
    Platform::Device::SetClipboardText(BuildReport(text, {}));
    Info("Console log copied to clipboard!");
}

void Console::CopyStacktraceHandler() {
    if (!_stacktraceIndex.has_value() || *_stacktraceIndex < 0 || *_stacktraceIndex >= static_cast<int>(_outputBackup.size()))
        return;
    const OutputItem& item = _outputBackup[static_cast<size_t>(*_stacktraceIndex)];
    if (item.isSubline)
        return;
    Platform::Device::SetClipboardText(BuildReport(item.original, item.stackTrace));
    Info("Stacktrace copied to clipboard!");
}

void Console::ExecuteCommandLine(const std::string& aLine) {
    ConsoleView* view = _view.Get();
    if (view != nullptr)
        view->SetCommandText({});
    if (aLine.find_first_not_of(" \t\r") == std::string::npos)
        return;
    if (view != nullptr)
        view->AddCommandToHistory(aLine);
    Log(aLine, LogKind::Command);
}

void Console::UpdateCommandLine(const std::string& aLine) { (void)aLine; }

void Console::AcceptSuggestion(int aIndex, int aArgumentIndex) {
    (void)aArgumentIndex;
    if (aIndex < 0 || aIndex >= static_cast<int>(_autoComplete.size()))
        return;
    if (ConsoleView* view = _view.Get())
        view->SetCommandText(_autoComplete[static_cast<size_t>(aIndex)]);
}

void Console::SplitString(std::string_view aInput, int aMaxLength, std::vector<std::string>& aOutputLines) {
    std::string buffer;
    int bufferLength = 0;
    size_t start = 0;
    while (start <= aInput.size()) {
        const size_t end = aInput.find(' ', start);
        const std::string_view word = aInput.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const int wordLength = CharacterCount(word);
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
    aOutputLines.push_back(buffer);
}

std::string Console::GetColor(std::string_view aGroup) { return Platform::Md5::HashHex(aGroup, true).substr(0, 6); }

int Console::CharacterCount(std::string_view aText) {
    int count = 0;
    for (const char c : aText) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

std::string Console::BuildReport(const std::string& aLog, const std::string& aStackTrace) {
    const Platform::MemoryStats memory = Platform::Device::Memory();
    std::string report = "--- App Info ---\nApp name: Vexmire\nBundle identifier: vexmire\nApp version: " + Platform::Device::AppVersion();
    report += "\nKelmont engine version: " + Platform::Device::AppVersion();
    report += "\n\n--- Device Info ---\nDevice name: " + std::string(Platform::DeviceTypeName(Platform::Device::Type())) +
              "\nDevice model: " + std::string(Platform::DeviceTypeName(Platform::Device::Type())) +
              "\nOperation system: " + std::string(Platform::PlatformName(Platform::Device::RunningPlatform())) + "\n";
    report += "System language: " + std::string(Platform::LanguageName(Platform::Device::Language())) + "\n";
    report += "Device orientation: " + std::string(Platform::OrientationName(Platform::Device::Orientation())) + "\n";
    report += "Connectivity: Local (LAN/Wifi)";
    report += "\n\n--- CPU Info ---\n";
    report += "CPU type: unknown (" + std::to_string(std::thread::hardware_concurrency()) + " core(s))\n";
    report += "CPU speed: 0 MHz\n";
    report += "System memory size: " + std::to_string(memory.systemTotalBytes >> 20) + " MB\n";
    report += "Allocated memory: " + Megabytes(memory.allocatedBytes) + " MB\n";
    report += "Reserved memory: " + Megabytes(memory.reservedBytes) + " MB\n";
    report += "Heap used: " + Megabytes(memory.heapUsedBytes) + " MB\n";
    report += "\n--- GPU Info ---\nGPU: OpenGL\n";
    report += "Graphic memory: 0 MB\n";
    report +=
        "Screen size: " + std::to_string(Platform::Device::ScreenWidth()) + " x " + std::to_string(Platform::Device::ScreenHeight()) + "\n";
    report += "Screen dpi: " + Platform::NumberFormat::FormatFixed(Platform::Device::Dpi(), 0, Platform::Culture::Invariant()) + "\n";
    report += "\n\n\n" + aLog + "\n\n" + aStackTrace;
    return report;
}

} // namespace Kelmont::Tools
