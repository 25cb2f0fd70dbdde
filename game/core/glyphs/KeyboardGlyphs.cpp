/*
 * Looks up a key's sprite by key code in a designer-filled list, searched from the front.
 */
#include "game/core/glyphs/KeyboardGlyphs.h"

#include "game/core/glyphs/GlyphTexts.h"

PLATFORM_REGISTER_TYPE(Vexmire::KeyboardGlyphs)

namespace Vexmire {

void KeyGlyphEntry::Describe(Platform::TypeBuilder<KeyGlyphEntry>& aType) {
    aType.Field("keyCode", &KeyGlyphEntry::keyCode).Serialized();
    aType.Field("glyph", &KeyGlyphEntry::glyph).Serialized();
}

std::string KeyboardGlyphs::GetGlyph(Platform::KeyCode aKeyCode) const {
    for (const KeyGlyphEntry& entry : keyboardGlyphs) {
        // An entry with an empty glyph returns that empty text, not ":none:", and GlyphInfo then
        // shows "key_unset" for it.
        if (entry.keyCode == aKeyCode)
            return entry.glyph;
    }
    return std::string(GlyphTexts::kNoKeyEntry);
}

void KeyboardGlyphs::Describe(Platform::TypeBuilder<KeyboardGlyphs>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("keyboardGlyphs", &KeyboardGlyphs::keyboardGlyphs).Serialized();
}

} // namespace Vexmire
