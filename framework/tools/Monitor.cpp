/*
 * Keeps a list of keyed text values and lays them out as rows. Watch and Unwatch on the model pass
 * through to the view, which edits its item list and then repositions the rows in UpdateVisual. A
 * row serves one item at a time; Unwatch frees it, and GetRow prefers a free row to a new copy of
 * the template. While the panel is hidden, changes wait in the items until Show writes them out.
 * The model feeds the play time through the same Watch.
 */
#include "framework/tools/Monitor.h"

#include <algorithm>

#include "framework/tools/ToolsText.h"
#include "platform/core/MathFunctions.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

void MonitorRowView::SetAvail(bool aAvail) {
    _isAvail = aAvail;
    GetSceneObject().SetActive(!aAvail);
}

void MonitorRowView::SetData(const std::string& aValue) {
    if (Platform::Label* label = lblValue.Get())
        label->SetText(aValue);
}

void MonitorRowView::SetData(const std::string& aKey, const std::string& aValue) {
    if (Platform::Label* label = lblTitle.Get())
        label->SetText(aKey);
    SetData(aValue);
}

void MonitorRowView::Describe(Platform::TypeBuilder<MonitorRowView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("lblTitle", &MonitorRowView::lblTitle).Serialized();
    aType.Field("lblValue", &MonitorRowView::lblValue).Serialized();
}

void MonitorView::Show() {
    // The base call sets _visible, without which UpdateVisual returns at once.
    MovablePanel::Show();
    UpdateVisual();
}

void MonitorView::Watch(const std::string& aKey, const std::string& aValue) {
    const auto found = std::find_if(_items.begin(), _items.end(), [&](const ValueItem& aItem) { return aItem.key == aKey; });
    if (found == _items.end()) {
        // The item starts dirty, so a reused row gets its old title and value overwritten.
        _items.push_back({aKey, aValue, GetRow(), true});
    } else {
        found->value = aValue;
        found->isDirty = true;
    }
    UpdateVisual();
}

void MonitorView::Unwatch(const std::string& aKey) {
    const auto found = std::find_if(_items.begin(), _items.end(), [&](const ValueItem& aItem) { return aItem.key == aKey; });
    if (found != _items.end()) {
        // The row is freed before the erase, which drops the item's pointer to it; _rows still
        // holds it for GetRow.
        if (found->row != nullptr)
            found->row->SetAvail(true);
        _items.erase(found);
    }
    UpdateVisual();
}

MonitorRowView* MonitorView::GetRow() {
    for (MonitorRowView* row : _rows) {
        if (row->IsAvail()) {
            row->SetAvail(false);
            return row;
        }
    }
    const MonitorRowView* model = rowItem.Get();
    // Without a template the caller gets null: the item stays in the list and UpdateVisual passes
    // over its row.
    if (model == nullptr)
        return nullptr;
    Platform::Widget* parent = container.Get();
    Platform::SceneObject& copy =
        Platform::Instantiate(model->GetSceneObject(), parent != nullptr ? &parent->GetTransform() : &GetTransform(), false);
    auto* row = copy.GetComponent<MonitorRowView>();
    // Also switches the copy's object on, whatever state the template is in.
    row->SetAvail(false);
    _rows.push_back(row);
    return row;
}

void MonitorView::UpdateVisual() {
    // Dirty flags survive this return, so the next Show still writes the pending texts.
    if (!_visible)
        return;
    if (Platform::Widget* box = container.Get())
        box->SetSize(box->width, Platform::Math::RoundToInt(interval * static_cast<float>(_items.size())));
    for (size_t i = 0; i < _items.size(); ++i) {
        ValueItem& item = _items[i];
        if (item.row == nullptr)
            continue;
        // Set on every pass because Unwatch moves later items up. With position.y 0 and a pitch of
        // 24, the third row sits at -48.
        item.row->GetTransform().SetLocalPosition(Platform::Vec3(position.x, position.y - static_cast<float>(i) * interval, 0.0f));
        if (item.isDirty) {
            item.row->SetData(item.key, item.value);
            item.isDirty = false;
        }
    }
}

void MonitorView::Describe(Platform::TypeBuilder<MonitorView>& aType) {
    aType.Base<MovablePanel>();
    aType.Field("container", &MonitorView::container).Serialized();
    aType.Field("rowItem", &MonitorView::rowItem).Serialized();
    aType.Field("position", &MonitorView::position).Serialized();
    aType.Field("interval", &MonitorView::interval).Serialized();
}

void Monitor::Execute() { Execute(Platform::Time::UnscaledDeltaTime()); }

void Monitor::Execute(float aDeltaTime) {
    _delay -= aDeltaTime;
    if (_delay > 0.0f)
        return;
    // Refreshed even while the view is hidden, so Playtime() does not depend on the panel being
    // open.
    _time = ToolsText::Time(Platform::Time::Realtime());
    if (MonitorView* view = _view.Get(); view != nullptr && view->Visible())
        view->Watch("Playtime", _time);
    _delay = 1.0f;
}

void Monitor::Show(bool aVisible) {
    PanelModel::Show(aVisible);
    if (aVisible) {
        // A zero delay lets Execute(0.0f) pass its check. It has to come after the base Show,
        // since Execute calls Watch only on a visible view.
        _delay = 0.0f;
        Execute(0.0f);
    }
}

Monitor& Monitor::Watch(const std::string& aKey, const std::string& aValue) {
    if (MonitorView* view = _view.Get())
        view->Watch(aKey, aValue);
    return *this;
}

Monitor& Monitor::Unwatch(const std::string& aKey) {
    if (MonitorView* view = _view.Get())
        view->Unwatch(aKey);
    return *this;
}

PLATFORM_REGISTER_TYPE(MonitorRowView)
PLATFORM_REGISTER_TYPE(MonitorView)

} // namespace Kelmont::Tools
