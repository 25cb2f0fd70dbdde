#pragma once

namespace Platform {

/// Registers the engine's own shaders ("Sprites/Default", "Hidden/Blit", the post-processing
/// pass …) and the named screen and sprite filter shaders. Safe to call more than once.
void RegisterBuiltinShaders();

} // namespace Platform
