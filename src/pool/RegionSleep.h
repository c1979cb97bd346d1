#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
}  // namespace engine

namespace ObjectPoolSystem {

// Level objects rest by region. At load each level folder is cut into square cells of its own
// space (so a folder turned as a whole keeps its cells), and the components below the objects
// that may rest (`Component::MayRest`) are filed by where their object was placed. Cells
// farther than a cell from the focus (the view and the heroine) rest those components; they
// wake, and catch up, once the focus comes within a cell, before they can be seen. Only rest
// makers that stay where placed belong below a level object: nothing follows them across cells.
class RegionSleep {
public:
    // About the width of the view at play distance, so one cell of margin is a view ahead.
    static constexpr float kCellSize = 48;

    struct Area {
        engine::Vector2 min;
        engine::Vector2 max;
    };

    RegionSleep() = default;
    RegionSleep(const RegionSleep&) = delete;
    RegionSleep& operator=(const RegionSleep&) = delete;
    ~RegionSleep() { WakeAll(); }

    // Files the objects below each folder in that folder's cells; everything starts awake.
    // Objects below none of the folders stay out of it.
    void Build(std::span<const engine::Ref<engine::SceneObject>> objects, std::span<engine::Transform* const> folders);
    // Rests and wakes cells for a focus given in world space.
    void Update(const Area& focus);
    // Wakes whatever rests and forgets the cells.
    void WakeAll();

    [[nodiscard]] std::size_t Members() const;

private:
    struct CellRange {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // inclusive; x1 < x0 holds none
        [[nodiscard]] bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        friend bool operator==(const CellRange&, const CellRange&) = default;
    };
    struct Grid {
        engine::Ref<engine::SceneObject> folder;
        int originX = 0, originY = 0, columns = 0, rows = 0;
        std::vector<std::uint32_t> cellStart;  // members of cell c: [cellStart[c], cellStart[c + 1])
        std::vector<engine::Ref<engine::Component>> members;
        CellRange awake;
        bool settled = false;  // false until the first update: every cell awake
    };

    static void SetCell(Grid& grid, int x, int y, bool resting);
    static CellRange RangeOf(const Grid& grid, const Area& focus);

    std::vector<Grid> grids_;
};

}  // namespace ObjectPoolSystem
