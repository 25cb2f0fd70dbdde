#pragma once
#include "framework/core/KelEvent.h"
#include "framework/tools/IWidget.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class SpriteWidget;
}

namespace Kelmont::Tools {

class SimpleButton;

/// The base of the overlay's movable panels. While a panel is shown its move button `btnMove`
/// starts a drag on `EventDown` and drives `Drag` through its `DragDelegate`; hiding the panel
/// drops both. A drag of d screen pixels moves the panel by d x (the resize handler's width /
/// the screen's pixel width) UI units, at z 0.
class MovablePanel : public Platform::SceneComponent, public IWidget {
public:
    Platform::Ref<SimpleButton> btnMove;

    /// Subscribes the drag, activates the object and marks the panel visible.
    void Show() override;
    /// Drops the drag, deactivates the object and clears visible.
    void Hide() override;
    void SetResizeScreenHandler(ResizeScreenHandler* aHandler) override;
    [[nodiscard]] bool Visible() const override { return _visible; }
    /// The local position, z left out: what the layout saves.
    [[nodiscard]] Platform::Vec2 Position() const;
    void SetPosition(const Platform::Vec2& aPosition);

    /// Remembers the local position as the start of a drag.
    void BeginDragHandler(SimpleButton* aButton);
    /// Moves the panel by aDelta screen pixels.
    void Drag(const Platform::Vec2& aDelta);

    static void Describe(Platform::TypeBuilder<MovablePanel>& aType);

protected:
    bool _visible = false;

private:
    void AddDragHandlers();
    void RemoveDragHandlers();

    Platform::Ref<ResizeScreenHandler> _resizeHandler;
    Platform::Vec2 _dragPosition;
    bool _hasHandlers = false;
    KelEvent<SimpleButton*>::HandlerId _beginDrag = 0;
};

/// A movable panel with a bar chart: `chartItemsCount` columns `chartItemsInterval` apart,
/// centred on `chartItemsPosition` (the middle of the baseline), bars up to `chartItemHeight`.
class ChartPanel : public MovablePanel {
public:
    int chartItemsCount = 0;
    int chartItemsInterval = 0;
    Platform::Vec2 chartItemsPosition;
    int chartItemHeight = 100;

    /// The x of column aIndex: (n - 1) x interval x -0.5 + aIndex x interval, plus the position's x.
    [[nodiscard]] float ColumnX(int aIndex) const;

    static void Describe(Platform::TypeBuilder<ChartPanel>& aType);

protected:
    /// A switched-on copy of the bar template aTemplate under the panel at column x aX, on the
    /// baseline, aHeight high at depth aDepth.
    Platform::SpriteWidget* MakeBar(const Platform::SpriteWidget& aTemplate, float aX, int aHeight, int aDepth);
};

/// The model side of a panel, shared by the monitors: it holds the view until `Deinitialize`
/// and shows, hides and places it.
template <class TView>
class PanelModel {
public:
    explicit PanelModel(TView* aView) : _view(aView) {}

    void Initialize() {}
    void Deinitialize() { _view = nullptr; }
    void Show(bool aVisible) {
        if (TView* view = _view.Get())
            aVisible ? view->Show() : view->Hide();
    }
    [[nodiscard]] bool Visible() const {
        const TView* view = _view.Get();
        return view != nullptr && view->Visible();
    }
    [[nodiscard]] Platform::Vec2 Position() const {
        const TView* view = _view.Get();
        return view != nullptr ? view->Position() : Platform::Vec2();
    }
    void SetPosition(const Platform::Vec2& aPosition) {
        if (TView* view = _view.Get())
            view->SetPosition(aPosition);
    }
    [[nodiscard]] TView* View() const { return _view.Get(); }

protected:
    Platform::Ref<TView> _view;
    float _delay = 0.0f; // seconds to the next sample
};

} // namespace Kelmont::Tools
