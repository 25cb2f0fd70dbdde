/*
 * Turns a text string into coloured, textured quads for a widget. Fill pulls everything on demand:
 * Layout asks EnsureFont for the font, reuses the cached layout while its inputs are unchanged,
 * and Fill then builds one quad per placed glyph in the widget's local space before moving the
 * vertices to world space. Since text, font and box can be changed directly, staleness is found by
 * comparing values at use, not by setters marking the label dirty.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/core/Color32.h"
#include "platform/scene/Transform.h"

namespace Platform {
namespace {

// Decides whether the cached layout still holds, so a new field in TextLayoutSettings has to be
// compared here too, or changing it would leave the old layout on screen.
bool SameSettings(const TextLayoutSettings& aA, const TextLayoutSettings& aB) {
    return aA.Width == aB.Width && aA.Height == aB.Height && aA.Alignment == aB.Alignment && aA.Wrap == aB.Wrap && aA.Shrink == aB.Shrink &&
           aA.Markup == aB.Markup && aA.SpacingX == aB.SpacingX && aA.SpacingY == aB.SpacingY && aA.Colour == aB.Colour;
}

// Scales a colour byte by a factor, rounding to nearest: 200 * 0.5 gives 100. The clamp comes
// before the cast because a factor above 1 could pass 255, which a byte cannot hold.
uint8_t Multiply(uint8_t aA, float aB) { return static_cast<uint8_t>(std::lround(std::clamp(aA * aB, 0.0f, 255.0f))); }

} // namespace

Label& Label::SetText(std::string aText) {
    text = std::move(aText);
    return *this;
}

Font* Label::EnsureFont() {
    const std::string key = fontPath + "#" + std::to_string(fontSize);
    // With no font held, the lookup is repeated on each call, and _hasLayout is cleared each time,
    // so the empty result Layout stores for a missing font is never mistaken for a valid cached
    // one.
    if (!_font || key != _fontKey) {
        _font = Font::Get(fontPath, fontSize);
        _fontKey = key;
        _hasLayout = false;
    }
    return _font.get();
}

const TextLayoutResult& Label::Layout() {
    Font* font = EnsureFont();
    if (font == nullptr) {
        _layout = {};
        return _layout;
    }
    TextLayoutSettings settings;
    settings.Width = width;
    settings.Height = height;
    settings.Alignment = alignment;
    settings.Wrap = wrap;
    settings.Shrink = shrinkToFit;
    settings.Markup = supportMarkup;
    settings.SpacingX = spacingX;
    settings.SpacingY = spacingY;
    // Laid out in plain white; the widget's own colour is multiplied in by Fill, so a colour
    // change or fade needs no new layout.
    settings.Colour = Color32(255, 255, 255, 255);
    if (!_hasLayout || _laidText != text || !SameSettings(settings, _laidSettings)) {
        _layout = LayoutText(*font, text, settings);
        _laidText = text;
        _laidSettings = settings;
        _hasLayout = true;
    }
    return _layout;
}

void Label::Fill(Geometry2D& aOut, const Texture*& aTexture, const Material*& aMaterial) {
    (void)aMaterial;
    const TextLayoutResult& layout = Layout();
    if (_font == nullptr || layout.Glyphs.empty())
        return;
    // Fetched after Layout, which has by then asked the font for each glyph of the text, so the
    // uploaded texture contains them. The font keeps ownership; aTexture is only a pointer to it.
    const Texture2D& atlas = _font->Atlas();
    aTexture = &atlas;
    const Rect box = LocalRect();
    const float atlasSize = static_cast<float>(_font->AtlasSize());
    const Color32 base = DrawColour();
    // The text block sits at the top of the box, lines running down; centred vertically when it
    // is shorter than the box.
    const float top = box.YMax() - std::round(std::max(0.0f, (box.height - layout.Height) * 0.5f));
    // Combines three factors per channel: markup colour, widget colour and gradient. The gradient
    // value is 0 at a glyph's bottom edge and 1 at its top, so the gradient spans each line of
    // text and not the whole block.
    const auto tint = [&](const Color32& aMarkup, float aGradient) {
        const Color g = applyGradient ? Color::LerpUnclamped(gradientBottom, gradientTop, aGradient) : Color::White();
        Color32 c;
        c.r = Multiply(aMarkup.r, base.r / 255.0f * g.r);
        c.g = Multiply(aMarkup.g, base.g / 255.0f * g.g);
        c.b = Multiply(aMarkup.b, base.b / 255.0f * g.b);
        c.a = Multiply(aMarkup.a, base.a / 255.0f * g.a);
        return c;
    };
    const auto base32 = static_cast<uint32_t>(aOut.Vertices.size());
    uint32_t added = 0;
    for (const PlacedGlyph& glyph : layout.Glyphs) {
        // Stopping at the first hidden glyph is enough because the layout emits glyphs in rising
        // Index order. A limit of 3 shows indices 0, 1 and 2, and spaces use up indices too.
        if (visibleCharacters >= 0 && glyph.Index >= visibleCharacters)
            break;
        const float x0 = box.XMin() + glyph.X, x1 = x0 + glyph.Width;
        // Layout y grows downwards from the block's top while widget y grows upwards, hence the
        // subtraction.
        const float y1 = top - glyph.Y, y0 = y1 - glyph.Height;
        const float u0 = glyph.AtlasX / atlasSize, u1 = (glyph.AtlasX + glyph.AtlasWidth) / atlasSize;
        // Atlas rows run from the top of the image; texture v runs up.
        const float v1 = 1.0f - glyph.AtlasY / atlasSize, v0 = 1.0f - (glyph.AtlasY + glyph.AtlasHeight) / atlasSize;
        const Color32 bottomColour = tint(glyph.Colour, 0.0f), topColour = tint(glyph.Colour, 1.0f);
        const Vertex corners[4] = {
            {x0, y0, 0, u0, v0, bottomColour.r, bottomColour.g, bottomColour.b, bottomColour.a},
            {x1, y0, 0, u1, v0, bottomColour.r, bottomColour.g, bottomColour.b, bottomColour.a},
            {x1, y1, 0, u1, v1, topColour.r, topColour.g, topColour.b, topColour.a},
            {x0, y1, 0, u0, v1, topColour.r, topColour.g, topColour.b, topColour.a},
        };
        aOut.Vertices.insert(aOut.Vertices.end(), std::begin(corners), std::end(corners));
        // Indices are offset by the vertices present before this label. Starting from an empty
        // buffer, the third quad has b = 8 and triangles 8, 9, 10 and 8, 10, 11.
        const uint32_t b = base32 + added * 4;
        aOut.Indices.insert(aOut.Indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        ++added;
    }
    aOut.Transform(GetTransform().LocalToWorld());
}

// visibleCharacters is not registered here, so the reveal limit is not among the label's
// serialized fields.
void Label::Describe(TypeBuilder<Label>& aType) {
    aType.Base<Widget>().Name("Label");
    aType.Field("text", &Label::text).Serialized();
    aType.Field("fontPath", &Label::fontPath).Serialized();
    aType.Field("fontSize", &Label::fontSize).Serialized();
    aType.Field("alignment", &Label::alignment).Serialized();
    aType.Field("shrinkToFit", &Label::shrinkToFit).Serialized();
    aType.Field("wrap", &Label::wrap).Serialized();
    aType.Field("supportMarkup", &Label::supportMarkup).Serialized();
    aType.Field("applyGradient", &Label::applyGradient).Serialized();
    aType.Field("gradientTop", &Label::gradientTop).Serialized();
    aType.Field("gradientBottom", &Label::gradientBottom).Serialized();
    aType.Field("spacingX", &Label::spacingX).Serialized();
    aType.Field("spacingY", &Label::spacingY).Serialized();
}

PLATFORM_REGISTER_TYPE(Label)

} // namespace Platform
