#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/core/KelEvent.h"
#include "game/ui/base/UIElement.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SceneObject;
}

namespace Vexmire {

class ChallengeBadgeView;

/// What the challenges service tells about one challenge of a level.
struct ChallengeDetails {
    std::string iconName;
    std::string description;
    float value = 0.0f;
    float condition = 0.0f;
    bool isInsertValue = false;
    bool isPlayEffect = false;
    bool isAchieved = false;
    bool isAutoAchieve = false;
};

/// The row of the level's three challenge badges, ending at the bar's origin and packed again
/// (0.25 s later, on scaled game time) whenever a badge changes or leaves. The badges are made
/// from `challengeBadge` on first use.
class ChallengeBarView : public UIElement {
public:
    static constexpr int kBadgeCount = 3;
    static constexpr float kAlignDelay = 0.25f; // seconds
    static constexpr float kFadeDuration = 0.25f;

    // --- designer fields ---
    Platform::Ref<Platform::SceneObject> challengeBadge; // carries a ChallengeBadgeView
    int interval = 10;                                   // gap between badges

    /// Alpha 0, then to 1 in 0.25 s (InSine, scaled time).
    ChallengeBarView& Show();
    /// Alpha 0 at once.
    ChallengeBarView& Hide();
    /// Fills badge aIndex (0..2; others are ignored); it shows unless already achieved.
    ChallengeBarView& AddChallenge(int aIndex, const ChallengeDetails& aData);
    ChallengeBarView& DelayedUpdateAligment(float aDelay);
    /// Plays the badge's Hide animation; it keeps its place in the row.
    ChallengeBarView& HideChallenge(int aIndex);
    /// Counts badge aIndex to aValue; the row re-aligns for any index.
    ChallengeBarView& UpdateChallenge(int aIndex, float aValue);
    ChallengeBarView& ClearChallenges();
    /// The badge's icon position in UI space; zero for a bad index or before the badges exist.
    [[nodiscard]] Platform::Vec3 GetChallengeScreenPosition(int aIndex) const;
    /// Packs the active, uncompleted badges so the row ends at the origin.
    void UpdateAligment();

    /// The badge at aIndex, or none.
    [[nodiscard]] ChallengeBadgeView* Badge(int aIndex) const;

    ~ChallengeBarView() override;
    static void Describe(Platform::TypeBuilder<ChallengeBarView>& aType);

private:
    void Init();
    void BadgeCompleteHandler(ChallengeBadgeView& aBadge);

    bool _isInit = false;
    std::array<Platform::Ref<ChallengeBadgeView>, kBadgeCount> _badges;
    std::array<uint64_t, kBadgeCount> _completeHandlers{};
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenAlpha;
};

} // namespace Vexmire
