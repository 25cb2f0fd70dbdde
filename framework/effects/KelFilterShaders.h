#pragma once

namespace Kelmont {

/// Registers the framework's screen and sprite filter shaders ("Kelmont/Grain", "Kelmont/LutFilter",
/// "Kelmont/Dissolve" …) with the platform's named shaders. Runs by itself as the program starts;
/// safe to call again.
void RegisterFilterShaders();

} // namespace Kelmont
