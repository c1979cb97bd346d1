/*
 * Plays each level of chapter 1 in the real game from its recorded input and checks that the
 * heroine clears it. The chapter list drives both directions: it yields one parameterized test per
 * level, which needs a replay named after that level, and it gives the set of names that the
 * closing test holds against the replay folder. A level without a replay and a replay without a
 * level both fail, so the two folders have to change together.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "levelc/Chapter.h"
#include "support/GameBinary.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path kReplays = std::filesystem::path(WISPRUN_REPLAYS) / "chapter1";
const std::filesystem::path kSources = std::filesystem::path(WISPRUN_LEVEL_SOURCES) / "chapter1";
constexpr const char* kMostFrames = "7200";  // two minutes: every replay clears well within it

struct ShippedLevel {
    std::string level;  // as --level takes it, "1-3"
    std::string name;   // the asset name, which names its replay too
};

void PrintTo(const ShippedLevel& shipped, std::ostream* out) { *out << shipped.level << " (" << shipped.name << ")"; }

// Read when the tests are listed, so a level added to the chapter gets its own test.
std::vector<ShippedLevel> ChapterOneLevels() {
    const std::vector<std::string> names =
        levelc::ParseChapterList(testsupport::ReadWholeFile(kSources / "chapter.txt")).dataList;
    std::vector<ShippedLevel> levels;
    // The number comes from the position in the list, counted from 1, so the third name becomes
    // "1-3". Reordering the list renumbers the levels, while the replays keep following their
    // names.
    for (std::size_t i = 0; i < names.size(); ++i) levels.push_back({"1-" + std::to_string(i + 1), names[i]});
    return levels;
}

std::string TestName(const ::testing::TestParamInfo<ShippedLevel>& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in a parameter's name. The cast
    // matters because isalnum is undefined for negative char values. Names that differ just in
    // punctuation would collide here.
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class ChapterOneReplayTest : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(ChapterOneReplayTest, ClearsItsLevelFromAFreshSaveWithoutARestart) {
    const ShippedLevel& shipped = GetParam();
    const std::filesystem::path replay = kReplays / (shipped.name + ".input");
    ASSERT_TRUE(std::filesystem::is_regular_file(replay))
        << shipped.name << " has no replay at " << replay << "; record one with tools/replay-search";

    const testsupport::TempFolder folder;  // a fresh save
    const testsupport::GameOutcome run = testsupport::RunGame(
        folder.Path(), {"--level", shipped.level, "--until-clear", "--max-frames", kMostFrames, "--input-file",
                        replay.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string summary = run.Summary();
    // Exit code 0 does not prove a clear, since a run that uses up its frames also ends with 0.
    // rfind with position 0 tests for a prefix, so the summary must open with this level's number
    // and name.
    ASSERT_EQ(summary.rfind("wisprun: cleared " + shipped.level + " (" + shipped.name + ") in ", 0), 0u)
        << shipped.name << " is no longer cleared by its replay " << replay
        << ": the level or the heroine changed; re-record it (docs/headless.md)\n" << summary;
    // The leading comma and space keep "10 restarts" from passing as "0 restarts".
    EXPECT_NE(summary.find(", 0 restarts, "), std::string::npos)
        << shipped.name << "'s replay only survives by restarting\n" << summary;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << shipped.name << " logs an error\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(ChapterOne, ChapterOneReplayTest, ::testing::ValuesIn(ChapterOneLevels()), TestName);

TEST(ChapterOneReplays, EveryReplayBelongsToALevelOfTheChapter) {
    std::set<std::string> names;
    for (const ShippedLevel& shipped : ChapterOneLevels()) names.insert(shipped.name);
    for (const auto& entry : std::filesystem::directory_iterator(kReplays)) {
        const std::filesystem::path file = entry.path();
        EXPECT_EQ(file.extension(), ".input") << file;
        // "Level2.input", and "Level2.from-1.input" from a checkpoint: the level's name comes first.
        const std::string name = file.filename().string();
        EXPECT_TRUE(names.contains(name.substr(0, name.find('.')))) << file << " replays no level of chapter 1";
    }
}

}  // namespace
