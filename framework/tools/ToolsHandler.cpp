/*
 * Turns keyboard and touch input into opening and closing of the developer overlay. Each frame the
 * handler makes sure its one look-up has run, checks the two toggle keys, then feeds the touches
 * to its swipe slots. A slot keeps its positions between frames while its verdict lasts one frame,
 * so a swipe is measured from where the touch began. The verdicts are then counted in slot order
 * to decide whether the overlay changes.
 */
#include "framework/tools/ToolsHandler.h"

#include <cmath>

#include "framework/core/KelEngine.h"
#include "framework/tools/Tools.h"
#include "framework/tools/ToolsSettings.h"
#include "framework/utils/KelAngle.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"

namespace Kelmont::Tools {

// A distance equal to aMinDistance is not yet a swipe: with 10, a move of 6 by 8 pixels fails. The
// reset comes first so that a failed test leaves no old side or corner behind.
bool ToolsHandler::SwipeData::DetectSwipe(float aMinDistance) {
    Reset();
    const float dx = startPosition.x - endPosition.x;
    const float dy = startPosition.y - endPosition.y;
    if (std::sqrt(dx * dx + dy * dy) <= aMinDistance)
        return false;
    // The differences are start minus end, so a positive dy is a move down and a positive dx a
    // move left. Equal lengths count as horizontal.
    if (std::fabs(dy) > std::fabs(dx))
        side = dy > 0.0f ? SwipeSide::Down : SwipeSide::Up;
    else
        side = dx > 0.0f ? SwipeSide::Left : SwipeSide::Right;
    const float angle = KelAngle::BetweenDeg(startPosition, endPosition);
    // An angle of exactly 0 or 90 gives false here and so falls to RightDown below.
    const bool s = std::fabs(angle) > 0.0f && std::fabs(angle) < 90.0f;
    if (angle < 0.0f)
        corner = s ? SwipeCorner::LeftUp : SwipeCorner::RightUp;
    else
        corner = s ? SwipeCorner::LeftDown : SwipeCorner::RightDown;
    isSwiped = true;
    return true;
}

float ToolsHandler::SwipeData::VerticalDistance() const { return std::fabs(startPosition.y - endPosition.y); }

float ToolsHandler::SwipeData::HorizontalDistance() const { return std::fabs(startPosition.x - endPosition.x); }

void ToolsHandler::Initialize() {
    if (_isInit)
        return;
    // Set before the look-up, so a failed one is not repeated on later frames.
    _isInit = true;
    if (KelEngine::TryGet(_tools)) {
        _touchCount = _tools->Settings().countOfTouchesForSwipe;
        _isActive = true;
    }
}

void ToolsHandler::OnFrame() {
    Initialize();
    if (!_isActive)
        return;
    const Platform::Controller& keyboard = Platform::InputSystem::Instance().Keyboard();
    for (const Platform::KeyCode key : {Platform::KeyCode::BackQuote, Platform::KeyCode::Backslash}) {
        const Platform::ElementIdentifier* element = keyboard.FindElement(static_cast<int>(key));
        if (element != nullptr && keyboard.GetButtonDown(element->index)) {
            _tools->ToogleShow();
            // Both keys going down in one frame flip the overlay once; a second flip would undo
            // the first.
            break;
        }
    }
    UpdateTouchInput();
}

void ToolsHandler::UpdateTouchInput() {
    for (SwipeData& slot : _swipes)
        slot.Reset();
    const std::vector<Platform::Touch>& touches = Platform::InputSystem::Instance().Touches();
    for (size_t i = 0; i < touches.size() && i < _swipes.size(); ++i) {
        SwipeData& slot = _swipes[i];
        const Platform::Touch& touch = touches[i];
        slot.Reset();
        if (touch.phase == Platform::TouchPhase::Began) {
            slot.startPosition = touch.position;
            // Start and end are made equal, so a new touch does not inherit the distance of the
            // slot's previous one.
            slot.endPosition = touch.position;
        }
        // Without the release-only option a drag registers on each Moved frame beyond the
        // distance. That is why the verdict below sets a fixed state and does not flip it.
        if (!_detectSwipeOnlyAfterRelease && touch.phase == Platform::TouchPhase::Moved) {
            slot.endPosition = touch.position;
            slot.DetectSwipe(_minDistanceForSwipe);
        }
        if (touch.phase == Platform::TouchPhase::Ended) {
            slot.endPosition = touch.position;
            slot.DetectSwipe(_minDistanceForSwipe);
        }
    }
    int count = 0;
    SwipeSide previous = SwipeSide::None;
    for (const SwipeData& slot : _swipes) {
        if (!slot.isSwiped)
            continue;
        // With a count of 3, the third registered swipe decides: it must share the side of the
        // registered one before it, and a sideways pair changes nothing.
        if (++count == _touchCount) {
            if (slot.side == previous && slot.side == SwipeSide::Up && _tools != nullptr)
                _tools->SetActive(false);
            else if (slot.side == previous && slot.side == SwipeSide::Down && _tools != nullptr)
                _tools->SetActive(true);
            return;
        }
        previous = slot.side;
    }
}

PLATFORM_REGISTER_TYPE(ToolsHandler)

} // namespace Kelmont::Tools
