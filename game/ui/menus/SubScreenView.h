#pragma once
#include "game/ui/base/FullScreenView.h"
#include "platform/core/Ref.h"

namespace Vexmire {

class UIButtonTrigger;

/// A full-screen view opened over another screen, with the button that closes it.
class SubScreenView : public FullScreenView {
public:
    Platform::Ref<UIButtonTrigger> closeButton;

    static void Describe(Platform::TypeBuilder<SubScreenView>& aType);
};

} // namespace Vexmire
