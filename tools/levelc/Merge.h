#pragma once

#include <set>
#include <utility>
#include <vector>

namespace levelc {

// A rectangle of whole cells; (x, y) is its bottom-left cell.
struct CellBox {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    bool operator==(const CellBox&) const = default;
};

// Covers the cells with few boxes. A horizontal run stays whole, because a seam in a floor bumps
// the runner, except where the row above starts or stops covering it (under a wall, not on the
// open floor); runs of equal extent in the rows below join it, which makes walls and thick
// blocks single boxes. Boxes come top row first, left to right.
[[nodiscard]] std::vector<CellBox> MergeCells(const std::set<std::pair<int, int>>& cells);

}  // namespace levelc
