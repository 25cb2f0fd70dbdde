#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/KelEngine.h"
#include "framework/core/KelEntity.h"
#include "framework/core/KelNode.h"
#include "framework/core/KelNodeList.h"
#include "game/ui/base/ScreenController.h"
#include "platform/core/Ref.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

/// The controller of a HUD layer over the world (TView derives from `HudLayer`): `Show` and
/// `Hide` fade the layer.
template <class TView>
class HudLayerController : public ScreenController<TView> {
public:
    void Show() override {
        if (TView* view = this->View())
            view->Show();
    }
    void Hide() override {
        if (TView* view = this->View())
            view->Hide();
    }

protected:
    using ScreenController<TView>::ScreenController;
};

/// A HUD layer whose pieces (TPiece, each with a `KelEntity` on its template) are pooled: when the
/// controller is added, the view's `Items()` make their `quantity` pieces in advance; while a piece
/// is shown it is an engine entity, walked through the live list of its one-component node. The
/// pool only grows; it is destroyed with the view.
template <class TView, class TPiece>
class HudPoolController : public HudLayerController<TView> {
public:
    using Node = Kelmont::KelNode<TPiece>;
    using Item = typename TView::Item;

    void AddedToEngine() override {
        HudLayerController<TView>::AddedToEngine();
        _nodes = Kelmont::KelEngine::GetNodes<Node>();
        if (TView* view = this->View())
            for (const Item& item : view->Items())
                for (int i = 0; i < item.quantity; ++i)
                    Make(item);
    }
    void RemovedFromEngine() override {
        for (const Platform::Ref<TPiece>& slot : _pool) {
            if (TPiece* piece = slot.Get()) {
                Leave(*piece);
                Platform::Destroy(&piece->GetSceneObject());
            }
        }
        _pool.clear();
        if (_nodes != nullptr)
            Kelmont::KelEngine::ReleaseNodes<Node>(*_nodes);
        _nodes.reset();
        HudLayerController<TView>::RemovedFromEngine();
    }

    /// Every piece ever made, in order of making.
    [[nodiscard]] const std::vector<Platform::Ref<TPiece>>& Pool() const { return _pool; }
    /// Pieces in the engine now.
    [[nodiscard]] int InEngine() const { return _nodes != nullptr ? _nodes->Count() : 0; }

protected:
    using HudLayerController<TView>::HudLayerController;

    /// A new piece from aItem's template under the view's container, inactive and of the item's
    /// kind, appended to the pool; none without a view or a template.
    TPiece* Make(const Item& aItem) {
        TView* view = this->View();
        const TPiece* source = aItem.prefab.Get();
        if (view == nullptr || source == nullptr)
            return nullptr;
        Platform::SceneObject& copy = Platform::Instantiate(source->GetSceneObject(), &view->Container());
        auto* piece = copy.template GetComponent<TPiece>();
        if (piece == nullptr)
            return nullptr;
        piece->SetActive(false);
        TView::AssignKind(*piece, aItem.kind);
        _pool.emplace_back(piece);
        return piece;
    }
    /// A new piece from the first item of aKind with a template; none without one.
    template <class TKind>
    TPiece* MakeOfKind(TKind aKind) {
        if (TView* view = this->View())
            for (const Item& item : view->Items())
                if (item.kind == aKind && item.prefab)
                    return Make(item);
        return nullptr;
    }
    /// The piece joins the engine unless it is in it.
    static void Enter(TPiece& aPiece) {
        if (auto* entity = aPiece.template GetComponent<Kelmont::KelEntity>(); entity != nullptr && !entity->IsAddedToEngine())
            Kelmont::KelEngine::AddEntity(*entity);
    }
    /// The piece leaves the engine when it is in it (its node leaves the list at once).
    static void Leave(TPiece& aPiece) {
        if (auto* entity = aPiece.template GetComponent<Kelmont::KelEntity>(); entity != nullptr && entity->IsAddedToEngine())
            Kelmont::KelEngine::RemoveEntity(*entity);
    }

    std::vector<Platform::Ref<TPiece>> _pool;
    std::shared_ptr<Kelmont::KelNodeList<Node>> _nodes;
};

} // namespace Vexmire
