#pragma once
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace Vexmire {

/// One mouse element's picture.
struct MouseGlyphEntry {
    std::string name;  // the element's identifier name ("Left Mouse Button", "Mouse Wheel")
    std::string glyph; // sprite name

    static void Describe(Platform::TypeBuilder<MouseGlyphEntry>& aType);
};

/// Mouse pictures by element name (a data asset of type "MouseGlyphs").
class MouseGlyphs : public Platform::Asset {
public:
    std::vector<MouseGlyphEntry> mouseGlyphs; // first match wins; names compared exactly

    /// The sprite of the element; ":none:" for an element without an entry.
    [[nodiscard]] std::string GetGlyph(const std::string& aName) const;

    static void Describe(Platform::TypeBuilder<MouseGlyphs>& aType);
};

} // namespace Vexmire
