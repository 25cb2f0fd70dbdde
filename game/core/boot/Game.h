#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "framework/inject/AbstractBootstrapper.h"
#include "platform/core/Ref.h"

namespace Platform {
class AudioMixer;
class AudioMixerSnapshot;
class CameraFollow2D;
class UICamera;
class UIRoot;
} // namespace Platform

namespace Kelmont {
class KelCameraShake;
namespace Tools {
class BuildVersion;
}
class KelPoolLoaderSystem;
namespace Ab {
class RemoteConfig;
}
} // namespace Kelmont

namespace Vexmire {

class CameraManager;
class ConfigPreset;
class GDPRPopupController;
class GlyphInfo;
class LevelManager;
class LutManager;
class MusicPlayer;
class TextLoader;
class VignetteManager;
class ResizeScreenHandler;
class StageSettings;
class StageSettingsSlot;

/// The composition root: the one object of the boot scene that fills the dependency container,
/// boots the four scenarios with their services and screen controllers, preloads the pools, loads
/// the menu scene, runs the consent step, opens the lobby and from then on ticks the engine.
class Game : public Kelmont::AbstractBootstrapper {
public:
    /// Text specialisation of this build.
    static constexpr const char* Specialization = "Touch";
    /// Pool presets preloaded at boot, in loading order.
    static const std::vector<std::string>& PoolPresets();
    static constexpr int PoolItemsPerStep = 20;

    // Scene references, assigned in the boot scene.
    std::shared_ptr<Kelmont::Tools::BuildVersion> buildVersion; // build text of the credits screen
    std::shared_ptr<ConfigPreset> config;                       // logger settings, camera name, input action names
    std::string mainSnapshotName = "Main";                      // snapshot of the master mixer for normal play
    std::string uiSoundsOnlySnapshotName = "UiSoundsOnly";      // snapshot that leaves only the UI sounds
    Platform::Ref<ResizeScreenHandler> resizeScreenHandler;
    Platform::Ref<LevelManager> levelManager; // loads "Intro" at boot
    Platform::Ref<Platform::UIRoot> uiRoot;
    Platform::Ref<Platform::UICamera> uiCamera;
    Platform::Ref<TextLoader> textLoader;
    Platform::Ref<GlyphInfo> glyphInfo;
    Platform::Ref<MusicPlayer> musicPlayer;
    Platform::Ref<Platform::CameraFollow2D> cameraFollow; // the 2D camera-follow component
    Platform::Ref<Kelmont::KelCameraShake> cameraShake;
    Platform::Ref<LutManager> lutManager;
    Platform::Ref<VignetteManager> vignetteManager;
    Platform::Ref<Kelmont::Ab::RemoteConfig> remoteConfig;

    // The platform's master mixer and its two snapshots, taken when the object wakes.
    std::shared_ptr<Platform::AudioMixer> masterMixer;
    Platform::AudioMixerSnapshot* snapshotMain = nullptr;         // owned by masterMixer
    Platform::AudioMixerSnapshot* snapshotUiSoundsOnly = nullptr; // owned by masterMixer

    /// The game-camera wrapper, injected with the singleton `Configure` registers.
    Vexmire::CameraManager* CameraManager = nullptr;
    /// The current level's tuning values; none in the menu scene.
    [[nodiscard]] Vexmire::StageSettings* StageSettings() const;

    /// "Touch": the build's text specialisation.
    [[nodiscard]] static std::string GetCurrentSpecialization() { return Specialization; }

    /// Sets the interstitial delay from the remote value "ad_delay", or warns that it is missing.
    void RemoteConfigUpdateHandler();
    /// Logs the progress line "Game Ready: ●●●○○○○○○○ 30.0%" for aCurrent of aTotal.
    static void GameCompletion(int aCurrent, int aTotal);

    /// The woken composition root, or none.
    [[nodiscard]] static Game* Current() { return _current; }

    /// True once the lobby has been shown (the last step of the boot).
    [[nodiscard]] bool IsBooted() const { return _isBooted; }

    void OnWake() override;
    void OnStart() override;
    void OnFrame() override;
    void OnFixedStep() override;
    void OnAfterFrame() override;
    void OnDestroyed() override;

    static void Describe(Platform::TypeBuilder<Game>& aType);

protected:
    void Configure(Kelmont::IInjectContainer& aContainer) override;

private:
    void InitializeSystems();
    void InitializeServices();
    void InitializeUI();
    void LoadPools();
    void PoolsReadyHandler();
    void IntroLoadedHandler();
    void StartLobbyChain();
    void LinkInputServices();

    GDPRPopupController* _gdprPopup = nullptr; // owned by the Menu scenario until the consent step ends
    std::shared_ptr<Kelmont::KelPoolLoaderSystem> _poolLoader;
    std::shared_ptr<StageSettingsSlot> _stageSettings; // filled by the level's settings object
    Kelmont::KelEvent<>::HandlerId _remoteConfigHandler = 0;
    bool _isBooted = false;
    static inline Game* _current = nullptr;
};

} // namespace Vexmire
