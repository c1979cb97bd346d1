/*
 * Checks the first chapter's levels from two sides: their text sources, compiled here, and the
 * JSON assets the build made from them. Two tests compare the built list and assets with a fresh
 * read of the sources, so a stale build shows up. The others use the compiled sources alone: one
 * measures where things stand with the helpers below, and two hand each level to
 * levelcheck::Clears, which searches for a winning run. Listing supplies the level names, and its
 * order decides from which level on keys are required.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "levelc/Chapter.h"
#include "levelc/Compile.h"
#include "platform/core/Log.h"
#include "stage/StageDataJson.h"
#include "stage/StageDataLoading.h"
#include "tools/LevelRunModel.h"

using namespace levelc;
using engine::Vector3;

namespace {

const std::filesystem::path kSources = std::filesystem::path(WISPRUN_LEVEL_SOURCES) / "chapter1";
const std::filesystem::path kBuilt = std::filesystem::path(WISPRUN_GENERATED_STAGE_DATA) / "Chapter1";
constexpr float kRunSpeed = 10;                 // the heroine's ground speed, units per second
// At 10 units a second this allows a leg of 200 units, with the distance across and the distance
// up or down added together.
constexpr float kMostSecondsToACheckpoint = 20;
// A zero-based index into the chapter list, so 2 is the third level. Inserting a level ahead of it
// shifts which levels must hold keys.
constexpr std::size_t kFirstLevelWithKeys = 2;  // the keys-and-exit lesson

// A file that cannot be opened gives an empty string and no error here. The JSON parser throws on
// empty text, so a missing asset still fails its test.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

stage::StageDataContainerFile Listing() { return ParseChapterList(ReadText(kSources / "chapter.txt")); }

// Gathers placements in record order. A template the level does not use gives an empty list, so
// callers check the size before taking an entry.
std::vector<Vector3> PositionsOf(const stage::StageData& level, const std::string& address) {
    std::vector<Vector3> positions;
    for (const stage::ObjectData& record : level.data.objectDatas) {
        if (record.objectTemplate.id != address) continue;
        for (const stage::TransformData& t : record.tDatas) positions.push_back(t.position);
    }
    return positions;
}

// On the top of a ground box, not in the air or inside a wall.
bool StandsOnGround(const stage::StageData& level, Vector3 feet) {
    bool supported = false;
    for (const stage::ObjectData& record : level.data.objectDatas) {
        // The prefix takes in variants such as "Ground Grass" but not "Trigger Ground", so a light
        // bridge is no support here.
        if (!record.objectTemplate.id.starts_with("Ground")) continue;
        for (const stage::TransformData& t : record.tDatas) {
            const float left = t.position.x - t.scale.x / 2, right = t.position.x + t.scale.x / 2;
            const float bottom = t.position.y - t.scale.y / 2, top = t.position.y + t.scale.y / 2;
            if (feet.x <= left || feet.x >= right) continue;
            // Lying inside one box fails at once, even if another box has already given support. A
            // point level with the top or bottom is not inside.
            if (feet.y > bottom && feet.y < top) return false;
            // The exact comparison works because cell positions are whole or half numbers, which a
            // float holds exactly: centre 0.5 and height 1 give a top of 1.
            supported = supported || feet.y == top;
        }
    }
    return supported;
}

bool InsideBounds(const stage::StageData& level, Vector3 point) {
    const auto& bound = level.data.cameraConfinerBound;
    // For an empty list minmax_element returns the end iterator, which must not be dereferenced
    // below.
    if (bound.empty()) return false;
    // Only the extreme x and y values are used, so the corners may come in any order. A point
    // exactly on an edge counts as outside.
    const auto [left, right] = std::minmax_element(bound.begin(), bound.end(), [](auto a, auto b) { return a.x < b.x; });
    const auto [bottom, top] = std::minmax_element(bound.begin(), bound.end(), [](auto a, auto b) { return a.y < b.y; });
    return point.x > left->x && point.x < right->x && point.y > bottom->y && point.y < top->y;
}

// The longest run from the start through the nearest unlit checkpoint each time, then to the exit.
float LongestLegBetweenRestartPoints(const stage::StageData& level, Vector3 exit) {
    std::vector<Vector3> unlit = PositionsOf(level, "Checkpoint");
    Vector3 at = level.data.playerData.position;
    // Reads `at` by reference, so distances are measured from wherever the walk has got to. From
    // (0, 0) to (30, 4) is 34, not the straight line.
    const auto legTo = [&](Vector3 to) { return std::fabs(to.x - at.x) + std::fabs(to.y - at.y); };
    float longest = 0;
    while (!unlit.empty()) {
        const auto next = std::min_element(unlit.begin(), unlit.end(),
                                           [&](Vector3 a, Vector3 b) { return legTo(a) < legTo(b); });
        // With the start at 0, checkpoints at 30 and 100 and the exit at 150 on one height, the
        // legs are 30, 70 and 50, and the result is 70.
        longest = std::max(longest, legTo(*next));
        // Copied before the erase, which invalidates `next`.
        at = *next;
        unlit.erase(next);
    }
    // Without checkpoints the loop never runs, and this is the whole way from start to exit.
    return std::max(longest, legTo(exit));
}

TEST(ChapterOneLevels, TheListHoldsTheLevelsInOrderAsTheBuildWroteIt) {
    const stage::StageDataContainerFile listing = Listing();
    EXPECT_EQ(listing.chapter, 1);
    EXPECT_GE(listing.dataList.size(), 6u);
    engine::LogCapture capture;
    const auto built = stage::ReadStageDataContainer(
        nlohmann::json::parse(ReadText(kBuilt / "Level Data Container.asset.json")), stage::ContainerAddress(1));
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built, listing);
}

TEST(ChapterOneLevels, EveryLevelReadsBackAsCompiledWithoutALoggedError) {
    for (const std::string& name : Listing().dataList) {
        SCOPED_TRACE(name);
        const stage::StageData compiled = CompileLevelText(ReadText(kSources / (name + ".level")));
        // Created after the compile, so the error count below concerns reading the asset and not
        // compiling the source.
        engine::LogCapture capture;
        const auto built = stage::ReadStageData(nlohmann::json::parse(ReadText(kBuilt / (name + ".asset.json"))),
                                                stage::LevelAddress(1, name));
        // A fatal check, because `built` is dereferenced below. It ends the whole test, so later
        // levels are not looked at.
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(built->data, compiled.data) << "the build's asset is out of date";
    }
}

TEST(ChapterOneLevels, EveryLevelCanBeFinished) {
    const std::vector<std::string> names = Listing().dataList;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const stage::StageData level = CompileLevelText(ReadText(kSources / (names[i] + ".level")));
        const std::vector<Vector3> exits = PositionsOf(level, "Exit");
        const std::vector<Vector3> keys = PositionsOf(level, "Key");
        const std::vector<Vector3> checkpoints = PositionsOf(level, "Checkpoint");
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_TRUE(i < kFirstLevelWithKeys || !keys.empty()) << "from the keys lesson on, the exit needs keys";

        EXPECT_TRUE(StandsOnGround(level, level.data.playerData.position)) << "the start";
        EXPECT_TRUE(StandsOnGround(level, exits[0])) << "the exit";
        for (Vector3 c : checkpoints) EXPECT_TRUE(StandsOnGround(level, c)) << "a checkpoint at " << c.x;
        // Keys must be in view but get no ground check, so they may hang in the air.
        std::vector<Vector3> shown = keys;
        shown.insert(shown.end(), {level.data.playerData.position, exits[0]});
        for (Vector3 p : shown) EXPECT_TRUE(InsideBounds(level, p)) << "outside the camera bounds: " << p.x;

        EXPECT_LE(LongestLegBetweenRestartPoints(level, exits[0]) / kRunSpeed, kMostSecondsToACheckpoint);
    }
}

// Margin: every level still clears with jumps a tenth weaker and slower through the air.
TEST(ChapterOneLevels, EveryLevelClearsWithTheFeelAndWithWeakerJumps) {
    // The members not named here, such as gravity and ground speed, keep the defaults of Feel.
    const levelcheck::Feel weaker{.jumpSpeed = 9, .airborneSpeed = 10.8f};
    for (const std::string& name : Listing().dataList) {
        SCOPED_TRACE(name);
        const stage::StageData level = CompileLevelText(ReadText(kSources / (name + ".level")));
        EXPECT_TRUE(levelcheck::Clears(level, {}));
        EXPECT_TRUE(levelcheck::Clears(level, weaker));
    }
}

// A key missed before a checkpoint must still be there to take after a restart at it: from every
// checkpoint, facing as it sends her, the level clears with every key still out.
TEST(ChapterOneLevels, EveryLevelClearsFromEachCheckpointWithEveryKeyStillOut) {
    for (const std::string& name : Listing().dataList) {
        const stage::StageData level = CompileLevelText(ReadText(kSources / (name + ".level")));
        for (const stage::ObjectData& record : level.data.objectDatas) {
            if (record.objectTemplate.id != "Checkpoint") continue;
            for (std::size_t i = 0; i < record.tDatas.size(); ++i) {
                SCOPED_TRACE(name + ", checkpoint at " + std::to_string(record.tDatas[i].position.x));
                stage::StageData fromCheckpoint = level;
                // Option values run parallel to the placements, so index i describes the same
                // checkpoint; `at` throws if the lists differ in length. An intOption of 1 means
                // facing left. Clears starts its runner with no keys, so moving the start is
                // enough to leave every key out.
                fromCheckpoint.data.playerData = {record.optionValues.at(i).intOption == 1, record.tDatas[i].position};
                EXPECT_TRUE(levelcheck::Clears(fromCheckpoint, {}));
            }
        }
    }
}

}  // namespace

