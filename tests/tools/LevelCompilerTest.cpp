/*
 * Feeds small level sources, written as strings, to the level compiler and checks the placements,
 * options and settings that come out. Expected values follow from the grid: a cell is one unit,
 * the last row lies at the grid's `at` height, and columns count from its left edge. Record and
 * BoxesOf look results up by template name. Tables of broken sources pin the line, column and
 * wording of each SourceError, and a last test runs the command-line tool to see the same report
 * reach its error output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levelc/Chapter.h"
#include "levelc/Compile.h"
#include "support/TempFolder.h"

using namespace levelc;

namespace {

// Boxes of one template as (left, bottom, width, height), from placement centre and scale.
struct Box {
    // The defaulted comparison is exact, which suits cell edges: they are whole numbers here, and
    // the centres they are computed from are whole or half.
    float left, bottom, width, height;
    bool operator==(const Box&) const = default;
};

// GoogleTest prints a value through this operator when a comparison fails, so the message shows
// the four numbers and not raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "{" << b.left << ", " << b.bottom << ", " << b.width << ", " << b.height << "}";
}

// Returns a pointer into `level`, valid only while that object lives and its records are
// unchanged. An absent template gives null, so tests assert on it where a missing record is the
// likely failure.
const stage::ObjectData* Record(const stage::StageData& level, const std::string& address) {
    for (const stage::ObjectData& record : level.data.objectDatas) {
        if (record.objectTemplate.id == address) return &record;
    }
    return nullptr;
}

// An absent template gives an empty list, so a missing record shows up as a difference in the
// comparison and not as a crash.
std::vector<Box> BoxesOf(const stage::StageData& level, const std::string& address) {
    std::vector<Box> boxes;
    if (const stage::ObjectData* record = Record(level, address)) {
        for (const stage::TransformData& t : record->tDatas) {
            boxes.push_back({t.position.x - t.scale.x / 2, t.position.y - t.scale.y / 2, t.scale.x, t.scale.y});
        }
    }
    return boxes;
}

// One grid and the boxes expected for a single template. The boxes are compared as a list, so
// their order counts as well as their sizes.
struct MergeCase {
    const char* name;
    const char* grid;  // bottom row at y 0; a start is added above it
    const char* address;
    std::vector<Box> boxes;
};

// Rows are taken from the top, and a run grows downwards only while the row below covers its full
// width. In the wall case the single cell at column 2 grows through three rows to {2, 0, 1, 3},
// leaving the floor in two pieces. In the overhang case the run of four finds only two cells below
// it, so both rows stay separate.
const MergeCase kMerges[] = {
    {"a floor is one box however long", "########", "Ground", {{0, 0, 8, 1}}},
    {"a wall on a floor splits the floor only under itself", "  #\n  #\n####", "Ground",
     {{2, 0, 1, 3}, {0, 0, 2, 1}, {3, 0, 1, 1}}},
    {"a thick block is one box", "###\n###\n###", "Ground", {{0, 0, 3, 3}}},
    {"a wider row below is split where the row above ends", "##\n####", "Ground", {{0, 0, 2, 2}, {2, 0, 2, 1}}},
    {"an overhang leaves the row below whole", "####\n ## ", "Ground", {{0, 1, 4, 1}, {1, 0, 2, 1}}},
    {"a gap ends a run", "## ###", "Ground", {{0, 0, 2, 1}, {3, 0, 3, 1}}},
    {"surfaces do not merge with one another", "##\"\"##", "Ground Grass", {{2, 0, 2, 1}}},
    {"symbols for the same object merge", "^^xx^", "Dead Zone", {{0, 0, 5, 1}}},
    {"symbols with other options do not", "^^yy^", "Dead Zone", {{0, 0, 2, 1}, {4, 0, 1, 1}, {2, 0, 2, 1}}},
};

TEST(LevelCompiler, MergesRunsOfCellsIntoBoxes) {
    for (const MergeCase& c : kMerges) {
        SCOPED_TRACE(c.name);
        // Here x stands for the same object as the built-in ^ and so joins its runs, while
        // bool=true gives y other options. That is why "^^yy^" yields both ^ boxes first and the y
        // box last: boxes are listed symbol by symbol.
        const std::string text = std::string("symbol x place=box template=\"Dead Zone\"\n") +
                                 "symbol y template=\"Dead Zone\" bool=true\n" + "grid\n>\n" + c.grid + "\nend\n";
        EXPECT_EQ(BoxesOf(CompileLevelText(text), c.address), c.boxes);
    }
}

TEST(LevelCompiler, GroundBlocksTellWhetherMoreOfTheSameGroundLiesOnThem) {
    // The wide # row lies at y 2, the two-cell row at y 1 and the grass at y 0. The grass has #
    // directly above its middle cells, yet its flag must stay false because the cover is a
    // different template.
    const stage::StageData level = CompileLevelText("grid\n>\n####\n ## \n\"\"\"\"\nend\n");
    const stage::ObjectData* ground = Record(level, "Ground");
    ASSERT_NE(ground, nullptr);
    // Checked before indexing: the overhang must have stayed a box of its own, or the second
    // option value would not exist.
    ASSERT_EQ(ground->optionValues.size(), 2u);
    EXPECT_FALSE(ground->optionValues[0].boolOption) << "the open top";
    EXPECT_TRUE(ground->optionValues[1].boolOption) << "under the overhang";
    EXPECT_FALSE(Record(level, "Ground Grass")->optionValues[0].boolOption) << "other ground is no cover";
}

TEST(LevelCompiler, BoxesAndCogwheelsHaveGlyphsOfTheirOwn) {
    // Columns count from 0, so the three b cells fill x 0 to 3, o in column 4 has its centre at
    // 4.5 and O in column 6 at 6.5.
    const stage::StageData level = CompileLevelText("grid\n>\nbbb o O\nend\n");
    EXPECT_EQ(BoxesOf(level, "Moving Box"), (std::vector<Box>{{0, 0, 3, 1}})) << "one box of three cells";
    EXPECT_EQ(Record(level, "Moving Box")->optionValues.at(0).floatOption1, 2) << "a leg of 2 s";
    const struct {
        const char* address;
        float x;
    } wheels[] = {{"Cogwheel", 4.5f}, {"Big Cogwheel", 6.5f}};
    for (const auto& w : wheels) {
        SCOPED_TRACE(w.address);
        ASSERT_NE(Record(level, w.address), nullptr);
        EXPECT_EQ(Record(level, w.address)->tDatas.at(0).position, (engine::Vector3{w.x, 0.5f, 0})) << "at the cell's centre";
        EXPECT_EQ(Record(level, w.address)->optionValues.at(0).floatOption1, 100) << "turning at 100 degrees a second";
    }
}

// The camera zones' gates are given relative to each placement and land in the zone's options
// as world positions; the offset zone also carries the gates' angles and its offset.
TEST(LevelCompiler, ForestPiecesAndCameraZonesHaveGlyphsAndZonesTheirGates) {
    // The grid is a single row at y 0. The | stands in column 3, x in 5, r in 7, z in 9, Z in 11,
    // w in 13 and v in 15, which gives the x positions expected below.
    const stage::StageData level = CompileLevelText(R"(
symbol w template="Camera Offset Zone" place=centre gate1=-1,0,90 gate2=6,2 offset=1,-2,3 bool=true
symbol v template="Camera Confusion Zone" place=base gate1=0,1 gate2=9,1
grid
>  | x r z Z w v
end
)");
    const struct {
        const char* address;
        engine::Vector3 at;
    } placed[] = {{"One Way Gate", {3.5f, 0.5f, 0}}, {"Expanding Block", {5.5f, 0.5f, 0}}, {"Random Sprite", {7.5f, 0, 0}}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.address);
        ASSERT_NE(Record(level, p.address), nullptr);
        EXPECT_EQ(Record(level, p.address)->tDatas.at(0).position, p.at);
    }
    const stage::OptionValue& block = Record(level, "Expanding Block")->optionValues.at(0);
    EXPECT_EQ(block.intOption, 3) << "up for 3 s";
    EXPECT_EQ(block.vectorOption1, (engine::Vector3{0, -0.5f, 0})) << "rising from the foot of its box";
    EXPECT_EQ(block.vectorOption2, (engine::Vector3{1, 5, 0})) << "filling the box when up";

    // The v zone is placed by its base at (15.5, 0), so gate1=0,1 becomes (15.5, 1) and gate2=9,1
    // becomes (24.5, 1). The w zone is placed by its centre at (13.5, 0.5), so its gates land at
    // (12.5, 0.5) and (19.5, 2.5). Its offset 1,-2,3 is spread over float1, float2 and the x of
    // vector1, which pushes the first gate's position into y and z. That gate's angle of 90 ends
    // up in the z of vector2.
    const struct {
        const char* name;
        const char* address;
        // Zones of one template share a record, and the built-in glyph's zone comes before the one
        // from the source's own symbol.
        std::size_t index;
        stage::OptionValue options;
    } zones[] = {
        {"z: upside down for 12 cells", "Camera Confusion Zone", 0, {0, 0, 0, {9.5f, 0.5f, 0}, {21.5f, 0.5f, 0}, false}},
        {"v: gates from its symbol", "Camera Confusion Zone", 1, {0, 0, 0, {15.5f, 1, 0}, {24.5f, 1, 0}, false}},
        {"Z: 4 up for 12 cells", "Camera Offset Zone", 0, {180, 0, 4, {0, 11.5f, 0.5f}, {23.5f, 0.5f, 0}, false}},
        {"w: gates, angles and offset from its symbol", "Camera Offset Zone", 1,
         {180, 1, -2, {3, 12.5f, 0.5f}, {19.5f, 2.5f, 90}, true}},
    };
    for (const auto& z : zones) {
        SCOPED_TRACE(z.name);
        ASSERT_NE(Record(level, z.address), nullptr);
        EXPECT_EQ(Record(level, z.address)->optionValues.at(z.index), z.options);
    }
}

// The inverted world is drawn over the normal level in the same coordinates, with its own glyphs.
TEST(LevelCompiler, NegativeGridsPlaceTheInvertedWorldOverTheNormalLevel) {
    // The same letter means different things in the two grids: n is the entrance in the normal one
    // and the exit in the negative one, and k is a key of the respective world. Both grids start
    // at 0,0, so column 7 holds the normal key and the negative rotator H at the same position
    // without counting as a cell filled twice.
    const stage::StageData level = CompileLevelText(
        "grid\nN> n   k\n#######\nend\n"
        "negative grid\n  kL R Hn\n#######^^\nend\n");
    EXPECT_EQ(BoxesOf(level, "Ground"), (std::vector<Box>{{0, 0, 7, 1}}));
    EXPECT_EQ(BoxesOf(level, "Negative Map Block"), (std::vector<Box>{{0, 0, 7, 1}})) << "over the normal floor";
    EXPECT_EQ(BoxesOf(level, "Negative Map Dead Zone"), (std::vector<Box>{{7, 0, 2, 1}}));
    const struct {
        const char* address;
        float x;
    } centred[] = {{"Negative Map Mask", 0.5f},         {"Negative Map Entrance", 3.5f},
                   {"Key", 7.5f},                       {"Negative Map Key", 2.5f},
                   {"Negative Map Rotator Left 90", 3.5f}, {"Negative Map Rotator Right 90", 5.5f},
                   {"Negative Map Rotator 180", 7.5f},  {"Negative Map Exit", 8.5f}};
    for (const auto& c : centred) {
        SCOPED_TRACE(c.address);
        const stage::ObjectData* record = Record(level, c.address);
        ASSERT_NE(record, nullptr);
        // Exactly one placement proves that k and n were not also placed under the other world's
        // template.
        ASSERT_EQ(record->tDatas.size(), 1u);
        EXPECT_EQ(record->tDatas[0].position, (engine::Vector3{c.x, 1.5f, 0}));
    }
}

TEST(LevelCompiler, PlacesObjectsWithTheirOptionsAndTheLevelSettings) {
    // The unclosed quote in the comment line must not count as an error, and the # symbol must
    // still be definable although # also begins comments. The first grid's corner is at (-2, 4),
    // so its lower row is y 4 and its upper row y 5; the key in column 1 of the upper row gets its
    // centre at (-0.5, 5.5).
    const stage::StageData level = CompileLevelText(R"(# a comment with a "quote
background "Ruins Background"
cutscene "Cutscenes/Opening"
bounds 10,-4 -2,20
magnet sphere at=5,3 range=12 strength=1.5
magnet box at=1,2 size=20,10 offset=0,-1 strength=2
symbol f place=centre template="Feather" int=-3 float1=0.5 float2=2 vector1=1,2,3 vector2=-1,0,1 bool=true
symbol # template="Ground Brick"
grid at=-2,4
 k E
#Cc
end
grid at=0,0
f <
end
)");
    const stage::StageDataCopy& d = level.data;
    EXPECT_EQ(d.playerData, (stage::PlayerData{true, {2.5f, 0, 0}})) << "< starts facing left, feet on the cell's floor";
    EXPECT_EQ(d.backgroundSceneName, "Ruins Background");
    EXPECT_EQ(d.cutscene.id, "Cutscenes/Opening");
    // The source gives two opposite corners in no particular order. They are sorted into lowest
    // and highest values and written out as four corners, counter-clockwise from the bottom left.
    EXPECT_EQ(d.cameraConfinerBound, (std::vector<engine::Vector2>{{-2, -4}, {10, -4}, {10, 20}, {-2, 20}}));
    ASSERT_EQ(d.cameraMagnetDatas.size(), 2u);
    // The first member tells the shapes apart, 0 for a sphere and 1 for a box. A sphere leaves
    // size and offset at zero and fills the range; a box has a range of 0.
    EXPECT_EQ(d.cameraMagnetDatas[0], (stage::CameraMagnetData{0, {}, {5, 3, 0}, {}, 1.5f, 12}));
    EXPECT_EQ(d.cameraMagnetDatas[1], (stage::CameraMagnetData{1, {20, 10, 0}, {1, 2, 0}, {0, -1, 0}, 2, 0}));

    // Records follow the order of the symbols, not of the grid: the key lies in a higher row than
    // the ground but comes after it. Symbols that are not used leave no record.
    std::vector<std::string> order;
    for (const stage::ObjectData& record : d.objectDatas) order.push_back(record.objectTemplate.id);
    EXPECT_EQ(order, (std::vector<std::string>{"Ground Brick", "Key", "Exit", "Checkpoint", "Feather"}))
        << "legend order, a redefined glyph in its place";

    const auto placed = [&](const char* address, std::size_t i) { return Record(level, address)->tDatas.at(i); };
    EXPECT_EQ(placed("Key", 0).position, (engine::Vector3{-0.5f, 5.5f, 0})) << "keys sit at the cell's centre";
    EXPECT_EQ(placed("Exit", 0).position, (engine::Vector3{1.5f, 5, 0})) << "the exit stands on the cell's floor";
    EXPECT_EQ(placed("Exit", 0).scale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(placed("Ground Brick", 0).position, (engine::Vector3{-1.5f, 4.5f, 0}));

    const stage::ObjectData& checkpoints = *Record(level, "Checkpoint");
    ASSERT_EQ(checkpoints.tDatas.size(), 2u);
    // Tells the two checkpoints apart by position, so the test does not depend on which is listed
    // first. C is in column 1 of the grid at x -2, hence -0.5.
    for (std::size_t i = 0; i < 2; ++i) {
        const bool isC = checkpoints.tDatas[i].position.x == -0.5f;
        EXPECT_EQ(checkpoints.optionValues[i].intOption, isC ? 1 : 0) << "C restarts facing left, c right";
    }

    const stage::ObjectData& feather = *Record(level, "Feather");
    EXPECT_EQ(feather.tDatas.at(0).position, (engine::Vector3{0.5f, 0.5f, 0}));
    EXPECT_EQ(feather.optionValues.at(0), (stage::OptionValue{-3, 0.5f, 2, {1, 2, 3}, {-1, 0, 1}, true}));
}

// Line and column count from 1. A column of 0 means the problem belongs to the whole line, and a
// line of 0 that it belongs to the whole source. The problem is a part of the message, so the
// wording around it may change freely.
struct BadSource {
    const char* text;
    int line;
    int column;
    const char* problem;
};

// A column points at the start of the offending word or cell, with leading spaces counted: in the
// indented magnet line, strength=x begins at column 30. Missing things are reported where they
// were expected, so a grid without an end names the line that opened it.
const BadSource kBadSources[] = {
    {"grid\n>\n#Q#\nend\n", 3, 2, "unknown symbol 'Q'"},
    {"grid\n> <\nend\n", 2, 3, "a second start; the first is on line 2"},
    {"grid\n###\nend\n", 0, 0, "no start"},
    {"grid\n>\n###\n", 1, 0, "no end line"},
    {"grid\n>\n#\t#\nend\n", 3, 2, "spaces, not tabs"},
    {"grid at=0,0\n>#\nend\ngrid at=1,0\n#\nend\n", 5, 1, "already filled by line 2"},
    {"grid at=1.5,0\n>\nend\n", 1, 6, "at must be whole numbers"},
    {"grid at=1,2,\n>\nend\n", 1, 6, "at must be 2 numbers"},
    {"grid at=0,3e9\n>\nend\n", 1, 6, "within a million"},
    {"  grid\n>\nend\n  magnet box at=1,2 size=1,1 strength=x\n", 4, 30, "strength must be a number"},
    {"grid\n>\nend\nmagnet box at=1,2 strength=1\n", 4, 0, "a box magnet needs size"},
    {"grid\n>\nend\nmagnet sphere at=1,x range=2 strength=1\n", 4, 15, "at must be 2 numbers"},
    {"grid\n>\nend\nmagnet sphere at=1,1 range=2\n", 4, 0, "strength"},
    {"grid\n>\nend\nbounds 0,0 0,5\n", 4, 0, "no area"},
    {"grid\n>\nend\nbounds 0,0 4,nan\n", 4, 12, "2 numbers"},
    {"grid\n>\nend\nsymbol x place=box\n", 4, 0, "template="},
    {"grid\n>\nend\nsymbol x template=\"Ice Switch\n", 4, 19, "quote is not closed"},
    {"grid\n>\nend\nsymbol < template=Key\n", 4, 8, "cannot be redefined"},
    {"symbol x template=A\nsymbol x template=B\ngrid\n>\nend\n", 2, 8, "defined twice"},
    {"symbol x template=A place=left\ngrid\n>\nend\n", 1, 21, "place must be box, centre or base"},
    {"symbol x template=A int=1.5\ngrid\n>\nend\n", 1, 21, "int must be a whole number"},
    {"symbol x template=A bool=yes\ngrid\n>\nend\n", 1, 21, "true or false"},
    {"background\ngrid\n>\nend\n", 1, 0, "takes one name"},
    {"grid\n>\nend\nstart 1,2\n", 4, 1, "unknown line \"start\""},
    {"symbol q template=Key gate1=1,2\ngrid\n>\nend\n", 1, 23, "gate1 is for the camera zones"},
    {"symbol q template=\"Camera Confusion Zone\" place=centre offset=0,1,0\ngrid\n>\nend\n", 1, 56,
     "offset is for the camera offset zone"},
    {"symbol q template=\"Camera Offset Zone\" place=box\ngrid\n>\nend\n", 1, 0, "place=centre or base"},
    {"symbol q template=\"Camera Offset Zone\" place=centre gate2=1\ngrid\n>\nend\n", 1, 53, "gate2 must be 2 numbers"},
    {"grid\n>\nend\nnegative grid\n#E#\nend\n", 5, 2, "unknown symbol 'E' in a negative grid"},
    {"negative grid\n>\nend\n", 2, 1, "the start goes in a grid of the normal level"},
    {"grid\n>\nend\nnegative grid\n##\nend\nnegative grid at=1,0\n#\nend\n", 8, 1, "already filled by line 5"},
    {"grid\n>\nend\nnegative at=1,0\nend\n", 4, 0, "negative takes grid"},
};

TEST(LevelCompiler, ABrokenSourceNamesTheLineAndTheProblem) {
    for (const BadSource& bad : kBadSources) {
        SCOPED_TRACE(bad.text);
        try {
            (void)CompileLevelText(bad.text);
            // Reached only if nothing was thrown. It does not end the test, so the remaining
            // sources are still tried.
            ADD_FAILURE() << "compiled";
        } catch (const SourceError& error) {
            EXPECT_EQ(error.line, bad.line);
            EXPECT_EQ(error.column, bad.column);
            EXPECT_NE(error.message.find(bad.problem), std::string::npos) << error.message;
        }
    }
}

TEST(LevelCompiler, ReadsAChapterListOfPlainNames) {
    const auto chapter = ParseChapterList("# play order\nchapter 2\nlevel Level0\nlevel \"Bonus Run\"\n");
    EXPECT_EQ(chapter, (stage::StageDataContainerFile{2, {"Level0", "Bonus Run"}}));

    // Must outlive the table below, which keeps only a pointer to its characters. With 201 letters
    // it is one over the limit of 200.
    const std::string kLongName = "chapter 1\nlevel " + std::string(201, 'a') + "\n";  // longer than a file name allows
    const BadSource bad[] = {
        {"chapter 1\nlevel ../Chapter2/Level0\n", 2, 7, "only letters"},
        {"chapter 1\nlevel A\nlevel A\n", 3, 7, "listed twice"},
        {"level A\n", 0, 0, "no \"chapter N\""},
        {"chapter 0\nlevel A\n", 1, 9, "starts at 1"},
        {"chapter 1\n", 0, 0, "names no level"},
        {"chapter 1\nlevels A B\n", 2, 0, "expected"},
        {kLongName.c_str(), 2, 7, "at most 200 characters"},
    };
    for (const BadSource& b : bad) {
        SCOPED_TRACE(b.text);
        try {
            (void)ParseChapterList(b.text);
            ADD_FAILURE() << "read";
        } catch (const SourceError& error) {
            EXPECT_EQ(error.line, b.line);
            EXPECT_EQ(error.column, b.column);
            EXPECT_NE(error.message.find(b.problem), std::string::npos) << error.message;
        }
    }
}

// Reads the tool's captured error output. A missing file gives an empty string, so the searches
// below then fail.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build stops on what the tool reports, so the report must point at the source.
TEST(LevelCompiler, TheToolReportsFileLineAndColumnAndWritesNothing) {
    const testsupport::TempFolder folder;
    folder.Write("Broken.level", "grid\n>\n##Q\nend\n");
    // Broken.level exists beside the list and Missing.level does not, so the chapter run must
    // object to the second name.
    folder.Write("chapter.txt", "chapter 1\nlevel Broken\nlevel Missing\n");
    // Runs the tool through the shell as mode, source and output. The quotes keep paths with
    // spaces whole, and 2> replaces errors.txt on each run, so every check sees the output of the
    // latest run only.
    const auto run = [&](const char* mode, const char* source) {
        const std::string command = std::string("\"") + WISPRUN_LEVELC + "\" " + mode + " \"" +
                                    (folder.Path() / source).string() + "\" \"" + (folder.Path() / "out.json").string() +
                                    "\" 2> \"" + (folder.Path() / "errors.txt").string() + "\"";
        // The form of a failing status differs between platforms, so callers compare only with 0.
        return std::system(command.c_str());
    };
    EXPECT_NE(run("level", "Broken.level"), 0);
    EXPECT_NE(ReadText(folder.Path() / "errors.txt").find("Broken.level:3:3: error: unknown symbol 'Q'"),
              std::string::npos)
        << ReadText(folder.Path() / "errors.txt");
    EXPECT_NE(run("chapter", "chapter.txt"), 0);
    EXPECT_NE(ReadText(folder.Path() / "errors.txt").find("chapter.txt: error: level \"Missing\" has no source"),
              std::string::npos)
        << ReadText(folder.Path() / "errors.txt");
    // Both runs name the same output file, so one check at the end covers them.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.json"));
}

}  // namespace
