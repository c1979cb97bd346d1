#include "levelc/Merge.h"

#include <map>

namespace levelc {
namespace {

using Runs = std::map<int, int>;  // first x → last x of each maximal run in a row

std::map<int, Runs, std::greater<>> RunsByRow(const std::set<std::pair<int, int>>& cells) {
    std::map<int, std::set<int>> columns;
    for (const auto& [x, y] : cells) columns[y].insert(x);
    std::map<int, Runs, std::greater<>> rows;
    for (const auto& [y, xs] : columns) {
        Runs& runs = rows[y];
        int first = *xs.begin();
        int last = first;
        // A run also breaks where the row above starts or stops covering it, so every box's top
        // is either wholly open or wholly covered and can be drawn as one or the other.
        auto covered = [&cells, above = y + 1](int x) { return cells.contains({x, above}); };
        for (int x : xs) {
            if (x > last + 1 || (x != first && covered(x) != covered(last))) {
                runs[first] = last;
                first = x;
            }
            last = x;
        }
        runs[first] = last;
    }
    return rows;
}

}  // namespace

std::vector<CellBox> MergeCells(const std::set<std::pair<int, int>>& cells) {
    auto rows = RunsByRow(cells);
    std::vector<CellBox> boxes;
    for (auto& [y, runs] : rows) {
        for (const auto& [first, last] : runs) {
            CellBox box{first, y, last - first + 1, 1};
            for (auto below = rows.find(y - 1); below != rows.end(); below = rows.find(box.y - 1)) {
                const auto run = below->second.find(first);
                if (run == below->second.end() || run->second != last) break;
                below->second.erase(run);
                --box.y;
                ++box.height;
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

}  // namespace levelc
