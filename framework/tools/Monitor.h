#pragma once
#include <string>
#include <vector>

#include "framework/tools/MovablePanel.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

namespace Platform {
class Label;
class Widget;
} // namespace Platform

namespace Kelmont::Tools {

/// One row of the value monitor: a title and a value. A free row (`IsAvail`) is switched off
/// and waits for the next key.
class MonitorRowView : public Platform::SceneComponent {
public:
    Platform::Ref<Platform::Label> lblTitle;
    Platform::Ref<Platform::Label> lblValue;

    [[nodiscard]] bool IsAvail() const { return _isAvail; }
    /// Free switches the row's object off, taken switches it on.
    void SetAvail(bool aAvail);
    void SetData(const std::string& aValue);
    void SetData(const std::string& aKey, const std::string& aValue);

    static void Describe(Platform::TypeBuilder<MonitorRowView>& aType);

private:
    bool _isAvail = false;
};

/// The value monitor's view: a list of named values, one row each, in the order they were first
/// watched. Rows are reused through their free flag, never destroyed.
class MonitorView : public MovablePanel {
public:
    struct ValueItem {
        std::string key;
        std::string value;
        MonitorRowView* row = nullptr;
        bool isDirty = true;
    };

    Platform::Ref<Platform::Widget> container;
    Platform::Ref<MonitorRowView> rowItem; // row template
    Platform::Vec2 position;               // the first row
    float interval = 24.0f;                // row pitch

    void Show() override;
    /// A new key takes a row and goes to the end; a known one gets the value in its place.
    void Watch(const std::string& aKey, const std::string& aValue);
    /// Frees the key's row; an unknown key changes nothing.
    void Unwatch(const std::string& aKey);
    [[nodiscard]] const std::vector<ValueItem>& Items() const { return _items; }
    [[nodiscard]] const std::vector<MonitorRowView*>& Rows() const { return _rows; }

    static void Describe(Platform::TypeBuilder<MonitorView>& aType);

private:
    MonitorRowView* GetRow();
    void UpdateVisual();

    std::vector<ValueItem> _items;
    std::vector<MonitorRowView*> _rows; // every row ever made, in creation order
};

/// The value monitor: always lists "Playtime", the real time since the start, refreshed once a second.
class Monitor : public PanelModel<MonitorView> {
public:
    using PanelModel::PanelModel;

    void Execute(float aDeltaTime);
    void Execute();
    /// Shows the view, and on showing refreshes the play time at once.
    void Show(bool aVisible);
    [[nodiscard]] const std::string& Playtime() const { return _time; }
    Monitor& Watch(const std::string& aKey, const std::string& aValue);
    Monitor& Unwatch(const std::string& aKey);

private:
    std::string _time;
};

} // namespace Kelmont::Tools
