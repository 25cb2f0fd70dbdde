/*
 * Finds parts of a loaded rig by name, with linear searches that return the first match. Bones,
 * slots, events and animations share one index search, while skins have their own because their
 * list holds pointers.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>

namespace Platform {

namespace {
// The result is the position in the list, the same number the loader stores as a bone's or slot's
// Index: a match on the third item gives 2.
template <typename T>
int IndexByName(const std::vector<T>& aItems, std::string_view aName) {
    auto found = std::find_if(aItems.begin(), aItems.end(), [&](const T& aItem) { return aItem.Name == aName; });
    return found != aItems.end() ? static_cast<int>(found - aItems.begin()) : -1;
}
} // namespace

int SkeletonData::FindBoneIndex(std::string_view aName) const { return IndexByName(Bones, aName); }
int SkeletonData::FindSlotIndex(std::string_view aName) const { return IndexByName(Slots, aName); }

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view aName) const {
    auto found = std::find_if(Skins.begin(), Skins.end(), [&](const auto& aSkin) { return aSkin->Name() == aName; });
    return found != Skins.end() ? *found : nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view aName) const {
    const int index = IndexByName(Events, aName);
    // This points into the vector, so it holds only until Events is resized.
    return index >= 0 ? &Events[static_cast<size_t>(index)] : nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view aName) const {
    const int index = IndexByName(Animations, aName);
    return index >= 0 ? &Animations[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<const Attachment> SkeletonData::FindAttachment(std::string_view aSkin, std::string_view aSlot,
                                                               const std::string& aAttachment) const {
    const auto skin = FindSkin(aSkin);
    const int slot = FindSlotIndex(aSlot);
    // The skin is asked only when both lookups succeed, so -1 does not reach it as a slot index.
    return skin != nullptr && slot >= 0 ? skin->GetAttachment(slot, aAttachment) : nullptr;
}

} // namespace Platform
