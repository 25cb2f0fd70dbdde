#pragma once

namespace Vexmire {

/// A column and row of the stage-cache grid.
struct CellPosition {
    static constexpr int kNone = -100; // both coordinates of "no cell yet"

    int col = 0;
    int row = 0;

    void Reset() {
        col = kNone;
        row = kNone;
    }

    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

} // namespace Vexmire
