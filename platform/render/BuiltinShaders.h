#pragma once

namespace Platform {

/// Registers the engine's own shaders ("Sprites/Default", "Hidden/Blit", the post-processing
/// passes …). Safe to call more than once.
void RegisterBuiltinShaders();

} // namespace Platform
