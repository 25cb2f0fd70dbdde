#pragma once
#include <string>

namespace Vexmire {

/// The check scene "effects": the game's effect and particle pools and the effect system, and
/// every sample effect of the effect pool played in turn on a grid, over and over, with the
/// run's seed (so a stepped clock draws the same frames every run). Beside them a spinning coin
/// and the interactive pointer's animations, one actor each. The screen and sprite filters too:
/// the explosions and the teleport set off shock waves over a range of hills, a crate dissolves
/// through the pattern (and is put back every eight seconds), a zombie breaks into cells and back.
/// Built on the first frame; logs "[EffectsCheck] Playing `name`" for each effect it starts and
/// "[EffectsCheck] Dissolving `DissolvingCrate`" when the crate starts to go.
void InstallEffectsCheckScene(const std::string& aDataRoot);

} // namespace Vexmire
