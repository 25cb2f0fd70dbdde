/*
 * Gathers the direct children that have a `SortRect`, turns each one's world edges into a single
 * key, and writes the sorted positions back as sorting orders. A sort comes from outside through
 * `Sort` or from the frame countdown in `OnFrame`. The child list, the largest right edge and the
 * sorter are rebuilt on each sort, so moved, added or removed children are picked up by the next
 * one.
 */
#include "game/core/sorting/LayerSorter.h"

#include "game/core/sorting/SortRect.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

void LayerSorter::CollectChildren() {
    if (!_isInit) {
        _transform = &GetSceneObject().GetTransform();
        _isInit = true;
    }
    _list.clear();
    // Stays 0 when no right edge is positive; each key is then just -Right, so the rightmost child
    // is drawn first.
    _max = 0.0f;
    for (int i = 0; i < _transform->ChildCount(); ++i) {
        auto* rect = _transform->GetChild(i)->GetSceneObject().GetComponent<SortRect>();
        if (rect == nullptr) {
            continue;
        }
        _list.push_back(rect);
        rect->UpdateRect();
        if (const float right = rect->Right(); right > _max) {
            _max = right;
        }
    }
}

void LayerSorter::Sort() {
    CollectChildren();
    _sorter.Clear();
    const float m = sortingOrder == Order::Descending ? _max : -_max;
    for (SortRect* rect : _list) {
        rect->UpdateRect();
        // With bottom 2, right 10 and bottom 1, right 4, m is 10 and the keys are 10 and 6, so the
        // lower child goes behind. Ascending gives -30 and -14, the reverse. On equal bottoms the
        // larger right edge goes behind either way.
        _sorter.Add(rect, rect->Bottom() * m - rect->Right());
    }
    _sorter.Sort(Kelmont::KelSorterOrder::ASC);
    for (int i = 0; i < _sorter.Count(); ++i) {
        SortRect* rect = _sorter[i];
        rect->SetSortingLayerName(currentLayer);
        rect->SetSortingOrder(i + sortingOrderOffset);
        rect->Initialize();
    }
}

void LayerSorter::OnFrame() {
    if (!playTimeSorting) {
        return;
    }
    _delay -= Platform::Time::DeltaTime();
    if (_delay <= 0.0f) {
        // The overshoot is dropped, so there is at most one sort a frame: an interval of 0.05 with
        // 0.02 s frames sorts every third frame.
        _delay = sortInterval;
        Sort();
    }
}

void LayerSorter::Describe(Platform::TypeBuilder<LayerSorter>& aType) {
    aType.Base<Platform::SceneComponent>().Name("LayerSorter");
    aType.Field("currentLayer", &LayerSorter::currentLayer).Serialized();
    aType.Field("sortingOrderOffset", &LayerSorter::sortingOrderOffset).Serialized();
    aType.Field("sortingOrder", &LayerSorter::sortingOrder).Serialized();
    aType.Field("playTimeSorting", &LayerSorter::playTimeSorting).Serialized();
    aType.Field("sortInterval", &LayerSorter::sortInterval).Serialized();
}

} // namespace Vexmire

PLATFORM_REGISTER_TYPE(Vexmire::LayerSorter)
