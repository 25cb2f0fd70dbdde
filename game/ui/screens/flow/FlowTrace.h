#pragma once
#include <string>
#include <vector>

namespace Vexmire {

/// The recorder of the level-flow chains: while it records, every service call a chain makes
/// lands here as one line ("Music.Pause", "State Debriefing", "Letterbox 0 0.4 0.25 InSine"), in
/// the order the calls were made. Tests start it, run a chain and compare the lines; the game
/// never starts it, so nothing is kept in play.
class FlowTrace {
public:
    /// Forgets the lines so far and records from now on.
    static void Start();
    /// Stops recording; the lines stay readable.
    static void Stop();
    [[nodiscard]] static bool IsRecording();
    /// Appends aStep while recording.
    static void Add(const std::string& aStep);
    [[nodiscard]] static const std::vector<std::string>& Steps();
};

} // namespace Vexmire
