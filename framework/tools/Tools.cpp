/*
 * Assembles the developer overlay, connects its tools to the toolbar and stores their state. The
 * constructor loads the settings and creates the views, AddedToEngine builds the models around
 * those views and applies the save, and RemovedFromEngine takes the connections down again. A
 * toolbar click travels from the button through a Toolbar event to the handler made in
 * AddHandlers, which shows or hides the tool and then saves the state of all of them. Views may be
 * missing, so they are checked before use, while the click handlers count on the models being
 * there.
 */
#include "framework/tools/Tools.h"

#include "framework/log/K.h"
#include "framework/tools/CheatPanel.h"
#include "framework/tools/Console.h"
#include "framework/tools/ConsoleView.h"
#include "framework/tools/DebugPanelView.h"
#include "framework/tools/FpsMonitor.h"
#include "framework/tools/MemoryMonitor.h"
#include "framework/tools/Monitor.h"
#include "framework/tools/ResizeScreenHandler.h"
#include "framework/tools/SimpleButton.h"
#include "framework/tools/Toolbar.h"
#include "framework/tools/ToolsSave.h"
#include "framework/tools/ToolsSettings.h"
#include "framework/tools/ToolsView.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

namespace {

constexpr const char* kSender = "[Tools]";

// The scene's "UI Root", else the first UI root; none when the scene has no UI.
Platform::UIRoot* FindUIRoot() {
    // An active object of that name without a UIRoot component does not end the search; the first
    // root is then taken.
    if (Platform::SceneObject* object = Platform::SceneManager::FindActive("UI Root")) {
        if (auto* root = object->GetComponent<Platform::UIRoot>())
            return root;
    }
    return Platform::UIRoot::First();
}

} // namespace

Platform::SceneObject* Tools::Instantiate(const std::string& aPath, Platform::Transform* aParent) {
    const std::shared_ptr<Platform::Template> prefab = Platform::Assets::Load<Platform::Template>(aPath);
    // A template that cannot be loaded yields null instead of stopping the start, which is why the
    // view references are tested wherever they are used.
    if (prefab == nullptr) {
        K::Assert(true, "Can't create the view from the template at `" + aPath + "`; the overlay goes on without it.", kSender);
        return nullptr;
    }
    return &Platform::Instantiate(*prefab, aParent, false);
}

Tools::Tools() : KelScenario("Tools") {
    _settings = Platform::Assets::Load<ToolsSettings>(ToolsSettings::ResourcePath);
    if (_settings == nullptr) {
        K::Warning(std::string("The overlay settings `") + ToolsSettings::ResourcePath + "` are missing; the defaults serve instead.",
                   kSender);
        // From here on _settings is never null, so the other methods use it without a check.
        _settings = std::make_shared<ToolsSettings>();
    }
    Platform::UIRoot* root = FindUIRoot();
    if (root == nullptr)
        K::Warning("No \"UI Root\" in the scene: the overlay's views are made at the top of the scene.", kSender);
    Platform::Transform* parent = root != nullptr ? &root->GetTransform() : nullptr;
    Platform::SceneObject* anchor = root != nullptr ? &root->GetSceneObject() : nullptr;
    _view = Create<ToolsView>("ToolsView/ToolsView", parent);
    if (ToolsView* view = _view.Get(); view != nullptr && anchor != nullptr)
        view->SetAnchor(anchor, -10, 10, 10, -10);
    _debugPanel = Create<DebugPanelView>("DebugPanelView/DebugPanelView", parent);
    if (DebugPanelView* panel = _debugPanel.Get()) {
        if (anchor != nullptr)
            panel->SetAnchor(anchor, -10, 10, 10, -10);
        panel->SetVisible(true);
        if (SimpleButton* open = panel->btnDebug.Get())
            open->GetSceneObject().SetActive(_settings->showOpenButton);
    }
    // The overlay starts closed. No console exists yet at this point, which SetActive allows for.
    SetActive(false);
}

Tools::~Tools() { RemoveHandlers(); }

// These are the same fields that ApplySettingsToTools reads and SaveToolsSettings writes, plus the
// version. A new stored setting has to be added in all three places, or it is lost at a reset, at
// the start or at the next save.
void Tools::CopyDefaults(ToolsSave& aSave) const {
    const ToolsSettings& settings = *_settings;
    aSave.version = 0;
    aSave.consoleVisible = settings.consoleVisible;
    aSave.consoleTransparency = settings.transparency;
    aSave.fpsVisible = settings.fpsVisible;
    aSave.fpsPosition = settings.fpsPosition;
    aSave.memoryVisible = settings.memoryVisible;
    aSave.memoryPosition = settings.memoryPosition;
    aSave.cheatsVisible = settings.cheatsVisible;
    aSave.cheatsPosition = settings.cheatsPosition;
    aSave.monitorVisible = settings.monitorVisible;
    aSave.monitorPosition = settings.monitorPosition;
}

void Tools::AddedToEngine() {
    ToolsView* view = _view.Get();
    // Without the main view this is null, and so is each view pointer below; the models are still
    // created, so later calls through them need no check.
    ResizeScreenHandler* resize = view != nullptr ? view->ResizeHandler() : nullptr;
    if (DebugPanelView* panel = _debugPanel.Get())
        panel->SetScreenResizeHandler(resize);
    toolbar = std::make_unique<Toolbar>(view != nullptr ? view->toolbarView.Get() : nullptr);
    toolbar->Initialize();

    std::shared_ptr<ToolsSave> save;
    // The save is dereferenced whichever way this goes, so TryRead has to leave an object in it
    // even when it answers false. In that case the defaults from the settings fill it.
    if (!ToolsSaveLoader::TryRead(ToolsSaveLoader::SaveName, save))
        CopyDefaults(*save);

    ConsoleView* consoleView = view != nullptr ? view->consoleView.Get() : nullptr;
    if (consoleView != nullptr)
        consoleView->SetResizeScreenHandler(resize);
    console = std::make_unique<Console>(consoleView);
    // Connected before Initialize, so that whatever the console raises while starting already
    // arrives here. The ids are kept for RemovedFromEngine.
    _resetSettings = console->EventResetSettings.Add([this] { ResetSettings(); });
    _criticalError = console->EventCriticalError.Add([this] { CriticalErrorHandler(); });
    _consoleToggle = console->EventToggle.Add([this](bool aVisible) { EventToggleConsole.Invoke(aVisible); });
    console->Initialize();
    // Set after Initialize, so the values from the settings have the last word.
    console->LinesLimit = _settings->linesLimit;
    console->RandomColorsForGroups = _settings->randomColorsForGroups;
    console->ExecuteCommandOnAutoComplete = _settings->executeOnAutoComplete;
    console->ClampLines = _settings->clampLines;
    console->ClampCount = _settings->clampCount;

    FpsMonitorView* fpsView = view != nullptr ? view->fpsMonitorView.Get() : nullptr;
    if (fpsView != nullptr)
        fpsView->SetResizeScreenHandler(resize);
    fpsMonitor = std::make_unique<FpsMonitor>(fpsView);
    fpsMonitor->Initialize();
    fpsMonitor->UpdateInterval = _settings->fpsUpdateInterval;

    MemoryMonitorView* memoryView = view != nullptr ? view->memoryMonitorView.Get() : nullptr;
    if (memoryView != nullptr) {
        memoryView->SetResizeScreenHandler(resize);
        memoryView->Show();
    }
    memoryMonitor = std::make_unique<MemoryMonitor>(memoryView);
    memoryMonitor->Initialize();
    memoryMonitor->UpdateInterval = _settings->memoryUpdateInterval;

    MonitorView* monitorView = view != nullptr ? view->monitorView.Get() : nullptr;
    if (monitorView != nullptr)
        monitorView->SetResizeScreenHandler(resize);
    monitor = std::make_unique<Monitor>(monitorView);
    monitor->Initialize();

    CheatPanelView* cheatView = view != nullptr ? view->cheatPanelView.Get() : nullptr;
    if (cheatView != nullptr)
        cheatView->SetResizeScreenHandler(resize);
    cheatPanel = std::make_unique<CheatPanel>(cheatView);
    cheatPanel->Initialize();

    // This needs the toolbar and all five tools, so it comes after the last of them is made. The
    // click handlers follow, since they too call the tools without a check.
    ApplySettingsToTools(*save);
    AddHandlers();
}

// Each tool's visibility is also given to its toolbar button, because a click flips the button and
// sends the result. With a console saved as visible the button becomes selected, and the first
// click turns it off and hides the console; an unmatched button would send true instead. For the
// monitors and the cheat panel the position is set before Show, so they appear in place.
void Tools::ApplySettingsToTools(const ToolsSave& aSave) {
    console->Show(aSave.consoleVisible);
    toolbar->ShowConsole(aSave.consoleVisible);
    console->SetTransparency(aSave.consoleTransparency);
    fpsMonitor->SetPosition(aSave.fpsPosition);
    fpsMonitor->Show(aSave.fpsVisible);
    toolbar->ShowFps(aSave.fpsVisible);
    memoryMonitor->SetPosition(aSave.memoryPosition);
    memoryMonitor->Show(aSave.memoryVisible);
    toolbar->ShowMemory(aSave.memoryVisible);
    monitor->SetPosition(aSave.monitorPosition);
    monitor->Show(aSave.monitorVisible);
    toolbar->ShowMonitor(aSave.monitorVisible);
    cheatPanel->SetPosition(aSave.cheatsPosition);
    cheatPanel->Show(aSave.cheatsVisible);
    toolbar->ShowCheats(aSave.cheatsVisible);
}

// Reads the stored save first and overwrites only what the tools report, so its other content,
// such as the version, is kept. The state of every tool is written, whichever one changed.
void Tools::SaveToolsSettings() {
    const std::shared_ptr<ToolsSave> save = ToolsSaveLoader::Read(ToolsSaveLoader::SaveName);
    save->consoleVisible = console->IsVisible();
    save->consoleTransparency = console->Transparency();
    save->fpsPosition = fpsMonitor->Position();
    save->fpsVisible = fpsMonitor->Visible();
    save->memoryPosition = memoryMonitor->Position();
    save->memoryVisible = memoryMonitor->Visible();
    save->monitorPosition = monitor->Position();
    save->monitorVisible = monitor->Visible();
    save->cheatsPosition = cheatPanel->Position();
    save->cheatsVisible = cheatPanel->Visible();
    ToolsSaveLoader::Write(ToolsSaveLoader::SaveName, save);
}

void Tools::ResetSettings() {
    // The toolbar exists only between AddedToEngine and RemovedFromEngine; outside that span there
    // are no tools to reset.
    if (!toolbar)
        return;
    const std::shared_ptr<ToolsSave> save = ToolsSaveLoader::Read(ToolsSaveLoader::SaveName);
    CopyDefaults(*save);
    ApplySettingsToTools(*save);
    // This write stores the defaults together with version 0. SaveToolsSettings then reads that
    // save back and records what the tools report, in case one of them settled on a different
    // value than it was given.
    ToolsSaveLoader::Write(ToolsSaveLoader::SaveName, save);
    SaveToolsSettings();
}

void Tools::AddHandlers() {
    // Subscribing twice would run the handlers twice per click; for the open button that would
    // open the overlay and close it again at once.
    if (_hasHandlers)
        return;
    _hasHandlers = true;
    if (DebugPanelView* panel = _debugPanel.Get()) {
        if (SimpleButton* open = panel->btnDebug.Get())
            _debugClick = open->EventClick.Add([this](SimpleButton*) { DebugClickHandler(); });
    }
    // Connects one toolbar event to one tool. aShow is copied into the handler, since this helper
    // is gone by the time a click comes. The event's address is stored beside the id, so
    // RemoveHandlers can go through all of them in one loop.
    auto widget = [this](KelEvent<bool>& aEvent, auto aShow) {
        _toolbarHandlers.emplace_back(&aEvent, aEvent.Add([this, aShow](bool aVisible) {
            aShow(aVisible);
            SaveToolsSettings();
        }));
    };
    widget(toolbar->EventShowCheats, [this](bool aVisible) { cheatPanel->Show(aVisible); });
    _toolbarHandlers.emplace_back(&toolbar->EventShowConsole,
                                  toolbar->EventShowConsole.Add([this](bool aVisible) { ShowConsoleHandler(aVisible); }));
    widget(toolbar->EventShowFps, [this](bool aVisible) { fpsMonitor->Show(aVisible); });
    widget(toolbar->EventShowMonitor, [this](bool aVisible) { monitor->Show(aVisible); });
    widget(toolbar->EventShowMemory, [this](bool aVisible) { memoryMonitor->Show(aVisible); });
    // Closing switches off the container without calling Show(false) on the tools.
    _closeHandler = toolbar->EventClose.Add([this] {
        SetActive(false);
        SaveToolsSettings();
    });
}

// Runs from RemovedFromEngine and again from the destructor, where the flag turns the second call
// into a no-op. The stored event pointers lead into the toolbar, so this must happen while the
// toolbar still exists.
void Tools::RemoveHandlers() {
    if (!_hasHandlers)
        return;
    _hasHandlers = false;
    if (DebugPanelView* panel = _debugPanel.Get()) {
        if (SimpleButton* open = panel->btnDebug.Get())
            open->EventClick.Remove(_debugClick);
    }
    for (const auto& [event, id] : _toolbarHandlers)
        event->Remove(id);
    _toolbarHandlers.clear();
    if (toolbar)
        toolbar->EventClose.Remove(_closeHandler);
}

void Tools::ShowConsoleHandler(bool aVisible) {
    console->Show(aVisible);
    SaveToolsSettings();
}

void Tools::CriticalErrorHandler() {
    // An overlay that is already open is left as the user arranged it.
    if (_isActive || !_settings->openConsoleOnErrors)
        return;
    SetActive(true);
    // Only a hidden console needs showing. Nothing is saved here, so an error does not by itself
    // overwrite the stored choice.
    if (console && !console->IsVisible())
        console->Show(true);
}

void Tools::DebugClickHandler() {
    SetActive(!_isActive);
    // _isActive already has its new value: with the overlay closed, SetActive(true) ran above and
    // the strip is told to slide in.
    if (toolbar)
        toolbar->Show(_isActive);
}

void Tools::SetActive(bool aActive) {
    _isActive = aActive;
    if (ToolsView* view = _view.Get()) {
        if (Platform::Widget* container = view->container.Get())
            container->GetSceneObject().SetActive(aActive);
    }
    // Listeners learn whether the console can be seen, not whether the overlay is open: opening
    // with a hidden console sends false, and closing sends false in any case. The null test covers
    // the call from the constructor.
    if (!EventToggleConsole.Empty())
        EventToggleConsole.Invoke(aActive && console && console->IsVisible());
}

// The debug panel is made in the constructor, so values can be watched before AddedToEngine;
// without a panel they are dropped.
void Tools::Watch(const std::string& aKey, const std::string& aValue) {
    if (DebugPanelView* panel = _debugPanel.Get())
        panel->Watch(aKey, aValue);
}

void Tools::Unwatch(const std::string& aKey) {
    if (DebugPanelView* panel = _debugPanel.Get())
        panel->Unwatch(aKey);
}

// The monitors are updated whether or not the overlay is open. They are null before AddedToEngine
// and after RemovedFromEngine, hence the checks.
void Tools::Execute() {
    KelScenario::Execute();
    if (fpsMonitor)
        fpsMonitor->Execute();
    if (memoryMonitor)
        memoryMonitor->Execute();
    if (monitor)
        monitor->Execute();
}

void Tools::RemovedFromEngine() {
    // Must come before the toolbar is reset, because the handler list holds raw pointers to the
    // toolbar's events.
    RemoveHandlers();
    if (toolbar) {
        toolbar->Deinitialize();
        toolbar.reset();
    }
    if (console) {
        console->Deinitialize();
        // These handlers capture this and are removed while the console still exists. The views
        // are left in place, so a later AddedToEngine can build new models around them.
        console->EventCriticalError.Remove(_criticalError);
        console->EventResetSettings.Remove(_resetSettings);
        console->EventToggle.Remove(_consoleToggle);
        console.reset();
    }
    if (fpsMonitor) {
        fpsMonitor->Deinitialize();
        fpsMonitor.reset();
    }
    if (memoryMonitor) {
        memoryMonitor->Deinitialize();
        memoryMonitor.reset();
    }
    if (monitor) {
        monitor->Deinitialize();
        monitor.reset();
    }
}

} // namespace Kelmont::Tools
