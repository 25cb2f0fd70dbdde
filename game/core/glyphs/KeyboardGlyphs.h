#pragma once
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/input/KeyCode.h"

namespace Vexmire {

/// One key's picture.
struct KeyGlyphEntry {
    Platform::KeyCode keyCode = Platform::KeyCode::None; // by enumerator name in data ("Space", "LeftShift")
    std::string glyph;                                   // sprite name

    static void Describe(Platform::TypeBuilder<KeyGlyphEntry>& aType);
};

/// Key pictures by key code (a data asset of type "KeyboardGlyphs").
class KeyboardGlyphs : public Platform::Asset {
public:
    std::vector<KeyGlyphEntry> keyboardGlyphs; // first match wins

    /// The sprite of the key; ":none:" for a key without an entry.
    [[nodiscard]] std::string GetGlyph(Platform::KeyCode aKeyCode) const;

    static void Describe(Platform::TypeBuilder<KeyboardGlyphs>& aType);
};

} // namespace Vexmire
