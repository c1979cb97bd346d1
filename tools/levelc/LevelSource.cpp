/*
 * Turns the text of a level source into a LevelSource, in two phases. First each directive line is
 * split into words and handled by the method for its first word, which fills the source directly
 * or, for a grid, queues the glyphs with their cell and position. After the last line the queued
 * glyphs are matched with the legend, so the order of grids and symbol lines does not matter. The
 * methods share the index of the next line, which a grid moves past its own rows. Errors are
 * thrown as SourceError at the first fault, so a caller never gets a half-filled level.
 */
#include "levelc/LevelSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "levelc/Tokens.h"

namespace levelc {
namespace {

// The start marks have no legend entry: PlaceGlyphs handles them before it searches the symbols,
// and DefineSymbol refuses them so that no symbol line can hide them.
constexpr char kStartRight = '>';
constexpr char kStartLeft = '<';

// A glyph may stand here twice, once for normal grids and once with the negative flag, as '#' and
// 'k' do. A search must therefore compare the glyph and the flag together. Within one flag value a
// glyph must stay unique, because the searches take the first match.
std::vector<Symbol> BuiltInLegend() {
    // The two helpers differ only in the ground flag, the fifth field of Symbol. The negative flag
    // comes sixth, so the entries that leave it out belong to the normal level.
    auto box = [](char glyph, const char* address) { return Symbol{glyph, address, Place::Box, {}, false}; };
    auto ground = [](char glyph, const char* address) { return Symbol{glyph, address, Place::Box, {}, true}; };
    stage::OptionValue faceLeft;
    faceLeft.intOption = 1;
    stage::OptionValue melted;  // channel 0, starting melted
    melted.boolOption = true;
    stage::OptionValue leg;  // a moving box's leg lasts 2 s; its path comes from a symbol line
    leg.floatOption1 = 2;
    stage::OptionValue turning;  // a cogwheel turns at 100 degrees a second
    turning.floatOption1 = 100;
    stage::OptionValue expanding;  // up for 3 s, rising from the foot of its box to fill it
    expanding.intOption = 3;
    expanding.vectorOption1 = {0, -0.5f, 0};
    expanding.vectorOption2 = {1, 5, 0};
    return {
        ground('#', "Ground"),
        ground('"', "Ground Grass"),
        ground('=', "Ground Brick"),
        ground('m', "Ground Metal"),
        ground('M', "Ground Hard Metal"),
        ground('i', "Ground Ice"),
        ground('*', "Ground Snow"),
        ground('~', "Ground Water"),
        ground('-', "Trigger Ground"),
        box('^', "Dead Zone"),
        {'k', "Key", Place::Centre, {}, false},
        {'E', "Exit", Place::Base, {}, false},
        {'c', "Checkpoint", Place::Base, {}, false},
        {'C', "Checkpoint", Place::Base, faceLeft, false},
        box('I', "Ice"),
        {':', "Ice", Place::Box, melted, false},
        {'s', "Ice Switch", Place::Centre, {}, false},
        {'S', "Ice Switch", Place::Centre, melted, false},
        {'b', "Moving Box", Place::Box, leg, false},
        {'o', "Cogwheel", Place::Centre, turning, false},
        {'O', "Big Cogwheel", Place::Centre, turning, false},
        {'p', "Portal", Place::Centre, {}, false},
        {'L', "Map Rotator Left 90", Place::Centre, {}, false},
        {'R', "Map Rotator Right 90", Place::Centre, {}, false},
        {'h', "Map Rotator Left 180", Place::Centre, {}, false},
        {'H', "Map Rotator Right 180", Place::Centre, {}, false},
        {'}', "Dash Right", Place::Centre, {}, false},
        {'{', "Dash Left", Place::Centre, {}, false},
        {'A', "Dash Up", Place::Centre, {}, false},
        {'f', "Feather", Place::Centre, {}, false},
        box('j', "Jump Board"),
        {'x', "Expanding Block", Place::Box, expanding, false},
        {'|', "One Way Gate", Place::Box, {}, false},
        {'r', "Random Sprite", Place::Base, {}, false},
        {'z', "Camera Confusion Zone", Place::Centre, {}, false},
        {'Z', "Camera Offset Zone", Place::Centre, {}, false},
        {'n', "Negative Map Entrance", Place::Centre, {}, false},
        {'N', "Negative Map Mask", Place::Centre, {}, false},
        {'#', "Negative Map Block", Place::Box, {}, false, true},
        {'^', "Negative Map Dead Zone", Place::Box, {}, false, true},
        {'k', "Negative Map Key", Place::Centre, {}, false, true},
        {'n', "Negative Map Exit", Place::Centre, {}, false, true},
        {'L', "Negative Map Rotator Left 90", Place::Centre, {}, false, true},
        {'R', "Negative Map Rotator Right 90", Place::Centre, {}, false, true},
        {'H', "Negative Map Rotator 180", Place::Centre, {}, false, true},
    };
}

// The result is a view into the argument and must not outlive it. Blank text returns early because
// the length below needs a first character: "  end " has its first at 2 and its last at 4, giving
// length 3.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One character of a grid, held until the legend is complete. x and y are already level cells,
// shifted by the grid's at= setting, while line and column keep the place in the text for error
// messages.
struct GridGlyph {
    int x = 0;
    int y = 0;
    char glyph = ' ';
    int line = 0;
    int column = 0;
    bool negative = false;
};

class Parser {
public:
    // Splits the text up front so that a grid can read ahead. The carriage return of a Windows
    // line ending is dropped, as it would otherwise count as a glyph at the end of each grid row.
    explicit Parser(const std::string& text) {
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
        }
        // The legend goes in before any line is read, so that a symbol line can find and replace a
        // built-in entry.
        source_.symbols = BuiltInLegend();
    }

    // Runs once per Parser, because the result is moved out of source_ at the end.
    LevelSource Parse() {
        while (next_ < lines_.size()) {
            const int line = static_cast<int>(++next_);
            const std::string_view text = Trimmed(lines_[next_ - 1]);
            // A '#' starts a comment only here, between directives, even when indented. Grid
            // consumes its rows itself, so a '#' in a row remains a glyph.
            if (text.empty() || text.starts_with('#')) continue;
            // The untrimmed line is split, so that columns in messages count from the real start
            // of the line. Since the line is not blank, there is at least one word, which
            // Directive relies on.
            Directive(SplitWords(lines_[next_ - 1], line), line);
        }
        PlaceGlyphs();
        if (!source_.start) throw SourceError{0, 0, "the level has no start: put > or < in a grid"};
        return std::move(source_);
    }

private:
    void Directive(const std::vector<Token>& words, int line) {
        const std::string& name = words[0].text;
        if (name == "grid") return Grid(words, line, false);
        if (name == "negative") {
            if (words.size() < 2 || words[1].text != "grid") throw SourceError{line, 0, "negative takes grid: negative grid at=x,y"};
            // The first word is dropped so that Grid finds its own name at index 0 and its
            // settings from index 1, as for a plain grid.
            return Grid({words.begin() + 1, words.end()}, line, true);
        }
        if (name == "symbol") return DefineSymbol(words, line);
        if (name == "magnet") return Magnet(words, line);
        if (name == "bounds") return Bounds(words, line);
        if (name == "background") return Word(words, line, source_.background);
        if (name == "cutscene") return Word(words, line, source_.cutscene);
        throw SourceError{line, words[0].column,
                          "unknown line \"" + name + "\"; lines start with grid, negative grid, symbol, magnet, bounds, "
                          "background, cutscene or # for a comment"};
    }

    // Serves the directives that store a single name. Text already in the target means that an
    // earlier line set it, and a second one is refused rather than replacing the first.
    static void Word(const std::vector<Token>& words, int line, std::string& target) {
        if (words.size() != 2) throw SourceError{line, 0, words[0].text + " takes one name (quote it if it has spaces)"};
        if (!target.empty()) throw SourceError{line, 0, words[0].text + " is given twice"};
        target = words[1].text;
    }

    // Reads a cell position. The fraction test compares each number with its truncated value, so
    // 12 passes and 12.5 does not. A float holds whole numbers exactly up to 16777216, so within
    // the limit the casts lose nothing and cannot overflow.
    static std::pair<int, int> WholePoint(const Setting& setting, int line) {
        constexpr float kFarthest = 1e6f;  // keeps every cell's coordinate an exact int
        const std::vector<float> xy = ParseFloats(setting, line, 2);
        for (float v : xy) {
            if (v != std::trunc(v) || std::fabs(v) > kFarthest) {
                throw SourceError{line, setting.column, setting.key + " must be whole numbers within a million"};
            }
        }
        return {static_cast<int>(xy[0]), static_cast<int>(xy[1])};
    }

    // Takes the rows from next_ up to the end line and leaves next_ just after it, where Parse
    // goes on. Rows may differ in length, and an empty line between them still counts as a row.
    void Grid(const std::vector<Token>& words, int line, bool negative) {
        std::pair<int, int> at{0, 0};
        for (std::size_t i = 1; i < words.size(); ++i) {
            const Setting setting = SplitSetting(words[i]);
            if (setting.key != "at") throw SourceError{line, setting.column, "grid takes only at=x,y"};
            at = WholePoint(setting, line);
        }
        std::vector<std::size_t> rows;
        while (true) {
            // The error names the line that opened the grid, since the search for its end has run
            // to the last line of the text.
            if (next_ >= lines_.size()) throw SourceError{line, 0, "the grid has no end line"};
            const std::string& row = lines_[next_++];
            if (Trimmed(row) == "end") break;
            // next_ has already moved on, so the value stored is the row's line number from 1, and
            // the text is read back at that number less one.
            rows.push_back(next_);
        }
        const int height = static_cast<int>(rows.size());
        // The rows are collected first because y grows upward and the height must be known: at=
        // names the bottom left cell. With at=10,5 and three rows, the top row gets y = 5 + 3 - 1
        // - 0 = 7 and the bottom row 5. The third character of a row gets x = 12 and column 3.
        for (int r = 0; r < height; ++r) {
            const std::string& row = lines_[rows[static_cast<std::size_t>(r)] - 1];
            const int rowLine = static_cast<int>(rows[static_cast<std::size_t>(r)]);
            for (std::size_t c = 0; c < row.size(); ++c) {
                // A space leaves its cell unfilled, so grids may overlap where one of them is
                // blank. A tab is refused because it would take one cell here however wide an
                // editor shows it.
                if (row[c] == ' ') continue;
                if (row[c] == '\t') throw SourceError{rowLine, static_cast<int>(c) + 1, "grids use spaces, not tabs"};
                glyphs_.push_back({at.first + static_cast<int>(c), at.second + height - 1 - r, row[c], rowLine,
                                   static_cast<int>(c) + 1, negative});
            }
        }
    }

    static Place ParsePlace(const Setting& setting, int line) {
        if (setting.value == "box") return Place::Box;
        if (setting.value == "centre") return Place::Centre;
        if (setting.value == "base") return Place::Base;
        throw SourceError{line, setting.column, "place must be box, centre or base, not \"" + setting.value + "\""};
    }

    static engine::Vector3 ParseVector3(const Setting& setting, int line) {
        const std::vector<float> v = ParseFloats(setting, line, 3);
        return {v[0], v[1], v[2]};
    }

    static bool ParseBool(const Setting& setting, int line) {
        if (setting.value == "true") return true;
        if (setting.value == "false") return false;
        throw SourceError{line, setting.column, setting.key + " must be true or false, not \"" + setting.value + "\""};
    }

    // Reads the settings in any order, checks the finished symbol, then adds it to the legend. The
    // glyph must be a single byte, so a character that UTF-8 encodes in several bytes is refused.
    void DefineSymbol(const std::vector<Token>& words, int line) {
        if (words.size() < 2 || words[1].text.size() != 1) {
            throw SourceError{line, 0, "symbol needs one character, then its settings"};
        }
        // The symbol starts from defaults and not from the built-in entry with the same glyph.
        // Redefining a glyph thus replaces its template, place, options and ground flag together,
        // and a setting left out does not carry over.
        Symbol symbol{words[1].text[0], {}, Place::Box, {}};
        if (symbol.glyph == kStartLeft || symbol.glyph == kStartRight) {
            throw SourceError{line, words[1].column, "< and > mark the start and cannot be redefined"};
        }
        // defined_ holds just the glyphs of earlier symbol lines, so a built-in glyph can be
        // redefined once, but the same glyph cannot be given on two lines.
        if (std::find(defined_.begin(), defined_.end(), symbol.glyph) != defined_.end()) {
            throw SourceError{line, words[1].column, std::string("symbol ") + symbol.glyph + " is defined twice"};
        }
        ZoneSettings zone;
        // ParseGate is passed the angle held so far, which an X,Y value keeps: gate2=8,0 moves the
        // second gate and leaves its default angle of 180.
        for (std::size_t i = 2; i < words.size(); ++i) {
            const Setting s = SplitSetting(words[i]);
            stage::OptionValue& o = symbol.options;
            if (s.key == "template") symbol.templateAddress = s.value;
            else if (s.key == "place") symbol.place = ParsePlace(s, line);
            else if (s.key == "int") o.intOption = ParseInt(s, line);
            else if (s.key == "float1") o.floatOption1 = ParseFloat(s, line);
            else if (s.key == "float2") o.floatOption2 = ParseFloat(s, line);
            else if (s.key == "vector1") o.vectorOption1 = ParseVector3(s, line);
            else if (s.key == "vector2") o.vectorOption2 = ParseVector3(s, line);
            else if (s.key == "bool") o.boolOption = ParseBool(s, line);
            else if (s.key == "gate1") zone.gate1 = ParseGate(s, line, zone.gate1.z);
            else if (s.key == "gate2") zone.gate2 = ParseGate(s, line, zone.gate2.z);
            else if (s.key == "offset") zone.offset = ParseVector3(s, line);
            else throw SourceError{line, s.column, "unknown symbol setting \"" + s.key + "\""};
        }
        if (symbol.templateAddress.empty()) throw SourceError{line, 0, "symbol needs template=\"address\""};
        // This waits until all words are read, because the template and place it depends on may
        // come after the zone settings they are checked against.
        CheckZoneSettings(words, symbol, line);
        source_.zones[symbol.glyph] = zone;
        defined_.push_back(symbol.glyph);
        // Negative entries are skipped, so a symbol line for '#' changes the normal grids and
        // leaves the inverted world's '#' as built in.
        auto same = [&](const Symbol& known) { return known.glyph == symbol.glyph && !known.negative; };
        if (auto it = std::find_if(source_.symbols.begin(), source_.symbols.end(), same); it != source_.symbols.end()) {
            *it = symbol;
        } else {
            source_.symbols.push_back(symbol);
        }
    }

    // X,Y, or X,Y,A to give the gate's angle too.
    static engine::Vector3 ParseGate(const Setting& setting, int line, float angle) {
        // Two commas mean three numbers. "1,2,90" sets the angle to 90, and "3,4" keeps the one
        // passed in. With any other number of commas two numbers are asked for, so "1,2,3,4" fails
        // in ParseFloats.
        const bool angled = std::count(setting.value.begin(), setting.value.end(), ',') == 2;
        const std::vector<float> v = ParseFloats(setting, line, angled ? 3 : 2);
        return {v[0], v[1], angled ? v[2] : angle};
    }

    // Goes over the words again, since the parsed ZoneSettings cannot tell a setting that was
    // given from a default.
    static void CheckZoneSettings(const std::vector<Token>& words, const Symbol& symbol, int line) {
        const std::optional<ZoneKind> kind = ZoneKindOf(symbol.templateAddress);
        // A symbol's place is box unless the line says otherwise, so a line for a camera zone has
        // to give place= explicitly.
        if (kind && symbol.place == Place::Box) throw SourceError{line, 0, "a camera zone is placed per cell: place=centre or base"};
        for (std::size_t i = 2; i < words.size(); ++i) {
            const Setting s = SplitSetting(words[i]);
            const bool zoneKey = s.key == "gate1" || s.key == "gate2" || s.key == "offset";
            if (zoneKey && !kind) {
                throw SourceError{line, s.column, s.key + " is for the camera zones, not \"" + symbol.templateAddress + "\""};
            }
            // A confusion zone's options have no field for the offset: ZoneOptions would drop it
            // silently, so it is refused here.
            if (s.key == "offset" && kind != ZoneKind::Offset) {
                throw SourceError{line, s.column, "offset is for the camera offset zone"};
            }
        }
    }

    void Magnet(const std::vector<Token>& words, int line) {
        if (words.size() < 2 || (words[1].text != "sphere" && words[1].text != "box")) {
            throw SourceError{line, 0, "magnet needs a shape, sphere or box, then its settings"};
        }
        stage::CameraMagnetData magnet;
        magnet.shape = words[1].text == "box" ? 1 : 0;
        // These flags record which settings the line gave. The values alone would not show it, as
        // at=0,0 is a valid position. They are tested after the loop because the settings may come
        // in any order.
        bool placed = false;
        bool sized = false;
        bool ranged = false;
        for (std::size_t i = 2; i < words.size(); ++i) {
            const Setting s = SplitSetting(words[i]);
            if (s.key == "at" || s.key == "offset" || s.key == "size") {
                const std::vector<float> xy = ParseFloats(s, line, 2);
                const engine::Vector3 v{xy[0], xy[1], 0};
                if (s.key == "at") {
                    magnet.position = v;
                    placed = true;
                } else if (s.key == "offset") {
                    magnet.offset = v;
                } else {
                    magnet.size = v;
                    sized = true;
                }
            } else if (s.key == "strength") {
                magnet.strength = ParseFloat(s, line);
            } else if (s.key == "range") {
                magnet.range = ParseFloat(s, line);
                ranged = true;
            } else {
                throw SourceError{line, s.column, "unknown magnet setting \"" + s.key + "\""};
            }
        }
        if (!placed) throw SourceError{line, 0, "magnet needs at=x,y"};
        if (magnet.shape == 1 && !sized) throw SourceError{line, 0, "a box magnet needs size=w,h"};
        if (magnet.shape == 0 && !ranged) throw SourceError{line, 0, "a sphere magnet needs range=r"};
        // Strength has no flag: the final value is tested, whether it came from the line or from
        // the default.
        if (magnet.strength <= 0) throw SourceError{line, 0, "magnet needs strength= above 0"};
        source_.magnets.push_back(magnet);
    }

    void Bounds(const std::vector<Token>& words, int line) {
        if (!source_.bounds.empty()) throw SourceError{line, 0, "bounds are given twice"};
        if (words.size() < 3) throw SourceError{line, 0, "bounds need two opposite corners or three or more points"};
        for (std::size_t i = 1; i < words.size(); ++i) {
            // The point has no key=, so a Setting is made up for it. Its key becomes the subject
            // of the message: "a bounds point must be 2 numbers separated by commas".
            const std::vector<float> xy = ParseFloats({"a bounds point", words[i].text, words[i].column}, line, 2);
            source_.bounds.emplace_back(xy[0], xy[1]);
        }
        // Two points are opposite corners in either order and become four, anticlockwise from the
        // bottom left: 10,8 and 0,0 give (0,0), (10,0), (10,8), (0,8). Three or more points are
        // kept in the order given.
        if (source_.bounds.size() == 2) {
            const auto [a, b] = std::pair(source_.bounds[0], source_.bounds[1]);
            const float left = std::min(a.first, b.first), right = std::max(a.first, b.first);
            const float bottom = std::min(a.second, b.second), top = std::max(a.second, b.second);
            if (left == right || bottom == top) throw SourceError{line, 0, "the bounds rectangle has no area"};
            source_.bounds = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
        }
    }

    // Symbols may be defined after the grid that uses them, so glyphs resolve at the end.
    void PlaceGlyphs() {
        for (const GridGlyph& g : glyphs_) {
            if (g.glyph == kStartLeft || g.glyph == kStartRight) {
                if (g.negative) throw SourceError{g.line, g.column, "the start goes in a grid of the normal level"};
                if (source_.start) {
                    throw SourceError{g.line, g.column, "a second start; the first is on line " +
                                                            std::to_string(source_.start->line)};
                }
                // The start goes into its own field and not into the cells. Its line is kept so
                // that a second start can name the first.
                source_.start = Start{g.x, g.y, g.glyph == kStartLeft, g.line};
                continue;
            }
            auto same = [&](const Symbol& known) { return known.glyph == g.glyph && known.negative == g.negative; };
            const auto it = std::find_if(source_.symbols.begin(), source_.symbols.end(), same);
            if (it == source_.symbols.end()) {
                throw SourceError{g.line, g.column, std::string("unknown symbol '") + g.glyph +
                                                        (g.negative ? "' in a negative grid; it takes # ^ k n L R H"
                                                                    : "'; define it with a symbol line")};
            }
            // The index stays valid because no symbol is added once the glyphs are being placed.
            const Cell cell{static_cast<std::size_t>(it - source_.symbols.begin()), g.line};
            // The two worlds have separate maps, so a normal and a negative glyph may share the
            // same coordinates.
            auto& cells = g.negative ? source_.negativeCells : source_.cells;
            // emplace leaves an existing entry alone and returns it, so on a clash placed is the
            // earlier cell and its line goes into the message.
            const auto [placed, fresh] = cells.emplace(std::pair(g.x, g.y), cell);
            if (!fresh) {
                throw SourceError{g.line, g.column, "this cell is already filled by line " +
                                                        std::to_string(placed->second.line)};
            }
        }
    }

    std::vector<std::string> lines_;
    std::size_t next_ = 0;  // index of the next line to read
    std::vector<GridGlyph> glyphs_;
    std::vector<char> defined_;
    LevelSource source_;
};

}  // namespace

LevelSource ParseLevelSource(const std::string& text) { return Parser(text).Parse(); }

}  // namespace levelc
