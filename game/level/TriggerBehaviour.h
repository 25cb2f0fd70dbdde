#pragma once
#include <string>
#include <vector>

#include "game/level/ActionItem.h"
#include "game/level/InteractiveBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactHandler2D.h"

namespace Platform {
class Collider2D;
class SceneObject;
} // namespace Platform

namespace Vexmire {

/// A level designer's area trigger, on a scene object with a 2D trigger collider. When a valid
/// body (by default one tagged "Player") enters the area, leaves it, or both (`touchMode`), it
/// fires its own items, each after its delay; other objects may also call it. One touch at a
/// time: a second body entering is ignored, and the first valid body to leave ends the touch.
///
/// It is an entity component: the trigger system arms it when the engine initialises after a
/// level has loaded and disarms it when the engine deinitialises. Contacts count only while it is
/// armed and active. It ignores ports and arguments and writes `isActive` directly (no event).
class TriggerBehaviour : public InteractiveBehaviour, public Platform::ContactHandler2D {
public:
    bool showBox = true;                                       // level-editor drawing only
    TriggerTouchMode touchMode = TriggerTouchMode::BeganTouch; // which contacts fire
    bool isCheckForTag = true;                                 // count only bodies tagged with one of `tags`
    std::vector<std::string> tags{"Player"};                   // accepted object tags
    std::vector<ActionItem> list;                              // the items fired
    Platform::Ref<Platform::SceneObject> currentObject;        // the body whose entry began the touch

    void Initialize() { _isInitialized = true; }
    void Deinitialize() { _isInitialized = false; }
    [[nodiscard]] bool IsInitialized() const { return _isInitialized; }

    /// The base start step, then the injector.
    void OnStart() override;
    /// Inactive: false. Otherwise `CallAll(aCaller)`, `isActive = !isOnce` and true.
    bool CallAction(Platform::SceneObject* aCaller, const std::string& aPort, const std::string& aArguments) override;
    /// Schedules the items of the current contact kind (and those of both kinds) as one chain of
    /// delays and steps on the task managers, dropped when the engine deinitialises. An item
    /// without a target is reported at once and gets no step.
    void CallAll(Platform::SceneObject* aCaller);

    [[nodiscard]] bool IsBeganTouch() const { return _current == kBegan; }
    [[nodiscard]] bool IsTouching() const { return _current == kTouching || _current == kBegan; }
    [[nodiscard]] bool IsEndTouch() const { return _current == kEnded; }
    /// Ages the touch state one step: began becomes touching and ended none on their second call.
    void UpdateTouchLogic();
    void Reset() { _current = kEnded; }

    void OnTriggerEnter2D(Platform::Collider2D& aOther) override;
    void OnTriggerExit2D(Platform::Collider2D& aOther) override;

    static void Describe(Platform::TypeBuilder<TriggerBehaviour>& aType);

private:
    static constexpr int kNone = 0;
    static constexpr int kTouching = 1;
    static constexpr int kBegan = 2;
    static constexpr int kEnded = -1;

    [[nodiscard]] bool IsValid(const Platform::Collider2D& aOther) const;

    int _current = kNone;
    int _last = kNone;
    TriggerTouchMode _touch = TriggerTouchMode::BeganTouch; // the contact kind being fired
    bool _isInitialized = false;
};

} // namespace Vexmire
