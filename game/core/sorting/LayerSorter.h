#pragma once
#include <string>
#include <vector>

#include "framework/utils/KelSorter.h"
#include "platform/core/EnumInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

class SortRect;

/// Orders the direct children of its object that carry a `SortRect`: each gets the key
/// Bottom x m - Right (world values; m is the largest right edge among them, not below 0, and its
/// negative for `Ascending`), the keys are sorted ascending and the children get consecutive
/// sorting orders from `sortingOrderOffset` on, all in `currentLayer`. The smallest key is drawn
/// first, behind the others. Deeper descendants are never considered.
///
/// With `playTimeSorting` it sorts again every `sortInterval` seconds of game time, the first
/// time in its first frame.
class LayerSorter : public Platform::SceneComponent {
public:
    enum class Order { Descending = 0, Ascending = 1 };
    friend const Platform::EnumInfo& DescribeEnum(Order) {
        static const auto info =
            Platform::EnumInfo::Make<Order>("LayerSorter.Order", {{"Descending", Order::Descending}, {"Ascending", Order::Ascending}});
        return info;
    }

    std::string currentLayer = "Default"; // sorting layer given to every child
    int sortingOrderOffset = 0;           // sorting order of the first child in sorted order
    Order sortingOrder = Order::Descending;
    bool playTimeSorting = false; // sort again at intervals while playing
    float sortInterval = 0.05f;   // seconds between such sorts, > 0

    /// Collects the children and hands out their sorting layer and orders.
    void Sort();

    void OnFrame() override;

    static void Describe(Platform::TypeBuilder<LayerSorter>& aType);

private:
    void CollectChildren();

    std::vector<SortRect*> _list; // children of this object found by the last sort; they live as long as their objects stay children
    Kelmont::KelSorter<SortRect*> _sorter;
    Platform::Transform* _transform = nullptr; // this object's own transform
    bool _isInit = false;
    float _max = 0.0f;   // largest right edge among the children, >= 0
    float _delay = 0.0f; // seconds until the next play-time sort
};

} // namespace Vexmire
