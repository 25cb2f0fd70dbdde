/*
 * Moves and fades the toolbar strip and translates button clicks into show and close events.
 * ToolbarView owns two tweens, one for position and one for alpha, and replaces both whenever it
 * is shown or starts to hide. Toolbar holds the button subscriptions: Initialize connects them, a
 * click flips the button and passes on its new state, and Deinitialize disconnects them, at the
 * latest from the destructor. The ShowConsole group works the other way, setting a button's look
 * from outside.
 */
#include "framework/tools/Toolbar.h"

#include "framework/tools/SimpleButton.h"
#include "framework/tweening/KelEase.h"
#include "framework/tweening/KelTween.h"
#include "framework/tweening/KelTweening.h"
#include "framework/tweening/TweenShortcuts.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Kelmont::Tools {

using Platform::Vec3;
using Tweening::KelEase;

// The fade's callbacks capture this, so the tweens must not outlive the view.
ToolbarView::~ToolbarView() { KillTweens(); }

void ToolbarView::KillTweens() {
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenPosition = nullptr;
    _tweenAlpha = nullptr;
}

void ToolbarView::Initialize() {
    if (_isInitialized)
        return;
    _isInitialized = true;
    _widget = GetComponent<Platform::Widget>();
}

float ToolbarView::Alpha() const {
    if (const auto* panel = GetComponent<Platform::Panel>())
        return panel->alpha;
    // _widget stays null until Initialize has run; with neither panel nor widget the strip counts
    // as opaque.
    return _widget != nullptr ? _widget->Alpha() : 1.0f;
}

void ToolbarView::SetAlpha(float aAlpha) {
    if (auto* panel = GetComponent<Platform::Panel>())
        panel->SetAlpha(aAlpha);
    else if (_widget != nullptr)
        _widget->SetAlpha(aAlpha);
}

void ToolbarView::Show() {
    GetSceneObject().SetActive(true);
    Initialize();
    // Show starts from the hidden place even if the strip is halfway out, while Hide starts from
    // wherever it stands.
    GetTransform().SetLocalPosition(Vec3(0.0f, HiddenY, 0.0f));
    if (_tweenPosition)
        _tweenPosition->Kill(false);
    _tweenPosition = Tweening::TweenTransformExtensions::ToLocalPosition(GetTransform(), Vec3(0.0f, ShownY, 0.0f), Duration);
    _tweenPosition->SetEase(KelEase::OutSine).SetUpdate(true);
    SetAlpha(0.0f);
    // A fade-out left from Hide would go on lowering the alpha and switch the object off at its
    // end, so it is killed before the new fade takes its place.
    if (_tweenAlpha)
        _tweenAlpha->Kill(false);
    _tweenAlpha = Tweening::KelTweening::To([this] { return Alpha(); }, [this](float aAlpha) { SetAlpha(aAlpha); }, 1.0f, Duration);
    _tweenAlpha->SetEase(KelEase::OutSine).SetUpdate(true).SetGameObject(&GetSceneObject());
    _visible = true;
}

void ToolbarView::Hide() {
    if (!_visible)
        return;
    // Visible() answers false from here on, though the object stays active for the 0.25 s of the
    // fade.
    _visible = false;
    KillTweens();
    _tweenPosition = Tweening::TweenTransformExtensions::ToLocalPosition(GetTransform(), Vec3(0.0f, HiddenY, 0.0f), Duration);
    _tweenPosition->SetEase(KelEase::InSine).SetUpdate(true);
    _tweenAlpha = Tweening::KelTweening::To([this] { return Alpha(); }, [this](float aAlpha) { SetAlpha(aAlpha); }, 0.0f, Duration);
    _tweenAlpha->SetEase(KelEase::InSine).SetUpdate(true).SetGameObject(&GetSceneObject());
    // The callback holds a Ref instead of this and checks it when the fade ends, since the object
    // may be gone by then.
    Platform::Ref<Platform::SceneObject> self(&GetSceneObject());
    _tweenAlpha->OnComplete([self] {
        if (Platform::SceneObject* object = self.Get())
            object->SetActive(false);
    });
}

void ToolbarView::Describe(Platform::TypeBuilder<ToolbarView>& aType) {
    aType.Base<Platform::SceneComponent>();
    aType.Field("sprBackground", &ToolbarView::sprBackground).Serialized();
    aType.Field("btnCheats", &ToolbarView::btnCheats).Serialized();
    aType.Field("btnConsole", &ToolbarView::btnConsole).Serialized();
    aType.Field("btnFps", &ToolbarView::btnFps).Serialized();
    aType.Field("btnMonitor", &ToolbarView::btnMonitor).Serialized();
    aType.Field("btnMemory", &ToolbarView::btnMemory).Serialized();
    aType.Field("btnClose", &ToolbarView::btnClose).Serialized();
}

// A null aEvent marks the close button, which raises EventClose and keeps its selection. For the
// others the flip comes first: an unselected button becomes selected and the event carries true.
// The handler keeps this and aEvent as raw pointers, which hold because Toolbar cannot be copied
// and unsubscribes in its destructor.
void Toolbar::Subscribe(const Platform::Ref<SimpleButton>& aButton, ShowWidgetDelegate* aEvent) {
    SimpleButton* button = aButton.Get();
    if (button == nullptr)
        return;
    const auto id = button->EventClick.Add([this, aEvent](SimpleButton* aClicked) {
        if (aEvent == nullptr) {
            EventClose.Invoke();
            return;
        }
        aClicked->SetSelected(!aClicked->IsSelected());
        aEvent->Invoke(aClicked->IsSelected());
    });
    _subscriptions.push_back({aButton, id});
}

void Toolbar::Initialize() {
    ToolbarView* view = _view.Get();
    // Existing subscriptions mean a repeated call; connecting again would flip a button twice per
    // click and leave it as it was.
    if (view == nullptr || !_subscriptions.empty())
        return;
    Subscribe(view->btnCheats, &EventShowCheats);
    Subscribe(view->btnConsole, &EventShowConsole);
    Subscribe(view->btnFps, &EventShowFps);
    Subscribe(view->btnMonitor, &EventShowMonitor);
    Subscribe(view->btnMemory, &EventShowMemory);
    Subscribe(view->btnClose, nullptr);
}

void Toolbar::Deinitialize() {
    for (const Subscription& subscription : _subscriptions) {
        // A button that is already destroyed gives null here and needs no removal.
        if (SimpleButton* button = subscription.button.Get())
            button->EventClick.Remove(subscription.id);
    }
    _subscriptions.clear();
    // With the view dropped, the Show calls and a later Initialize do nothing.
    _view = nullptr;
}

void Toolbar::Show(bool aVisible) {
    if (ToolbarView* view = _view.Get())
        aVisible ? view->Show() : view->Hide();
}

void Toolbar::Select(const Platform::Ref<SimpleButton>& aButton, bool aSelected) {
    if (SimpleButton* button = aButton.Get())
        button->SetSelected(aSelected);
}

void Toolbar::ShowConsole(bool aSelected) {
    if (ToolbarView* view = _view.Get())
        Select(view->btnConsole, aSelected);
}

void Toolbar::ShowFps(bool aSelected) {
    if (ToolbarView* view = _view.Get())
        Select(view->btnFps, aSelected);
}

void Toolbar::ShowMemory(bool aSelected) {
    if (ToolbarView* view = _view.Get())
        Select(view->btnMemory, aSelected);
}

void Toolbar::ShowCheats(bool aSelected) {
    if (ToolbarView* view = _view.Get())
        Select(view->btnCheats, aSelected);
}

void Toolbar::ShowMonitor(bool aSelected) {
    if (ToolbarView* view = _view.Get())
        Select(view->btnMonitor, aSelected);
}

PLATFORM_REGISTER_TYPE(ToolbarView)

} // namespace Kelmont::Tools
