/*
 * Shows one caption out of a stored set of values and turns clicks on two arrow buttons into
 * requests for a neighbouring index. A click passes from the button's event to the list's own
 * EventChange, and the shown value changes when the subscriber answers with a selecting call. Both
 * Select overloads and SetSelectedIndex end in UpdateVisual, which redraws from the stored index.
 * Values go in first: storing them neither moves the selection nor redraws, so a selecting call
 * has to follow.
 */
#include "game/ui/menus/kit/ListView.h"

#include "framework/log/K.h"
#include "framework/tweening/KelTween.h"
#include "game/ui/base/TextFormat.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/base/UITweenExtensions.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire {

using Kelmont::K;
using Kelmont::Tweening::KelEase;

namespace {
constexpr const char* kSender = "ListView";
}

ListView::~ListView() {
    Unsubscribe();
    if (_tweenScale)
        _tweenScale->Kill(false);
}

void ListView::OnWake() {
    UIElement::OnWake();
    Subscribe();
}

// The handler ids double as flags: a nonzero id means the button is already hooked up, so a second
// call adds nothing. The lambdas hold a Ref instead of `this`, and it reads as null once the list
// is destroyed.
void ListView::Subscribe() {
    Platform::Ref<ListView> self(this);
    if (UIButtonTrigger* left = btnLeft.Get(); left != nullptr && _leftHandler == 0) {
        _leftHandler = left->EventClick.Add([self](UIButtonTrigger*) {
            if (ListView* list = self.Get())
                list->EventChange.Invoke(list, list->_selectedIndex - 1);
        });
    }
    if (UIButtonTrigger* right = btnRight.Get(); right != nullptr && _rightHandler == 0) {
        _rightHandler = right->EventClick.Add([self](UIButtonTrigger*) {
            if (ListView* list = self.Get())
                list->EventChange.Invoke(list, list->_selectedIndex + 1);
        });
    }
}

void ListView::Unsubscribe() {
    if (UIButtonTrigger* left = btnLeft.Get())
        left->EventClick.Remove(_leftHandler);
    if (UIButtonTrigger* right = btnRight.Get())
        right->EventClick.Remove(_rightHandler);
    // Zeroed ids let a later Subscribe hook the buttons up again.
    _leftHandler = _rightHandler = 0;
}

void ListView::SetValues(std::vector<ListViewItem> aValues) {
    _values = std::move(aValues);
    if (!enablePagination)
        return;
    for (const Platform::Ref<Platform::SpriteWidget>& dot : _pagination) {
        if (Platform::SpriteWidget* sprite = dot.Get())
            Platform::Destroy(&sprite->GetSceneObject());
    }
    _pagination.clear();
    // The old dots are gone by now, so a missing template leaves the list without dots instead of
    // with stale ones.
    const Platform::SceneObject* dotObject = dotTemplate.Get();
    if (dotObject == nullptr) {
        K::Warning("`" + GetName() + "` has pagination but no dot template; no dots are made", kSender, this);
        return;
    }
    const int n = static_cast<int>(_values.size());
    // Half the row's width is taken off to centre it: five values at interval 20 around x 0 start
    // at 0 - 20 * 4 / 2 = -40 and end at 40, while a single value sits on `position.x` itself.
    const float start = position.x - static_cast<float>(interval) * static_cast<float>(n - 1) / 2.0f;
    for (int i = 0; i < n; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(*dotObject, &GetTransform());
        copy.SetActive(true);
        copy.GetTransform().SetLocalPosition({start + static_cast<float>(interval * i), position.y, 0.0f});
        if (auto* sprite = copy.GetComponent<Platform::SpriteWidget>())
            _pagination.push_back(sprite);
    }
}

void ListView::Select(const std::string& aCaption) {
    for (size_t i = 0; i < _values.size(); ++i) {
        if (_values[i].caption == aCaption) {
            _selectedIndex = static_cast<int>(i);
            UpdateVisual(true);
            return;
        }
    }
    // The -1 in the message stands for the index that was not found.
    K::Warning(TextFormat::Format("Index of bounds ({0} : {1})", {-1, aCaption}), kSender, this);
}

void ListView::Select(int aIndex) {
    // Checked before storing, because the arrows can ask for -1 or Count(): with three values, the
    // right arrow at index 2 raises 3, which is refused here if the subscriber passes it on
    // unwrapped.
    if (aIndex < 0 || aIndex >= Count()) {
        K::Warning(TextFormat::Format("Index of bounds ({0})", {aIndex}), kSender, this);
        return;
    }
    _selectedIndex = aIndex;
    UpdateVisual(true);
}

void ListView::SetSelectedIndex(int aIndex) {
    _selectedIndex = aIndex;
    UpdateVisual(false);
}

ListViewItem ListView::GetValue(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count())
        return {};
    return _values[static_cast<size_t>(aIndex)];
}

void ListView::UpdateVisual(bool aAnimate) {
    // An index the caller left outside the values shows no caption rather than reading past them.
    if (Platform::Label* label = lblValue.Get())
        label->SetText(GetValue(_selectedIndex).caption);
    // Dot i stands for value i, so an index outside the dots leaves them all in `unselectColor`.
    if (enablePagination) {
        for (size_t i = 0; i < _pagination.size(); ++i) {
            if (Platform::SpriteWidget* dot = _pagination[i].Get())
                dot->SetColor(static_cast<int>(i) == _selectedIndex ? selectColor : unselectColor);
        }
    }
    if (!aAnimate)
        return;
    // The running pop is stopped first, otherwise two tweens would drive the scale of the same
    // label.
    if (_tweenScale)
        _tweenScale->Kill(false);
    _tweenScale = nullptr;
    if (Platform::Label* label = lblValue.Get()) {
        _tweenScale = UILabelExtension::ToScale(*label, {1.5f, 1.5f, 1.5f}, {1.0f, 1.0f, 1.0f}, 0.25f);
        _tweenScale->SetEase(KelEase::OutSine).SetUpdate(true);
    }
}

void ListViewItem::Describe(Platform::TypeBuilder<ListViewItem>& aType) {
    aType.Field("caption", &ListViewItem::caption).Serialized();
    aType.Field("valueA", &ListViewItem::valueA).Serialized();
    aType.Field("valueB", &ListViewItem::valueB).Serialized();
    aType.Field("valueC", &ListViewItem::valueC).Serialized();
}

// The values, the selection and the dots are not registered: they are run-time state, filled
// through SetValues and the selecting calls.
void ListView::Describe(Platform::TypeBuilder<ListView>& aType) {
    aType.Base<UIElement>();
    aType.Field("btnLeft", &ListView::btnLeft).Serialized();
    aType.Field("btnRight", &ListView::btnRight).Serialized();
    aType.Field("lblValue", &ListView::lblValue).Serialized();
    aType.Field("enablePagination", &ListView::enablePagination).Serialized();
    aType.Field("dotTemplate", &ListView::dotTemplate).Serialized();
    aType.Field("selectColor", &ListView::selectColor).Serialized();
    aType.Field("unselectColor", &ListView::unselectColor).Serialized();
    aType.Field("interval", &ListView::interval).Serialized();
    aType.Field("position", &ListView::position).Serialized();
}

PLATFORM_REGISTER_TYPE(ListView)

} // namespace Vexmire
