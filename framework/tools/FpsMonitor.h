#pragma once
#include <vector>

#include "framework/tools/MovablePanel.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Label;
class SpriteWidget;
} // namespace Platform

namespace Kelmont::Tools {

/// The FPS read-out: a bar chart of the last samples with the current frame rate, the lowest
/// one of the chart and the frame time. Built from its template when the view wakes: column i of
/// n sits at x = (n - 1) x interval x -0.5 + i x interval plus `chartItemsPosition`; each column
/// has a background of `chartItemHeight` and a bar, and starts at -1 (no sample).
class FpsMonitorView : public ChartPanel {
public:
    struct FpsItem {
        float value = -1.0f;
        Platform::SpriteWidget* bar = nullptr;
    };

    Platform::Ref<Platform::Label> lblFps;
    Platform::Ref<Platform::Label> lblMsec;
    Platform::Ref<Platform::Label> lblMinFps;
    Platform::Ref<Platform::SpriteWidget> chartBackgroundItem; // template of a column's background
    Platform::Ref<Platform::SpriteWidget> chartForegroundItem; // template of a column's bar
    std::vector<Platform::Color> colors;                       // bar colours by height, low to high; one at least

    /// Shows, then adds the last sample again (the chart advances by one column).
    void Show() override;
    /// Shifts the chart by one sample; while visible redraws the bars and the three labels.
    void AddValue(float aFps, float aMs);
    /// colors[aIndex]; an index outside the array gives the last colour.
    [[nodiscard]] Platform::Color GetColor(int aIndex) const;

    [[nodiscard]] const std::vector<FpsItem>& Chart() const { return _chart; }
    [[nodiscard]] bool HasChart() const { return _hasChart; }

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<FpsMonitorView>& aType);

private:
    void BuildChart();

    std::vector<FpsItem> _chart;
    bool _hasChart = false;
    float _max = -1.0f;
    float _min = 999.0f;
    float _lastFps = 0.0f;
    float _lastMs = 0.0f;
};

/// Samples the frame rate from unscaled frame time, smoothed by a tenth each frame, and hands
/// the view a sample every `UpdateInterval` seconds.
class FpsMonitor : public PanelModel<FpsMonitorView> {
public:
    using PanelModel::PanelModel;

    float UpdateInterval = 0.25f;

    /// One frame: aDeltaTime is the unscaled frame time.
    void Execute(float aDeltaTime);
    void Execute();
    [[nodiscard]] float Fps() const { return _fps; }

private:
    float _deltaTime = 0.0f;
    float _msec = 0.0f;
    float _fps = 0.0f;
};

} // namespace Kelmont::Tools
