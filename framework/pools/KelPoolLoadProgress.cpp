/*
 * Treats a list of presets as one run of items and keeps its place in it between steps. Begin must
 * come first, as it fixes the total that Step and the progress figures rely on.
 */
#include "framework/pools/KelPoolLoadProgress.h"

#include <algorithm>

#include "framework/pools/KelPool.h"

namespace Kelmont {

int32_t KelPoolLoadProgress::ItemCount(const Presets& aPresets, size_t aIndex) {
    if (aIndex >= aPresets.size() || aPresets[aIndex] == nullptr)
        return 0;
    return static_cast<int32_t>(aPresets[aIndex]->items.size());
}

void KelPoolLoadProgress::Begin(const Presets& aPresets) {
    _current = 0;
    _count = 0;
    for (size_t i = 0; i < aPresets.size(); ++i)
        _count += ItemCount(aPresets, i);
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
}

void KelPoolLoadProgress::Step(const Presets& aPresets, int32_t aCountPerStep) {
    // Clamped to what is left: with 10 of 12 items done, a step of 5 adds 2. A negative count adds
    // none.
    const int32_t steps = std::min(std::max(aCountPerStep, 0), _count - _current);
    for (int32_t i = 0; i < steps; ++i) {
        // Empty and unloaded presets are passed over.
        while (_currentItemIndex == ItemCount(aPresets, _currentPoolIndex)) {
            // Past the end `ItemCount` gives 0, which equals the reset item index, so without this
            // exit the loop would never stop.
            if (_currentPoolIndex >= aPresets.size())
                return; // the list changed under the walk
            ++_currentPoolIndex;
            _currentItemIndex = 0;
        }
        KelPool::Add(aPresets[_currentPoolIndex]->items[static_cast<size_t>(_currentItemIndex)]);
        ++_currentItemIndex;
        ++_current;
    }
}

} // namespace Kelmont
