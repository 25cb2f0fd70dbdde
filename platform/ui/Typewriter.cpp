/*
 * Reveals a label's text by raising its visibleCharacters from a running total of time multiplied
 * by speed. The frame callback feeds Advance, which restarts when the label's text differs from
 * the stored copy and calls Finish once the count reaches the printed total.
 */
#include "platform/ui/Typewriter.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace Platform {

Label* Typewriter::TargetLabel() const { return GetSceneObject().GetComponent<Label>(); }

void Typewriter::ResetToBeginning() {
    _shown = 0;
    _finished = false;
    if (Label* label = TargetLabel()) {
        _text = label->text;
        label->visibleCharacters = 0;
    }
}

void Typewriter::Finish() {
    Label* label = TargetLabel();
    if (label != nullptr)
        label->visibleCharacters = -1;
    // The flag is set before the event is raised, so a handler that calls Finish again does not
    // raise it twice.
    if (!_finished) {
        _finished = true;
        EventFinished.Raise();
    }
}

void Typewriter::Advance(float aSeconds) {
    Label* label = TargetLabel();
    if (label == nullptr)
        return;
    if (label->text != _text)
        ResetToBeginning();
    if (_finished)
        return;
    // The fraction is carried over: at 20 characters a second, frames of 0.016 s add 0.32 each and
    // the first character shows on the fourth.
    _shown += std::max(0.0f, aSeconds) * std::max(0.001f, charactersPerSecond);
    const int total = label->PrintedCharacterCount();
    label->visibleCharacters = std::min(total, static_cast<int>(_shown));
    if (label->visibleCharacters >= total)
        Finish();
}

void Typewriter::OnStart() { ResetToBeginning(); }

void Typewriter::OnFrame() { Advance(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void Typewriter::Describe(TypeBuilder<Typewriter>& aType) {
    aType.Base<SceneComponent>().Name("Typewriter");
    aType.Field("charactersPerSecond", &Typewriter::charactersPerSecond).Serialized();
    aType.Field("ignoreTimeScale", &Typewriter::ignoreTimeScale).Serialized();
}

PLATFORM_REGISTER_TYPE(Typewriter)

} // namespace Platform
