/*
 * Keeps one record per skin slot and turns the records into a run-time skin on the rig; a second
 * component flashes the body through shader properties. Skin changes end in SetSkinToSlot, which
 * rewrites a record's paths and asks UpdateVisual for a rebuild. The shared lock counter makes
 * that rebuild do nothing until the outermost begin/end pair closes, so bulk changes cost one
 * rebuild. The flicker runs separately: Play arms it, OnFrame advances its time, and both hand a
 * curve value to Write.
 */
#include "game/player/body/ProcedureSkin.h"

#include <algorithm>

#include "framework/log/K.h"
#include "game/core/data/ThingPreset.h"
#include "game/player/body/SkinSlotHelper.h"
#include "platform/core/Time.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProperty.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonAnimationComponent.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"

namespace Vexmire {

void ProcedureSkin::Describe(Platform::TypeBuilder<ProcedureSkin>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("defaultSkin", &ProcedureSkin::defaultSkin).Serialized();
    aType.Field("skeletonAnimation", &ProcedureSkin::skeletonAnimation).Serialized();
}

void ProcedureSkin::OnStart() {
    // A rig assigned in the serialized field wins; the lookup on the own object is only the
    // fallback. It must come before the skin call, because new records take their source data from
    // the rig.
    if (skeletonAnimation.Get() == nullptr)
        skeletonAnimation = GetComponent<Platform::SkeletonAnimationComponent>();
    SetSkinForAllSlots(defaultSkin);
}

// Skin "coat" on Head gives the source path "coat/Head_Slot/Head_Skin" and the target "Head_Slot"
// with "Head_Skin". A slot that already has a record is overwritten, so the last skin set for a
// slot wins.
void ProcedureSkin::SetSkinToSlot(const std::string& aSkin, SkinSlot aSlot) {
    const std::string name = SkinSlotHelper::AsString(aSlot);
    auto it = std::find_if(_slots.begin(), _slots.end(), [&name](const SkinItem& aItem) { return aItem.name == name; });
    if (it == _slots.end()) {
        SkinItem item;
        item.name = name;
        Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
        // The source data is taken once, when the record is created; later skin changes only
        // rewrite the paths.
        if (rig != nullptr && rig->Animation() != nullptr)
            item.source = rig->GetSkeleton().SharedData();
        _slots.push_back(std::move(item));
        // push_back may reallocate the vector, so the iterator has to be taken again.
        it = std::prev(_slots.end());
    }
    it->sourcePath = aSkin + "/" + name + "_Slot" + "/" + name + "_Skin";
    it->targetSlot = name + "_Slot";
    it->targetAttachment = name + "_Skin";
    UpdateVisual();
}

void ProcedureSkin::EndUpdateSkin() {
    // With two nested pairs the first end leaves 1 and rebuilds nothing, the second reaches 0 and
    // rebuilds. The floor at 0 keeps an unmatched end from cancelling a later begin.
    _lockCounter = std::max(0, _lockCounter - 1);
    UpdateVisual();
}

void ProcedureSkin::SetSkinForAllSlots(const std::string& aSkin) {
    BeginUpdateSkin();
    for (int i = 0; i < SkinSlotHelper::kCount; ++i)
        SetSkinToSlot(aSkin, static_cast<SkinSlot>(i));
    EndUpdateSkin();
}

void ProcedureSkin::ApplySkinFrom(const ThingPreset& aPreset) {
    BeginUpdateSkin();
    for (const ThingPreset::EquipItem& item : aPreset.equipment.items)
        SetSkinToSlot(item.skin, item.slot);
    EndUpdateSkin();
}

void ProcedureSkin::ResetSkinFrom(const ThingPreset& aPreset) {
    BeginUpdateSkin();
    // Only the slots this preset lists go back to the default; the others keep their current skin.
    for (const ThingPreset::EquipItem& item : aPreset.equipment.items)
        SetSkinToSlot(defaultSkin, item.slot);
    EndUpdateSkin();
}

void ProcedureSkin::ApplySkinFromThings(const std::vector<const ThingPreset*>& aThings) {
    BeginUpdateSkin();
    // Defaults go first so that slots no thing covers lose their earlier skin. Where two things
    // list the same slot, the later one in the vector wins.
    for (int i = 0; i < SkinSlotHelper::kCount; ++i)
        SetSkinToSlot(defaultSkin, static_cast<SkinSlot>(i));
    for (const ThingPreset* thing : aThings) {
        if (thing == nullptr)
            continue;
        for (const ThingPreset::EquipItem& item : thing->equipment.items)
            SetSkinToSlot(item.skin, item.slot);
    }
    EndUpdateSkin();
}

// "skin/slot/attachment" split at its first two slashes; false when it has fewer.
static bool SplitPath(const std::string& aPath, std::string& aSkin, std::string& aSlot, std::string& aAttachment) {
    const size_t first = aPath.find('/');
    if (first == std::string::npos)
        return false;
    const size_t second = aPath.find('/', first + 1);
    if (second == std::string::npos)
        return false;
    aSkin = aPath.substr(0, first);
    // For "coat/Head_Slot/Head_Skin" the slashes are at 4 and 14, so the slot is the 9 characters
    // from 5. A skin name must not contain a slash itself, while further slashes stay in the
    // attachment name.
    aSlot = aPath.substr(first + 1, second - first - 1);
    aAttachment = aPath.substr(second + 1);
    return true;
}

void ProcedureSkin::UpdateVisual() {
    if (_lockCounter > 0)
        return;
    Platform::SkeletonAnimationComponent* rig = skeletonAnimation.Get();
    if (rig == nullptr || rig->Animation() == nullptr)
        return;
    Platform::Skeleton& skeleton = rig->GetSkeleton();
    // Starting from an empty skin means a slot whose lookup fails holds nothing from the previous
    // build.
    auto skin = std::make_shared<Platform::Skin>("CustomSkinBody");
    std::string skinName, slotName, attachmentName;
    for (const SkinItem& item : _slots) {
        std::shared_ptr<const Platform::Attachment> attachment;
        if (item.source && SplitPath(item.sourcePath, skinName, slotName, attachmentName)) {
            const std::shared_ptr<const Platform::Skin> source = item.source->FindSkin(skinName);
            // The attachment is looked up with the slot index of the source data but stored under
            // the index of the worn skeleton, since each index is valid only in its own data.
            const int sourceSlot = item.source->FindSlotIndex(slotName);
            if (source && sourceSlot >= 0)
                attachment = source->GetAttachment(sourceSlot, attachmentName);
        }
        const int target = skeleton.Data().FindSlotIndex(item.targetSlot);
        if (!attachment || target < 0) {
            Kelmont::K::Warning("Can't find the slot `" + item.sourcePath + "`!", "ProcedureSkin");
            // One unresolved slot is logged and left out; the rest of the skin is still built.
            continue;
        }
        skin->SetAttachment(target, item.targetAttachment, attachment);
    }
    skeleton.SetSkin(std::shared_ptr<const Platform::Skin>(skin));
}

void CharacterFlickering::Describe(Platform::TypeBuilder<CharacterFlickering>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("color", &CharacterFlickering::color).Serialized();
    aType.Field("duration", &CharacterFlickering::duration).Serialized();
    aType.Field("curve", &CharacterFlickering::curve).Serialized();
}

void CharacterFlickering::Write(float aPhase) {
    static const int fillColorId = Platform::ShaderProperty::ToId("_FillColor");
    static const int fillPhaseId = Platform::ShaderProperty::ToId("_FillPhase");
    auto* renderer = GetComponent<Platform::Renderer>();
    if (renderer == nullptr)
        return;
    Platform::PropertyBlock block;
    // Filling the block from the renderer first carries its other properties along when the block
    // is set again.
    renderer->GetPropertyBlock(block);
    block.SetVector(fillColorId, {color.r, color.g, color.b, color.a});
    block.SetFloat(fillPhaseId, aPhase);
    renderer->SetPropertyBlock(block);
}

void CharacterFlickering::Play() {
    if (_isStarted)
        return;
    _time = 0.0f;
    _isStarted = true;
    // Writes the first curve value at once, without waiting for the next frame callback.
    Write(curve.Evaluate(0.0f));
}

void CharacterFlickering::Reset() {
    _isStarted = false;
    _time = 0.0f;
    Write(0.0f);
}

void CharacterFlickering::OnFrame() {
    if (!_isStarted)
        return;
    _time += Platform::Time::DeltaTime();
    if (_time >= duration) {
        // Clamping makes the last write land exactly on the curve's end: at duration 0.5, a time
        // of 0.51 becomes 0.5 and evaluates at 1. That value stays on the renderer, so the curve
        // has to end at 0 for the fill to fade out by itself.
        _time = duration;
        _isStarted = false;
    }
    // A zero duration ends on the first frame at phase 1 instead of dividing by zero.
    Write(curve.Evaluate(duration > 0.0f ? _time / duration : 1.0f));
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::ProcedureSkin)
PLATFORM_REGISTER_TYPE(Vexmire::CharacterFlickering)
