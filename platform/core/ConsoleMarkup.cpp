/*
 * Scans log text once from left to right, recognises rich-text tags and drops them or, for
 * terminals, turns colour tags into escape codes. RenderConsoleMarkup drives the scan: ReadTag
 * decides whether a "<" opens a real tag, ParseColor reads its value, NearestPaletteIndex maps
 * that to the palette and ForegroundCode writes the sequence. A stack of open colours, local to
 * the call, lets a closing tag return to the enclosing colour. No state outlives a call.
 */
#include "platform/core/ConsoleMarkup.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "platform/core/AsciiText.h"

namespace Platform {
namespace {

// Matched exactly and in lower case, so "<B>" stays in the text. A name missing here makes its tag
// plain text.
constexpr std::array<std::string_view, 13> kTagNames = {"b",    "i",    "u",     "s",    "color", "size", "material",
                                                        "quad", "mark", "alpha", "font", "sub",   "sup"};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct NamedColor {
    std::string_view name;
    Rgb rgb;
};

// The colour names rich text accepts besides hexadecimal values.
constexpr std::array<NamedColor, 22> kNamedColors = {{
    {"aqua", {0, 255, 255}},    {"black", {0, 0, 0}},           {"blue", {0, 0, 255}},       {"brown", {165, 42, 42}},
    {"cyan", {0, 255, 255}},    {"darkblue", {0, 0, 160}},      {"fuchsia", {255, 0, 255}},  {"green", {0, 128, 0}},
    {"grey", {128, 128, 128}},  {"lightblue", {173, 216, 230}}, {"lime", {0, 255, 0}},       {"magenta", {255, 0, 255}},
    {"maroon", {128, 0, 0}},    {"navy", {0, 0, 128}},          {"olive", {128, 128, 0}},    {"orange", {255, 165, 0}},
    {"purple", {128, 0, 128}},  {"red", {255, 0, 0}},           {"silver", {192, 192, 192}}, {"teal", {0, 128, 128}},
    {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
}};

// One markup tag found at the start of a text.
struct Tag {
    size_t length = 0;      // characters from "<" to ">" inclusive; 0 when the text starts with no tag
    bool closing = false;   // "</name>"
    std::string_view name;  // "color"
    std::string_view value; // after "=", quotes removed; empty without one
};

bool IsKnownName(std::string_view aName) {
    for (std::string_view name : kTagNames) {
        if (name == aName)
            return true;
    }
    return false;
}

// Reads the tag at the very start of aText. "<color=#fff>hi" gives length 12, name "color" and
// value "#fff". The views in the result point into aText, which must outlive them.
Tag ReadTag(std::string_view aText) {
    Tag tag;
    // The shortest tag, "<b>", has three characters.
    if (aText.size() < 3 || aText[0] != '<')
        return tag;
    // Stopping at a second "<" too keeps a stray one from swallowing a later tag: in "<x<b>" the
    // first is plain text and "<b>" is found when the scan gets there.
    const size_t end = aText.find_first_of("<>", 1);
    if (end == std::string_view::npos || aText[end] != '>')
        return tag;
    std::string_view inner = aText.substr(1, end - 1);
    tag.closing = !inner.empty() && inner[0] == '/';
    if (tag.closing)
        inner.remove_prefix(1);
    // A space also ends the name, so "<quad size=5>" is a "quad" tag with no value.
    const size_t nameEnd = inner.find_first_of("= ");
    tag.name = inner.substr(0, nameEnd);
    // A closing tag must hold the name alone: "</color=red>" and "</color >" are left as text.
    if (!IsKnownName(tag.name) || (tag.closing && nameEnd != std::string_view::npos))
        return Tag{};
    if (nameEnd != std::string_view::npos && inner[nameEnd] == '=') {
        tag.value = inner.substr(nameEnd + 1);
        // Quotes go only as a matching pair; the size test keeps a lone quote from counting as
        // both ends.
        if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') && tag.value.back() == tag.value.front()) {
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
    }
    tag.length = end + 1;
    return tag;
}

// Names match in lower case only. An empty value, as from "<color>", matches no name and gives
// none.
std::optional<Rgb> ParseColor(std::string_view aValue) {
    if (aValue.empty() || aValue[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (named.name == aValue)
                return named.rgb;
        }
        return std::nullopt;
    }
    aValue.remove_prefix(1);
    std::vector<int> digits;
    for (char c : aValue) {
        const int digit = AsciiText::HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        digits.push_back(digit);
    }
    // Multiplying by 17 doubles a hex digit: A is 10, giving 170, which is AA. A fourth digit, the
    // alpha, is checked as hex but otherwise ignored, as are the last two of eight.
    if (digits.size() == 3 || digits.size() == 4)
        return Rgb{digits[0] * 17, digits[1] * 17, digits[2] * 17};
    if (digits.size() == 6 || digits.size() == 8)
        return Rgb{digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]};
    return std::nullopt;
}

int SquaredDistance(const Rgb& aLeft, const Rgb& aRight) {
    const int r = aLeft.r - aRight.r;
    const int g = aLeft.g - aRight.g;
    const int b = aLeft.b - aRight.b;
    return r * r + g * g + b * b;
}

// The index in the 256-colour palette nearest to aColor: the 6x6x6 cube (16-231) or the grey ramp
// (232-255). The first sixteen are left out: terminals give them colours of their own.
int NearestPaletteIndex(const Rgb& aColor) {
    constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
    auto nearestLevel = [&](int aChannel) {
        int best = 0;
        for (int i = 1; i < 6; ++i) {
            // The strict comparison keeps the lower level on a tie: 115 lies 20 from both 95 and
            // 135 and takes 95.
            if (std::abs(kLevels[i] - aChannel) < std::abs(kLevels[best] - aChannel))
                best = i;
        }
        return best;
    };
    const int r = nearestLevel(aColor.r);
    const int g = nearestLevel(aColor.g);
    const int b = nearestLevel(aColor.b);
    // Orange (255, 165, 0) has the levels 5, 3 and 0, so its index is 16 + 180 + 18 + 0 = 214.
    int bestIndex = 16 + 36 * r + 6 * g + b;
    int bestDistance = SquaredDistance(aColor, {kLevels[r], kLevels[g], kLevels[b]});
    // The ramp runs from 8 to 238 in steps of 10, finer than the cube's greys. For (128, 128, 128)
    // the cube offers 135 at distance 147, while step 12 is exactly 128, giving index 244. On a
    // tie the cube colour stays.
    for (int i = 0; i < 24; ++i) {
        const int level = 8 + 10 * i;
        if (const int distance = SquaredDistance(aColor, {level, level, level}); distance < bestDistance) {
            bestDistance = distance;
            bestIndex = 232 + i;
        }
    }
    return bestIndex;
}

// A negative index selects the terminal's default foreground, code 39.
std::string ForegroundCode(int aPaletteIndex) {
    return aPaletteIndex < 0 ? std::string("\x1b[39m") : "\x1b[38;5;" + std::to_string(aPaletteIndex) + "m";
}

} // namespace

std::optional<ConsoleMarkup> ParseConsoleMarkup(std::string_view aName) {
    if (aName == "keep")
        return ConsoleMarkup::Keep;
    if (aName == "strip")
        return ConsoleMarkup::Strip;
    if (aName == "ansi")
        return ConsoleMarkup::Ansi;
    return std::nullopt;
}

std::string RenderConsoleMarkup(std::string_view aText, ConsoleMarkup aMarkup) {
    if (aMarkup == ConsoleMarkup::Keep)
        return std::string(aText);
    std::string out;
    out.reserve(aText.size());
    std::vector<int> colors; // palette indices of the open colours, innermost last; -1: the terminal's own
    for (size_t i = 0; i < aText.size();) {
        // A "<" that opens no tag is copied by itself and the scan goes on at the next character,
        // so unrecognised text passes through unchanged.
        const Tag tag = aText[i] == '<' ? ReadTag(aText.substr(i)) : Tag{};
        if (tag.length == 0) {
            out += aText[i++];
            continue;
        }
        i += tag.length;
        if (aMarkup != ConsoleMarkup::Ansi || tag.name != "color")
            continue;
        if (!tag.closing) {
            const std::optional<Rgb> rgb = ParseColor(tag.value);
            // An unknown colour keeps the one around it, so that its closing tag balances.
            colors.push_back(rgb ? NearestPaletteIndex(*rgb) : (colors.empty() ? -1 : colors.back()));
            // Each opening colour pushes one entry, even when its value is unreadable, and each
            // closing one pops one. In "<color=red>a<color=blue>b</color>c" the codes are 196, 21,
            // then 196 again for "c", and the default at the end. A closing tag with nothing open
            // is dropped without a code.
            out += ForegroundCode(colors.back());
        } else if (!colors.empty()) {
            colors.pop_back();
            out += ForegroundCode(colors.empty() ? -1 : colors.back());
        }
    }
    // One reset is enough however many colours are still open, since each code replaces the
    // foreground instead of nesting.
    if (!colors.empty())
        out += ForegroundCode(-1);
    return out;
}

} // namespace Platform
