#pragma once
#include <string>

namespace Kelmont::Tools {

/// The read-outs' number texts: entry i of a table built once is the decimal text of i, for i in
/// 0..499, so no number text is made per frame.
struct ToolsText {
    static constexpr int TableSize = 500;

    /// The table's text of aValue, clamped to 0..499.
    [[nodiscard]] static const std::string& Number(int aValue);
    /// Run time as "59s", "1m 1s" or "1h 2m 5s" from aSeconds (>= 0). Hours past the table are
    /// written out in full, so a run of 500 hours or more still reads right.
    [[nodiscard]] static std::string Time(double aSeconds);
};

} // namespace Kelmont::Tools
