/*
 * Turns CSV text into rows of strings in one pass over the characters, with a single flag telling
 * whether the position is inside quotes. The flag decides whether a comma or line feed splits or
 * is plain text, and whether a backslash is decoded or dropped. Loading from an asset or a
 * resource path ends in the same parse, and a resource path first gets the .csv loader registered.
 * Failures are logged and come back as an empty table.
 */
#include "framework/localization/KelCSV.h"

#include <optional>

#include "framework/log/K.h"
#include "platform/assets/Assets.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/AsciiText.h"
#include "platform/core/TextCodec.h"

namespace Kelmont {
namespace {

// Each digit shifts the value four bits left, so "00e9" gives 0xE9; fewer than four remaining
// characters or a non-hex one gives nullopt.
std::optional<char16_t> ReadHex4(std::string_view aText, size_t aAt) {
    if (aAt + 4 > aText.size()) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (size_t i = aAt; i < aAt + 4; ++i) {
        const int digit = Platform::AsciiText::HexDigitValue(aText[i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

// Reads the escape whose letter is at aText[aAt] into aField; returns the index of the escape's
// last character. A \u pair of surrogates becomes one character; a lone surrogate or a \u
// without four hex digits keeps its text.
size_t ReadEscape(std::string_view aText, size_t aAt, std::string& aField) {
    switch (aText[aAt]) {
    case 'b': aField += '\b'; return aAt;
    case 'f': aField += '\f'; return aAt;
    case 'n': aField += '\n'; return aAt;
    case 'r': aField += '\r'; return aAt;
    case 't': aField += '\t'; return aAt;
    case 'u': break;
    default: aField += aText[aAt]; return aAt;
    }
    const auto unit = ReadHex4(aText, aAt + 1);
    if (!unit) {
        aField += 'u';
        return aAt;
    }
    if (*unit >= 0xD800 && *unit <= 0xDBFF && aAt + 6 < aText.size() && aText[aAt + 5] == '\\' && aText[aAt + 6] == 'u') {
        const auto low = ReadHex4(aText, aAt + 7);
        if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
            Platform::TextCodec::AppendUtf8(aField, 0x10000 + ((static_cast<char32_t>(*unit) - 0xD800) << 10) +
                                                        (static_cast<char32_t>(*low) - 0xDC00));
            return aAt + 10;
        }
    }
    Platform::TextCodec::AppendUtf8(aField, *unit); // a lone surrogate becomes U+FFFD
    return aAt + 4;
}

} // namespace

bool KelCSV::TryParse(std::string_view aCsv, Table& aTable) {
    aTable.clear();
    bool quoted = false;
    std::string field;
    Row row;
    for (size_t i = 0; i < aCsv.size(); ++i) {
        const char c = aCsv[i];
        // A doubled quote toggles twice and adds nothing, so "a""b" reads as ab; a literal quote
        // needs a backslash inside quotes.
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            if (c == '\\' && i + 1 < aCsv.size()) {
                // ReadEscape returns the last index it consumed and the loop's ++i steps past it,
                // so an escaped quote never reaches the toggle above.
                i = ReadEscape(aCsv, i + 1, field);
            } else if (c != '\\') {
                field += c;
            }
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == '\n') {
            row.push_back(std::move(field));
            field.clear();
            aTable.push_back(std::move(row));
            row.clear();
        } else if (c == '\\') {
            ++i; // the backslash and the character after it are dropped
        } else if (c != '\r') {
            field += c;
        }
    }
    if (quoted) {
        aTable.clear();
        return false;
    }
    if (!field.empty()) {
        row.push_back(std::move(field));
    }
    // The last row is pushed even without cells, so an empty text gives one empty row and only a
    // failed parse gives an empty table.
    aTable.push_back(std::move(row));
    return true;
}

KelCSV::Table KelCSV::Parse(std::string_view aCsv) {
    Table table;
    if (!TryParse(aCsv, table)) {
        K::Error("KelCSV Parse: Quotation marks seems to be missed up.");
    }
    return table;
}

KelCSV::Table KelCSV::LoadFromAsText(const Platform::TextAsset* aAsset) {
    if (aAsset == nullptr) {
        K::Error("[KelCSV] No text asset to read; the table is empty");
        return {};
    }
    return Parse(aAsset->Text());
}

// Text tables are ".csv" files, read as text assets like ".txt" ones.
static void RegisterCsvFiles() {
    // The initialiser of a local static runs once, so later loads do not register the loader
    // again.
    static const bool registered = [] {
        Platform::TextAsset::RegisterFileKinds();
        Platform::Assets::RegisterLoader(".csv", [](const std::string&, const std::string&, const std::string& aBytes) {
            return std::static_pointer_cast<Platform::Object>(std::make_shared<Platform::TextAsset>(aBytes));
        });
        return true;
    }();
    (void)registered;
}

KelCSV::Table KelCSV::LoadFromResourcesAsText(const std::string& aFileName) {
    RegisterCsvFiles();
    // A path that does not exist and a load that gives null end in the same error below.
    const auto asset = Platform::Assets::Exists(aFileName) ? Platform::Assets::Load<Platform::TextAsset>(aFileName) : nullptr;
    if (!asset) {
        K::Error("[KelCSV] No text resource `" + aFileName + "`; the table is empty");
        return {};
    }
    return LoadFromAsText(asset.get());
}

} // namespace Kelmont
