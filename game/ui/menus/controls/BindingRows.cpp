/*
 * Holds the two steps of a binding row that the editors share. BindButton dresses a row and
 * subscribes its click; the editor's click handler later calls StartCapture for the control that
 * the button's tag points to.
 */
#include "game/ui/menus/controls/BindingRows.h"

#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/menus/controls/BindingEditorView.h"
#include "game/ui/menus/controls/ControlsMenus.h"
#include "game/ui/menus/controls/KeyHandlePopupController.h"
#include "platform/ui/SpriteWidget.h"

namespace Vexmire::BindingRows {

void BindButton(HandlerSet& aHandlers, const ControlBind& aRecord, ButtonElement aButton, const std::string& aGlyph,
                const std::string& aCaption, int aTag, std::function<void(UIButtonTrigger*)> aClick) {
    if (Platform::SpriteWidget* sprite = aRecord.buttonSprite.Get())
        sprite->SetSpriteName(aGlyph);
    aButton.SetCaption(aCaption);
    // A record without a button still gets its glyph, but no click is subscribed and no tag is
    // set.
    if (UIButtonTrigger* button = aButton.button.Get()) {
        aHandlers.Add(button, &UIButtonTrigger::EventClick, std::move(aClick));
        button->Tag = aTag;
    }
}

void StartCapture(KeyHandlePopupController& aPopup, InputMapperService& aMapper, const InputMapperService::ControlItem& aItem,
                  const BindingEditorView* aView, const std::string& aKey, const TextLoader* aTexts) {
    // The record serves only to name the action. When there is no view or no match, the capture
    // starts all the same and SetAction is not called.
    ControlBind record;
    if (aView != nullptr && aView->TryGetBinding(aKey, record))
        aPopup.SetAction(ControlsMenus::Text(aTexts, record.textKey));
    aMapper.StartMapping(aItem);
    aPopup.SetCaption(ControlsMenus::Text(aTexts, "27E-XU0")).SetAutoClose(ControlsMenus::Text(aTexts, "OX5-06Z"));
    aPopup.Show();
}

} // namespace Vexmire::BindingRows
