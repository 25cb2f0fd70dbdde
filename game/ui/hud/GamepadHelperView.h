#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/sound/SoundId.h"
#include "platform/core/Curve.h"
#include "platform/core/EnumInfo.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"
#include "platform/scene/SceneComponent.h"

namespace Kelmont::Tweening {
class KelTween;
}

namespace Platform {
class Slider;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class Game;
class GlyphInfo;
class INavigableList;
class INavigableTabBar;
class SoundPreset;
class UIButtonTrigger;

/// A view's table for gamepad menu navigation: its focusable elements with explicit up, right,
/// down and left links (indexes into `elements`; negative for none), the element selected first,
/// an optional tab bar driven by the tab actions, and the selection look and sounds. The navigator
/// (`GamepadController`) drives the one view registered last.
///
/// A link that ends on an inactive element is followed on in the same direction, at most 10
/// steps. A link or default element outside the table counts as none (warned once per view).
class GamepadHelperView : public Platform::SceneComponent {
public:
    static constexpr int kMaxLinkSteps = 10;
    static constexpr float kSliderStep = 0.1f;

    enum class ElementKind { Button = 0, LevelList = 1, AchievementsList = 2, Slider = 3 };

    struct ElementItem {
        std::string name;
        ElementKind kind = ElementKind::Button;
        Platform::Ref<UIButtonTrigger> button;
        Platform::Ref<INavigableList> levelsList;
        Platform::Ref<INavigableList> achievementsList;
        Platform::Ref<Platform::Slider> slider;
        Platform::Vec3 cursorOffset;
        bool selectionAnimation = false;
        SoundId selectSound = SoundId::None;
        SoundId clickSound = SoundId::None;
        int upElement = -1;
        int rightElement = -1;
        int downElement = -1;
        int leftElement = -1;
        bool isOpened = false;

        /// Its kind's component exists and its object is active in itself.
        [[nodiscard]] bool IsActive() const;
        static void Describe(Platform::TypeBuilder<ElementItem>& aType);
    };

    std::vector<ElementItem> elements;
    int defaultElement = 0;
    bool hasTabBar = false;
    Platform::Ref<INavigableTabBar> tabBar;
    Platform::Ref<Platform::SpriteWidget> sprGamepadPrevTab;
    Platform::Ref<Platform::SpriteWidget> sprGamepadNextTab;
    Platform::Vec3 fromScale{1.0f, 1.0f, 1.0f};
    Platform::Vec3 toScale{1.0f, 1.0f, 1.0f};
    float duration = 0.25f; // seconds of the selection animation
    Platform::Curve curve;

    Game* game = nullptr;           // injected when the component wakes
    GlyphInfo* glyphInfo = nullptr; // injected when the component wakes

    ~GamepadHelperView() override;

    /// `defaultElement` = the index of the first element named aName, 0 when none is.
    GamepadHelperView& SetDefaultElement(const std::string& aName);
    /// Shows the tab glyphs for the gamepad (hides them for other input), then selects the default
    /// element.
    void SelectDefault();

    bool MoveUp();
    bool MoveRight();
    bool MoveDown();
    bool MoveLeft();
    /// The previous or next visible tab, wrapping; true whenever the view has a tab bar.
    bool PrevTab();
    bool NextTab();

    /// The current element's button (its list's selected card's for a list); true for every kind
    /// even when the reference is empty, false with no current element.
    bool TryGetButton(UIButtonTrigger*& aButton) const;
    void PlaySelectAnimation();
    void PlayClickAnimation();
    [[nodiscard]] Platform::Vec3 GetCursorOffset() const;

    /// The selected element's index; -1 when none is.
    [[nodiscard]] int CurrentIndex() const { return _currentIndex; }
    [[nodiscard]] const ElementItem* Current() const;

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<GamepadHelperView>& aType);

private:
    enum class Direction { Up, Right, Down, Left };

    [[nodiscard]] bool InTable(int aIndex) const { return aIndex >= 0 && aIndex < static_cast<int>(elements.size()); }
    /// Follows the link of that direction from the current element; true when the selection moved.
    bool Follow(Direction aDirection);
    /// Right (+1) or left (-1): a slider steps, a list moves its card, else the link is followed.
    bool MoveSideways(int aStep);
    [[nodiscard]] static INavigableList* ListOf(const ElementItem& aItem);
    bool StepTab(int aStep);
    void WarnOutside(int aIndex, const char* aWhat);
    void PlaySound(SoundId aId);
    [[nodiscard]] SoundPreset* Sounds() const;

    int _currentIndex = -1;
    Platform::Ref<SoundPreset> _soundPreset;
    std::shared_ptr<Kelmont::Tweening::KelTween> _tweenSelection;
    bool _warnedOutside = false;
};

inline const Platform::EnumInfo& DescribeEnum(GamepadHelperView::ElementKind) {
    using Kind = GamepadHelperView::ElementKind;
    static const auto info = Platform::EnumInfo::Make<Kind>(
        "GamepadHelperView.ElementKind",
        {{"Button", Kind::Button}, {"LevelList", Kind::LevelList}, {"AchievementsList", Kind::AchievementsList}, {"Slider", Kind::Slider}});
    return info;
}

} // namespace Vexmire
