#pragma once
#include <string>

namespace Vexmire {

/// The check scene "input": the game's input services in a Service scenario ticked every frame,
/// the glyph tables of data/, and a line in the log for each Infantry action that goes down:
/// "[InputCheck] Action `Jump` down on Keyboard, glyph key_space", plus one for every change of
/// the input kind. Built on the first frame.
void InstallInputCheckScene(const std::string& aDataRoot);

} // namespace Vexmire
