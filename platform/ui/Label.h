#pragma once
#include <memory>
#include <string>

#include "platform/core/EnumInfo.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Widget.h"

namespace Platform {

inline const EnumInfo& DescribeEnum(TextAlignment) {
    static const auto info = EnumInfo::Make<TextAlignment>(
        "TextAlignment", {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    return info;
}

/// Text in the widget's box: "[RRGGBB]…[-]" colour markup, alignment, an optional top-to-bottom
/// gradient that multiplies the colours, shrinking to fit, and a reveal limit for typewriters.
/// The font is a TrueType file (DejaVu Sans when none is named) at fontSize pixels.
class Label : public Widget {
public:
    std::string text;
    std::string fontPath; // empty: the default face
    int fontSize = 20;    // pixels
    TextAlignment alignment = TextAlignment::Left;
    bool shrinkToFit = false;
    bool wrap = true;
    bool supportMarkup = true;
    bool applyGradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    int spacingX = 0;
    int spacingY = 0;
    int visibleCharacters = -1; // printed characters shown; -1 all (typewriters set it)

    Label& SetText(std::string aText);
    [[nodiscard]] const std::string& GetText() const { return text; }
    /// The layout of the current text (recomputed when text, font or box change).
    [[nodiscard]] const TextLayoutResult& Layout();
    /// Printed characters in the text (markup does not count).
    [[nodiscard]] int PrintedCharacterCount() { return Layout().CharacterCount; }

    void Fill(Geometry2D& aOut, const Texture*& aTexture, const Material*& aMaterial) override;
    static void Describe(TypeBuilder<Label>& aType);

private:
    std::shared_ptr<Font> _font;
    std::string _fontKey;
    TextLayoutResult _layout;
    std::string _laidText;
    TextLayoutSettings _laidSettings;
    bool _hasLayout = false;
    Font* EnsureFont();
};

} // namespace Platform
