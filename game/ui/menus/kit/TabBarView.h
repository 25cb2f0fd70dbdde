#pragma once
#include <string>
#include <vector>

#include "framework/core/KelEvent.h"
#include "game/ui/base/NavigationTargets.h"
#include "game/ui/base/UIElement.h"
#include "game/ui/menus/kit/SectionKind.h"
#include "platform/core/Color.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class SceneObject;
class SpriteWidget;
} // namespace Platform

namespace Vexmire {

class UIButtonTrigger;

/// The top and bottom colours of a tab's sprite.
struct SpriteGradient {
    Platform::Color top = Platform::Color::White();
    Platform::Color bottom = Platform::Color::White();

    static void Describe(Platform::TypeBuilder<SpriteGradient>& aType);
};

/// A row of tabs, one per `TabSetup`, made from a template at the first `Enable` or `Select`, with
/// a selection marker that slides and stretches to the selected tab over `duration` (unscaled)
/// while the tabs' colours blend between `normal` and `over`. A click raises `EventTabClicked`;
/// the owner selects.
class TabBarView : public UIElement, public INavigableTabBar {
public:
    using ClickOnTab = Kelmont::KelEvent<SectionKind>; // aKind

    struct TabSetup {
        std::string name; // the tab object's name
        SectionKind kind = SectionKind::General;
        std::string icon; // sprite name of the tab's face

        static void Describe(Platform::TypeBuilder<TabSetup>& aType);
    };

    struct Tab {
        SectionKind kind = SectionKind::General;
        Platform::Ref<UIButtonTrigger> button;
        Platform::Ref<Platform::SpriteWidget> sprite; // the face that takes the gradient
        bool isSelected = false;
        bool isAnimate = false;
        float time = 0.0f;
        uint64_t clickHandler = 0;
    };

    ClickOnTab EventTabClicked;
    Platform::Ref<Platform::SpriteWidget> sprSelection; // the marker
    Platform::Ref<Platform::SpriteWidget> sprFrame;     // its width follows the visible tabs
    Platform::Ref<Platform::SceneObject> tabTemplate;   // carries a UIButtonTrigger
    float interval = 100.0f;                            // between tab centres
    float minWidth = 88.0f;                             // the marker's width range
    float maxWidth = 198.0f;
    float duration = 0.5f; // seconds
    Platform::Curve widthCurve;
    Platform::Curve positionCurve;
    SpriteGradient normal;
    SpriteGradient over;
    std::vector<TabSetup> tabs;

    ~TabBarView() override;

    /// Makes the tabs (again): evenly spaced and centred, faces by icon, tagged by kind, normal colours.
    void Create();
    /// Unsubscribes and destroys the tab buttons.
    void Clear();
    /// Shows or hides the tab of that kind and lays the bar out again; nothing without such a tab.
    void Enable(SectionKind aKind, bool aOn);
    /// Selects the tab (unless it is selected and aForce is off), unselects the others;
    /// aSendEvents raises `EventTabClicked` either way.
    void Select(SectionKind aKind, bool aSendEvents, bool aForce);
    /// The first selected tab's kind; General when none is.
    [[nodiscard]] SectionKind Current() const;
    /// The kinds of the visible tabs in bar order and the position of `Current` among them (0 when
    /// it is not visible).
    void GetActiveTabs(std::vector<int>& aTabs, int& aIndex) const override;
    /// `Select` for the gamepad navigator, by the section kind's number.
    void SelectTab(int aKind, bool aSendEvents, bool aForce) override { Select(static_cast<SectionKind>(aKind), aSendEvents, aForce); }
    /// Counts and re-centres the visible tabs; the frame gets their count times the rounded interval.
    void UpdateVisual();

    [[nodiscard]] const std::vector<Tab>& Tabs() const { return _tabs; }
    [[nodiscard]] int VisibleTabs() const { return _tabsCount; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<TabBarView>& aType);

private:
    Tab* FindTab(SectionKind aKind);
    void EnsureCreated();
    static void SetGradient(Tab& aTab, const SpriteGradient& aFrom, const SpriteGradient& aTo, float aC);

    bool _isInit = false;
    std::vector<Tab> _tabs;
    bool _isAnimate = false;
    Platform::Vec3 _fromPosition;
    Platform::Vec3 _toPosition;
    float _time = 0.0f;
    int _tabsCount = 0;
};

} // namespace Vexmire
