#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/CameraMagnetData.h"
#include "levelc/ZoneOptions.h"
#include "stage/OptionValue.h"

// The readable source of one level (docs/level-format.md, "Level sources").
namespace levelc {

// A broken source; `line` and `column` count from 1, column 0 when the whole line is at fault.
struct SourceError {
    int line = 0;
    int column = 0;
    std::string message;
};

// How the cells of a symbol become placements.
enum class Place {
    Box,     // neighbouring cells merge into boxes centred on the placement and scaled to their size
    Centre,  // one placement per cell, at its centre
    Base,    // one placement per cell, at the middle of its bottom edge: the object stands there
};

struct Symbol {
    char glyph = ' ';
    std::string templateAddress;
    Place place = Place::Box;
    stage::OptionValue options;
    // Ground blocks carry in boolOption whether more of the same ground lies on top of them.
    bool ground = false;
    // A glyph of the inverted world's grids.
    bool negative = false;
};

// A filled cell of the grid; x grows to the right and y upward, one cell per unit.
struct Cell {
    std::size_t symbol = 0;  // index into LevelSource::symbols
    int line = 0;
};

struct Start {
    int x = 0;
    int y = 0;
    bool faceLeft = false;
    int line = 0;
};

struct LevelSource {
    std::vector<Symbol> symbols;  // the built-in legend, then the level's own symbols
    std::map<std::pair<int, int>, Cell> cells;
    // The inverted world's cells, drawn in the same coordinates as the normal ones.
    std::map<std::pair<int, int>, Cell> negativeCells;
    std::optional<Start> start;
    std::vector<stage::CameraMagnetData> magnets;
    std::vector<std::pair<float, float>> bounds;
    std::string background;
    std::string cutscene;
    // The camera zones' gates and offsets by glyph; a zone glyph missing here has the defaults.
    std::map<char, ZoneSettings> zones;
};

// Throws SourceError.
[[nodiscard]] LevelSource ParseLevelSource(const std::string& text);

}  // namespace levelc
