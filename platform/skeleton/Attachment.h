#pragma once
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace Platform {

class Bone;

/// Something a slot can show. Attachments are immutable once loaded and shared between skins.
class Attachment {
public:
    enum class Kind { Region, Point };

    virtual ~Attachment() = default;
    [[nodiscard]] Kind AttachmentKind() const { return _kind; }
    [[nodiscard]] const std::string& Name() const { return _name; }

protected:
    Attachment(Kind aKind, std::string aName) : _kind(aKind), _name(std::move(aName)) {}

private:
    Kind _kind;
    std::string _name;
};

/// A textured quad placed on its bone: the image `Path` (an atlas region name), its offset,
/// rotation and scale relative to the bone, its size and tint.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string aName) : Attachment(Kind::Region, std::move(aName)) {}

    std::string Path;      // region name; the attachment's name when not given
    Vec2 Offset;           // relative to the bone, rig units
    float Rotation = 0.0f; // degrees
    Vec2 Scale{1.0f, 1.0f};
    Vec2 Size{1.0f, 1.0f}; // rig units
    Color Tint = Color::White();

    /// The four corners (bottom-left, bottom-right, top-right, top-left) in skeleton space.
    void ComputeWorldCorners(const Bone& aBone, Vec2 (&aCorners)[4]) const;
};

/// A named point on its bone (a muzzle, a case-ejection point); has no image.
class PointAttachment : public Attachment {
public:
    explicit PointAttachment(std::string aName) : Attachment(Kind::Point, std::move(aName)) {}

    Vec2 Offset;           // relative to the bone, rig units
    float Rotation = 0.0f; // degrees relative to the bone

    [[nodiscard]] Vec2 ComputeWorldPosition(const Bone& aBone) const;
    /// Degrees in skeleton space; mirrored rigs give the mirrored direction.
    [[nodiscard]] float ComputeWorldRotation(const Bone& aBone) const;
};

} // namespace Platform
