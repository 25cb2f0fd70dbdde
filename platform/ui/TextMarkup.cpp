/*
 * Splits marked-up text into characters paired with the colour in force at each one, and uses the
 * same pass to drop the markup. A stack holds the colours: an opening tag pushes, "[-]" pops, and
 * the top colours the next character. Stripping decodes UTF-8, runs that parser and encodes the
 * characters it kept.
 */
#include "platform/ui/TextMarkup.h"

#include "platform/core/TextCodec.h"

namespace Platform {
namespace {

int HexDigit(char32_t aCharacter) {
    if (aCharacter >= U'0' && aCharacter <= U'9')
        return static_cast<int>(aCharacter - U'0');
    if (aCharacter >= U'a' && aCharacter <= U'f')
        return static_cast<int>(aCharacter - U'a') + 10;
    if (aCharacter >= U'A' && aCharacter <= U'F')
        return static_cast<int>(aCharacter - U'A') + 10;
    return -1;
}

// Length of the tag at aAt ("[-]" or "[RRGGBB]" / "[RRGGBBAA]") and its colour; 0 when none.
size_t ReadTag(std::u32string_view aText, size_t aAt, const Color32& aCurrent, bool& aPop, Color32& aColour) {
    if (aText.substr(aAt, 3) == U"[-]") {
        aPop = true;
        return 3;
    }
    // The closing bracket decides the form: in "[FF000080]" the place after six digits holds '8'
    // instead of ']', so eight digits are tried and match.
    for (size_t digits : {size_t(6), size_t(8)}) {
        if (aAt + digits + 1 >= aText.size() || aText[aAt + digits + 1] != U']')
            continue;
        // Six digits leave bytes[3] as it is, so the colour takes the alpha of the one enclosing
        // it.
        uint8_t bytes[4] = {0, 0, 0, aCurrent.a};
        bool ok = true;
        for (size_t i = 0; i < digits && ok; i += 2) {
            const int high = HexDigit(aText[aAt + 1 + i]);
            const int low = HexDigit(aText[aAt + 2 + i]);
            ok = high >= 0 && low >= 0;
            // A failed digit gives a meaningless byte here, but ok is then false and the bytes are
            // dropped.
            bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
        }
        if (!ok)
            continue;
        aPop = false;
        aColour = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
        return digits + 2;
    }
    return 0;
}

} // namespace

std::vector<StyledCharacter> ParseColourMarkup(std::u32string_view aText, const Color32& aBase, bool aMarkupEnabled) {
    std::vector<StyledCharacter> out;
    out.reserve(aText.size());
    // The base colour is never popped, so back() is valid even after surplus "[-]" tags.
    std::vector<Color32> stack{aBase};
    for (size_t i = 0; i < aText.size();) {
        if (aMarkupEnabled && aText[i] == U'[') {
            bool pop = false;
            Color32 colour;
            if (const size_t length = ReadTag(aText, i, stack.back(), pop, colour); length > 0) {
                if (!pop)
                    stack.push_back(colour);
                else if (stack.size() > 1)
                    stack.pop_back();
                i += length;
                continue;
            }
        }
        out.push_back({aText[i], stack.back()});
        ++i;
    }
    return out;
}

std::string StripColourMarkup(std::string_view aUtf8) {
    std::string out;
    for (const StyledCharacter& c : ParseColourMarkup(TextCodec::Utf8ToUtf32(aUtf8), Color32()))
        TextCodec::AppendUtf8(out, c.Character);
    return out;
}

} // namespace Platform
