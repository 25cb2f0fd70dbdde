#pragma once
#include <string>

namespace Vexmire {

/// The check scene "effects": the game's effect and particle pools and the effect system, and
/// every sample effect of the effect pool played in turn on a grid, over and over, with the
/// run's seed (so a stepped clock draws the same frames every run). Beside them a spinning coin
/// and the interactive pointer's animations, one actor each. Built on the first frame; logs
/// "[EffectsCheck] Playing `name`" for each effect it starts.
void InstallEffectsCheckScene(const std::string& aDataRoot);

} // namespace Vexmire
