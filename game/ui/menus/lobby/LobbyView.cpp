/*
 * Gives the lobby controller access to its screen elements by name, shows or hides the countdown,
 * and spreads a row of buttons evenly about its centre. Lookups return small element records that
 * may be empty, with a warning logged the first time a name is missing. The type description at
 * the end binds the stored view data to the fields that the other methods read.
 */
#include "game/ui/menus/lobby/LobbyView.h"

#include <set>

#include "framework/log/K.h"
#include "game/ui/base/UIButtonTrigger.h"
#include "game/ui/hud/GamepadHelperView.h"
#include "game/ui/menus/lobby/LevelScrollListView.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteWidget.h"
#include "platform/ui/Widget.h"

namespace Vexmire {

namespace {
// A name the view lacks is named once per run, however often it is asked for.
void WarnMissing(const std::string& aWhat, const std::string& aName) {
    // The set lives as long as the process, and insert reports true only for a new entry. The kind
    // is part of the key, so a button and a label of the same name each get their own warning.
    static std::set<std::string> warned;
    if (warned.insert(aWhat + "/" + aName).second)
        Kelmont::K::Warning("The view has no " + aWhat + " `" + aName + "`; nothing is bound to it", "LobbyView");
}
} // namespace

// Returns a copy of the record, whose button reference still points to the live object. An unknown
// name and a record with an unset button look alike to the caller, so the reference must be tested
// before use.
ButtonElement LobbyView::GetButton(const std::string& aName) const {
    ButtonElement found = FindElement(buttons, aName);
    if (found.button.Get() == nullptr)
        WarnMissing("button", aName);
    return found;
}

LabelElement LobbyView::GetLabel(const std::string& aName) const {
    LabelElement found = FindElement(labels, aName);
    if (found.label.Get() == nullptr)
        WarnMissing("label", aName);
    return found;
}

void LobbyView::ShowXMasTimer(bool aValue) {
    if (Platform::Widget* timer = timerContainer.Get())
        timer->GetSceneObject().SetActive(aValue);
}

GamepadHelperView* LobbyView::GamepadHelper() const { return GetComponent<GamepadHelperView>(); }

void LobbyView::UpdateVisual(const Platform::Vec2& aScreenSize, float aScale) {
    // The base class lays out the screen first, and the row is then placed on top of that result.
    FullScreenView::UpdateVisual(aScreenSize, aScale);
    const auto count = static_cast<float>(alignButtons.size());
    for (size_t i = 0; i < alignButtons.size(); ++i) {
        if (UIButtonTrigger* button = alignButtons[i].Get())
            button->GetTransform().SetLocalPosition(
                {-(count - 1.0f) * static_cast<float>(interval) / 2.0f + static_cast<float>(i) * static_cast<float>(interval), 0.0f, 0.0f});
    }
}

// The strings are the names under which the fields are described to the type system, so renaming a
// member in the code need not change them.
void LobbyView::Describe(Platform::TypeBuilder<LobbyView>& aType) {
    aType.Base<FullScreenView>();
    aType.Field("levelScrollList", &LobbyView::levelScrollList).Serialized();
    aType.Field("buttons", &LobbyView::buttons).Serialized();
    aType.Field("labels", &LobbyView::labels).Serialized();
    aType.Field("timerContainer", &LobbyView::timerContainer).Serialized();
    aType.Field("sprFill", &LobbyView::sprFill).Serialized();
    aType.Field("sprDotA", &LobbyView::sprDotA).Serialized();
    aType.Field("sprDotB", &LobbyView::sprDotB).Serialized();
    aType.Field("radius", &LobbyView::radius).Serialized();
    aType.Field("lblTime", &LobbyView::lblTime).Serialized();
    aType.Field("lblDesc", &LobbyView::lblDesc).Serialized();
    aType.Field("xmasContainer", &LobbyView::xmasContainer).Serialized();
    aType.Field("interval", &LobbyView::interval).Serialized();
    aType.Field("alignButtons", &LobbyView::alignButtons).Serialized();
}

PLATFORM_REGISTER_TYPE(LobbyView)

} // namespace Vexmire
