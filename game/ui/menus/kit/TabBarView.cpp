/*
 * Builds a row of tab buttons from serialized setups and animates a marker and the tab colours
 * towards the selected one. Enable and Select build the row on demand, then change the state in
 * _tabs, which the other methods read. Select only records the marker's start and end and resets
 * the clocks; OnFrame does the moving while _isAnimate is on. A click takes a separate path: the
 * handler added in Create turns the button's Tag back into a kind and raises EventTabClicked,
 * leaving the selection alone.
 */
#include "game/ui/menus/kit/TabBarView.h"

#include <algorithm>
#include <cmath>

#include "framework/log/K.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

namespace {

// Halves go to the even neighbour (the default rounding mode).
float RoundHalfEven(float aValue) { return std::nearbyint(aValue); }

bool IsShown(const TabBarView::Tab& aTab) {
    const UIButtonTrigger* button = aTab.button.Get();
    return button != nullptr && button->GetSceneObject().IsActiveSelf();
}

} // namespace

TabBarView::~TabBarView() {
    for (Tab& tab : _tabs) {
        if (UIButtonTrigger* button = tab.button.Get())
            button->EventClick.Remove(tab.clickHandler);
    }
}

void TabBarView::EnsureCreated() {
    if (!_isInit)
        Create();
}

// _isInit keeps its value, so after a bare Clear the next Enable or Select works on an empty list;
// only Create fills it again.
void TabBarView::Clear() {
    for (Tab& tab : _tabs) {
        if (UIButtonTrigger* button = tab.button.Get()) {
            button->EventClick.Remove(tab.clickHandler);
            Platform::Destroy(&button->GetSceneObject());
        }
    }
    _tabs.clear();
    _tabsCount = 0;
}

void TabBarView::Create() {
    Clear();
    // Set before the template check, so that a bar without a template warns once and is not
    // rebuilt at each Enable or Select.
    _isInit = true;
    const Platform::SceneObject* source = tabTemplate.Get();
    if (source == nullptr) {
        Kelmont::K::Warning("`" + GetName() + "` has no tab template; the bar has no tabs", "TabBarView", this);
        return;
    }
    const float n = static_cast<float>(tabs.size());
    Platform::Ref<TabBarView> self(this);
    for (size_t i = 0; i < tabs.size(); ++i) {
        const TabSetup& setup = tabs[i];
        Platform::SceneObject& copy = Platform::Instantiate(*source, &GetTransform());
        copy.SetName(setup.name);
        copy.SetActive(true);
        // The row is centred on the bar's origin: with 3 tabs and an interval of 100 the first x
        // is -100 * 2 / 2 = -100, then 0 and 100.
        copy.GetTransform().SetLocalPosition({-interval * (n - 1.0f) / 2.0f + interval * static_cast<float>(i), 0.0f, 0.0f});
        Tab tab;
        tab.kind = setup.kind;
        UIButtonTrigger* button = copy.GetComponent<UIButtonTrigger>();
        if (button == nullptr) {
            Kelmont::K::Warning("The tab template of `" + GetName() + "` has no UIButtonTrigger", "TabBarView", this);
            // The entry is kept without a button, so Select can still mark this kind as selected
            // while IsShown leaves it out of the layout.
            _tabs.push_back(tab);
            continue;
        }
        tab.button = button;
        Platform::SpriteWidget* face = button->sprBasic.Get();
        if (face == nullptr)
            face = copy.GetComponent<Platform::SpriteWidget>();
        tab.sprite = face;
        if (face != nullptr) {
            face->SetSpriteName(setup.icon);
            face->SetGradient(normal.top, normal.bottom);
        }
        button->Tag = static_cast<int>(setup.kind);
        tab.clickHandler = button->EventClick.Add([self](UIButtonTrigger* aButton) {
            if (TabBarView* bar = self.Get(); bar != nullptr && aButton != nullptr)
                bar->EventTabClicked.Invoke(IntToSectionKind::To(aButton->Tag));
        });
        _tabs.push_back(tab);
    }
    _tabsCount = static_cast<int>(tabs.size());
}

TabBarView::Tab* TabBarView::FindTab(SectionKind aKind) {
    for (Tab& tab : _tabs) {
        if (tab.kind == aKind)
            return &tab;
    }
    return nullptr;
}

void TabBarView::UpdateVisual() {
    _tabsCount = static_cast<int>(std::count_if(_tabs.begin(), _tabs.end(), IsShown));
    // Hidden tabs leave no gap: with an interval of 100 and 2 of 4 tabs shown, the two stand at
    // -50 and 50. With none shown the frame width becomes 0.
    const float start = -interval * static_cast<float>(_tabsCount - 1) / 2.0f;
    int index = 0;
    float frameWidth = 0.0f;
    for (Tab& tab : _tabs) {
        if (!IsShown(tab))
            continue;
        tab.button->GetTransform().SetLocalPosition({start + interval * static_cast<float>(index++), 0.0f, 0.0f});
        // Rounded per tab, not on the sum: an interval of 100.5 rounds to 100, so 3 tabs give 300
        // and not 301.5.
        frameWidth += RoundHalfEven(interval);
    }
    if (Platform::SpriteWidget* frame = sprFrame.Get())
        frame->SetSize(static_cast<int>(frameWidth), frame->height);
}

void TabBarView::Enable(SectionKind aKind, bool aOn) {
    EnsureCreated();
    Tab* tab = FindTab(aKind);
    if (tab == nullptr)
        return;
    if (UIButtonTrigger* button = tab->button.Get())
        button->GetSceneObject().SetActive(aOn);
    UpdateVisual();
}

void TabBarView::Select(SectionKind aKind, bool aSendEvents, bool aForce) {
    EnsureCreated();
    // The whole list is walked so that the old selection is dropped in the same pass. A kind that
    // no tab has leaves nothing selected, and Current falls back to General.
    for (Tab& tab : _tabs) {
        if (tab.kind == aKind) {
            if (!aForce && tab.isSelected)
                continue;
            UIButtonTrigger* button = tab.button.Get();
            if (const Platform::SpriteWidget* marker = sprSelection.Get(); marker != nullptr && button != nullptr) {
                // The slide starts from where the marker is now, so a selection made mid-slide
                // goes on without a jump. Both ends are read once, so layout changes belong before
                // Select.
                _fromPosition = marker->GetTransform().LocalPosition();
                _toPosition = button->GetTransform().LocalPosition();
                _time = 0.0f;
                _isAnimate = true;
            }
            tab.isSelected = true;
            tab.isAnimate = true;
            tab.time = 0.0f;
        } else if (tab.isSelected) {
            tab.isSelected = false;
            tab.isAnimate = true;
            tab.time = 0.0f;
        }
    }
    // Raised after the flags have changed, so a subscriber that asks Current gets the new state.
    if (aSendEvents)
        EventTabClicked.Invoke(aKind);
}

SectionKind TabBarView::Current() const {
    for (const Tab& tab : _tabs) {
        if (tab.isSelected)
            return tab.kind;
    }
    return SectionKind::General;
}

void TabBarView::GetActiveTabs(std::vector<int>& aTabs, int& aIndex) const {
    aTabs.clear();
    aIndex = 0;
    const SectionKind current = Current();
    for (const Tab& tab : _tabs) {
        if (!IsShown(tab))
            continue;
        if (tab.kind == current)
            aIndex = static_cast<int>(aTabs.size());
        aTabs.push_back(static_cast<int>(tab.kind));
    }
}

void TabBarView::SetGradient(Tab& aTab, const SpriteGradient& aFrom, const SpriteGradient& aTo, float aC) {
    if (Platform::SpriteWidget* face = aTab.sprite.Get())
        face->SetGradient(Platform::Color::LerpUnclamped(aFrom.top, aTo.top, aC),
                          Platform::Color::LerpUnclamped(aFrom.bottom, aTo.bottom, aC));
}

void TabBarView::OnFrame() {
    if (!_isInit || !_isAnimate)
        return;
    const float delta = Platform::Time::UnscaledDeltaTime();
    _time += delta;
    // A duration of 0 or less counts as finished, which avoids dividing by zero. _time is not
    // capped, so the curves can be evaluated beyond 1: with 0.5 s and frames of 0.2 s, t runs 0.4,
    // 0.8, 1.2.
    const float t = duration > 0.0f ? _time / duration : 1.0f;
    if (Platform::SpriteWidget* marker = sprSelection.Get()) {
        // With the default widths a curve value of 0.5 gives 88 + 110 * 0.5 = 143. Only the
        // position is clamped, so the width leaves its range if the curve does.
        const float width = RoundHalfEven(minWidth + (maxWidth - minWidth) * widthCurve.Evaluate(t));
        marker->SetSize(static_cast<int>(width), marker->height);
        const float p = std::clamp(positionCurve.Evaluate(t), 0.0f, 1.0f);
        marker->GetTransform().SetLocalPosition(_fromPosition + (_toPosition - _fromPosition) * p);
    }
    // Tested after the marker has been placed, so the frame that passes the end is still drawn.
    // Tabs whose clocks restarted together with the marker's finish no later than it.
    if (_time > duration)
        _isAnimate = false;
    // The tabs' colours move only while the marker does.
    for (Tab& tab : _tabs) {
        if (!tab.isAnimate)
            continue;
        tab.time += delta;
        const float c = positionCurve.Evaluate(duration > 0.0f ? tab.time / duration : 1.0f);
        if (tab.isSelected) {
            SetGradient(tab, normal, over, c);
        } else {
            SetGradient(tab, over, normal, c);
        }
        if (tab.time >= duration)
            tab.isAnimate = false;
    }
}

void SpriteGradient::Describe(Platform::TypeBuilder<SpriteGradient>& aType) {
    aType.Field("top", &SpriteGradient::top).Serialized();
    aType.Field("bottom", &SpriteGradient::bottom).Serialized();
}

void TabBarView::TabSetup::Describe(Platform::TypeBuilder<TabSetup>& aType) {
    aType.Field("name", &TabSetup::name).Serialized();
    aType.Field("kind", &TabSetup::kind).Serialized();
    aType.Field("icon", &TabSetup::icon).Serialized();
}

// Only the settings are registered; _tabs, the clocks and the flags are runtime state.
void TabBarView::Describe(Platform::TypeBuilder<TabBarView>& aType) {
    aType.Base<UIElement>();
    aType.Field("sprSelection", &TabBarView::sprSelection).Serialized();
    aType.Field("sprFrame", &TabBarView::sprFrame).Serialized();
    aType.Field("tabTemplate", &TabBarView::tabTemplate).Serialized();
    aType.Field("interval", &TabBarView::interval).Serialized();
    aType.Field("minWidth", &TabBarView::minWidth).Serialized();
    aType.Field("maxWidth", &TabBarView::maxWidth).Serialized();
    aType.Field("duration", &TabBarView::duration).Serialized();
    aType.Field("widthCurve", &TabBarView::widthCurve).Serialized();
    aType.Field("positionCurve", &TabBarView::positionCurve).Serialized();
    aType.Field("normal", &TabBarView::normal).Serialized();
    aType.Field("over", &TabBarView::over).Serialized();
    aType.Field("tabs", &TabBarView::tabs).Serialized();
}

PLATFORM_REGISTER_TYPE(TabBarView)

} // namespace Vexmire
