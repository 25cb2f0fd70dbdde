/*
 * Turns the process's memory figures into a scrolling three-bar chart and three labels.
 * MemoryMonitor counts unscaled frame time down in _delay, reads the device's figures when it runs
 * out, converts them to megabytes and passes them to the view's AddValue, which shifts the chart
 * and redraws it while the panel is visible. OnWake has to build the columns first, or AddValue
 * only stores the figures. The view holds the last sample, which both Show and
 * MemoryMonitor::Allocated read back.
 */
#include "framework/tools/MemoryMonitor.h"

#include <algorithm>

#include "framework/log/K.h"
#include "platform/core/Culture.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Kelmont::Tools {

namespace {

// 1 / 1048576: 52428800 bytes become 50.
constexpr float kBytesToMegabytes = 9.536743e-7f;

std::string Megabytes(float aValue) { return Platform::NumberFormat::FormatFixed(aValue, 2, Platform::Culture::Current()); }

} // namespace

void MemoryMonitorView::OnWake() {
    const Platform::SpriteWidget* bar = chartForegroundItem.Get();
    // On this path _chart stays empty, and that is what AddValue tests before it touches bars or
    // labels.
    if (chartItemsCount < 1 || bar == nullptr) {
        K::Warning("The memory view `" + GetSceneObject().GetName() + "` needs at least one column and a bar template; it shows no chart.",
                   "[MemoryMonitorView]", this);
        return;
    }
    const int n = chartItemsCount;
    for (int i = 0; i < n; ++i) {
        const float x = ColumnX(i);
        MemItem item;
        item.reserved = MakeBar(*bar, x, chartItemHeight, 31);
        item.reserved->SetColor(reservedColor);
        // The three bars of a column share one x and baseline, so their depths 31 to 33 decide
        // which is drawn over which. Height 2 lasts until the first visible AddValue.
        item.allocated = MakeBar(*bar, x, 2, 32);
        item.allocated->SetColor(allocatedColor);
        item.heap = MakeBar(*bar, x, 2, 33);
        item.heap->SetColor(heapColor);
        _chart.push_back(item);
    }
}

void MemoryMonitorView::Show() {
    MovablePanel::Show();
    // Has to follow the base call, which sets _visible; before it AddValue would store the sample
    // without drawing.
    AddValue(_lastReserved, _lastAllocated, _lastHeap);
}

void MemoryMonitorView::AddValue(float aReserved, float aAllocated, float aHeap) {
    // Stored ahead of both early returns, so Show and LastAllocated have the figures even when the
    // panel is hidden or has no chart.
    _lastReserved = aReserved;
    _lastAllocated = aAllocated;
    _lastHeap = aHeap;
    _max = -1.0f;
    if (_chart.empty())
        return;
    if (_visible) {
        for (const MemItem& item : _chart)
            _max = std::max(_max, item.reservedValue);
        _max = std::max(_max, aReserved);
    }
    const size_t n = _chart.size();
    // Only the values move towards index 0; the bars stay, as each is fixed at its column's x.
    // Values 1, 2, 3 and a new 4 become 2, 3, 4.
    for (size_t j = 1; j < n; ++j) {
        _chart[j - 1].reservedValue = _chart[j].reservedValue;
        _chart[j - 1].allocatedValue = _chart[j].allocatedValue;
        _chart[j - 1].heapValue = _chart[j].heapValue;
    }
    _chart.back().reservedValue = aReserved;
    _chart.back().allocatedValue = aAllocated;
    _chart.back().heapValue = aHeap;
    if (!_visible)
        return;
    auto height = [this](float aValue) {
        // With a maximum of 200 and a height of 100, 50 MB gives 25. The guard covers a Show
        // before the first sample, when the maximum is 0 and the division would be 0 / 0.
        const float ratio = _max > 0.0f ? aValue / _max : 0.0f;
        return Platform::Math::RoundToInt(ratio * static_cast<float>(chartItemHeight));
    };
    for (MemItem& item : _chart) {
        item.reserved->SetSize(item.reserved->width, height(item.reservedValue));
        item.allocated->SetSize(item.allocated->width, height(item.allocatedValue));
        item.heap->SetSize(item.heap->width, height(item.heapValue));
    }
    if (Platform::Label* label = lblReserved.Get())
        label->SetText(Megabytes(aReserved));
    if (Platform::Label* label = lblAllocated.Get())
        label->SetText(Megabytes(aAllocated));
    if (Platform::Label* label = lblHeap.Get())
        label->SetText(Megabytes(aHeap));
}

void MemoryMonitorView::Describe(Platform::TypeBuilder<MemoryMonitorView>& aType) {
    aType.Base<ChartPanel>();
    aType.Field("lblReserved", &MemoryMonitorView::lblReserved).Serialized();
    aType.Field("lblAllocated", &MemoryMonitorView::lblAllocated).Serialized();
    aType.Field("lblHeap", &MemoryMonitorView::lblHeap).Serialized();
    aType.Field("chartForegroundItem", &MemoryMonitorView::chartForegroundItem).Serialized();
    aType.Field("reservedColor", &MemoryMonitorView::reservedColor).Serialized();
    aType.Field("allocatedColor", &MemoryMonitorView::allocatedColor).Serialized();
    aType.Field("heapColor", &MemoryMonitorView::heapColor).Serialized();
}

void MemoryMonitor::Execute() { Execute(Platform::Time::UnscaledDeltaTime()); }

void MemoryMonitor::Execute(float aDeltaTime) {
    _delay -= aDeltaTime;
    if (_delay > 0.0f)
        return;
    const Platform::MemoryStats memory = Platform::Device::Memory();
    if (MemoryMonitorView* view = _view.Get()) {
        view->AddValue(static_cast<float>(memory.reservedBytes) * kBytesToMegabytes,
                       static_cast<float>(memory.allocatedBytes) * kBytesToMegabytes,
                       static_cast<float>(memory.heapUsedBytes) * kBytesToMegabytes);
    }
    // Set to the full interval without carrying the overshoot, so one long frame gives one sample
    // and not a burst.
    _delay = UpdateInterval;
}

std::string MemoryMonitor::Allocated() const {
    const MemoryMonitorView* view = _view.Get();
    return Megabytes(view != nullptr ? view->LastAllocated() : 0.0f);
}

PLATFORM_REGISTER_TYPE(MemoryMonitorView)

} // namespace Kelmont::Tools
