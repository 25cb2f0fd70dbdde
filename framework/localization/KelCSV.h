#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class TextAsset;
}

namespace Kelmont {

/// A small CSV reader for the text tables. Quotes toggle quoting and are dropped; inside quotes
/// commas and line breaks belong to the field and a backslash escapes (\b \f \n \r \t \uXXXX, any
/// other character stands for itself); outside quotes a backslash and the character after it
/// are dropped and carriage returns are ignored. A text ending in a line feed gives a last
/// empty row.
struct KelCSV {
    using Row = std::vector<std::string>;
    using Table = std::vector<Row>;

    /// The table of aCsv. An unterminated quote logs an error and gives an empty table.
    [[nodiscard]] static Table Parse(std::string_view aCsv);
    /// As Parse; false (aTable empty) when a quote is not closed.
    [[nodiscard]] static bool TryParse(std::string_view aCsv, Table& aTable);

    /// Parse of a text asset's text (a leading UTF-8 byte-order mark is skipped); an empty
    /// table with an error for none.
    [[nodiscard]] static Table LoadFromAsText(const Platform::TextAsset* aAsset);
    /// Parse of the text resource at a resource path ("Data/Texts/texts" for
    /// data/Data/Texts/texts.csv, or .txt); an empty table with an error when there is none.
    [[nodiscard]] static Table LoadFromResourcesAsText(const std::string& aFileName);
};

} // namespace Kelmont
