#pragma once
#include <string>

#include "game/core/sound/SoundId.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class BadgePopupView;

/// Which popup template shows a record.
enum class PopupKind { Badge = 0, Challenge = 1, Gamepad = 2 };

inline const Platform::EnumInfo& DescribeEnum(PopupKind) {
    static const auto info = Platform::EnumInfo::Make<PopupKind>(
        "PopupKind", {{"Badge", PopupKind::Badge}, {"Challenge", PopupKind::Challenge}, {"Gamepad", PopupKind::Gamepad}});
    return info;
}

/// One popup waiting in the notification queue (a value record, copied into the queue).
struct ScheduledPopup {
    PopupKind kind = PopupKind::Badge;
    float maxValue = 0.0f;
    float fromValue = 0.0f;  // progress shown when the popup comes up
    float toValue = 0.0f;    // progress it animates to once shown
    std::string picture;     // sprite name
    std::string title;       // resolved text
    std::string description; // resolved text
    float delay = 0.0f;      // seconds it stays up (unscaled)
    bool isVisible = false;  // set when shown
    SoundId soundId = SoundId::None;
    Platform::Ref<BadgePopupView> view; // set when shown
    bool isAchieved = false;
    bool isShowPicture = false;
};

} // namespace Vexmire
