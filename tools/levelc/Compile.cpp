/*
 * Turns parsed level source into stage data. Cells are first grouped by the object they make; each
 * group then adds its placements to the record of its template, box groups as merged rectangles
 * and the others one per cell. The start, camera data, background and cutscene are filled in last.
 * A grid cell is 1 unit, so positions come straight from cell numbers.
 */
#include "levelc/Compile.h"

#include <algorithm>
#include <set>

#include "levelc/Merge.h"

namespace levelc {
namespace {

// The symbol points into the source's symbol list, so the source must outlive the group.
struct Group {
    const Symbol* symbol = nullptr;
    std::set<std::pair<int, int>> cells;
};

// Box symbols that make the same object merge with one another.
std::vector<Group> GroupCells(const LevelSource& source) {
    std::vector<Group> groups;
    std::vector<std::size_t> groupOf(source.symbols.size());
    for (std::size_t i = 0; i < source.symbols.size(); ++i) {
        const Symbol& symbol = source.symbols[i];
        auto sameObject = [&](const Group& g) {
            return symbol.place == Place::Box && g.symbol->place == Place::Box &&
                   g.symbol->templateAddress == symbol.templateAddress && g.symbol->options == symbol.options;
        };
        const auto it = std::find_if(groups.begin(), groups.end(), sameObject);
        // Taken before the push, which may invalidate the iterator. When nothing matched, the
        // distance equals the old size, the very index the new group gets.
        groupOf[i] = static_cast<std::size_t>(it - groups.begin());
        if (it == groups.end()) groups.push_back({&symbol, {}});
    }
    for (const auto& [xy, cell] : source.cells) groups[groupOf[cell.symbol]].cells.insert(xy);
    for (const auto& [xy, cell] : source.negativeCells) groups[groupOf[cell.symbol]].cells.insert(xy);
    return groups;
}

stage::TransformData Placement(float x, float y, float width, float height) {
    return {{x, y, 0}, engine::Quaternion::Identity(), {width, height, 1}};
}

// The reference holds only until another record is added, as the vector may move its contents.
// Groups with the same template but different options share a record.
stage::ObjectData& RecordFor(std::vector<stage::ObjectData>& records, const std::string& address) {
    auto same = [&](const stage::ObjectData& r) { return r.objectTemplate.id == address; };
    if (auto it = std::find_if(records.begin(), records.end(), same); it != records.end()) return *it;
    return records.emplace_back(stage::ObjectData{engine::AssetReference{address}, {}, {}});
}

// Every cell along the box's top has a cell of the same group over it.
bool TopIsCovered(const CellBox& box, const std::set<std::pair<int, int>>& cells) {
    for (int x = box.x; x < box.x + box.width; ++x) {
        if (!cells.contains({x, box.y + box.height})) return false;
    }
    return true;
}

void AddPlacements(const Group& group, const LevelSource& source, stage::ObjectData& record) {
    const Symbol& symbol = *group.symbol;
    // Pushes to both lists together, so that optionValues[i] belongs to tDatas[i].
    auto add = [&](stage::TransformData placement) {
        record.tDatas.push_back(placement);
        record.optionValues.push_back(symbol.options);
    };
    if (symbol.place == Place::Box) {
        for (const CellBox& box : MergeCells(group.cells)) {
            // A box of 4 by 1 cells from (5, 1) gets its centre at (5 + 4 / 2, 1 + 1 / 2), that is
            // (7, 1.5).
            add(Placement(static_cast<float>(box.x) + static_cast<float>(box.width) / 2,
                          static_cast<float>(box.y) + static_cast<float>(box.height) / 2,
                          static_cast<float>(box.width), static_cast<float>(box.height)));
            if (symbol.ground) record.optionValues.back().boolOption = TopIsCovered(box, group.cells);
        }
        return;
    }
    // Cell (2, 1) gives (2.5, 1.5) for a centred symbol and (2.5, 1) for one placed on the cell's
    // lower edge.
    const float rise = symbol.place == Place::Centre ? 0.5f : 0.0f;
    const std::optional<ZoneKind> zone = ZoneKindOf(symbol.templateAddress);
    const auto settings = source.zones.find(symbol.glyph);
    const ZoneSettings zoneSettings = settings != source.zones.end() ? settings->second : ZoneSettings{};
    for (const auto& [x, y] : group.cells) {
        const stage::TransformData placement = Placement(static_cast<float>(x) + 0.5f, static_cast<float>(y) + rise, 1, 1);
        add(placement);
        // Replaces the options that add just stored, since zone options are worked out from the
        // placement's own position.
        if (zone) record.optionValues.back() = ZoneOptions(*zone, zoneSettings, symbol.options, placement.position);
    }
}

}  // namespace

stage::StageData CompileLevel(const LevelSource& source) {
    stage::StageData level;
    stage::StageDataCopy& data = level.data;
    for (const Group& group : GroupCells(source)) {
        // Symbols that were never drawn are skipped, so they leave no empty record.
        if (!group.cells.empty()) AddPlacements(group, source, RecordFor(data.objectDatas, group.symbol->templateAddress));
    }
    if (source.start) {
        data.playerData = {source.start->faceLeft,
                           {static_cast<float>(source.start->x) + 0.5f, static_cast<float>(source.start->y), 0}};
    }
    data.cameraMagnetDatas = source.magnets;
    for (const auto& [x, y] : source.bounds) data.cameraConfinerBound.push_back({x, y});
    data.backgroundSceneName = source.background;
    data.cutscene = engine::AssetReference{source.cutscene};
    return level;
}

stage::StageData CompileLevelText(const std::string& text) { return CompileLevel(ParseLevelSource(text)); }

}  // namespace levelc
