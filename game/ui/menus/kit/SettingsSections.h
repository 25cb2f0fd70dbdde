#pragma once
#include <string>
#include <vector>

#include "game/ui/base/UIElement.h"
#include "game/ui/menus/kit/SectionKind.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec3.h"

namespace Platform {
class Widget;
}

namespace Vexmire {

class GamepadHelperView;

/// A stack of pages that slide in and out sideways by `interval` while they fade, along
/// `showCurve` over `showDuration` on unscaled time. Neither the slide nor the fade is clamped,
/// and a page that slid out stays active at alpha 0.
class SettingsSections : public UIElement {
public:
    struct SectionPreset {
        std::string name;
        SectionKind kind = SectionKind::General;
        Platform::Ref<Platform::Widget> container;

        static void Describe(Platform::TypeBuilder<SectionPreset>& aType);
    };

    struct SectionItem {
        SectionKind kind = SectionKind::General;
        Platform::Ref<Platform::Widget> container;
        Platform::Vec3 fromPosition;
        Platform::Vec3 toPosition;
        float fromAlpha = 0.0f;
        float toAlpha = 0.0f;
        bool isAnimate = false;
        float time = 0.0f;
    };

    float interval = 300.0f;
    float showDuration = 0.5f; // seconds
    Platform::Curve showCurve;
    std::vector<SectionPreset> sections; // in SectionKind order: the page of kind k at index k

    [[nodiscard]] SectionKind CurrentSection() const { return _curSection; }
    /// Slides the page of aKind in (from the right when the current page comes before it or is
    /// it, else from the left) and the current page out the other way.
    void Select(SectionKind aKind);
    /// One item per preset, at rest, nothing shown or hidden.
    void Init();
    /// True when a's preset comes before b's.
    [[nodiscard]] bool SectionLowerThan(SectionKind aA, SectionKind aB) const;
    void ShowFromRight(SectionKind aKind);
    void ShowFromLeft(SectionKind aKind);
    void HideToLeft(SectionKind aKind);
    void HideToRight(SectionKind aKind);
    /// Only the page of aKind takes pointer presses: the pages slid out stay active at alpha 0 over
    /// the same area, and their colliders are switched off so an unseen option never takes a tap.
    void SetInteractive(SectionKind aKind);
    /// The current page's gamepad navigation, when the stack has items and the page has one.
    [[nodiscard]] bool TryGetCurrentGamepadHelperView(GamepadHelperView*& aView) const;

    [[nodiscard]] const std::vector<SectionItem>& Items() const { return _sections; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void OnFrame() override;
    static void Describe(Platform::TypeBuilder<SettingsSections>& aType);

private:
    SectionItem* Find(SectionKind aKind);
    void Slide(SectionKind aKind, bool aShow, float aSide);
    static void SetContainerAlpha(Platform::Widget& aContainer, float aAlpha);

    std::vector<SectionItem> _sections;
    SectionKind _curSection = SectionKind::General;
    bool _isAnimate = false;
    bool _isInit = false;
};

} // namespace Vexmire
