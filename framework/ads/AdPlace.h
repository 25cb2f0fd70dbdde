#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kelmont::Ads {

/// The placements the game shows ads on; the name reaches the analytics ad events.
namespace AdPlace {
// Interstitial placements.
inline constexpr const char* DebriefeingContinue = "debriefeing_continue";
inline constexpr const char* DebriefingRestart = "debriefing_restart";
inline constexpr const char* PauseRestart = "pause_restart";
inline constexpr const char* LobbyPlay = "lobby_play";
inline constexpr const char* Revive = "revive"; // interstitial on the classic revive, rewarded for the hard mode's last try
// Rewarded placements.
inline constexpr const char* GoldChest = "gold_chest";
} // namespace AdPlace

/// A one-shot callback of an ad object.
using AdCallback = std::function<void()>;

/// A placement of any type as text: texts as they are, numbers and enumerations by value.
template <class T>
[[nodiscard]] std::string AdPlaceText(const T& aPlace) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(aPlace));
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(aPlace));
    } else {
        return std::to_string(aPlace);
    }
}

} // namespace Kelmont::Ads
