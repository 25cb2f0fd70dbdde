/*
 * Builds live bones and slots from shared rig data, chooses what each slot shows, and computes the
 * bones' world transforms. Slots hold attachments looked up by name, in the current skin first and
 * then in the rig's default skin, so a skin change looks every named slot up again. Links let
 * outside code drive a bone in skeleton space: they are converted to local values during
 * UpdateWorldTransform, which has to run after pose or link changes and before world values are
 * read.
 */
#include "platform/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/LogSink.h"

namespace Platform {

namespace {
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
} // namespace

// Null data is replaced by an empty rig, so the other methods can use the data without checking
// it.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> aData) : _data(std::move(aData)) {
    if (_data == nullptr) {
        _data = std::make_shared<SkeletonData>();
    }
    for (const BoneData& bone : _data->Bones) {
        // Parents must come before their children in the rig's bone list, because the parent is
        // fetched from the bones built so far. The same order lets UpdateWorldTransform work in a
        // single pass.
        Bone* parent = bone.Parent >= 0 ? _bones[static_cast<size_t>(bone.Parent)].get() : nullptr;
        _bones.push_back(std::make_unique<Bone>(bone, *this, parent));
    }
    for (const SlotData& slot : _data->Slots) {
        _slots.push_back(std::make_unique<Slot>(slot, *_bones[static_cast<size_t>(slot.Bone)]));
    }
    // Bones took their setup pose in their own constructor, so only the slots still need theirs.
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view aName) const {
    const int index = _data->FindBoneIndex(aName);
    return index >= 0 ? _bones[static_cast<size_t>(index)].get() : nullptr;
}

Slot* Skeleton::FindSlot(std::string_view aName) const {
    const int index = _data->FindSlotIndex(aName);
    return index >= 0 ? _slots[static_cast<size_t>(index)].get() : nullptr;
}

bool Skeleton::SetSkin(std::string_view aName) {
    auto skin = _data->FindSkin(aName);
    if (skin == nullptr) {
        LogSink::Write(LogSeverity::Warning,
                       "[Skeleton] Rig `" + _data->Name + "` has no skin `" + std::string(aName) + "`; skin unchanged");
        return false;
    }
    SetSkin(std::move(skin));
    return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> aSkin) {
    _skin = std::move(aSkin);
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        // Held by value because the name is handed back to the same slot below. A name found in
        // neither skin still goes along, with a null attachment.
        const std::string name = slot.AttachmentName();
        if (!name.empty()) {
            slot.SetAttachment(GetAttachment(static_cast<int>(i), name), name);
        }
    }
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int aSlotIndex, const std::string& aName) const {
    if (aName.empty()) {
        return nullptr;
    }
    if (_skin != nullptr) {
        if (auto found = _skin->GetAttachment(aSlotIndex, aName)) {
            return found;
        }
    }
    return _data->DefaultSkin != nullptr ? _data->DefaultSkin->GetAttachment(aSlotIndex, aName) : nullptr;
}

bool Skeleton::SetAttachment(std::string_view aSlotName, const std::string& aAttachmentName) {
    const int index = _data->FindSlotIndex(aSlotName);
    if (index < 0) {
        LogSink::Write(LogSeverity::Warning, "[Skeleton] Rig `" + _data->Name + "` has no slot `" + std::string(aSlotName) + "`");
        return false;
    }
    // An empty name is valid and clears the slot, so only a non-empty name that fails the lookup
    // is refused. The overload taking an index makes no such check and passes a null attachment
    // on.
    if (!aAttachmentName.empty() && GetAttachment(index, aAttachmentName) == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Skeleton] Slot `" + std::string(aSlotName) + "` of `" + _data->Name +
                                                 "` has no attachment `" + aAttachmentName + "`; slot unchanged");
        return false;
    }
    SetAttachment(index, aAttachmentName);
    return true;
}

void Skeleton::SetAttachment(int aSlotIndex, const std::string& aAttachmentName) {
    if (aSlotIndex < 0 || static_cast<size_t>(aSlotIndex) >= _slots.size()) {
        return;
    }
    _slots[static_cast<size_t>(aSlotIndex)]->SetAttachment(GetAttachment(aSlotIndex, aAttachmentName), aAttachmentName);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : _bones) {
        bone->SetToSetupPose();
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = *_slots[i];
        slot.SlotColor = slot.Data().SetupColor;
        slot.SetAttachment(GetAttachment(static_cast<int>(i), slot.Data().Attachment), slot.Data().Attachment);
    }
}

BoneLink* Skeleton::AddLink(std::string_view aBoneName) {
    Bone* bone = FindBone(aBoneName);
    if (bone == nullptr) {
        LogSink::Write(LogSeverity::Warning, "[Skeleton] Rig `" + _data->Name + "` has no bone `" + std::string(aBoneName) + "` to link");
        return nullptr;
    }
    auto link = std::make_unique<BoneLink>();
    link->Target = bone;
    // Starts the link at the bone's last computed world place, so it does not begin by pulling the
    // bone elsewhere.
    link->Position = bone->WorldPosition();
    link->Rotation = bone->WorldRotationX();
    // Each link is allocated on its own, so the returned pointer survives growth of the list and
    // stays valid until the link is removed or the skeleton is destroyed.
    _links.push_back(std::move(link));
    return _links.back().get();
}

void Skeleton::RemoveLink(const BoneLink* aLink) {
    std::erase_if(_links, [&](const auto& aItem) { return aItem.get() == aLink; });
}

// Overwrites the bone's local position or rotation so that its world transform, computed next,
// meets the link. The parent's world transform must already be current.
void Skeleton::ApplyLink(const BoneLink& aLink) {
    Bone& bone = *aLink.Target;
    // The frame the bone's local values live in: its parent's, or the skeleton's own for the root.
    float a = ScaleX, b = 0.0f, c = 0.0f, d = ScaleY, x = X, y = Y;
    if (const Bone* parent = bone.Parent()) {
        a = parent->A();
        b = parent->B();
        c = parent->C();
        d = parent->D();
        x = parent->WorldX();
        y = parent->WorldY();
    }
    const float det = a * d - b * c;
    // A frame flattened by zero scale cannot be inverted, so the bone keeps its local pose.
    if (std::abs(det) < 1e-12f) {
        return;
    }
    auto toLocal = [&](float aX, float aY) { return Vec2((aX * d - aY * b) / det, (aY * a - aX * c) / det); };
    if (aLink.DrivePosition) {
        // Undoes the frame's translation, then its matrix. For a root with skeleton X = 100 and
        // ScaleX = -1, a link at x = 90 gives (90 - 100) / -1 = 10 as the local X.
        const Vec2 local = toLocal(aLink.Position.x - x, aLink.Position.y - y);
        bone.X = local.x;
        bone.Y = local.y;
    }
    if (aLink.DriveRotation) {
        // The angle goes through the inverse as a unit vector rather than by subtracting the
        // parent's rotation, so mirrored and unevenly scaled parents are accounted for.
        const Vec2 direction = toLocal(std::cos(aLink.Rotation * DegToRad), std::sin(aLink.Rotation * DegToRad));
        bone.Rotation = std::atan2(direction.y, direction.x) * RadToDeg;
    }
}

void Skeleton::UpdateWorldTransform() {
    for (auto& bone : _bones) {
        // Links are applied just before their bone is computed, when its parent is already done,
        // so the bone's children follow in the same pass. If several enabled links drive the same
        // value of one bone, the last added wins.
        for (const auto& link : _links) {
            if (link->Enabled && link->Target == bone.get()) {
                ApplyLink(*link);
            }
        }
        bone->UpdateWorldTransform();
    }
}

} // namespace Platform
