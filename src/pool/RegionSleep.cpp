/*
 * Keeps one compact grid per level folder and switches whole cells between resting and awake as
 * the focus moves. Build files the components into the grids. Each Update turns the focus into a
 * range of cells, compares it with the range the last Update stored, and touches only cells whose
 * state differs. That comparison works only while the stored range matches what the components
 * were last told, so Build starts with WakeAll, which wakes the members and drops the old grids.
 */
#include "pool/RegionSleep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace ObjectPoolSystem {
namespace {

// Working entry of Build: folder cell coordinates, which may be negative, and a plain pointer that
// becomes a Ref once the members are in order.
struct Filed {
    int x, y;
    engine::Component* component;
};

// Floor, not a bare cast: -10 / 48 is about -0.2 and belongs to cell -1, while truncation would
// give 0 and merge the cells on both sides of zero.
int CellOf(float at) { return static_cast<int>(std::floor(at / RegionSleep::kCellSize)); }

// The whole subtree is filed under the cell passed in, that of the top object. A child's own
// position is not looked at, so it rests and wakes together with its root.
void Gather(const engine::Transform& at, int x, int y, std::vector<Filed>& into) {
    for (const auto& component : at.Object().Components()) {
        if (component->MayRest()) into.push_back({x, y, component.get()});
    }
    for (const engine::Transform* child : at.Children()) Gather(*child, x, y, into);
}

// The walk starts at the parent, so a folder does not count as below itself.
bool IsBelow(const engine::Transform& t, const engine::Transform& folder) {
    for (const engine::Transform* p = t.Parent(); p; p = p->Parent()) {
        if (p == &folder) return true;
    }
    return false;
}

}  // namespace

void RegionSleep::Build(std::span<const engine::Ref<engine::SceneObject>> objects, std::span<engine::Transform* const> folders) {
    WakeAll();
    std::vector<Filed> filed;
    for (engine::Transform* folder : folders) {
        if (!folder) continue;
        filed.clear();
        for (const engine::Ref<engine::SceneObject>& ref : objects) {
            engine::SceneObject* object = ref.Get();
            if (!object || !IsBelow(object->GetTransform(), *folder)) continue;
            const engine::Vector3 at = folder->InverseTransformPoint(object->GetTransform().Position());
            Gather(object->GetTransform(), CellOf(at.x), CellOf(at.y), filed);
        }
        // A folder with nothing to rest gets no grid. The bounds below therefore see at least one
        // entry, and their extreme start values never reach the size calculation.
        if (filed.empty()) continue;
        Grid& grid = grids_.emplace_back();
        grid.folder = engine::Ref<engine::SceneObject>(folder->Object());
        int maxX = std::numeric_limits<int>::min(), maxY = maxX;
        grid.originX = grid.originY = std::numeric_limits<int>::max();
        for (const Filed& f : filed) {
            grid.originX = std::min(grid.originX, f.x);
            grid.originY = std::min(grid.originY, f.y);
            maxX = std::max(maxX, f.x);
            maxY = std::max(maxY, f.y);
        }
        // Both ends are inclusive: members in cells -2 to 3 give originX -2 and 3 - (-2) + 1 = 6
        // columns.
        grid.columns = maxX - grid.originX + 1;
        grid.rows = maxY - grid.originY + 1;
        const auto cellIndex = [&grid](const Filed& f) {
            return static_cast<std::size_t>((f.y - grid.originY) * grid.columns + (f.x - grid.originX));
        };
        // Counting sort by cell. Counts go in one slot late, so the running sum turns them into
        // start offsets: cells with 2, 0 and 3 members give 0, 2, 0, 3 and then 0, 2, 2, 5. The
        // extra last entry closes the final cell.
        grid.cellStart.assign(static_cast<std::size_t>(grid.columns * grid.rows) + 1, 0);
        for (const Filed& f : filed) ++grid.cellStart[cellIndex(f) + 1];
        for (std::size_t c = 1; c < grid.cellStart.size(); ++c) grid.cellStart[c] += grid.cellStart[c - 1];
        // A separate write cursor per cell, so cellStart keeps the offsets that SetCell reads
        // later.
        std::vector<std::uint32_t> next(grid.cellStart.begin(), grid.cellStart.end() - 1);
        grid.members.resize(filed.size());
        for (const Filed& f : filed) grid.members[next[cellIndex(f)]++] = engine::Ref<engine::Component>(f.component);
    }
}

RegionSleep::CellRange RegionSleep::RangeOf(const Grid& grid, const Area& focus) {
    const engine::Transform& folder = grid.folder->GetTransform();
    // All four corners are converted, because in a turned folder two opposite corners no longer
    // bound the area.
    const std::array<engine::Vector2, 4> corners{
        {focus.min, {focus.max.x, focus.min.y}, focus.max, {focus.min.x, focus.max.y}}};
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const engine::Vector2 corner : corners) {
        const engine::Vector3 at = folder.InverseTransformPoint({corner.x, corner.y, 0});
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    // Widened by the margin, then clamped to the grid. A focus from 100 to 150 in folder space
    // gives CellOf(52) = 1 and CellOf(198) = 4; with originX 0 and 3 columns, cells 1 to 2 remain.
    CellRange range;
    range.x0 = std::max(0, CellOf(x0 - kCellSize) - grid.originX);
    range.y0 = std::max(0, CellOf(y0 - kCellSize) - grid.originY);
    range.x1 = std::min(grid.columns - 1, CellOf(x1 + kCellSize) - grid.originX);
    range.y1 = std::min(grid.rows - 1, CellOf(y1 + kCellSize) - grid.originY);
    // Every miss returns the same empty range, so Update sees two misses in a row as equal and
    // skips the grid.
    if (range.x1 < range.x0 || range.y1 < range.y0) return {};
    return range;
}

void RegionSleep::SetCell(Grid& grid, int x, int y, bool resting) {
    const auto cell = static_cast<std::size_t>(y * grid.columns + x);
    for (std::uint32_t i = grid.cellStart[cell]; i < grid.cellStart[cell + 1]; ++i) {
        // A component that no longer exists leaves an empty reference in its slot and is passed
        // over.
        if (engine::Component* c = grid.members[i].Get()) c->SetResting(resting);
    }
}

void RegionSleep::Update(const Area& focus) {
    for (Grid& grid : grids_) {
        // Must come before RangeOf, which dereferences the folder.
        if (!grid.folder) continue;
        const CellRange now = RangeOf(grid, focus);
        // The settled test matters when the first focus misses the grid: the default awake range
        // is empty too and would compare equal, although every cell is still awake and has to be
        // put to rest.
        if (grid.settled && now == grid.awake) continue;
        // Only the cells of the old and new ranges can change, unless none was settled yet.
        CellRange look{0, grid.columns - 1, 0, grid.rows - 1};
        if (grid.settled) {
            const CellRange& was = grid.awake;
            const bool wasEmpty = was.x1 < was.x0, nowEmpty = now.x1 < now.x0;
            // An empty range is left out of the union, since its 0 and -1 bounds would stretch the
            // box towards cell 0. Cells in the box but in neither range are visited and left
            // alone.
            look = wasEmpty ? now : nowEmpty ? was
                                             : CellRange{std::min(was.x0, now.x0), std::max(was.x1, now.x1),
                                                         std::min(was.y0, now.y0), std::max(was.y1, now.y1)};
        }
        for (int y = look.y0; y <= look.y1; ++y) {
            for (int x = look.x0; x <= look.x1; ++x) {
                // Before the first update every cell counts as awake, so that pass only puts to
                // rest the cells outside the new range.
                const bool wasAwake = !grid.settled || grid.awake.Holds(x, y);
                const bool awake = now.Holds(x, y);
                if (wasAwake != awake) SetCell(grid, x, y, !awake);
            }
        }
        grid.awake = now;
        grid.settled = true;
    }
}

void RegionSleep::WakeAll() {
    for (Grid& grid : grids_) {
        for (const engine::Ref<engine::Component>& member : grid.members) {
            if (engine::Component* c = member.Get()) c->SetResting(false);
        }
    }
    // With the grids gone a second call does nothing, so the destructor can follow an explicit
    // WakeAll.
    grids_.clear();
}

// Counts filed entries, including those whose component has since gone.
std::size_t RegionSleep::Members() const {
    std::size_t count = 0;
    for (const Grid& grid : grids_) count += grid.members.size();
    return count;
}

}  // namespace ObjectPoolSystem
