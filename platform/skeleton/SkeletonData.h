#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/EventData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"

namespace Platform {

/// A loaded rig: bones (parents before children), slots in draw order, skins, events and
/// animations. Filled once by the loader (`SkeletonJson`), then only read; shared by every
/// skeleton made from it.
class SkeletonData {
public:
    std::string Name;
    std::vector<BoneData> Bones;
    std::vector<SlotData> Slots;
    std::vector<std::shared_ptr<Skin>> Skins; // the first named "default" is DefaultSkin
    std::shared_ptr<Skin> DefaultSkin;
    std::vector<EventData> Events;
    std::vector<Animation> Animations;

    /// Indices; -1 when absent.
    [[nodiscard]] int FindBoneIndex(std::string_view aName) const;
    [[nodiscard]] int FindSlotIndex(std::string_view aName) const;
    /// Null when absent.
    [[nodiscard]] std::shared_ptr<const Skin> FindSkin(std::string_view aName) const;
    [[nodiscard]] const EventData* FindEvent(std::string_view aName) const;
    [[nodiscard]] const Animation* FindAnimation(std::string_view aName) const;
    /// The attachment that skin aSkin holds for slot aSlot under aAttachment; null when any part
    /// is missing (the form run-time skins are built from: "skin/slot/attachment").
    [[nodiscard]] std::shared_ptr<const Attachment> FindAttachment(std::string_view aSkin, std::string_view aSlot,
                                                                   const std::string& aAttachment) const;
};

} // namespace Platform
