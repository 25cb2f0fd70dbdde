#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/player/body/SkinSlot.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SkeletonAnimationComponent;
class SkeletonData;
} // namespace Platform

namespace Vexmire {

class ThingPreset;

/// Builds the hero's skin at run time: one attachment per skin slot, taken from the rig's skins
/// named by the equipped things ("X_Slot"/"X_Skin" of slot X in skin S, addressed "S/X_Slot/X_Skin").
/// Every change rebuilds the whole skin "CustomSkinBody"; changes inside `BeginUpdateSkin` /
/// `EndUpdateSkin` rebuild it once, at the end.
class ProcedureSkin : public Platform::SceneComponent {
public:
    struct SkinItem {
        std::string name;             // the slot name
        std::string sourcePath;       // skin "/" slot "_Slot" "/" slot "_Skin"
        std::string targetSlot;       // slot "_Slot"
        std::string targetAttachment; // slot "_Skin"
        std::shared_ptr<const Platform::SkeletonData> source;
    };

    std::string defaultSkin = "default";
    /// The rig that wears the skin; its data is the source of the attachments.
    Platform::Ref<Platform::SkeletonAnimationComponent> skeletonAnimation;

    void SetSkinForAllSlots(const std::string& aSkin);
    void ApplySkinFrom(const ThingPreset& aPreset);
    void ResetSkinFrom(const ThingPreset& aPreset);
    /// All slots to the default skin, then the skin changes of every thing in aThings (slot order).
    void ApplySkinFromThings(const std::vector<const ThingPreset*>& aThings);
    void BeginUpdateSkin() { ++_lockCounter; }
    void EndUpdateSkin();
    void SetSkinToSlot(const std::string& aSkin, SkinSlot aSlot);

    [[nodiscard]] const std::vector<SkinItem>& Slots() const { return _slots; }

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<ProcedureSkin>& aType);

private:
    void UpdateVisual();

    std::vector<SkinItem> _slots;
    int _lockCounter = 0;
};

/// Flashes the body with a fill colour whose strength follows a curve over `duration` seconds.
class CharacterFlickering : public Platform::SceneComponent {
public:
    Platform::Color color = Platform::Color::White();
    float duration = 0.0f;
    Platform::Curve curve; // fill phase over normalised time

    /// Starts a flicker; ignored while one runs.
    void Play();
    /// Stops and clears the fill.
    void Reset();
    [[nodiscard]] bool IsPlaying() const { return _isStarted; }

    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<CharacterFlickering>& aType);

private:
    void Write(float aPhase);

    bool _isStarted = false;
    float _time = 0.0f;
};

} // namespace Vexmire
