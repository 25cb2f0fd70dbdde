#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEngine.h"
#include "game/core/input/InputLinks.h"
#include "game/core/saves/SettingsBoxLoader.h"
#include "game/core/scenarios/Service.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/InputDataStore.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/TestSupport.h"

namespace Vexmire::Testing {

/// An input mapping configured from the game's own data, a fresh engine with the Service
/// scenario, a fresh settings record in an empty preferences store, and links to the screens that
/// record what the input services ask of them. Everything process-wide it touches (engine,
/// links, preferences, settings record, device facts, time scale) is put back.
class InputTestWorld {
public:
    ::Testing::TempDir prefsDir;
    Platform::MemoryInputDataStore store;
    Platform::InputSystem system;
    int& setting = FreshSettings().inputKind; // the settings record's input kind
    std::vector<GamepadPopup> popups;         // scheduled on the notification queue
    std::map<InputKind, bool> aids;           // each input aid's last switch
    std::vector<std::pair<InputKind, bool>> aidCalls;
    std::shared_ptr<Service> services = std::make_shared<Service>();

    InputTestWorld() {
        system.Configure(Platform::InputConfig::LoadFile(::Testing::SourceDir() + "/data/Input/InputConfig.json"), &store);
        InputLinks links;
        links.schedulePopup = [this](const GamepadPopup& aPopup) { popups.push_back(aPopup); };
        links.setInputAidEnabled = [this](InputKind aKind, bool aOn) {
            aids[aKind] = aOn;
            aidCalls.emplace_back(aKind, aOn);
        };
        _savedLinks = InputLinks::Set(std::move(links));
        Kelmont::KelEngine::SetScenario(std::make_shared<Kelmont::KelScenario>());
        Kelmont::KelEngine::Add(services, 2);
        SetDevice(Platform::DeviceType::Desktop);
        Platform::Time::SetTimeScale(1.0f);
    }
    ~InputTestWorld() {
        Kelmont::KelEngine::SetScenario(std::make_shared<Kelmont::KelScenario>());
        services.reset();
        InputLinks::Set(std::move(_savedLinks));
        Platform::Device::Reset();
        Platform::Time::SetTimeScale(1.0f);
        SettingsBoxLoader::ResetInstance();
        Platform::Prefs::Close();
        Platform::Prefs::SetDirectory({});
    }
    InputTestWorld(const InputTestWorld&) = delete;
    InputTestWorld& operator=(const InputTestWorld&) = delete;

    static void SetDevice(Platform::DeviceType aType) {
        Platform::DeviceOverrides overrides;
        overrides.deviceType = aType;
        Platform::Device::Configure(overrides);
    }

    /// The input of one frame, then the engine's frame.
    void Frame(double aSeconds = 1.0 / 60.0) {
        now += aSeconds;
        system.Update(now);
        Kelmont::KelEngine::Execute();
    }
    void Tap(Platform::KeyCode aKey) {
        system.HandleEvent(Platform::InputEvent::Key(aKey, true));
        Frame();
        system.HandleEvent(Platform::InputEvent::Key(aKey, false));
        Frame();
    }
    void Connect(int aDevice, const std::string& aName, const std::string& aGuid) {
        system.HandleEvent(Platform::InputEvent::GamepadConnect(aDevice, aName, Platform::Guid::Parse(aGuid).value()));
    }
    void Disconnect(int aDevice) { system.HandleEvent(Platform::InputEvent::GamepadDisconnect(aDevice)); }
    void PadButton(int aDevice, Platform::GamepadButton aButton) {
        system.HandleEvent(Platform::InputEvent::GamepadButton(aDevice, static_cast<int>(aButton), true));
        Frame();
        system.HandleEvent(Platform::InputEvent::GamepadButton(aDevice, static_cast<int>(aButton), false));
        Frame();
    }
    /// How many input aids are switched on.
    [[nodiscard]] int EnabledAids() const {
        int count = 0;
        for (const auto& [kind, on] : aids)
            count += on ? 1 : 0;
        return count;
    }

    double now = 0.0;

private:
    // The shared settings record, read from an empty store in this world's folder.
    SettingsBox& FreshSettings() {
        Platform::Prefs::SetDirectory(prefsDir.Path());
        SettingsBoxLoader::ResetInstance();
        return SettingsBoxLoader::Read(SettingsBoxLoader::SaveKey);
    }

    InputLinks _savedLinks;
};

inline constexpr const char* kPadGuid = "030000005e040000e002000000000000";
inline constexpr const char* kOtherPadGuid = "030000004c050000cc09000000000000";

} // namespace Vexmire::Testing
