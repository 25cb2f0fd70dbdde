#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SlotData.h"

namespace Platform {

class Bone;

/// A slot of a live skeleton: the attachment it shows now (none allowed) and its tint.
class Slot {
public:
    Slot(const SlotData& aData, Bone& aBone) : _data(&aData), _bone(&aBone), SlotColor(aData.SetupColor) {}

    [[nodiscard]] const SlotData& Data() const { return *_data; }
    [[nodiscard]] const std::string& Name() const { return _data->Name; }
    [[nodiscard]] Bone& OwnerBone() const { return *_bone; }
    /// The attachment shown, or null. Shared with the skin it came from.
    [[nodiscard]] const Attachment* CurrentAttachment() const { return _attachment.get(); }
    [[nodiscard]] std::shared_ptr<const Attachment> SharedAttachment() const { return _attachment; }
    /// The name the attachment was asked for by (kept when a new skin lacks it, so a later skin can fill it).
    [[nodiscard]] const std::string& AttachmentName() const { return _attachmentName; }
    void SetAttachment(std::shared_ptr<const Attachment> aAttachment, std::string aName) {
        _attachment = std::move(aAttachment);
        _attachmentName = std::move(aName);
    }

private:
    const SlotData* _data;
    Bone* _bone;
    std::shared_ptr<const Attachment> _attachment;
    std::string _attachmentName;

public:
    Color SlotColor;
};

} // namespace Platform
