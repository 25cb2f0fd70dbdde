#pragma once
#include <string>

#include "framework/core/KelEvent.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {
class Transform;
}

namespace Vexmire {

/// A speech bubble over a world target. This form holds the text and its target and is not drawn;
/// `Hide` ends it at once.
class DialogueBubble : public Platform::SceneComponent {
public:
    /// Raised with the bubble when it has gone.
    Kelmont::KelEvent<DialogueBubble&> EventComplete;

    /// Shows aText over aTarget (none keeps it where it is).
    DialogueBubble& Show(Platform::Transform* aTarget, const std::string& aText);
    /// Deactivates it, drops the target and raises `EventComplete`; nothing while hidden.
    void Hide();

    [[nodiscard]] const std::string& Text() const { return _text; }
    [[nodiscard]] bool IsShown() const { return _isShown; }

    static void Describe(Platform::TypeBuilder<DialogueBubble>& aType) { aType.Base<Platform::SceneComponent>().Name("DialogueBubble"); }

private:
    std::string _text;
    Platform::Ref<Platform::Transform> _target;
    bool _isShown = false;
};

} // namespace Vexmire
