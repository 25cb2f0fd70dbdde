#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace Platform {

/// Lets something outside the rig drive a bone: each UpdateWorldTransform places the bone so its
/// world position (and, with DriveRotation, its world direction) matches, overriding the
/// animation. Positions are in skeleton space (where WorldX/WorldY live).
struct BoneLink {
    Bone* Target = nullptr; // owned by the skeleton
    bool Enabled = true;
    bool DrivePosition = true;
    bool DriveRotation = false;
    Vec2 Position;         // skeleton space
    float Rotation = 0.0f; // degrees, skeleton space
};

/// A live instance of a rig: posed bones, slots with their current attachments, one skin.
/// `ScaleX` -1 mirrors the whole rig; `X`/`Y` place its root.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> aData);
    Skeleton(const Skeleton&) = delete; // bones point back into it
    Skeleton& operator=(const Skeleton&) = delete;

    float X = 0.0f;
    float Y = 0.0f;
    float ScaleX = 1.0f; // -1 mirrors horizontally
    float ScaleY = 1.0f;

    [[nodiscard]] const SkeletonData& Data() const { return *_data; }
    [[nodiscard]] const std::shared_ptr<const SkeletonData>& SharedData() const { return _data; }
    /// In data order: parents before children; pointers stay valid for the skeleton's life.
    [[nodiscard]] const std::vector<std::unique_ptr<Bone>>& Bones() const { return _bones; }
    [[nodiscard]] const std::vector<std::unique_ptr<Slot>>& Slots() const { return _slots; }
    [[nodiscard]] Bone* RootBone() const { return _bones.empty() ? nullptr : _bones.front().get(); }
    /// Null when absent.
    [[nodiscard]] Bone* FindBone(std::string_view aName) const;
    [[nodiscard]] Slot* FindSlot(std::string_view aName) const;

    /// The skin in use (null for none: only the default skin then).
    [[nodiscard]] const std::shared_ptr<const Skin>& CurrentSkin() const { return _skin; }
    /// Uses the rig's skin of that name; false (and a warning) when it has none.
    bool SetSkin(std::string_view aName);
    /// Uses any skin, such as one built at run time. Every slot looks its attachment up again by
    /// name, so a slot that showed "X" shows the new skin's "X" (or nothing when it lacks it).
    void SetSkin(std::shared_ptr<const Skin> aSkin);
    /// From the current skin, else the default skin; null when neither has it.
    [[nodiscard]] std::shared_ptr<const Attachment> GetAttachment(int aSlotIndex, const std::string& aName) const;
    /// Shows the named attachment in the slot (empty name: none). False and a warning when the
    /// slot or the attachment is unknown.
    bool SetAttachment(std::string_view aSlotName, const std::string& aAttachmentName);
    /// The same by slot index; an unknown attachment empties the slot but keeps the name.
    void SetAttachment(int aSlotIndex, const std::string& aAttachmentName);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    /// Links a bone to an outside driver; null (and a warning) for an unknown bone. The link
    /// lives until RemoveLink or the skeleton's end.
    BoneLink* AddLink(std::string_view aBoneName);
    void RemoveLink(const BoneLink* aLink);
    [[nodiscard]] const std::vector<std::unique_ptr<BoneLink>>& Links() const { return _links; }

    /// Applies the bone links, then computes every bone's world transform, parents first.
    void UpdateWorldTransform();

private:
    void ApplyLink(const BoneLink& aLink);

    std::shared_ptr<const SkeletonData> _data;
    std::vector<std::unique_ptr<Bone>> _bones;
    std::vector<std::unique_ptr<Slot>> _slots;
    std::shared_ptr<const Skin> _skin;
    std::vector<std::unique_ptr<BoneLink>> _links;
};

} // namespace Platform
