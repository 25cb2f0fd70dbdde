#pragma once
#include <string>

#include "platform/core/HandlerList.h"
#include "platform/scene/SceneComponent.h"

namespace Platform {

class Label;

/// Reveals the label on its object a few characters at a time, then raises EventFinished once.
/// Changing the label's text (or ResetToBeginning) starts over.
class Typewriter : public SceneComponent {
public:
    float charactersPerSecond = 20.0f; // > 0
    bool ignoreTimeScale = true;       // runs on unscaled time (menus reveal while the game is paused)

    HandlerList<> EventFinished;

    void ResetToBeginning();
    /// Shows the whole text now (raising EventFinished if it had not been raised).
    void Finish();
    /// Advances by aSeconds; the frame callback does this with the frame's time.
    void Advance(float aSeconds);
    [[nodiscard]] bool IsFinished() const { return _finished; }

    void OnStart() override;
    void OnFrame() override;
    static void Describe(TypeBuilder<Typewriter>& aType);

private:
    Label* TargetLabel() const;
    float _shown = 0;
    bool _finished = false;
    std::string _text; // the text being revealed
};

} // namespace Platform
