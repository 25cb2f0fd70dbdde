#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/core/KelScenario.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Kelmont::Tools {

class CheatPanel;
class Console;
class DebugPanelView;
class FpsMonitor;
class MemoryMonitor;
class Monitor;
class SimpleButton;
class Toolbar;
class ToolsSettings;
class ToolsView;
struct ToolsSave;

/// The developer overlay, an engine scenario named "Tools". Constructed, it loads its settings
/// ("tools_settings") and makes its two views under the scene's "UI Root": the overlay
/// ("ToolsView/ToolsView", closed) and the debug panel ("DebugPanelView/DebugPanelView", shown,
/// its open button only with `showOpenButton`). Added to the engine, it makes the toolbar, the
/// console, the monitors and the cheat panel, lays them out from the stored "tools_save" document (or the settings
/// while there is none) and wires the buttons; each frame it runs the monitors. An engine error
/// while the overlay is closed opens it with the console (`openConsoleOnErrors`).
///
/// `Active` only switches the overlay's container; the debug panel's open button also slides the
/// toolbar in and out. Each widget's own visibility persists through "tools_save", written on
/// every toolbar toggle and on close.
class Tools : public KelScenario {
public:
    using ConsoleToggleDelegate = KelEvent<bool>; // aVisible

    ConsoleToggleDelegate EventToggleConsole;

    Tools();
    ~Tools() override;

    [[nodiscard]] const ToolsSettings& Settings() const { return *_settings; }
    [[nodiscard]] bool Active() const { return _isActive; }
    void SetActive(bool aActive);
    void ToogleShow() { SetActive(!_isActive); }
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Shows aValue under aKey on the debug panel's line.
    void Watch(const std::string& aKey, const std::string& aValue);
    void Unwatch(const std::string& aKey);
    /// Puts every widget back at the settings' visibility and position, applies and saves that.
    void ResetSettings();

    [[nodiscard]] ToolsView* View() const { return _view.Get(); }
    [[nodiscard]] DebugPanelView* DebugPanel() const { return _debugPanel.Get(); }
    [[nodiscard]] Toolbar* GetToolbar() const { return toolbar.get(); }
    [[nodiscard]] FpsMonitor* GetFpsMonitor() const { return fpsMonitor.get(); }
    [[nodiscard]] MemoryMonitor* GetMemoryMonitor() const { return memoryMonitor.get(); }
    [[nodiscard]] Monitor* GetMonitor() const { return monitor.get(); }
    [[nodiscard]] Console* GetConsole() const { return console.get(); }
    [[nodiscard]] CheatPanel* GetCheatPanel() const { return cheatPanel.get(); }

    /// Instantiates the template at aPath (under aParent when given, its local placement kept) and
    /// returns its T, on the copy's root or else among its children; none, asserted, when nothing
    /// can be made.
    template <class T>
    static T* Create(const std::string& aPath, Platform::Transform* aParent);

    void AddedToEngine() override;
    void RemovedFromEngine() override;
    void Execute() override;

private:
    static Platform::SceneObject* Instantiate(const std::string& aPath, Platform::Transform* aParent);
    void ApplySettingsToTools(const ToolsSave& aSave);
    void SaveToolsSettings();
    void AddHandlers();
    void RemoveHandlers();
    void CopyDefaults(ToolsSave& aSave) const;
    void DebugClickHandler();
    void ShowConsoleHandler(bool aVisible);
    void CriticalErrorHandler();

    std::unique_ptr<Toolbar> toolbar;
    std::unique_ptr<Console> console;
    std::unique_ptr<Monitor> monitor;
    std::unique_ptr<MemoryMonitor> memoryMonitor;
    std::unique_ptr<FpsMonitor> fpsMonitor;
    std::unique_ptr<CheatPanel> cheatPanel;
    std::shared_ptr<const ToolsSettings> _settings;
    Platform::Ref<DebugPanelView> _debugPanel;
    Platform::Ref<ToolsView> _view;
    bool _hasHandlers = false;
    bool _isActive = false;
    std::vector<std::pair<KelEvent<bool>*, KelEvent<bool>::HandlerId>> _toolbarHandlers;
    KelEvent<>::HandlerId _closeHandler = 0;
    KelEvent<SimpleButton*>::HandlerId _debugClick = 0;
    KelEvent<>::HandlerId _criticalError = 0;
    KelEvent<>::HandlerId _resetSettings = 0;
    KelEvent<bool>::HandlerId _consoleToggle = 0;
};

template <class T>
T* Tools::Create(const std::string& aPath, Platform::Transform* aParent) {
    Platform::SceneObject* copy = Instantiate(aPath, aParent);
    if (copy == nullptr)
        return nullptr;
    if (T* component = copy->GetComponent<T>())
        return component;
    return copy->GetComponentInChildren<T>(true);
}

} // namespace Kelmont::Tools
