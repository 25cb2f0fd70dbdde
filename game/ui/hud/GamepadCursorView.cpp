/*
 * Remembers one look from the cursor set each time a cursor is chosen, so that the position is
 * read from a single look.
 */
#include "game/ui/hud/GamepadCursorView.h"

#include "game/ui/hud/ICursorView.h"

namespace Vexmire {

void GamepadCursorView::SetCursor(CursorId aId) {
    CursorSetView::SetCursor(aId);
    // Read after the base call, so that it reflects the choice just made.
    _currentCursor = Chosen();
}

Platform::Vec3 GamepadCursorView::CursorPosition() const {
    ICursorView* look = _currentCursor.Get();
    return look != nullptr ? look->Position() : Platform::Vec3();
}

void GamepadCursorView::Describe(Platform::TypeBuilder<GamepadCursorView>& aType) {
    aType.Base<CursorSetView>();
    aType.Field("cursorSpeed", &GamepadCursorView::cursorSpeed).Serialized();
}

PLATFORM_REGISTER_TYPE(GamepadCursorView)

} // namespace Vexmire
