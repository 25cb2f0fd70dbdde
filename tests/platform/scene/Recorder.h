/*
 * Lets tests check the order of life-cycle callbacks: a Recorder appends each one it receives to a
 * journal shared by the whole process, which tests clear before they rely on it.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"

namespace SceneTests {

/// Every callback of every Recorder, in order: "name:Callback".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Platform::SceneComponent {
public:
    std::string label; // journal name; the object's name when empty
    // Silences the per-frame and fixed-step notes only; the other callbacks are noted regardless.
    bool recordFrames = true;

    void OnWake() override { Note("Wake"); }
    void OnSwitchOn() override { Note("On"); }
    void OnStart() override { Note("Start"); }
    void OnFrame() override {
        if (recordFrames)
            Note("Frame");
    }
    void OnFixedStep() override {
        if (recordFrames)
            Note("Fixed");
    }
    void OnAfterFrame() override {
        if (recordFrames)
            Note("After");
    }
    void OnSwitchOff() override { Note("Off"); }
    void OnDestroyed() override { Note("Destroyed"); }

    static void Describe(Platform::TypeBuilder<Recorder>& aType) {
        aType.Base<Platform::SceneComponent>();
        aType.Field("label", &Recorder::label).Serialized();
        aType.Field("recordFrames", &Recorder::recordFrames).Serialized();
    }

private:
    // The name is chosen at each call, so a label set later changes only later entries: "a:Wake",
    // then "new:Start".
    void Note(const char* aWhat) { Journal().push_back((label.empty() ? GetName() : label) + ":" + aWhat); }
};

} // namespace SceneTests
