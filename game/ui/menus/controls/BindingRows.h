#pragma once
#include <functional>
#include <string>

#include "game/core/input/InputMapperService.h"
#include "game/ui/menus/controls/ControlBind.h"
#include "game/ui/menus/kit/SettingsElements.h"
#include "game/ui/menus/settings/HandlerSet.h"

namespace Vexmire {

class BindingEditorView;
class KeyHandlePopupController;
class TextLoader;

/// The row work both binding editors share.
namespace BindingRows {

/// A row shown and listening: the record's sprite shows aGlyph, the button takes aCaption and
/// aTag, and its click goes to aClick (through aHandlers).
void BindButton(HandlerSet& aHandlers, const ControlBind& aRecord, ButtonElement aButton, const std::string& aGlyph,
                const std::string& aCaption, int aTag, std::function<void(UIButtonTrigger*)> aClick);

/// The capture of a row: the popup names the action (when its record is found under aKey), the
/// remapper listens, the popup shows the instruction and the self-closing note, and comes up.
void StartCapture(KeyHandlePopupController& aPopup, InputMapperService& aMapper, const InputMapperService::ControlItem& aItem,
                  const BindingEditorView* aView, const std::string& aKey, const TextLoader* aTexts);

} // namespace BindingRows

} // namespace Vexmire
