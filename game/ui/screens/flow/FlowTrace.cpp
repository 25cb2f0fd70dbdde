/*
 * Keeps one process-wide list of step lines, which Add extends only between Start and Stop.
 */
#include "game/ui/screens/flow/FlowTrace.h"

namespace Vexmire {

namespace {

struct TraceState {
    bool recording = false;
    std::vector<std::string> steps;
};

// Built on first use, so the order of static initialisation does not matter.
TraceState& State() {
    static TraceState state;
    return state;
}

} // namespace

void FlowTrace::Start() {
    State().steps.clear();
    State().recording = true;
}

void FlowTrace::Stop() { State().recording = false; }

bool FlowTrace::IsRecording() { return State().recording; }

void FlowTrace::Add(const std::string& aStep) {
    if (State().recording)
        State().steps.push_back(aStep);
}

const std::vector<std::string>& FlowTrace::Steps() { return State().steps; }

} // namespace Vexmire
