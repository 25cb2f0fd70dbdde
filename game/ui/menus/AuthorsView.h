#pragma once
#include "game/ui/base/UIElement.h"

namespace Vexmire {

/// The view of its screen, made from "UI/AuthorsView/AuthorsView".
class AuthorsView : public UIElement {
public:
    static void Describe(Platform::TypeBuilder<AuthorsView>& aType) { aType.Base<UIElement>(); }
};

} // namespace Vexmire
