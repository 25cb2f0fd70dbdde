#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/pools/KelPoolPreset.h"

namespace Kelmont {

/// The walk both pool loaders share: items in preset order and item order, a few per step.
/// Presets that failed to load (null) count no items and are passed over like empty ones.
class KelPoolLoadProgress {
public:
    using Presets = std::vector<std::shared_ptr<KelPoolPreset>>;

    /// Starts over: counts the items of every loaded preset.
    void Begin(const Presets& aPresets);
    /// Adds up to aCountPerStep pools through `KelPool::Add`.
    void Step(const Presets& aPresets, int32_t aCountPerStep);

    [[nodiscard]] bool IsDone() const { return _current >= _count; }
    [[nodiscard]] int32_t Current() const { return _current; }
    [[nodiscard]] int32_t Count() const { return _count; }
    /// Items done over items in all (1 when there is nothing to load).
    [[nodiscard]] float Progress() const { return _count > 0 ? static_cast<float>(_current) / static_cast<float>(_count) : 1.0f; }

private:
    static int32_t ItemCount(const Presets& aPresets, size_t aIndex);

    size_t _currentPoolIndex = 0;
    int32_t _currentItemIndex = 0;
    int32_t _current = 0;
    int32_t _count = 0;
};

} // namespace Kelmont
