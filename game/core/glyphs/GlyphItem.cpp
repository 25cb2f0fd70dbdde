/*
 * Chooses among an element's three sprites by the axis range a binding reads; a sprite the data
 * leaves out comes back as an empty string.
 */
#include "game/core/glyphs/GlyphItem.h"

namespace Vexmire {

const std::string& GlyphItem::GetGlyph(Platform::AxisRange aRange) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::string none;
    switch (aRange) {
    case Platform::AxisRange::Full: return glyph;
    case Platform::AxisRange::Positive: return glyphPositive;
    case Platform::AxisRange::Negative: return glyphNegative;
    }
    return none;
}

void GlyphItem::Describe(Platform::TypeBuilder<GlyphItem>& aType) {
    aType.Field("name", &GlyphItem::name).Serialized();
    aType.Field("id", &GlyphItem::id).Serialized();
    aType.Field("glyph", &GlyphItem::glyph).Serialized();
    aType.Field("glyphPositive", &GlyphItem::glyphPositive).Serialized();
    aType.Field("glyphNegative", &GlyphItem::glyphNegative).Serialized();
}

} // namespace Vexmire
