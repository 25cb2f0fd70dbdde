#pragma once
#include <string>

namespace Vexmire {

/// Built-in scenes for checking the engine from outside: "buttons" shows a few sprites and a
/// button that logs "[TestScene] Button clicked" and turns pressed when clicked; "input" runs the
/// game's input services and logs the actions that go down (app/InputCheckScene.h); "effects"
/// plays every sample effect in turn (app/EffectsCheckScene.h). Built on the first frame. Returns false for an unknown name.
/// aDataRoot is the designer data folder (the placeholder atlas comes from there).
bool InstallTestScene(const std::string& aName, const std::string& aDataRoot);

} // namespace Vexmire
