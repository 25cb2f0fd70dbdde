#pragma once
#include <string>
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

/// The memory read-out: per column three bars (reserved, allocated, heap in megabytes) scaled by
/// the largest reserved value of the chart, and three labels. Columns sit as in the FPS chart.
class MemoryMonitorView : public ChartPanel {
public:
    struct MemItem {
        float reservedValue = -1.0f;
        float allocatedValue = -1.0f;
        float heapValue = -1.0f;
        Platform::SpriteWidget* reserved = nullptr;
        Platform::SpriteWidget* allocated = nullptr;
        Platform::SpriteWidget* heap = nullptr;
    };

    Platform::Ref<Platform::Label> lblReserved;
    Platform::Ref<Platform::Label> lblAllocated;
    Platform::Ref<Platform::Label> lblHeap;
    Platform::Ref<Platform::SpriteWidget> chartForegroundItem; // bar template
    Platform::Color reservedColor = Platform::Color::White();
    Platform::Color allocatedColor = Platform::Color::White();
    Platform::Color heapColor = Platform::Color::White();

    /// Shows, then adds the last sample again.
    void Show() override;
    void AddValue(float aReserved, float aAllocated, float aHeap);
    [[nodiscard]] float LastAllocated() const { return _lastAllocated; }
    [[nodiscard]] const std::vector<MemItem>& Chart() const { return _chart; }

    void OnWake() override;
    static void Describe(Platform::TypeBuilder<MemoryMonitorView>& aType);

private:
    std::vector<MemItem> _chart;
    float _max = -1.0f;
    float _lastReserved = 0.0f;
    float _lastAllocated = 0.0f;
    float _lastHeap = 0.0f;
};

/// Reads the process's memory every `UpdateInterval` seconds of unscaled time and hands the view
/// the three figures in megabytes.
class MemoryMonitor : public PanelModel<MemoryMonitorView> {
public:
    using PanelModel::PanelModel;

    float UpdateInterval = 1.0f;

    void Execute(float aDeltaTime);
    void Execute();
    /// The last allocated figure as "0.00".
    [[nodiscard]] std::string Allocated() const;
};

} // namespace Kelmont::Tools
