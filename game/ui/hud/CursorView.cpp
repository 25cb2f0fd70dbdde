/*
 * Keeps a set of cursor looks and passes each call on to the one that is chosen. SetUp() resolves
 * the designer transforms to looks once, on first use; SetCursor() then marks looks by id, and
 * Chosen() searches for the first marked one at every call, so no separate pointer can go stale.
 * Show() and Hide() fade the whole view and share _tweenAlpha, so each ends the other's fade
 * before starting its own.
 */
#include "game/ui/hud/CursorView.h"

#include "framework/tweening/KelTween.h"
#include "game/ui/base/UITweenExtensions.h"
#include "game/ui/hud/ICursorView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Vexmire {

using Kelmont::Tweening::KelEase;

CursorSetView::~CursorSetView() {
    // Ends a fade still running, so that it does not outlive the view.
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
}

void CursorSetView::SetUp() {
    if (_isInit)
        return;
    _isInit = true;
    _cursors.clear();
    for (const Platform::Ref<Platform::Transform>& item : cursors) {
        Platform::Transform* transform = item.Get();
        ICursorView* look = transform != nullptr ? transform->GetSceneObject().GetComponent<ICursorView>() : nullptr;
        // A missing transform or look still gets an entry, which keeps _cursors in step with
        // `cursors`; readers must therefore check for null.
        _cursors.emplace_back(look);
        if (look != nullptr)
            look->Hide();
    }
}

const std::vector<Platform::Ref<ICursorView>>& CursorSetView::Looks() {
    SetUp();
    return _cursors;
}

ICursorView* CursorSetView::Chosen() {
    SetUp();
    for (const Platform::Ref<ICursorView>& item : _cursors) {
        if (ICursorView* look = item.Get(); look != nullptr && look->IsActive())
            return look;
    }
    return nullptr;
}

// An id that no look carries leaves none chosen, and positions, frames and presses then go nowhere
// until the next choice.
void CursorSetView::SetCursor(CursorId aId) {
    SetUp();
    for (const Platform::Ref<ICursorView>& item : _cursors) {
        ICursorView* look = item.Get();
        if (look == nullptr)
            continue;
        if (look->Id() == aId) {
            look->Show();
        } else {
            look->Hide();
        }
    }
}

// Being const, this does not call SetUp(); before the first use the list is empty and the answer
// is Default.
CursorId CursorSetView::CurrentCursorId() const {
    for (const Platform::Ref<ICursorView>& item : _cursors) {
        if (const ICursorView* look = item.Get(); look != nullptr && look->IsActive())
            return look->Id();
    }
    return CursorId::Default;
}

void CursorSetView::SetCursorPosition(const Platform::Vec3& aPosition) {
    if (ICursorView* look = Chosen())
        look->SetPosition(aPosition);
}

void CursorSetView::Execute(float aDeltaTime) {
    if (ICursorView* look = Chosen())
        look->Execute(aDeltaTime);
}

void CursorSetView::SetCursorDown(bool aValue) {
    if (ICursorView* look = Chosen())
        look->Down(aValue);
}

void CursorSetView::AniamteCursor() {
    if (ICursorView* look = Chosen())
        look->Animate();
}

void CursorSetView::AniamteCursor(float aDuration) {
    if (ICursorView* look = Chosen())
        look->Animate(aDuration);
}

void CursorSetView::ResetCursor() {
    if (ICursorView* look = Chosen())
        look->Reset();
}

void CursorSetView::Show() {
    SetActive(true);
    // A fade out still running would switch the view off at its end, although it has just been
    // shown again.
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, 1.0f, kFadeDuration);
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true);
}

// The view stays active during the fade, so the controller gives the system cursor back only once
// the callback has run.
void CursorSetView::Hide() {
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    // The callback checks this reference, since the view may be gone when the fade ends.
    Platform::Ref<CursorSetView> self(this);
    _tweenAlpha = UIElementExtension::ToAlpha(*this, 0.0f, kFadeDuration);
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true).OnComplete([self] {
        if (CursorSetView* view = self.Get())
            view->SetActive(false);
    });
}

void CursorSetView::Describe(Platform::TypeBuilder<CursorSetView>& aType) {
    aType.Base<UIElement>();
    aType.Field("cursors", &CursorSetView::cursors).Serialized();
}

PLATFORM_REGISTER_TYPE(CursorSetView)
PLATFORM_REGISTER_TYPE(CursorView)

} // namespace Vexmire
