/*
 * Looks up a mouse element's sprite by the element's name in a designer-filled list, searched from
 * the front.
 */
#include "game/core/glyphs/MouseGlyphs.h"

#include "game/core/glyphs/GlyphTexts.h"

PLATFORM_REGISTER_TYPE(Vexmire::MouseGlyphs)

namespace Vexmire {

void MouseGlyphEntry::Describe(Platform::TypeBuilder<MouseGlyphEntry>& aType) {
    aType.Field("name", &MouseGlyphEntry::name).Serialized();
    aType.Field("glyph", &MouseGlyphEntry::glyph).Serialized();
}

std::string MouseGlyphs::GetGlyph(const std::string& aName) const {
    for (const MouseGlyphEntry& entry : mouseGlyphs) {
        // The comparison is case-sensitive: "left mouse button" does not find an entry named "Left
        // Mouse Button" and gives ":none:".
        if (entry.name == aName)
            return entry.glyph;
    }
    return std::string(GlyphTexts::kNoKeyEntry);
}

void MouseGlyphs::Describe(Platform::TypeBuilder<MouseGlyphs>& aType) {
    aType.Base<Platform::Asset>();
    aType.Field("mouseGlyphs", &MouseGlyphs::mouseGlyphs).Serialized();
}

} // namespace Vexmire
