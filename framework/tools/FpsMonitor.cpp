/*
 * Smooths the frame time and plots the resulting frame rate as a chart of coloured columns that
 * moves left with each reading. FpsMonitor does the measuring on every Execute and hands a reading
 * to the view once per UpdateInterval. FpsMonitorView builds its columns on waking, then shifts
 * and rescales them in AddValue. While hidden it still records readings but draws nothing.
 */
#include "framework/tools/FpsMonitor.h"

#include <cmath>

#include "framework/log/K.h"
#include "framework/tools/ToolsText.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Kelmont::Tools {

void FpsMonitorView::OnWake() { BuildChart(); }

// Must run once, since it appends to _chart without clearing it. If a requirement is not met,
// _hasChart is not set and AddValue only remembers the latest reading.
void FpsMonitorView::BuildChart() {
    const Platform::SpriteWidget* background = chartBackgroundItem.Get();
    const Platform::SpriteWidget* bar = chartForegroundItem.Get();
    if (chartItemsCount < 1 || colors.empty() || background == nullptr || bar == nullptr) {
        K::Warning("The FPS view `" + GetSceneObject().GetName() +
                       "` needs at least one column, one colour and both chart templates; it shows no chart.",
                   "[FpsMonitorView]", this);
        return;
    }
    _hasChart = true;
    const int n = chartItemsCount;
    for (int i = 0; i < n; ++i) {
        const float x = ColumnX(i);
        MakeBar(*background, x, chartItemHeight, 21);
        // A value of -1 marks a column that has had no reading yet.
        _chart.push_back({-1.0f, MakeBar(*bar, x, 2, 22)});
    }
}

void FpsMonitorView::Show() {
    MovablePanel::Show();
    // Drawing depends on _visible, so the base call comes first. The last reading is entered once
    // more as a new column to bring the bars and labels up to date.
    AddValue(_lastFps, _lastMs);
}

// An index outside the list gives the last colour. AddValue relies on this: a reading equal to the
// maximum yields an index of colors.size(), and an empty column a negative one.
Platform::Color FpsMonitorView::GetColor(int aIndex) const {
    if (colors.empty())
        return Platform::Color::White();
    if (aIndex < 0 || aIndex >= static_cast<int>(colors.size()))
        return colors.back();
    return colors[static_cast<size_t>(aIndex)];
}

void FpsMonitorView::AddValue(float aFps, float aMs) {
    _lastFps = aFps;
    _lastMs = aMs;
    if (!_hasChart)
        return;
    _max = -1.0f;
    _min = 999.0f;
    // colors has an entry here, because BuildChart sets _hasChart only after checking for one.
    Platform::Color lowestColor = colors.back();
    if (_visible) {
        auto take = [this](float aValue) {
            if (aValue > _max)
                _max = aValue;
            else if (aValue < _min)
                _min = aValue;
        };
        for (const FpsItem& item : _chart)
            take(item.value);
        take(aFps);
    }
    const int n = static_cast<int>(_chart.size());
    float lowestHeight = 999.0f;
    auto assign = [&](FpsItem& aItem, float aValue) {
        aItem.value = aValue;
        if (!_visible)
            return;
        // Each value assigned has gone through take, so the ratio is at most 1. With no positive
        // reading the ratio is 0, which avoids dividing by zero.
        const float ratio = _max > 0.0f ? aValue / _max : 0.0f;
        const float height = Platform::Math::Round(ratio * static_cast<float>(chartItemHeight));
        // With three colours and a maximum of 60, a reading of 30 gives floor(0.5 * 3) = 1, the
        // second colour.
        const Platform::Color color = GetColor(static_cast<int>(std::floor(ratio * static_cast<float>(colors.size()))));
        aItem.bar->SetSize(aItem.bar->width, static_cast<int>(height));
        aItem.bar->SetColor(color);
        if (height < lowestHeight) {
            lowestHeight = height;
            lowestColor = color;
        }
    };
    // Going from left to right, each value is read before its own column is overwritten. The
    // oldest reading drops out and the newest takes the last column.
    for (int j = 1; j < n; ++j)
        assign(_chart[static_cast<size_t>(j - 1)], _chart[static_cast<size_t>(j)].value);
    assign(_chart.back(), aFps);
    if (!_visible)
        return;
    if (Platform::Label* label = lblFps.Get())
        label->SetText(Platform::NumberFormat::FormatFixed(aFps, 1, Platform::Culture::Current()));
    if (Platform::Label* label = lblMinFps.Get()) {
        // The label sits level with the lowest column and takes its colour; among equal heights
        // the leftmost column counts.
        label->GetTransform().SetLocalPosition(Platform::Vec3(-146.0f, lowestHeight + chartItemsPosition.y, 0.0f));
        label->SetColor(lowestColor);
        label->SetText(ToolsText::Number(Platform::Math::RoundToInt(_min)));
    }
    if (Platform::Label* label = lblMsec.Get())
        label->SetText(Platform::NumberFormat::FormatFixed(aMs, 1, Platform::Culture::Current()));
}

void FpsMonitorView::Describe(Platform::TypeBuilder<FpsMonitorView>& aType) {
    aType.Base<ChartPanel>();
    aType.Field("lblFps", &FpsMonitorView::lblFps).Serialized();
    aType.Field("lblMsec", &FpsMonitorView::lblMsec).Serialized();
    aType.Field("lblMinFps", &FpsMonitorView::lblMinFps).Serialized();
    aType.Field("chartBackgroundItem", &FpsMonitorView::chartBackgroundItem).Serialized();
    aType.Field("chartForegroundItem", &FpsMonitorView::chartForegroundItem).Serialized();
    aType.Field("colors", &FpsMonitorView::colors).Serialized();
}

void FpsMonitor::Execute() { Execute(Platform::Time::UnscaledDeltaTime()); }

void FpsMonitor::Execute(float aDeltaTime) {
    // Each frame moves the average a tenth of the way to the new frame time: from 0.020 s, a frame
    // of 0.030 s gives 0.021 s, or 21 ms and about 47.6 fps. This runs on every call, so the
    // average also covers the frames between two readings.
    _deltaTime += (aDeltaTime - _deltaTime) * 0.1f;
    _msec = _deltaTime * 1000.0f;
    _fps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
    _delay -= aDeltaTime;
    if (_delay > 0.0f)
        return;
    if (FpsMonitorView* view = _view.Get())
        view->AddValue(_fps, _msec);
    // The wait starts over even without a view.
    _delay = UpdateInterval;
}

PLATFORM_REGISTER_TYPE(FpsMonitorView)

} // namespace Kelmont::Tools
